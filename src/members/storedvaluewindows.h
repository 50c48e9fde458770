#pragma once
namespace members {
// The top-up, refund and card-password windows, their openers and the
// card-password entry of the seam.
void createStoredValueForms();
}
