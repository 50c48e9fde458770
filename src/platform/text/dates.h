// Dates and times are stored and compared as text.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace text {

QString dateText(const QDate& d);            // "yyyy-MM-dd"
QString dateTimeText(const QDateTime& dt);   // "yyyy-MM-dd hh:mm:ss"
QString timeText(const QTime& t);            // "hh:mm:ss"
QString dayStart(const QDate& d);            // "yyyy-MM-dd 00:00:00"
QString dayEnd(const QDate& d);              // "yyyy-MM-dd 23:59:59"
QString yymmdd(const QDate& d);              // "yymmdd"

// Accepts "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss"
// and "yyyy-MM-dd" (midnight); surrounding blanks ignored. Anything else
// gives an invalid QDateTime. The result is local time.
QDateTime parseDateTime(const QString& s);
// The date part of any form parseDateTime accepts; invalid otherwise.
QDate parseDate(const QString& s);

} // namespace text
