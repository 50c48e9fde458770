// The text forms of the front desk's member summary. Other windows read
// these labels back by byte position in code page 936 (GBK), so every
// writer and every reader of a label goes through the pair of routines
// for its form here; nobody composes or cuts these texts by hand.
#pragma once
#include <QString>
#include <QtGlobal>

namespace console {

// Label15 (累计交费) and Label16 (卡内余额): the amount as "0.00" + "元".
QString balanceText(double amount);
// The amount of a balance text: the text without its last 2 bytes ("元").
// A text that is no amount reads 0 (*ok false).
double readBalance(const QString& label, bool* ok = nullptr);
// The checkout's test for a card without stored value: Label16 is exactly
// the text of a zero balance.
bool isZeroBalance(const QString& label16);

// Label18 (会员积分): the points as a whole number + "分".
QString pointsLabelText(qint64 points);
// The points of a points text: the text without its last 2 bytes ("分").
qint64 readPoints(const QString& label, bool* ok = nullptr);

// Label20: "消费总额：" + the amount as "0.00" + "元".
QString consumptionTotalText(double amount);
// The empty console's total, "消费总额：0元" (not a formatted amount).
QString emptyConsumptionTotalText();
// A total text without its first 10 bytes (the prefix "消费总额："): the
// amount with its "元", as the windows that copy it show it.
QString consumptionTotalAmount(const QString& label20);
// The amount of a total text (prefix and "元" dropped); 0 when none.
double readConsumptionTotal(const QString& label20, bool* ok = nullptr);

// Label22: "该会员有欠款：" + the debt as "0.00" + "元"; empty when the
// debt rounds to 0.00 (a negative debt keeps its sign).
QString debtNoticeText(double debt);
// The debt of a notice; 0 for the empty notice.
double readDebtNotice(const QString& label22, bool* ok = nullptr);

// Label19: the adviser, or "未指定" when there is none.
QString adviserText(const QString& adviser);

} // namespace console
