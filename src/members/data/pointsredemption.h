// Points redemption at the front desk and its undo. Both keep the
// member's 积分 and the points log 会员积分管理 in step, in one
// transaction.
#pragma once
#include <QString>

namespace db { class Connection; }

namespace members {

enum class RedemptionFault {
    None,
    Zero,       // nothing to redeem (0 or an empty field)
    NotWhole,   // not a whole number of points (a pasted "-50", "1.5")
    Exceeds,    // more than the member has
};

// Reads a typed points figure: blanks around it are ignored, an empty
// text is 0. False for anything but digits; a figure beyond qint64 reads
// as the largest value, so it exceeds every balance.
bool parsePoints(const QString& typed, qint64* points);

// The checks of the window: n against the points shown at opening.
RedemptionFault checkRedemption(const QString& typed, qint64 shownPoints, qint64* points);

// Takes n points (1 ..) off the member: the limit is held against the
// points read inside the transaction, so a redemption never takes the
// member below 0. The remaining points in *remaining. Throws db::Error.
RedemptionFault redeemPoints(db::Connection& c, const QString& cardNo, qint64 n, const QString& note,
                             qint64* remaining);

enum class UndoFault {
    None,
    NotRedemption,   // no such row, or it is not a "积分兑换" row of the member
};
// Gives the points of the redemption row (会员积分管理 by its rowid) back,
// deletes exactly that row and logs the undo. Throws db::Error.
UndoFault undoRedemption(db::Connection& c, const QString& cardNo, qint64 rowKey, qint64* remaining);

} // namespace members
