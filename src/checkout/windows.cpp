/*
 * Creates the checkout dialogs by calling the package line, sale, held bill, debt and renewal
 * groups in turn.
 */
#include "checkout/windows.h"
#include "checkout/debtwindows.h"
#include "checkout/heldbillwindows.h"
#include "checkout/renewalwindows.h"
#include "checkout/packagelinewindows.h"
#include "checkout/salewindows.h"

namespace checkout {
void createForms()
{
    createPackageLineForms();
    createSaleForms();
    createHeldBillForms();
    createDebtForms();
    createRenewalForms();
}
}
