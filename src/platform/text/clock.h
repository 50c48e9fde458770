// The one clock for "now" and "today". Tests fix it; a fixed clock does
// not advance.
#pragma once

#include <QDate>
#include <QDateTime>

namespace text {

// Local time, milliseconds dropped.
QDateTime now();
QDate today();
void setFixedNow(const QDateTime& dt);
void clearFixedNow();

} // namespace text
