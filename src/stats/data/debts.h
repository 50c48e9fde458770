#pragma once
#include <QString>

namespace db { class Connection; }

namespace stats {

// A member's open payment debts and the discounts granted on them, over
// every 会员交费 row of the card, whatever its date; rounded to cents.
struct MemberDebts {
    double debt = 0;
    double discount = 0;
};
MemberDebts memberDebts(db::Connection& c, const QString& cardNo);

} // namespace stats
