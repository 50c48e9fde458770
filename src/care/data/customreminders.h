// The members' own reminders (事件提醒): the time text of each kind, read
// back by position, the rows written, and the range filter of the list.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include "platform/db/db.h"

namespace care {

// The kinds by position: 0 one-off, 1 daily, 2 monthly, 3 yearly.
const QStringList& kindNames();

// The parts of a time text: date "yyyy-mm-dd", time "hh:nn:ss", day and
// month two digits each.
struct TimeParts {
    QString date, time, day, month;
};
// 提醒时间 of a kind: one-off date + " " + time; daily the time; monthly
// day + "日" + time; yearly month + "月" + day + "日" + time. Day and month
// are written with two digits.
QString timeText(int kind, const TimeParts& p);
// Reads a stored text back into the parts, by position as it was
// written; what a short or old text lacks keeps the value given in
// `defaults`. Never throws.
TimeParts readTimeText(int kind, const QString& text, const TimeParts& defaults);

// Inserts (add) or rewrites the row `id` (the card stays). Returns the key.
// Throws db::Error.
qint64 save(bool add, qint64 id, const QString& card, int kind, const QString& time, const QString& content);
int removeCustomReminder(qint64 id);

// The list filter of one kind, and of its range when bounds are given:
// texts compared as they are stored, both bounds included.
db::RowFilter kindFilter(const QString& kind, const QString& from = {}, const QString& to = {});
// The two bounds of a kind's range from the panel's values.
QPair<QString, QString> rangeBounds(int kind, const TimeParts& first, const TimeParts& second);

} // namespace care
