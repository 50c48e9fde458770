/*
 * Turns dates and times into fixed-width text and back; the parser tries a list of formats in
 * turn, and parseDate relies on it.
 */
#include "platform/text/dates.h"
#include "platform/text/text.h"

namespace text {

QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
QString dateTimeText(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }
QString timeText(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss")); }
QString yymmdd(const QDate& d) { return d.toString(QStringLiteral("yyMMdd")); }

QString dayStart(const QDate& d)
{
    // An invalid date gives an empty string instead of a bare time.
    return d.isValid() ? dateText(d) + QStringLiteral(" 00:00:00") : QString();
}

QString dayEnd(const QDate& d)
{
    return d.isValid() ? dateText(d) + QStringLiteral(" 23:59:59") : QString();
}

QDateTime parseDateTime(const QString& s)
{
    const QString t = trimmed(s);
    static const char* const formats[] = {
        "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
        "yyyy-MM-ddThh:mm:ss.zzz", "yyyy-MM-dd hh:mm",
    };
    // fromString must match the whole text, so the formats with seconds reject "2024-03-05 14:30"
    // and the loop goes on to the last one.
    for (const char* f : formats) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    return QDateTime();
}

QDate parseDate(const QString& s)
{
    // A text that cannot be parsed comes out as an invalid date.
    return parseDateTime(s).date();
}

} // namespace text
