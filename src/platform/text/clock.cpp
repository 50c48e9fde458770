/*
 * Gives local time in whole seconds, read from the system clock or from one shared fixed value
 * while that is set.
 */
#include "platform/text/clock.h"

#include <QTime>
#include <optional>

namespace text {

namespace {

std::optional<QDateTime>& fixedNow()
{
    static std::optional<QDateTime> v;
    return v;
}

QDateTime withoutMilliseconds(const QDateTime& dt)
{
    const QTime t = dt.time();
    return QDateTime(dt.date(), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

QDateTime now()
{
    if (fixedNow())
        return *fixedNow();
    return withoutMilliseconds(QDateTime::currentDateTime());
}

QDate today()
{
    return now().date();
}

void setFixedNow(const QDateTime& dt)
{
    // Normalised here, so now() can return the stored value as it is.
    fixedNow() = withoutMilliseconds(dt.toLocalTime());
}

void clearFixedNow()
{
    fixedNow().reset();
}

} // namespace text
