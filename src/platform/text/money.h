// Money and number texts. Money is a double; every computed amount is
// brought to cents with roundCents, every amount shown as text goes
// through formatMoney.
#pragma once

#include <QString>
#include <QtGlobal>

namespace text {

// To cents: 100 x the value rounded to the nearest integer, halves to the
// even neighbour. Binary noise is removed first (x*100 is judged at about
// nine significant decimals), so 135*0.105 (14.17499999...) counts as the
// half 1417.5 and gives 14.18.
double roundCents(double x);
// Rounded to `decimals` places, halves away from zero, with the same guard.
double roundHalfUp(double x, int decimals = 2);
// The amount due cut to whole yuan (after rounding to cents, so 20.999999
// becomes 21).
double truncYuan(double x);
// The amount due rounded to whole yuan, halves up: Trunc(cents + 0.5).
double roundYuan(double x);

// "0.00": two decimals, halves away from zero on the value's decimal
// digits (15 significant), never "-0.00".
QString formatMoney(double x);
// formatMoney(x) + "元".
QString moneyYuan(double x);
// The shortest plain decimal of x at 15 significant digits: no exponent,
// no trailing zeros ("0.3" for 0.1+0.2, "12", "12.5", "0" for -0.0).
QString formatNumber(double x);
// n + "分".
QString pointsText(qint64 n);

// Number parsing of typed boxes; surrounding blanks are ignored. An empty
// or malformed text gives 0 with *ok = false. Accepts "12", "12.5", ".5",
// "-3", "+3"; no exponent, no thousands separators. Never throws.
double toDouble(const QString& s, bool* ok = nullptr);
qint64 toInt(const QString& s, bool* ok = nullptr);

// Non-empty and only '0'-'9'.
bool isAllDigits(const QString& s);

} // namespace text
