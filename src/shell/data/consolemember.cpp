/*
 * Reads one member by card number into a plain summary and writes back only the note. Both
 * functions work on the connection passed in and give the card number as a parameter, so quotes in
 * it or in the note cannot break the statement.
 */
#include "shell/data/consolemember.h"

namespace console {

std::optional<MemberSummary> readMember(db::Connection& c, const QString& cardNo)
{
    db::DataSet q(&c, QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"));
    q.setParam(QStringLiteral("hykh"), cardNo);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    MemberSummary m;
    // Taken from the row, not from cardNo, whose letter case may differ.
    m.card = q.asString("会员卡号");
    m.name = q.asString("会员姓名");
    m.type = q.asString("会员类型");
    m.birthday = q.asString("会员生日");
    m.paidTotal = q.asFloat("累计交费");
    m.balance = q.asFloat("卡内余额");
    m.phone = q.asString("联系电话");
    m.points = q.asInt("积分");
    m.adviser = q.asString("会员顾问");
    m.consumed = q.asFloat("已消费金额");
    m.note = q.asString("备注");
    return m;
}

int saveNote(db::Connection& c, const QString& cardNo, const QString& note)
{
    return c.exec(QStringLiteral("update [会员信息] set [备注]=:bz where [会员卡号]=:hykh"),
                  {{"bz", note}, {"hykh", cardNo}});
}

} // namespace console
