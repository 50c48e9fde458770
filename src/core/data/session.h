// The session of the signed-in operator, shared by every window.
#pragma once
#include <QString>

namespace session {
// The current operator: set by the sign-in and by the shift change;
// every row that records an operator takes it from here.
QString& CurrentOperator();
inline const QString SuperUser = QStringLiteral("超级用户");
}
