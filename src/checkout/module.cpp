/*
 * Creates the checkout dialogs, package lines first, then the sale forms.
 */
#include "checkout/module.h"
#include "checkout/packagelineforms.h"
#include "checkout/saleforms.h"

namespace checkout {
void createForms()
{
    createPackageLineForms();
    createSaleForms();
}
}
