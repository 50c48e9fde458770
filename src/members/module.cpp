#include "members/module.h"

namespace members {
void createForms()
{
}
}
