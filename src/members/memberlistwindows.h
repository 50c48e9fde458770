// Creation of the member list with the windows it starts (card-number
// and card-type change), the prospect windows, the points redemption and
// the front desk's member reports.
#pragma once

namespace members {
// Creates the windows once (later calls do nothing while they exist),
// registers them and sets the openers the front desk calls after its
// rights checks: "ThyxxForm" (会员信息), "TyxhyForm" (意向会员),
// "TdhjfForm" and "TdhjfForm.undo" (the points tab), and the four report
// buttons of the console. Needs the member dialog and the stored-value
// windows created first.
void createMemberListForms();
}
