// The card password a stored-value payment asks for (会员密码 of the
// member's row: a hash, or plain text of an older database).
#pragma once
#include <QString>

namespace db { class Connection; }

namespace members {
// The stored password of the member; empty for none or no such member.
// Throws db::Error.
QString storedCardPassword(db::Connection& c, const QString& cardNo);
// Stores the hash of the typed password in place of a plain-text one.
// Throws db::Error.
void storeCardPasswordHash(db::Connection& c, const QString& cardNo, const QString& typed);
}
