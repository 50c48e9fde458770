/*
 * Stores appointments in [预约信息] and rebuilds the two board tables, which show one row per
 * technician or bed for a time window. A rebuild collects its keys, and runBoard then reads each
 * key's appointments, writes the rows and opens the board's data set. Dates and times are compared
 * as text here, so they must be zero-padded; typed input needs paddedTime() and refusal() before
 * save(), which checks nothing itself. Everything runs on the data module's one main connection.
 */
#include "care/data/appointments.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <QRegularExpression>
#include <QTime>

namespace care {
namespace {

// The data module must exist before any function here is called, as the pointer is not checked.
TdorvexDMForm& dm() { return *dorvexDMForm; }

QString nextDay(const QString& date)
{
    return text::dateText(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).addDays(1));
}

// The window as two moments: it ends on the next day when its end on the
// clock is not after its start.
QPair<QString, QString> windowSpan(const BoardWindow& w)
{
    // From 22:00:00 to 02:00:00 on 2026-06-15 ends at 02:00:00 on the 16th; equal times give a
    // full day. Both times must be written like the stored ones, or the text comparison in the
    // query goes wrong.
    const QString endDate = w.to > w.from ? w.date : nextDay(w.date);
    return {w.date + QLatin1Char(' ') + w.from, endDate + QLatin1Char(' ') + w.to};
}

// An appointment's own interval, its end on the next day when the end on
// the clock is not after the start.
const QString RealStart = QStringLiteral("(a.[预约日期]||' '||a.[开始时间])");
// The alias a must be the appointment table wherever this is used. 23:00:00 to 01:00:00 on
// 2026-06-15 ends at 2026-06-16 01:00:00.
const QString RealEnd = QStringLiteral(
    "((case when a.[结束时间]>a.[开始时间] then a.[预约日期] else date(a.[预约日期],'+1 day') end)||' '||a.[结束时间])");

// The appointments of one technician or bed lying wholly inside the
// window, earliest first, each named by keyed reads of its member, item
// and technician (never a read of a whole table).
QString boardQuery(const QString& keyColumn)
{
    // A column name can't be a bound parameter, so it is put into the text. The plain date range
    // narrows the rows first, and the computed moments then decide exactly. A member, item or
    // technician that isn't found gives a null name, and the appointment still shows.
    return QStringLiteral("select a.[编号],a.[状态],a.[会员卡号],a.[预约时间1],a.[项目编号],a.[预约床位],a.[技师编号],"
                          "(select m.[会员姓名] from [会员信息] m where m.[会员卡号]=a.[会员卡号] limit 1),"
                          "(select s.[项目名称] from [服务项目] s where s.[项目编号]=a.[项目编号] limit 1),"
                          "(select e.[员工姓名] from [员工信息] e where e.[员工编号]=a.[技师编号] limit 1) "
                          "from [预约信息] a where a.[%1]=:key and a.[预约日期]>=:d0 and a.[预约日期]<=:d1 "
                          "and %2>=:ws and %3<=:we order by %2")
        .arg(keyColumn, RealStart, RealEnd);
}

// Follows the order of the columns in boardQuery; a column added or moved there must be changed
// here as well.
enum Col { Id, Status, Card, Time, Item, Bed, Technician, MemberName, ItemName, TechnicianName };

// The defaults describe a free technician or bed: number 0, status 空闲 and no values.
struct Shown {
    QVariant id = 0;
    QString status = QStringLiteral("空闲");
    QStringList values;   // by Col
    QString note;
};

// Fills the board's table in one transaction: one row per key, its first
// appointment inside the window.
void runBoard(db::DataSet& board, const QString& table, const QString& keyColumn, const BoardWindow& w,
              const std::vector<std::pair<QString, QString>>& keys, bool withNote,
              const std::function<QVariantList(const QString& key, const QString& label, const Shown&)>& rowFor,
              const QString& insertSql)
{
    // Closed while its table is rewritten and opened again after the commit, so that it reads the
    // new rows.
    board.close();
    db::Connection& c = dm().mainADOC;
    const auto span = windowSpan(w);
    db::DataSet q(&c, boardQuery(keyColumn));
    q.setParam(QStringLiteral("d0"), w.date);
    // The first ten characters are the date, which is the next day for a window past midnight.
    q.setParam(QStringLiteral("d1"), span.second.left(10));
    q.setParam(QStringLiteral("ws"), span.first);
    q.setParam(QStringLiteral("we"), span.second);
    db::Transaction t(c);
    c.exec(QStringLiteral("delete from [%1]").arg(table));
    db::DataSet insert(&c, insertSql);
    // The window's parameters stay set; only the key changes from round to round. A key without
    // appointments still gets its row, as a free one.
    for (const auto& [key, label] : keys) {
        q.close();
        q.setParam(QStringLiteral("key"), key);
        q.open();
        Shown shown;
        if (!q.isEmpty()) {
            shown.id = q.valueAt(0, Id);
            shown.status = db::asText(q.valueAt(0, Status));
            for (int f = 0; f < q.fieldCount(); ++f) shown.values << db::asText(q.valueAt(0, f));
            // With three appointments in the window the note says that 2 more follow, then names
            // the member, time and item of the second.
            if (withNote && q.recordCount() > 1)
                shown.note = QStringLiteral("还有%1条预约,下个预约为:").arg(q.recordCount() - 1) +
                             db::asText(q.valueAt(1, MemberName)) + " " + db::asText(q.valueAt(1, Time)) + " " +
                             db::asText(q.valueAt(1, ItemName));
        }
        // The order of the values must be that of the columns given to insertOf, as value i goes
        // to parameter p plus i.
        const QVariantList values = rowFor(key, label, shown);
        for (int i = 0; i < values.size(); ++i) insert.setParam(QStringLiteral("p%1").arg(i), values[i]);
        insert.execSql();
    }
    q.close();
    t.commit();
    board.open();
}

// Columns A and B of table T give: insert into [T] ([A],[B]) values(:p0,:p1).
QString insertOf(const QString& table, const QStringList& columns)
{
    QStringList cols, marks;
    for (int i = 0; i < columns.size(); ++i) {
        cols << QLatin1Char('[') + columns[i] + QLatin1Char(']');
        marks << QStringLiteral(":p%1").arg(i);
    }
    return QStringLiteral("insert into [%1] (%2) values(%3)").arg(table, cols.join(','), marks.join(','));
}

// Gives empty text for a free row, which has no values.
QString at(const Shown& s, Col c) { return s.values.isEmpty() ? QString() : s.values.value(c); }

} // namespace

