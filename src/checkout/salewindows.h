// Creation of the sale window with its line, staff, payment and sign-off
// dialogs, and the front desk's openers of the sale and the reprint.
#pragma once

namespace checkout {
void createSaleForms();
}
