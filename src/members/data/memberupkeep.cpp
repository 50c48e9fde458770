/*
 * Deletes a member with its data, moves it to a new card number, or changes its type. The delete
 * and the renumbering walk the same table list, so a table added there is reached by both. They
 * touch the member row in 会员信息 last, after the rows that carry its number.
 */
#include "members/data/memberupkeep.h"
#include "members/data/membersave.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <vector>

namespace members {

// 消费明细 is not listed because it is tied to a bill number, not to a card number; the delete handles
// it separately, and a renumbering need not touch it.
const std::vector<CardColumn>& cardNumberTables()
{
    static const std::vector<CardColumn> t = {
        {"回访信息", "会员卡号"}, {"会员护理", "会员卡号"}, {"会员护理计划", "会员卡号"},
        {"会员回访", "会员卡号"}, {"会员积分管理", "会员卡号"}, {"会员交费", "会员卡号"},
        {"会员套餐", "会员卡号"}, {"会员消费", "会员卡号"}, {"会员余额变动", "会员卡号"},
        {"会员照片", "会员卡号"}, {"商品寄存", "卡号"}, {"商品取出", "卡号"},
        {"事件提醒", "会员卡号"}, {"预约信息", "会员卡号"},
    };
    return t;
}

void deleteMemberWithData(db::Connection& c, const QString& cardNo)
{
    db::Transaction tx(c);
    // The bills' lines first, while the bills still name them.
    c.exec(QStringLiteral("delete from [消费明细] where [消费单号] in "
                          "(select [消费单号] from [会员消费] where [会员卡号]=:hykh)"),
           {{"hykh", cardNo}});
    // Names of tables and columns cannot be bound as parameters, so they are put into the text
    // from the fixed list, while the card number stays bound.
    for (const CardColumn& t : cardNumberTables())
        c.exec(QStringLiteral("delete from [%1] where [%2]=:hykh").arg(QString::fromUtf8(t.table), QString::fromUtf8(t.column)),
               {{"hykh", cardNo}});
    c.exec(QStringLiteral("delete from [会员信息] where [会员卡号]=:hykh"), {{"hykh", cardNo}});
    tx.commit();
}

RenumberFault renumberMember(db::Connection& c, const QString& oldNo, const QString& newNo)
{
    // Trimming comes before the checks, so blanks alone count as Empty and " 1002 " is compared
    // and stored as "1002".
    const QString to = text::trimmed(newNo);
    if (to.isEmpty()) return RenumberFault::Empty;
    if (isReservedCardNo(to)) return RenumberFault::Reserved;
    db::Transaction tx(c);
    if (!c.scalar(QStringLiteral("select 1 from [会员信息] where [会员卡号]=:hykh"), {{"hykh", to}}).isNull())
        return RenumberFault::Exists;
    for (const CardColumn& t : cardNumberTables())
        c.exec(QStringLiteral("update [%1] set [%2]=:newkh where [%2]=:oldkh")
                   .arg(QString::fromUtf8(t.table), QString::fromUtf8(t.column)),
               {{"newkh", to}, {"oldkh", oldNo}});
    c.exec(QStringLiteral("update [会员信息] set [会员卡号]=:newkh where [会员卡号]=:oldkh"),
           {{"newkh", to}, {"oldkh", oldNo}});
    tx.commit();
    return RenumberFault::None;
}

void changeCardType(db::Connection& c, const QString& cardNo, const QString& cardType)
{
    db::Transaction tx(c);
    c.exec(QStringLiteral("update [会员信息] set [会员类型]=:hylx where [会员卡号]=:hykh"),
           {{"hylx", cardType}, {"hykh", cardNo}});
    tx.commit();
}

} // namespace members
