#include "checkout/module.h"
#include "checkout/packagelineforms.h"

namespace checkout {
void createForms()
{
    createPackageLineForms();
}
}
