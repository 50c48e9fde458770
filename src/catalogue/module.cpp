#include "catalogue/module.h"

namespace catalogue {
void createForms()
{
}
}
