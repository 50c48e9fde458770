// The six means of a payment made outside a sale (a bill's repayment, a
// debt collection, a renewal), in the order their dialogs offer them, and
// the column of each in 会员消费 and 会员交费.
#pragma once
#include <QString>
#include <QtGlobal>
#include <cmath>

namespace checkout {

enum class Means { Cash, CreditCard, Voucher, StoredValue, Alipay, WeChat };

// "现金", "信用卡", "代金券", "储值卡", "支付宝", "微信": the means' name,
// which is also its money column.
QString meansName(Means m);

// Money compared and stored in whole cents, so that an amount shown
// "9.90" settles a debt shown "9.90" and no rest reads "-0.00".
qint64 toCents(double amount);
inline double fromCents(qint64 cents) { return double(cents) / 100.0; }

} // namespace checkout