void RebuildTechnicianBoard(const BoardWindow& w)
{
    const QString table = QStringLiteral("临时预约技师");
    const QString sql = insertOf(table, {"编号", "技师编号", "技师", "状态", "会员卡号", "预约会员", "预约时间", "项目编号",
                                          "预约项目", "预约床位", "备注"});
    db::DataSet& staff = dm().ADODS_listygxx;
    staff.close();
    staff.open();
    const int no = staff.fieldIndex(QStringLiteral("员工编号"));
    const int name = staff.fieldIndex(QStringLiteral("员工姓名"));
    const int off = staff.fieldIndex(QStringLiteral("禁用"));
    // Only staff whose 禁用 reads as 0 get a row; an empty value reads as 0 too.
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 0; i < staff.recordCount(); ++i)
        if (staff.valueAt(i, off).toLongLong() == 0)
            keys.emplace_back(db::asText(staff.valueAt(i, no)), db::asText(staff.valueAt(i, name)));
    staff.close();
    runBoard(dm().ADODS_tmpyyjs, table, QStringLiteral("技师编号"), w, keys, true,
             [](const QString& key, const QString& label, const Shown& a) -> QVariantList {
                 // Eleven values in the order of the column list above; the note comes last.
                 return {a.id, key, label, a.status, at(a, Card), at(a, MemberName), at(a, Time), at(a, Item),
                         at(a, ItemName), at(a, Bed), a.note};
             },
             sql);
}

void RebuildBedBoard(const BoardWindow& w)
{
    const QString table = QStringLiteral("临时预约床位");
    const QString sql = insertOf(table, {"编号", "床位", "状态", "会员卡号", "预约会员", "预约时间", "项目编号", "预约项目",
                                          "技师编号", "预约技师", "备注"});
    db::DataSet& beds = dm().ADODS_listcwxx;
    beds.close();
    beds.open();
    std::vector<std::pair<QString, QString>> keys;
    for (int i = 0; i < beds.recordCount(); ++i) {
        // A bed has no separate name, so its first column serves as both key and label.
        const QString seat = db::asText(beds.valueAt(i, 0));
        keys.emplace_back(seat, seat);
    }
    beds.close();
    runBoard(dm().ADODS_tmpyycw, table, QStringLiteral("预约床位"), w, keys, false,
             [](const QString& key, const QString&, const Shown& a) -> QVariantList {
                 // The remark stays empty, as this board is built without notes on further
                 // appointments.
                 return {a.id, key, a.status, at(a, Card), at(a, MemberName), at(a, Time), at(a, Item),
                         at(a, ItemName), at(a, Technician), at(a, TechnicianName), QString()};
             },
             sql);
}

