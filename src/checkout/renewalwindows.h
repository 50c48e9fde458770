// Creation of the package renewal with its package picker, payment and
// shortfall dialogs, and of the package return with its refund dialog;
// and their openers: the front desk's "套餐续费" and the member list's
// "套餐续费" and "退套餐" for a card.
#pragma once

namespace checkout {
void createRenewalForms();
}
