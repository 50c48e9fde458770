#include "members/module.h"
#include "members/cardtypeforms.h"
#include "members/healthforms.h"

namespace members {
void createForms()
{
    createCardTypeForms();
    createHealthForms();
}
}
