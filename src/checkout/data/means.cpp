/*
 * Names the means of payment and turns amounts into whole cents.
 */
#include "checkout/data/means.h"
#include "platform/text/text.h"

namespace checkout {

QString meansName(Means m)
{
    switch (m) {
    case Means::Cash: return QStringLiteral("现金");
    case Means::CreditCard: return QStringLiteral("信用卡");
    case Means::Voucher: return QStringLiteral("代金券");
    case Means::StoredValue: return QStringLiteral("储值卡");
    case Means::Alipay: return QStringLiteral("支付宝");
    case Means::WeChat: return QStringLiteral("微信");
    }
    return QStringLiteral("现金");
}

// 19.99 * 100 falls just below 1999 in binary, so llround is needed where a plain cast would give
// 1998.
qint64 toCents(double amount) { return qint64(std::llround(text::roundCents(amount) * 100)); }

} // namespace checkout
