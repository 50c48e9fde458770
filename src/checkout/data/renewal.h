// Package renewal and return: the baskets 临时套餐续费 and 临时退套餐
// filled from the member's package items, a catalogue package added to
// the renewal basket, and the two postings. Each posting writes all its
// rows in one transaction and rewrites only the member's package rows of
// the items in its basket, so uses of items not listed there (a service
// since deleted) are kept. No widgets.
#pragma once
#include "checkout/data/means.h"

#include <QString>

namespace db { class Connection; }

namespace checkout {

// The 套餐名称 of the member's package; empty when there is none.
QString memberPackageName(db::Connection& c, const QString& cardNo);

// Empties the renewal basket and lists the member's package items in it
// (0 bought, price the item's 单价); returns the number of lines.
int startRenewalBasket(db::Connection& c, const QString& cardNo);

// A catalogue package added to the renewal basket.
struct AddedPackage {
    bool found = false;
    QString packageNo, packageName;
    double price = 0;        // 售价
    double linesTotal = 0;   // sum of 合计 of its 套餐明细 rows
};
// Merges the package's lines into the basket: an item already there gets
// the package's uses at the line's own unit price, a new one is appended.
AddedPackage addPackageToRenewal(db::Connection& c, const QString& packageNo);

// How a payment below the amount due is settled.
enum class Shortfall { None, Debt, Discount };

struct Renewal {
    QString cardNo, memberName;
    QString birthday;      // "mm-dd", for the birthday's double points
    QString employee;      // 经办员工; empty for none
    double due = 0;        // 交费金额
    double tendered = 0;   // 付款金额
    Means means = Means::Cash;
    Shortfall shortfall = Shortfall::None;   // when tendered < due
};

enum class RenewalFault {
    None,
    NegativeDue,       // the amount due is below 0
    NegativePaid,      // the amount paid is below 0
    NoMember,
    StoredValueShort,  // the card holds less than is paid
};

struct RenewalResult {
    double paid = 0;         // what was taken: the tendered sum, at most the due
    double change = 0;       // tendered - due (below 0 when short)
    double debt = 0, discount = 0;
    double balanceAfter = 0; // 卡内余额
    double totalAfter = 0;   // 累计交费
    qint64 points = 0;       // earned now
    qint64 pointsAfter = 0;  // 积分
    bool doubled = false;
    double commission = 0;   // the handling employee's, when a row was written
    bool commissionRow = false;
};

// Posts the renewal basket: stored value taken and logged ("储值消费",
// "为套餐续费"), 累计交费 raised by the whole due, the payment row
// "套餐续费", points on what was paid ("套餐续费积分"), the package rows of
// the basket's items rewritten with their uses added, and the handling
// employee's commission. Throws db::Error.
RenewalFault postRenewal(db::Connection& c, const Renewal& r, RenewalResult* out = nullptr);

// Empties the return basket and lists the member's package items in it
// (0 returned, refund price the item's 单价); returns the number of lines.
int startReturnBasket(db::Connection& c, const QString& cardNo);

struct PackageReturn {
    QString cardNo;
    double refund = 0;          // 实退金额, not below 0
    bool toStoredValue = false; // "退为储值", else paid out in cash
    QString employee;
    QString remark;             // trimmed
};

enum class ReturnFault {
    None,
    NegativeRefund,   // 实退金额 below 0
    NothingReturned,  // money handed back with no use returned
    NoMember,
};

// Posts the return basket: 累计交费 lowered (cash) or the card credited
// and logged ("套餐退费转为储值"), the negative payment row "套餐退费",
// a uses row per returned line, and the package rows of the basket's
// items rewritten with the uses left (items left with none disappear).
// Throws db::Error.
ReturnFault postReturn(db::Connection& c, const PackageReturn& r);

} // namespace checkout
