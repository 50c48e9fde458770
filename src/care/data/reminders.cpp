#include "care/data/reminders.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"

#include <QVariantList>

namespace care {
namespace {

TdorvexDMForm& dm() { return *dorvexDMForm; }

const QString BirthdayText = QStringLiteral("该会员快过生日了");
const QString ExpiryText = QStringLiteral("该会员快到期了");
const QString FollowUpText = QStringLiteral("该会员需要回访了");
const QString NursingText = QStringLiteral("该会员需要做护理了");

QString tableOf(Kind kind)
{
    switch (kind) {
    case Kind::Birthday: return QStringLiteral("临时生日提醒");
    case Kind::Expiry: return QStringLiteral("临时到期提醒");
    case Kind::FollowUp: return QStringLiteral("临时回访提醒");
    case Kind::Nursing: return QStringLiteral("临时护理提醒");
    case Kind::CustomDueToday:
    case Kind::CustomAll: break;
    }
    return QStringLiteral("临时自定义提醒");
}

// Empties the list's table and writes the rows that fill() hands to add,
// by column position, all in one transaction so that a failure keeps the
// rows the list had. The list is then reopened on its first row.
void rebuild(Kind kind, int columns, const std::function<void(const std::function<void(const QVariantList&)>&)>& fill)
{
    db::DataSet& list = listOf(kind);
    list.close();
    const QString table = tableOf(kind);
    db::DataSet& q = dm().ADOQ_change;
    {
        db::Transaction t(dm().mainADOC);
        q.close();
        q.setSql(QStringLiteral("delete from [%1]").arg(table));
        q.execSql();
        QStringList marks;
        for (int i = 0; i < columns; ++i) marks << QStringLiteral(":p%1").arg(i);
        q.setSql(QStringLiteral("insert into [%1] values(%2)").arg(table, marks.join(',')));
        const QStringList names = [&] {
            QStringList n;
            for (int i = 0; i < columns; ++i) n << QStringLiteral("p%1").arg(i);
            return n;
        }();
        fill([&](const QVariantList& values) {
            for (int i = 0; i < columns; ++i) q.setParam(names[i], values.value(i));
            q.execSql();
        });
        t.commit();
    }
    list.open();
    list.first();
}

// Empties the list's table and fills it with one insert ... select, in
// one transaction: the database picks the members through its indexes
// instead of every member being fetched.
void rebuildBySelect(Kind kind, const QString& select, const QHash<QString, QVariant>& params)
{
    db::DataSet& list = listOf(kind);
    list.close();
    const QString table = tableOf(kind);
    db::Connection& c = dm().mainADOC;
    {
        db::Transaction t(c);
        c.exec(QStringLiteral("delete from [%1]").arg(table));
        c.exec(QStringLiteral("insert into [%1] ").arg(table) + select, params);
        t.commit();
    }
    list.open();
    list.first();
}

void buildBirthdays(int days)
{
    const QDate today = text::today();
    // The window as "mm-dd" texts; over the turn of the year it is the
    // rest of this year and the start of the next one.
    QString from = QStringLiteral("01-01"), to = QStringLiteral("12-31"), from2, to2;
    if (days < 365) {
        const QDate end = today.addDays(days);
        from = today.toString(QStringLiteral("MM-dd"));
        to = end.toString(QStringLiteral("MM-dd"));
        if (end.year() > today.year()) {
            from2 = QStringLiteral("01-01");
            to2 = to;
            to = QStringLiteral("12-31");
        }
    }
    rebuildBySelect(Kind::Birthday,
                    QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[会员生日],:note from [会员信息] "
                                   "where ([会员生日] between :from and :to or [会员生日] between :from2 and :to2) "
                                   "and [会员生日]<>'00-00' and ifnull([禁用],0)=0 order by [会员卡号]"),
                    {{QStringLiteral("from"), from}, {QStringLiteral("to"), to},
                     {QStringLiteral("from2"), from2.isEmpty() ? QVariant() : QVariant(from2)},
                     {QStringLiteral("to2"), to2.isEmpty() ? QVariant() : QVariant(to2)},
                     {QStringLiteral("note"), BirthdayText}});
}

void buildExpiries(int days)
{
    const QDate today = text::today();
    // The date part as text orders as the calendar does: the index finds
    // the dates from today to before the day after the window, and of
    // those only a date part within it that is a real date counts.
    rebuildBySelect(Kind::Expiry,
                    QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[到期日期],:note from [会员信息] "
                                   "where [到期日期]>=:from and [到期日期]<:after "
                                   "and substr([到期日期],1,10) between :from and :to "
                                   "and date(substr([到期日期],1,10))=substr([到期日期],1,10) "
                                   "and ifnull([永久会员],0)=0 and ifnull([禁用],0)=0 order by [会员卡号]"),
                    {{QStringLiteral("from"), text::dateText(today)},
                     {QStringLiteral("to"), text::dateText(today.addDays(days))},
                     {QStringLiteral("after"), text::dateText(today.addDays(days + 1))},
                     {QStringLiteral("note"), ExpiryText}});
}

