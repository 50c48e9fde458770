// Held bills: a sale basket parked as a bill with 挂单 set, taken up again
// into the sale basket, or dropped. A held bill takes its number from the
// day's "XF" sequence like a posted bill and keeps it; the sale posting
// later rewrites it under that number. No widgets.
#pragma once
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace checkout {

// What the sale window hands the hold besides its three basket tables.
struct HoldRequest {
    QString cardNo;
    double amountDue = 0;   // 应收金额, as the window rounded it
    double signOff = 0;     // 签单金额
    double toCollect = 0;   // 实收金额
    QString remark;         // required
};

enum class HoldFault {
    None,
    Empty,      // no service, product or used package line
    NoRemark,   // the trimmed remark is empty
};

// Writes the lines (services, products, then the package lines with uses)
// and the header in one transaction; the bill number in *billNo. Throws
// db::Error (nothing written).
HoldFault holdBill(db::Connection& c, const HoldRequest& r, QString* billNo);

// A held bill as the resume put it back into the sale basket.
struct ResumedBill {
    QString billNo;
    QString cardNo;
    QString memberName, memberType;
    double consumed = 0;     // 已消费金额
    qint64 points = 0;       // 积分
    double balance = 0;      // 卡内余额
    QString packageName;     // "无" when none
    double serviceTotal = 0; // 总额 of the service lines
    double productTotal = 0; // 总额 of the product lines
    // Uses of the package lines put back: those of items the member still
    // holds, so a bill whose lines are all gone resumes as an empty basket.
    int packageUses = 0;
    int packageLines = 0;    // the member's package items listed
    double amountDue = 0;    // the stored 应收金额, before the rounding in force
    double signOff = 0;      // 签单金额
    QString remark;          // 消费备注
};

// Empties the three baskets and fills them from the held bill: services
// and products with their stored prices (floor prices, points settings,
// stock and times read anew), every package item of the member with the
// held uses of its item. None (nothing touched) when the bill is no
// longer held or its member is gone. Throws db::Error.
std::optional<ResumedBill> resumeHeldBill(db::Connection& c, const QString& billNo);

// Whether the bill number is a bill still held.
bool isHeld(db::Connection& c, const QString& billNo);

// Deletes a held bill's lines and header; false when it is not held (a
// posted bill is never deleted here). Throws db::Error.
bool deleteHeldBill(db::Connection& c, const QString& billNo);

} // namespace checkout
