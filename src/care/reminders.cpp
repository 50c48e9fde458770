/*
 * Fills the reminder tables and reopens their lists for display. RebuildReminderList passes a
 * request to one builder, which picks the due rows and hands them to rebuild; that replaces the
 * table's contents in one transaction. Dates are compared as text, by birthdayDue, customDue, a
 * range check or query parameters. RebuildAllReminderLists runs five builds in a row and shares
 * one fetch of the members through reuseMembers. The builds share the data module's data sets, so
 * they must not overlap.
 */
#include "care/reminders.h"
#include "core/datamodule.h"
#include "platform/text/text.h"

#include <QVariantList>

namespace care {
namespace {

TdorvexDMForm& dm() { return *dorvexDMForm; }

const QString BirthdayText = QStringLiteral("该会员快过生日了");
const QString ExpiryText = QStringLiteral("该会员快到期了");
const QString FollowUpText = QStringLiteral("该会员需要回访了");
const QString NursingText = QStringLiteral("该会员需要做护理了");

// Both custom kinds map to one table, so building CustomAll replaces the rows of CustomDueToday
// and the other way round.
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
    // Closed before its table is rewritten. A failure below throws past the open() at the end, so
    // the list then stays closed although its rows survive.
    list.close();
    const QString table = tableOf(kind);
    // ADOQ_change holds the insert statement while fill() runs, so a fill function must not use
    // that query for anything else.
    db::DataSet& q = dm().ADOQ_change;
    {
        db::Transaction t(dm().mainADOC);
        q.close();
        q.setSql(QStringLiteral("delete from [%1]").arg(table));
        q.execSql();
        QStringList marks;
        // For columns = 5 the statement ends in values(:p0,:p1,:p2,:p3,:p4), so the values must
        // come in the table's column order.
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

// The members not disabled, in card-number order. Building all lists
// reads them once for birthdays and expiries: the fetch is the cost of a
// build with many members.
bool reuseMembers = false;

db::DataSet& activeMembers()
{
    db::DataSet& m = dm().ADODS_listhyxx;
    // Reused only inside RebuildAllReminderLists; a single rebuild fetches again and so sees the
    // members as they now are.
    if (reuseMembers && m.isOpen()) return m;
    m.close();
    m.setFilter([](const db::DataSet& ds, const db::Row& r) {
        // Without the column nobody is filtered out; a null value reads as 0 and keeps the member
        // too.
        const int i = ds.fieldIndex(QStringLiteral("禁用"));
        return i < 0 || r[i].toLongLong() == 0;
    });
    m.setFiltered(true);
    m.open();
    return m;
}

// Drops the fetched members unless the next list needs them again.
void doneWithMembers()
{
    if (!reuseMembers) dm().ADODS_listhyxx.close();
}

struct MemberColumns {
    int card, name, phone;
    explicit MemberColumns(const db::DataSet& ds)
        : card(ds.fieldIndex(QStringLiteral("会员卡号"))), name(ds.fieldIndex(QStringLiteral("会员姓名"))),
          phone(ds.fieldIndex(QStringLiteral("联系电话")))
    {
    }
};

void buildBirthdays(int days)
{
    // Taken once before the build, so each row is judged against the same day even if midnight
    // passes meanwhile.
    const QDate today = text::today();
    rebuild(Kind::Birthday, 5, [&](const auto& add) {
        db::DataSet& m = activeMembers();
        const MemberColumns c(m);
        const int birthday = m.fieldIndex(QStringLiteral("会员生日"));
        for (int i = 0; i < m.recordCount(); ++i) {
            const db::Row& r = m.row(i);
            const QString b = db::asText(r[birthday]);
            if (birthdayDue(b, today, days)) add({r[c.card], r[c.name], r[c.phone], b, BirthdayText});
        }
        doneWithMembers();
    });
}

void buildExpiries(int days)
{
    const QDate today = text::today();
    const QString from = text::dateText(today);
    // Both ends count: with today 2024-03-28 and days 7 the range is 2024-03-28 to 2024-04-04, so
    // a member who expired yesterday is not listed.
    const QString to = text::dateText(today.addDays(days));
    rebuild(Kind::Expiry, 5, [&](const auto& add) {
        db::DataSet& m = activeMembers();
        const MemberColumns c(m);
        const int permanent = m.fieldIndex(QStringLiteral("永久会员"));
        const int expiry = m.fieldIndex(QStringLiteral("到期日期"));
        for (int i = 0; i < m.recordCount(); ++i) {
            const db::Row& r = m.row(i);
            if (r[permanent].toLongLong() != 0) continue;
            // The date part as text orders as the calendar does; only the
            // few in range are checked to be real dates.
            const QString date = db::asText(r[expiry]).left(10);
            if (date < from || date > to || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
                continue;
            add({r[c.card], r[c.name], r[c.phone], r[expiry], ExpiryText});
        }
        doneWithMembers();
    });
}

// Follow-ups and nursing: every row of the query whose due date (a text)
// lies in the window, for disabled members too.
void buildDue(Kind kind, db::DataSet& source, int days, const QString& note)
{
    const QDate today = text::today();
    rebuild(kind, 7, [&](const auto& add) {
        source.close();
        source.setParam(QStringLiteral("time1"), text::dateText(today));
        source.setParam(QStringLiteral("time2"), text::dateText(today.addDays(days)));
        source.open();
        for (int i = 0; i < source.recordCount(); ++i) {
            const db::Row& r = source.row(i);
            // The first six columns are taken by position, so the select order of the query must
            // match the table.
            add({r[0], r[1], r[2], r[3], r[4], r[5], note});
        }
        source.close();
    });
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

// Tells whether a birthday given as MM-dd falls between today and the last day of the lead, both
// included. An empty text sorts before 01-01 and is never due.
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

// The time text is read according to the kind: a full date for the one-off, a leading two-digit
// day for the monthly, month and day for the yearly. On 2024-03-08 these match 2024-03-08, 08 and
// 03月08日, and whatever follows is ignored. An unknown kind is never due.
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
    // The destructor clears the flag and closes the members on an exception as well, so a later
    // single rebuild does not pick up old ones.
    struct Reuse {
        Reuse() { reuseMembers = true; }
        ~Reuse() { reuseMembers = false; dm().ADODS_listhyxx.close(); }
    } reuse;
    // Forces the birthday build to fetch afresh; the expiry build then finds the set open and
    // reuses it.
    dm().ADODS_listhyxx.close();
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

// CustomAll stands for both custom kinds here, since listOf gives them the same data set.
void closeLists()
{
    for (Kind k : {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomAll}) listOf(k).close();
}

} // namespace care
