#include "stats/data/debts.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

namespace stats {

MemberDebts memberDebts(db::Connection& c, const QString& cardNo)
{
    db::DataSet q(&c, QStringLiteral("select sum([欠款金额]),sum([优惠金额]) from [会员交费] where [会员卡号]=:hykh"));
    q.setParam("hykh", cardNo);
    q.open();
    return {text::roundCents(q.value(0).toDouble()), text::roundCents(q.value(1).toDouble())};
}

} // namespace stats
