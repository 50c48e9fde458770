// Creation of the member dialog and its helper windows.
#pragma once

namespace members {
// Creates the member dialog (ThyxxsForm), the nursing-plan entry
// (ThljhForm), the photo editor (TxzzpForm) and the photo window
// (TphotoForm) once (later calls do nothing while they exist), registers
// them, sets the front desk's openers "ThyxxsForm.add" and
// "ThyxxsForm.edit" (the front desk runs the rights checks "添加会员" and
// "修改会员" before them).
// The card-type dialog the member dialog opens is created by
// createCardTypeForms.
void createMemberForms();
}
