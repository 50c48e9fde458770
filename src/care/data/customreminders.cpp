/*
 * Turns a reminder's kind and date parts into one text and back, writes reminder rows, and builds
 * the filter that picks them by kind and range. timeText() sets the layout, readTimeText() takes
 * it apart by position and marker, and rangeBounds() builds bounds of the same shape for
 * kindFilter(). A change to one layout has to be made in all of them, because the filter compares
 * plain text.
 */
#include "care/data/customreminders.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"

namespace care {

const QStringList& kindNames()
{
    static const QStringList names{QStringLiteral("一次性提醒"), QStringLiteral("每天提醒"), QStringLiteral("每月提醒"),
                                   QStringLiteral("每年提醒")};
    return names;
}

namespace {
// Pads to two digits so that texts sort in calendar order: "5" gives "05", while unpadded "10日"
// would sort before "5日". Text that is not a number comes back unchanged.
QString two(const QString& n)
{
    bool ok = false;
    const int v = n.trimmed().toInt(&ok);
    return ok ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : n;
}
const QChar Day(0x65E5);    // 日
const QChar Month(0x6708);  // 月
}

QString timeText(int kind, const TimeParts& p)
{
    switch (kind) {
    case 0: return p.date + QLatin1Char(' ') + p.time;
    case 1: return p.time;
    case 2: return two(p.day) + Day + p.time;
    case 3: return two(p.month) + Month + two(p.day) + Day + p.time;
    }
    return {};
}

TimeParts readTimeText(int kind, const QString& text, const TimeParts& defaults)
{
    TimeParts p = defaults;
    auto take = [&](QString& part, int from, int length) {
        // mid() returns a shorter piece when the text ends early, so the length test keeps the
        // default instead of a fragment.
        const QString s = text.mid(from, length);
        if (s.size() == length) part = s;
    };
    // A day or a month is two digits or is not there.
    auto takeNumber = [&](QString& part, int from) {
        const QString s = text.mid(from, 2);
        if (s.size() == 2 && s[0].isDigit() && s[1].isDigit()) part = s;
    };
    switch (kind) {
    case 0:
        take(p.date, 0, 10);
        take(p.time, 11, 8);
        break;
    case 1:
        if (!text.isEmpty()) p.time = text;
        break;
    case 2: {
        takeNumber(p.day, 0);
        const int d = text.indexOf(Day);
        // The time is found from the marker, not a fixed offset: "5日09:30:00" leaves the default
        // day, but its time is still read from position 2.
        if (d >= 0) take(p.time, d + 1, 8);
        break;
    }
    case 3: {
        takeNumber(p.month, 0);
        const int m = text.indexOf(Month);
        if (m >= 0) takeNumber(p.day, m + 1);
        const int d = text.indexOf(Day);
        if (d >= 0) take(p.time, d + 1, 8);
        break;
    }
    }
    return p;
}

qint64 save(bool add, qint64 id, const QString& card, int kind, const QString& time, const QString& content)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    // The kind is stored as number and name; kindFilter() matches the name. value() gives an empty
    // name for a kind out of range.
    QHash<QString, QVariant> p{{"lx1", kind}, {"lx", kindNames().value(kind)}, {"sj", time}, {"nr", text::trimmed(content)}};
    if (add) {
        p.insert(QStringLiteral("hykh"), card);
        c.exec(QStringLiteral("insert into [事件提醒] ([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) "
                              "values(:hykh,:lx1,:lx,:sj,:nr)"),
               p);
        return c.lastInsertId();
    }
    p.insert(QStringLiteral("bh"), id);
    c.exec(QStringLiteral("update [事件提醒] set [提醒类型1]=:lx1,[提醒类型]=:lx,[提醒时间]=:sj,[提醒内容]=:nr where [编号]=:bh"), p);
    return id;
}

int removeCustomReminder(qint64 id)
{
    return dorvexDMForm->mainADOC.exec(QStringLiteral("delete from [事件提醒] where [编号]=:bh"), {{"bh", id}});
}

db::RowFilter kindFilter(const QString& kind, const QString& from, const QString& to)
{
    // Captured by copy, since the filter outlives this call's arguments.
    return [kind, from, to](const db::DataSet& ds, const db::Row& r) {
        if (db::asText(r[ds.fieldIndex(QStringLiteral("提醒类型"))]) != kind) return false;
        if (from.isEmpty() && to.isEmpty()) return true;
        const QString t = db::asText(r[ds.fieldIndex(QStringLiteral("提醒时间"))]);
        return t >= from && t <= to;
    };
}

// Except for daily times, the bounds cover whole days: monthly days 5 and 10 give "05日00:00:00" to
// "10日23:59:59". An unknown kind gives two empty bounds, which kindFilter() takes as no range.
QPair<QString, QString> rangeBounds(int kind, const TimeParts& a, const TimeParts& b)
{
    switch (kind) {
    case 0: return {a.date + QStringLiteral(" 00:00:00"), b.date + QStringLiteral(" 23:59:59")};
    case 1: return {a.time, b.time};
    case 2: return {two(a.day) + Day + QStringLiteral("00:00:00"), two(b.day) + Day + QStringLiteral("23:59:59")};
    case 3:
        return {two(a.month) + Month + two(a.day) + Day + QStringLiteral("00:00:00"),
                two(b.month) + Month + two(b.day) + Day + QStringLiteral("23:59:59")};
    }
    return {};
}

} // namespace care
