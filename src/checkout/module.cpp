#include "checkout/module.h"

namespace checkout {
void createForms()
{
}
}
