#include "members/module.h"
#include "members/healthforms.h"

namespace members {
void createForms()
{
    createHealthForms();
}
}
