// Creation of the held-bills window and the front desk's "解挂" opener.
#pragma once

namespace checkout {
void createHeldBillForms();
}
