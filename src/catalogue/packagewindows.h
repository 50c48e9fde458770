// Creation of the package windows.
#pragma once

namespace catalogue {
// Creates the package list, the package dialog and the package report
// once (later calls do nothing while they exist), registers "TtcszForm"
// and "TtcxxForm" and sets the opener of "TtcszForm" (the front desk runs
// the rights check before it). The dialog's lines are edited in the
// package-line dialog, reached through the entries of core/services.h.
void createPackageForms();
}
