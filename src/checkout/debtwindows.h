// Creation of the repayment of a bill's debt and of the collection of
// payment debts, with their payment dialogs, and their openers: the front
// desk's "还款" and the collection opened for a card (the member payment
// statistics).
#pragma once

namespace checkout {
void createDebtForms();
}