// Follow-ups and nursing: every row of the query whose due date (a text)
// lies in the window, for disabled members too, in the query's order.
void buildDue(Kind kind, db::DataSet& source, int days, const QString& note)
{
    const QDate today = text::today();
    source.close();
    rebuildBySelect(kind, QStringLiteral("select *, :note from (") + source.sql() + QStringLiteral(")"),
                    {{QStringLiteral("time1"), text::dateText(today)},
                     {QStringLiteral("time2"), text::dateText(today.addDays(days))},
                     {QStringLiteral("note"), note}});
}

void buildCustom(Kind kind)
{
    const QDate today = text::today();
    rebuild(kind, 7, [&](const auto& add) {
        db::DataSet& s = dm().ADODS_listsjtx;
        s.close();
        s.open();
        const int type = s.fieldIndex(QStringLiteral("提醒类型"));
        const int time = s.fieldIndex(QStringLiteral("提醒时间"));
        for (int i = 0; i < s.recordCount(); ++i) {
            const db::Row& r = s.row(i);
            if (kind == Kind::CustomAll || customDue(db::asText(r[type]), db::asText(r[time]), today))
                add({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
        }
        s.close();
    });
}

} // namespace

bool birthdayDue(const QString& mmdd, const QDate& today, int days)
{
    if (mmdd == QLatin1String("00-00")) return false;
    const QString first = QStringLiteral("01-01");
    const QString last = QStringLiteral("12-31");
    auto within = [&](const QString& from, const QString& to) { return mmdd >= from && mmdd <= to; };
    if (days >= 365) return within(first, last);
    const QDate end = today.addDays(days);
    const QString from = today.toString(QStringLiteral("MM-dd"));
    const QString to = end.toString(QStringLiteral("MM-dd"));
    // Over the turn of the year the window is the rest of this year and
    // the start of the next one; a plain text range would be empty.
    if (end.year() > today.year()) return within(from, last) || within(first, to);
    return within(from, to);
}

bool customDue(const QString& kind, const QString& time, const QDate& today)
{
    if (kind == QStringLiteral("一次性提醒")) return time.left(10) == text::dateText(today);
    if (kind == QStringLiteral("每天提醒")) return true;
    if (kind == QStringLiteral("每月提醒")) return time.left(2) == today.toString(QStringLiteral("dd"));
    if (kind == QStringLiteral("每年提醒"))
        return time.startsWith(today.toString(QStringLiteral("MM")) + QStringLiteral("月") +
                               today.toString(QStringLiteral("dd")) + QStringLiteral("日"));
    return false;
}

void RebuildReminderList(Kind kind, int days)
{
    switch (kind) {
    case Kind::Birthday: buildBirthdays(days); break;
    case Kind::Expiry: buildExpiries(days); break;
    case Kind::FollowUp: buildDue(kind, dm().ADOQ_listhyhf, days, FollowUpText); break;
    case Kind::Nursing: buildDue(kind, dm().ADOQ_listhyhl, days, NursingText); break;
    case Kind::CustomDueToday:
    case Kind::CustomAll: buildCustom(kind); break;
    }
}

void RebuildAllReminderLists(const settings::ReminderLeads& days)
{
    RebuildReminderList(Kind::Birthday, int(days.birthdayDays));
    RebuildReminderList(Kind::Expiry, int(days.expiryDays));
    RebuildReminderList(Kind::FollowUp, int(days.followUpDays));
    RebuildReminderList(Kind::Nursing, int(days.nursingDays));
    RebuildReminderList(Kind::CustomDueToday);
}

db::DataSet& listOf(Kind kind)
{
    switch (kind) {
    case Kind::Birthday: return dm().ADODS_tmpsrtx;
    case Kind::Expiry: return dm().ADODS_tmpdqtx;
    case Kind::FollowUp: return dm().ADODS_tmphftx;
    case Kind::Nursing: return dm().ADODS_tmphltx;
    case Kind::CustomDueToday:
    case Kind::CustomAll: break;
    }
    return dm().ADODS_tmpzdytx;
}

void emptyReminderTables()
{
    for (Kind k : {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomAll})
        dm().mainADOC.exec(QStringLiteral("delete from [%1]").arg(tableOf(k)));
}

void closeLists()
{
    for (Kind k : {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomAll}) listOf(k).close();
}

} // namespace care
