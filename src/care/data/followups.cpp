/*
 * Keeps follow-up visits in two tables: record() fills in an existing 会员回访 row, while add() and
 * removeFollowUp() work on rows of 回访信息. Keys of one table mean nothing in the other.
 */
#include "care/data/followups.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

namespace care {
namespace {
// Looks the data module up at each call, so it must exist before any function here runs.
db::Connection& conn() { return dorvexDMForm->mainADOC; }
}

QStringList employeeNames()
{
    db::DataSet q(&conn(), QStringLiteral("select [员工姓名] from [员工信息] where [禁用]=0"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.asString(QStringLiteral("员工姓名"));
    return names;
}

bool recorded(qint64 id)
{
    // The visit date is the only mark of a recorded visit; record() sets it.
    return !db::asText(conn().scalar(QStringLiteral("select [回访日期] from [会员回访] where [编号]=:bh"), {{"bh", id}}))
                .isEmpty();
}

int record(qint64 id, const QString& text, const QString& employee)
{
    // Does not consult recorded() itself: a second call overwrites the earlier visit.
    return conn().exec(QStringLiteral("update [会员回访] set [回访日期]=:hfrq,[回访描述]=:hfms,[回访员工]=:hfyg where [编号]=:bh"),
                       {{"hfrq", text::dateText(text::today())}, {"hfms", text::trimmed(text)}, {"hfyg", employee},
                        {"bh", id}});
}

qint64 add(const QString& card, const QString& text, const QString& employee)
{
    // A date-time column: the day with a zero time, so the period bounds
    // "yyyy-mm-dd 00:00:00" take it in.
    conn().exec(QStringLiteral("insert into [回访信息] ([会员卡号],[回访日期],[回访描述],[回访员工]) values(:hykh,:hfrq,:hfms,:hfyg)"),
                {{"hykh", card}, {"hfrq", text::dateText(text::today()) + QStringLiteral(" 00:00:00")},
                 {"hfms", text::trimmed(text)}, {"hfyg", employee}});
    // Read straight after the insert on the same connection, before another insert can change it.
    return conn().lastInsertId();
}

int removeFollowUp(qint64 id)
{
    return conn().exec(QStringLiteral("delete from [回访信息] where [编号]=:bh"), {{"bh", id}});
}

} // namespace care
