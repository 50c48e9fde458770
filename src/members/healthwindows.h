#pragma once

namespace members {
// Creates the health-profile pickers and the option-list editor once
// (later calls do nothing while they exist) and registers them as
// "TpfzkForm", "TjfqkForm" and "TpflxForm". No front-desk command opens
// them: the member dialog reaches them through healthprofile.h.
void createHealthForms();
}
