// Creation of the card-type windows.
#pragma once

namespace members {
// Creates the card-type list and dialog once (later calls do nothing
// while they exist), registers them as "ThykszForm" and "ThykxxForm" and
// sets the opener of "ThykszForm" (the front desk runs the rights check
// before it). The member dialog reaches the dialog through
// registry::form<ThykxxForm>("ThykxxForm"): it takes the saved type from
// its signal saved, calls PrepareAdd(2) and shows it.
void createCardTypeForms();
}
