/*
 * Builds the summary label texts and reads their figures back by cutting a fixed number of GBK
 * bytes from either end. Each reader depends on the exact prefix and unit its writer adds, so a
 * change to either text needs the matching byte count changed too.
 */
#include "core/data/consoletext.h"
#include "platform/text/text.h"

namespace console {
namespace {
const QString Yuan = QStringLiteral("元");
const QString TotalPrefix = QStringLiteral("消费总额：");
const QString DebtPrefix = QStringLiteral("该会员有欠款：");
// Byte counts of the fixed parts in code page 936.
constexpr int UnitBytes = 2;          // "元", "分"
// Four Chinese characters and the full-width colon take 2 bytes each.
constexpr int TotalPrefixBytes = 10;  // "消费总额："
constexpr int DebtPrefixBytes = 14;   // "该会员有欠款："

double amountOf(const QString& s, bool* ok)
{
    // "128.50元" is 8 bytes, and without the last 2 it reads as 128.50.
    return text::toDouble(text::gbkDropRight(s, UnitBytes), ok);
}
}

QString balanceText(double amount) { return text::formatMoney(amount) + Yuan; }

double readBalance(const QString& label, bool* ok) { return amountOf(label, ok); }

// Compares text, not value, so "0元" does not count as a zero balance.
bool isZeroBalance(const QString& label16) { return label16 == balanceText(0); }

QString pointsLabelText(qint64 points) { return QString::number(points) + QStringLiteral("分"); }

qint64 readPoints(const QString& label, bool* ok)
{
    return text::toInt(text::gbkDropRight(label, UnitBytes), ok);
}

QString consumptionTotalText(double amount) { return TotalPrefix + text::formatMoney(amount) + Yuan; }

QString emptyConsumptionTotalText() { return TotalPrefix + QStringLiteral("0") + Yuan; }

QString consumptionTotalAmount(const QString& label20) { return text::gbkDropLeft(label20, TotalPrefixBytes); }

double readConsumptionTotal(const QString& label20, bool* ok)
{
    return amountOf(consumptionTotalAmount(label20), ok);
}

QString debtNoticeText(double debt)
{
    // The money-sum rule: a debt that shows as 0.00 is no debt.
    const QString amount = text::formatMoney(debt);
    // The test is on the formatted text, so a debt of 0.004 gives no notice.
    if (amount == QLatin1String("0.00")) return QString();
    return DebtPrefix + amount + Yuan;
}

double readDebtNotice(const QString& label22, bool* ok)
{
    if (label22.isEmpty()) {
        // No notice is a valid zero and not a failed read.
        if (ok) *ok = true;
        return 0;
    }
    return amountOf(text::gbkDropLeft(label22, DebtPrefixBytes), ok);
}

QString adviserText(const QString& adviser)
{
    return adviser.isEmpty() ? QStringLiteral("未指定") : adviser;
}

} // namespace console
