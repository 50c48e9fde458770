/*
 * Creates the module's windows in order of need: the member list comes last because it relies on
 * the member and stored-value windows.
 */
#include "members/module.h"
#include "members/cardtypeforms.h"
#include "members/healthforms.h"
#include "members/memberforms.h"
#include "members/memberlistforms.h"
#include "members/storedvalueforms.h"

namespace members {
void createForms()
{
    createCardTypeForms();
    createHealthForms();
    createMemberForms();
    createStoredValueForms();
    createMemberListForms();
}
}
