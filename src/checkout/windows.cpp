#include "checkout/windows.h"
#include "checkout/packagelinewindows.h"
#include "checkout/salewindows.h"

namespace checkout {
void createForms()
{
    createPackageLineForms();
    createSaleForms();
}
}
