/*
 * Rebuilds a stored list of idle members by emptying the table, walking the enabled members and
 * copying over those that pass a name test and a date test. The deletion and the inserts share one
 * transaction, so an error midway does not leave a half-filled list committed.
 */
#include "stats/data/idlemembers.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

namespace stats {

int RebuildIdleMemberList(db::Connection& c, int days, const QString& name, const QDate& today)
{
    db::Transaction t(c);
    c.exec(QStringLiteral("delete from [会员最近消费]"));
    db::DataSet members(&c, QStringLiteral(
        "select [会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[会员生日],[已消费金额],[卡内余额],[积分],"
        "[最后一次消费时间] from [会员信息] where [禁用]=0 and [会员卡号]<>'00000' order by [会员卡号]"));
    members.open();
    const QString todayText = text::dateText(today);
    const QString wanted = text::trimmed(name);
    const QString insert = QStringLiteral(
        "insert into [会员最近消费]([会员卡号],[会员姓名],[会员类型],[性别],[联系电话],[会员生日],[已消费金额],"
        "[卡内余额],[积分],[最后一次消费时间]) values(:hykh,:hyxm,:hylx,:xb,:lxdh,:hysr,:yxfje,:knye,:jf,:zhxfsj)");
    int written = 0;
    for (members.first(); !members.eof(); members.next()) {
        if (!wanted.isEmpty() && !members.asString("会员姓名").contains(wanted, Qt::CaseInsensitive)) continue;
        const QString last = members.asString("最后一次消费时间");
        if (!last.isEmpty()) {
            // Dates compare as text, so dateText must write them in a form that sorts by calendar.
            // With days 7, a last visit on 2024-03-01 gives 2024-03-08: skipped while today is
            // 03-07, listed from 03-08 on.
            const QDate lastDay = text::parseDate(last);
            // A date that cannot be read counts as never consumed.
            if (lastDay.isValid() && text::dateText(lastDay.addDays(days)) > todayText) continue;
        }
        c.exec(insert, {{"hykh", members.value(0)}, {"hyxm", members.value(1)}, {"hylx", members.value(2)},
                        {"xb", members.value(3)}, {"lxdh", members.value(4)}, {"hysr", members.value(5)},
                        {"yxfje", members.asFloat("已消费金额")}, {"knye", members.asFloat("卡内余额")},
                        {"jf", members.asInt("积分")}, {"zhxfsj", members.value(9)}});
        ++written;
    }
    t.commit();
    return written;
}

} // namespace stats
