#pragma once
#include <QString>

namespace checkout {
// Before stored value is spent: true when the member has no card password,
// else when the members' card-password prompt accepts the typed one.
bool cardPasswordAccepted(const QString& cardNo, const QString& memberPassword);
}
