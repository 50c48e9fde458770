// The card issue that goes with the save of a new member: the package's
// uses, the first payment for the stored value with its balance change,
// the adviser's commission on the card and on the package, the package
// payment and the points on the package price. The member row itself,
// with the opening balances this returns, is written by the member save
// in the same transaction.
#pragma once
#include "members/data/membersave.h"

#include <QDate>

namespace db { class Connection; }
namespace settings { struct PointsRules; }

namespace members {

// 备注 of every row the card issue writes.
inline const QString CardIssueNote = QStringLiteral("添加会员时办卡交费");
// 备注 of a points row whose points were doubled.
inline const QString DoubledPointsNote = QStringLiteral("会员生日或指定日期双倍积分");

// The points a package price earns under the points rules: whole steps
// of 充值满元 times 充值积分, doubled once on the member's birthday
// ("mm-dd") or inside the doubling period; the remainder carried when
// carrying is on. `earned` is false when the rules give no points row at
// all (points off, no step, no price).
struct PackagePoints {
    bool earned = false;
    qint64 points = 0;
    double remainder = 0;
    bool doubled = false;
};
PackagePoints packagePoints(const settings::PointsRules& rules, double price, const QString& birthday,
                            const QDate& today);

// The commission of one sale of a card ("会员卡") or package ("套餐") to
// the adviser: the rule's method, its amount and the ledger's text.
struct SaleShare {
    QString method;
    double amount = 0;
    QString note;
};
// kind "会员卡" or "套餐", the item's number, the base paid; employeeType
// of the adviser. Throws db::Error.
SaleShare saleShare(const QString& kind, const QString& itemNo, const QString& employeeType, double base,
                    const QString& memberName, const QString& cardNo);

// What the member row takes from the card issue.
struct CardIssueResult {
    qint64 points = 0;       // 积分
    double carried = 0;      // 余额累计
};

// Writes the card issue's rows for a new member, in their order; the
// caller holds the transaction and inserts the member row afterwards.
// Throws db::Error.
CardIssueResult issueCard(db::Connection& c, const MemberRecord& m);

} // namespace members
