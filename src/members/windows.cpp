/*
 * Creates the window groups by calling one creation function for each, so that a caller needs just
 * this one entry.
 */
#include "members/windows.h"
#include "members/cardtypewindows.h"
#include "members/healthwindows.h"
#include "members/memberwindows.h"
#include "members/memberlistwindows.h"
#include "members/storedvaluewindows.h"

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
