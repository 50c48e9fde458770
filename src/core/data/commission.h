// The arithmetic of a commission rule, in one place: the card issue, the
// sale and the renewal price their commission through it, and the rule
// editor recomputes the other side of a figure with it.
#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <optional>

namespace db { class Connection; }

namespace commission {

// The methods as stored in 提成方式.
inline const QString NoCommission = QStringLiteral("不参与提成");
inline const QString ByPercent = QStringLiteral("按比例提成(%)");
inline const QString ByAmount = QStringLiteral("按固定金额提成");

// One row of 销售提成设置: the method and, per order kind ("轮单",
// "点单", "其它" at positions 0, 1, 2), the percentage and the amount.
struct Rule {
    QString method = NoCommission;
    double percent[3] = {0, 0, 0};
    double amount[3] = {0, 0, 0};
};

// 0 for "轮单", 1 for "点单", 2 for "其它"; -1 for any other text.
int orderKindIndex(const QString& orderKind);

// The rule of an item (kind "服务项目", "产品", "会员卡" or "套餐", its
// number as text) for one employee type; none when no row exists, which
// earns nothing. Throws db::Error.
std::optional<Rule> readRule(const QString& kind, const QString& number, const QString& employeeType);

// The commission per unit for the order kind: a percentage of the unit
// price actually charged, rounded to cents; the stored amount; or 0.
// Cards and packages are sold with the "轮单" pair. An unknown order kind
// earns nothing.
double perUnit(const Rule& rule, const QString& orderKind, double unitPrice);

// The editor's other side: the amount a percentage pays on a price
// (rounded to cents), and the share of a price an amount is (a percentage
// rounded to two decimals); 0 when the price is 0.
double amountForPercent(double percent, double price);
double percentForAmount(double amount, double price);

// The method at a position of the method lists (0 "不参与提成",
// 1 "按比例提成(%)", 2 "按固定金额提成"), and back; a stored text that is
// neither of the first two counts as a fixed amount.
QString methodAt(int position);
int methodPosition(const QString& method);

// A rule as the editors store it: the method and, per order kind, the
// number given (a percentage or an amount, as the method says), with the
// other side of each pair worked out on the item's price. "不参与提成"
// gives six zeros.
Rule ruleFor(const QString& method, const double given[3], double price);
// The same rule on another price: the side that was given is kept (the
// percentages of "按比例提成(%)", otherwise the amounts) and the other
// side worked out again.
Rule repriced(const Rule& rule, double price);

// The employee who earns: 员工编号 and 员工类型 of the first 员工信息 row
// with the name; both empty when there is none. Throws db::Error.
struct Earner {
    QString number;   // 员工编号
    QString type;     // 员工类型
};
Earner earnerByName(const QString& name);
// The names of the employees a picker offers (禁用 off), in table order.
// Throws db::Error.
QStringList activeEmployeeNames();

// --- top-up and renewal ---

// One amount bracket of 储值卡充值提成设置 (top-ups) or 套餐续费提成设置
// (renewals): amounts from..to, both included, earn rate x the amount.
struct Bracket {
    qint64 id = 0;     // 编号
    double from = 0;   // 起始金额
    double to = 0;     // 结束金额
    double rate = 0;   // 提成比率, a fraction: 0.05 is 5%
};
enum class BracketKind { TopUp = 1, Renewal = 2 };

// The brackets of a kind in table order (they are never sorted). Throws
// db::Error.
QVector<Bracket> readBrackets(BracketKind kind);

// The position of the first bracket, other than the one with skipId,
// that shares at least one amount with from..to (bounds included, so
// brackets may not even touch); -1 when none does.
int overlappingBracket(const QVector<Bracket>& brackets, double from, double to, qint64 skipId = 0);

// A commission on an amount paid in, and the percentage the commission
// ledger names for it ("按充值金额的" + shownRate + "%提成").
struct TopUpShare {
    double amount = 0;
    double shownRate = 0;
};

// The arithmetic of both schemes: 1, the first bracket in the given order
// that holds the amount pays amount x rate (none: 0); 2, the flat
// percentage; any other scheme pays 0. Rounded to cents, halves to even.
TopUpShare schemeShare(qint64 scheme, double flatPercent, const QVector<Bracket>& brackets, double amount);

// The commission of a top-up and of a package renewal by the settings in
// force (充值提成设置 and the kind's brackets, read now). Whether a renewal
// paid from stored value earns at all is the caller's check
// (settings::CommissionScheme::renewalOnStoredValue). Throws db::Error.
TopUpShare topUpCommission(double amountPaid);
TopUpShare renewalCommission(double amountDue);

// One row of 提成明细, the commission ledger.
struct Earning {
    QString employeeNo;    // 员工编号
    QDateTime when;        // 日期; the clock's now when left invalid
    QString kind;          // 提成类型
    QString itemNo;        // 项目编号
    QString itemName;      // 项目名称
    double turnover = 0;   // 业绩
    double quantity = 0;   // 次数/数量
    QString method;        // 提成方式
    QString orderKind;     // 点单方式
    double amount = 0;     // 提成金额
    QString operatorName;  // 操作员; the current operator when left empty
    QString note;          // 说明
};
// Appends the row on the caller's connection, inside the caller's
// transaction; no column is left Null. Throws db::Error.
void addEarning(db::Connection& c, const Earning& row);

} // namespace commission
