#pragma once

namespace catalogue {
// Creates the commission console with its rule editor, row editor and
// bracket dialog once, and registers the console's opener (the front desk
// runs the rights check "提成策略" first).
void createCommissionForms();
}