// Each board has its own window and is committed on its own.
void RebuildAppointmentBoards(const BoardWindow& technicians, const BoardWindow& beds)
{
    RebuildTechnicianBoard(technicians);
    RebuildBedBoard(beds);
}

// Asks for two digits in each part, so 9:00:00 and 24:00:00 are refused. Text comparison of times
// relies on this form.
bool validTimeOfDay(const QString& t)
{
    static const QRegularExpression form(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    return form.match(t).hasMatch();
}

// Turns 9:5:0 into 09:05:00. Anything without three short numbers comes back as it was, and ranges
// are not checked: 25:70:00 passes through and is left for validTimeOfDay to refuse.
QString paddedTime(const QString& t)
{
    const QStringList parts = t.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return t;
    QStringList out;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        if (!ok || n < 0 || p.trimmed().size() > 2) return t;
        out << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return out.join(QLatin1Char(':'));
}

// Whole minutes from the clock, without the seconds: 23:30:00 to 00:15:00 gives -1395, plus 1440
// is 45. An invalid time gives 0, the same as two equal times.
int minutesBetween(const QString& from, const QString& to)
{
    if (!validTimeOfDay(from) || !validTimeOfDay(to)) return 0;
    const QTime a = QTime::fromString(from, QStringLiteral("HH:mm:ss"));
    const QTime b = QTime::fromString(to, QStringLiteral("HH:mm:ss"));
    // An end on the clock before the start lies on the next day.
    const int minutes = (b.hour() * 60 + b.minute()) - (a.hour() * 60 + a.minute());
    return minutes < 0 ? minutes + 24 * 60 : minutes;
}

// Wraps at midnight and says nothing about the day: 23:30:00 plus 60 is 00:30:00. A time that
// can't be read is returned unchanged.
QString addMinutes(const QString& t, int minutes)
{
    const QTime a = QTime::fromString(paddedTime(t), QStringLiteral("HH:mm:ss"));
    if (!a.isValid()) return t;
    return a.addSecs(qint64(minutes) * 60).toString(QStringLiteral("HH:mm:ss"));
}

// Adds half an hour and rounds down to the half hour, so the start is always later than now, by 30
// minutes at most: 10:10 gives 10:30 to 11:30. The date is that of the start; at 22:50 the
// proposal is 23:00:00 to 00:00:00, whose end is on the next day.
Proposal proposeTimes(const QDateTime& now)
{
    QDateTime start = now.addSecs(30 * 60);
    const QTime st = start.time();
    start = QDateTime(start.date(), QTime(st.hour(), st.minute() - st.minute() % 30));
    const QDateTime end = start.addSecs(60 * 60);
    return {text::dateText(start.date()), start.time().toString(QStringLiteral("HH:mm:ss")),
            end.time().toString(QStringLiteral("HH:mm:ss"))};
}

// Empty text means accepted. The database is asked only for a new appointment, since an edited one
// would find its own row.
QString refusal(const Appointment& a, bool add)
{
    if (a.item.isEmpty()) return QStringLiteral("预约项目不能为空！");
    if (a.technician.isEmpty()) return QStringLiteral("预约美容师不能为空！");
    if (!QDate::fromString(a.date, QStringLiteral("yyyy-MM-dd")).isValid()) return QStringLiteral("预约日期不正确！");
    if (!validTimeOfDay(a.start) || !validTimeOfDay(a.end)) return QStringLiteral("预约时间不正确！");
    // An end before the start on the clock is the next day; an end equal
    // to the start would be a whole day, which no appointment lasts.
    if (a.end == a.start) return QStringLiteral("结束时间必须晚于开始时间！");
    if (!add) return {};
    db::Connection& c = dm().mainADOC;
    const QHash<QString, QVariant> p{{"key", a.card}, {"yyrq", a.date}, {"kssj", a.start}, {"jssj", a.end}};
    // Matches only the very same date, start and end; 10:30 to 11:30 does not meet 10:00 to 11:00.
    const QString where = QStringLiteral(" and [预约日期]=:yyrq and [开始时间]=:kssj and [结束时间]=:jssj");
    if (c.scalar(QStringLiteral("select count(*) from [预约信息] where [会员卡号]=:key") + where, p).toLongLong() > 0)
        return QStringLiteral("该会员在此时间段已经有预约了！");
    QHash<QString, QVariant> pt = p;
    // Replaces the card under the same name, so the second query shares the condition and the
    // other values.
    pt.insert(QStringLiteral("key"), a.technician);
    if (c.scalar(QStringLiteral("select count(*) from [预约信息] where [技师编号]=:key") + where, pt).toLongLong() > 0)
        return QStringLiteral("所选美容师在该时段已经有预约了！");
    return {};
}

qint64 save(const Appointment& a, bool add)
{
    db::Connection& c = dm().mainADOC;
    // Several columns repeat the same date and times in other forms and must be written together.
    // 10:00:00 to 11:00:00 on 2026-06-15 also gives 2026-06-15 10:00-11:00 and 10:00-11:00.
    QHash<QString, QVariant> p{
        {"jsbh", a.technician},
        {"yyrq", a.date},
        {"yyrq1", a.date + QLatin1Char(' ') + a.start},
        {"yysj", a.date + QLatin1Char(' ') + a.start.left(5) + QLatin1Char('-') + a.end.left(5)},
        {"yysj1", a.start.left(5) + QLatin1Char('-') + a.end.left(5)},
        {"kssj", a.start},
        {"jssj", a.end},
        {"xmbh", a.item},
        {"yycw", a.bed},
        {"yysm", text::trimmed(a.description)},
        {"bz", text::trimmed(a.remark)},
    };
    // Card and status are set only here; an edit leaves both as they were.
    if (add) {
        p.insert(QStringLiteral("hykh"), a.card);
        p.insert(QStringLiteral("zt"), QStringLiteral("预约"));
        c.exec(QStringLiteral("insert into [预约信息] ([技师编号],[会员卡号],[状态],[预约日期],[预约日期1],[预约时间],"
                              "[预约时间1],[开始时间],[结束时间],[项目编号],[预约床位],[预约说明],[备注]) values(:jsbh,"
                              ":hykh,:zt,:yyrq,:yyrq1,:yysj,:yysj1,:kssj,:jssj,:xmbh,:yycw,:yysm,:bz)"),
               p);
        // Must be read before anything else is inserted on this connection.
        return c.lastInsertId();
    }
    p.insert(QStringLiteral("bh"), a.id);
    c.exec(QStringLiteral("update [预约信息] set [技师编号]=:jsbh,[预约日期]=:yyrq,[预约日期1]=:yyrq1,[预约时间]=:yysj,"
                          "[预约时间1]=:yysj1,[开始时间]=:kssj,[结束时间]=:jssj,[项目编号]=:xmbh,[预约床位]=:yycw,"
                          "[预约说明]=:yysm,[备注]=:bz where [编号]=:bh"),
           p);
    return a.id;
}

// The board tables keep their copy of the row until they are rebuilt.
int removeAppointment(qint64 id)
{
    return dm().mainADOC.exec(QStringLiteral("delete from [预约信息] where [编号]=:bh"), {{"bh", id}});
}

int occupy(qint64 id)
{
    return dm().mainADOC.exec(QStringLiteral("update [预约信息] set [状态]=:zt where [编号]=:bh"),
                              {{"zt", QStringLiteral("占用")}, {"bh", id}});
}

// Marks the appointment and its copy on the board in one transaction, so the shown table agrees
// without a rebuild. The other board's table is not touched.
void occupyShown(Board board, qint64 id)
{
    db::Connection& c = dm().mainADOC;
    db::Transaction t(c);
    occupy(id);
    c.exec(QStringLiteral("update [%1] set [状态]=:zt where [编号]=:bh")
               .arg(board == Board::Technicians ? QStringLiteral("临时预约技师") : QStringLiteral("临时预约床位")),
           {{"zt", QStringLiteral("占用")}, {"bh", id}});
    t.commit();
}

// The caller owns the opened data set. It is empty when the card is unknown or the member is
// disabled.
std::unique_ptr<db::DataSet> openMemberByCard(const QString& card)
{
    auto one = std::make_unique<db::DataSet>(
        &dm().mainADOC, QStringLiteral("select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] "
                                       "from [会员信息] where [禁用]=0 and [会员卡号]=:hykh"));
    one->setParam(QStringLiteral("hykh"), card);
    one->open();
    return one;
}

QString noticeText(const QString& name, const QString& card, const QString& date, const QString& start,
                   const QString& technicianName)
{
    return QStringLiteral("尊敬的会员") + name + QStringLiteral("(卡号") + card + QStringLiteral("),您预约信息为:预约日期") +
           date + QLatin1Char(' ') + start + QStringLiteral(",服务员工") + text::trimmed(technicianName);
}

} // namespace care
