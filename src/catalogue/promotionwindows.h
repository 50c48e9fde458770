#pragma once

namespace catalogue {
// Creates the promotion console with its editor and row dialog once, and
// registers the console's opener (the front desk runs the rights check
// "促销方案" first).
void createPromotionForms();
}
