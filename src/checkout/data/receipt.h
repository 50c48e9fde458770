// The lines of the sale receipt (临时结账单) and the figures of a posted
// bill it prints again.
#pragma once
#include <QString>

namespace db { class Connection; }

namespace checkout {

// The receipt's lines from the sale basket (services, products, package
// items with uses taken). Throws db::Error.
void fillReceiptFromBasket(db::Connection& c);
// The lines of a posted bill, package items with their uses left now.
void fillReceiptFromBill(db::Connection& c, const QString& billNo, const QString& cardNo);

// The payment figures of a posted bill, as 会员消费 holds them.
struct BillFigures {
    double collected = 0;   // 实收金额
    double cash = 0, storedValue = 0, alipay = 0, wechat = 0, creditCard = 0, voucher = 0;
    qint64 points = 0;      // 所得积分
    QString remark;         // 消费备注
};
BillFigures readBillFigures(db::Connection& c, const QString& billNo);

} // namespace checkout
