/*
 * Moves indexes inward from the ends over characters that one shared test counts as blank, then
 * copies the remaining span.
 */
#include "platform/text/text.h"

namespace text {

namespace {
inline bool isTrimmable(QChar c) { return c.unicode() <= 32; }
} // namespace

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isTrimmable(s.at(b)))
        ++b;
    // Stops at b, so an all-blank text gives length 0, not a negative one.
    while (e > b && isTrimmable(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

QString trimLeft(const QString& s)
{
    qsizetype b = 0;
    while (b < s.size() && isTrimmable(s.at(b)))
        ++b;
    return s.mid(b);
}

QString trimRight(const QString& s)
{
    qsizetype e = s.size();
    while (e > 0 && isTrimmable(s.at(e - 1)))
        --e;
    return s.left(e);
}

} // namespace text
