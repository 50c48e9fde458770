#pragma once
#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace stats {

// RebuildIdleMemberList: empties 会员最近消费 and appends, in card-number
// order, every enabled member whose name contains the given text (all
// when empty) and whose last consumption lies `days` or more days before
// today, whatever its hour, or who never consumed. The walk-in card
// "00000" is no member and is never listed. One transaction. Returns the
// rows written. Throws db::Error.
int RebuildIdleMemberList(db::Connection& c, int days, const QString& name, const QDate& today);

} // namespace stats
