// Creation of the package-line dialog, shared by the package window of
// the catalogue and by the renewal and return windows.
#pragma once

namespace checkout {
// Creates TtcxftjxmForm once (later calls do nothing while it exists),
// registers it as "TtcxftjxmForm" and fills the package-line entries of
// core/services.h.
void createPackageLineForms();
}
