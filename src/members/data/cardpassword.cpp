/*
 * Reads one member's stored password text and replaces it with the hash of what was typed; storing
 * for an unknown card number simply updates no row.
 */
#include "members/data/cardpassword.h"
#include "platform/crypto/crypto.h"
#include "platform/db/db.h"

namespace members {

QString storedCardPassword(db::Connection& c, const QString& cardNo)
{
    return c.scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]=:hykh"), {{"hykh", cardNo}})
        .toString();
}

void storeCardPasswordHash(db::Connection& c, const QString& cardNo, const QString& typed)
{
    c.exec(QStringLiteral("update [会员信息] set [会员密码]=:hymm where [会员卡号]=:hykh"),
           {{"hymm", crypto::hashPassword(typed)}, {"hykh", cardNo}});
}

}
