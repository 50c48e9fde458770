#include "platform/ui/numberbox.h"
#include "platform/ui/keys.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {
namespace {

// Factors: every text on the way to one from 0 to 1 is acceptable while
// typing ("", "0.", "."), so the box never fights the keys.
const QString FactorPattern = QStringLiteral("0?(\\.[0-9]{0,2})?|1(\\.0{0,2})?");

void accept(QLineEdit* box, const QString& pattern)
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}
}

void makeCountBox(QLineEdit* box, int digits)
{
    installDigitFilter(box);
    accept(box, QStringLiteral("[0-9]{0,%1}").arg(digits));
    installEmptyBecomesZero(box);
}

void makeMoneyBox(QLineEdit* box, int digits, int decimals, const QString& emptyText)
{
    installDecimalFilter(box);
    accept(box, QStringLiteral("[0-9]{0,%1}(\\.[0-9]{0,%2})?").arg(digits).arg(decimals));
    installEmptyReads(box, emptyText);
}

// Rates keep the decimals a double carries faithfully; more would only
// pretend to a precision the stored value has not.
constexpr int RateDecimals = 15;

void makeRateBox(QLineEdit* box, int digits, const QString& emptyText)
{
    makeMoneyBox(box, digits, RateDecimals, emptyText);
}

bool rateOk(const QLineEdit* box, int digits) { return moneyOk(box, digits, RateDecimals); }

void makeFactorBox(QLineEdit* box, const QString& emptyText)
{
    installDecimalFilter(box);
    accept(box, FactorPattern);
    installEmptyReads(box, emptyText);
}

void setEmptyTo(QLineEdit* box, const QString& emptyText)
{
    if (box->text().trimmed().isEmpty()) box->setText(emptyText);
}

bool moneyOk(const QLineEdit* box, int digits, int decimals)
{
    const QRegularExpression amount(QRegularExpression::anchoredPattern(
        QStringLiteral("(?=\\.?[0-9])[0-9]{0,%1}(\\.[0-9]{0,%2})?").arg(digits).arg(decimals)));
    return amount.match(box->text().trimmed()).hasMatch();
}

bool factorOk(const QLineEdit* box)
{
    // Plain digits with one point: no sign, no exponent, no blanks inside.
    static const QRegularExpression plain(QStringLiteral("^(?=.*[0-9])[0-9]*(\\.[0-9]*)?$"));
    const QString t = box->text().trimmed();
    if (!plain.match(t).hasMatch()) return false;
    const double v = t.toDouble();
    return v >= 0 && v <= 1;
}

} // namespace ui
