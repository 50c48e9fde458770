#include "platform/text/money.h"
#include "platform/text/text.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace text {

namespace {

// How far a scaled value may sit from a half and still count as one.
// Amounts come out of products and sums of decimal fractions, whose
// binary error is far below a millionth of a cent; a genuine fraction
// that close to a half does not occur in prices, rates or quantities.
double halfTolerance(double scaled)
{
    return std::max(1e-6, std::abs(scaled) * 1e-14);
}

double noNegativeZero(double v)
{
    return v == 0.0 ? 0.0 : v;
}

double pow10(int decimals)
{
    double p = 1.0;
    for (int i = 0; i < decimals; ++i)
        p *= 10.0;
    return p;
}

// scaled rounded to an integer; ties (within the tolerance) to even.
double roundToEvenGuarded(double scaled)
{
    if (!std::isfinite(scaled))
        return scaled;
    const double f = std::floor(scaled);
    const double frac = scaled - f;
    if (std::abs(frac - 0.5) <= halfTolerance(scaled))
        return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    return std::nearbyint(scaled);
}

// scaled rounded to an integer; ties (within the tolerance) away from zero.
double roundAwayGuarded(double scaled)
{
    if (!std::isfinite(scaled))
        return scaled;
    const double a = std::abs(scaled);
    const double f = std::floor(a);
    const double r = (a - f) >= 0.5 - halfTolerance(a) ? f + 1.0 : f;
    return scaled < 0 ? -r : r;
}

} // namespace

double roundCents(double x)
{
    return noNegativeZero(roundToEvenGuarded(x * 100.0) / 100.0);
}

double roundHalfUp(double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    const double p = pow10(decimals);
    return noNegativeZero(roundAwayGuarded(x * p) / p);
}

double truncYuan(double x)
{
    return noNegativeZero(std::trunc(roundCents(x)));
}

double roundYuan(double x)
{
    // Trunc(amount + 0.5), as the amount due has always been rounded:
    // below zero this moves towards zero (-12.7 gives -12).
    return noNegativeZero(std::trunc(roundCents(x) + 0.5));
}

QString formatMoney(double x)
{
    const double cents = roundAwayGuarded(x * 100.0);
    return QString::number(noNegativeZero(cents / 100.0), 'f', 2);
}

QString moneyYuan(double x)
{
    return formatMoney(x) + QStringLiteral("元");
}

QString formatNumber(double x)
{
    if (!std::isfinite(x))
        return QString::number(x);
    if (x == 0.0)
        return QStringLiteral("0");
    // 15 significant digits as "d.dddddddddddddde+XX", then laid out
    // as a plain decimal.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    QByteArray s(buf);
    bool negative = false;
    if (s.startsWith('-')) {
        negative = true;
        s.remove(0, 1);
    }
    const int ePos = int(s.indexOf('e'));
    const int exp = s.mid(ePos + 1).toInt();
    QByteArray digits = s.left(ePos);
    digits.remove(1, 1); // the point
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    QByteArray out;
    const int intDigits = exp + 1;
    if (intDigits <= 0) {
        out = "0." + QByteArray(-intDigits, '0') + digits;
    } else if (intDigits >= digits.size()) {
        out = digits + QByteArray(intDigits - digits.size(), '0');
    } else {
        out = digits.left(intDigits) + "." + digits.mid(intDigits);
    }
    if (negative)
        out.prepend('-');
    return QString::fromLatin1(out);
}

QString pointsText(qint64 n)
{
    return QString::number(n) + QStringLiteral("分");
}

double toDouble(const QString& s, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString t = trimmed(s);
    bool good = re.match(t).hasMatch();
    double v = 0.0;
    if (good) {
        v = t.toDouble(&good);
        if (!good || !std::isfinite(v)) {
            good = false;
            v = 0.0;
        }
    }
    if (ok)
        *ok = good;
    return good ? noNegativeZero(v) : 0.0;
}

qint64 toInt(const QString& s, bool* ok)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = trimmed(s);
    bool good = re.match(t).hasMatch();
    qint64 v = 0;
    if (good) {
        v = t.toLongLong(&good);
        if (!good)
            v = 0;
    }
    if (ok)
        *ok = good;
    return v;
}

bool isAllDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace text
