// Follow-up visits: recording the visit on a sale's follow-up row, and the
// free-form follow-ups of 回访信息. No widgets here.
#pragma once
#include <QString>
#include <QStringList>

namespace care {

// The names of the employees not disabled, in table order.
QStringList employeeNames();
// True when the sale's follow-up row has been recorded already.
bool recorded(qint64 id);
// Records the visit on a 会员回访 row: today, the trimmed text and the
// employee. Returns the rows written. Throws db::Error.
int record(qint64 id, const QString& text, const QString& employee);
// A free-form follow-up dated today. Returns its key. Throws db::Error.
qint64 add(const QString& card, const QString& text, const QString& employee);
int removeFollowUp(qint64 id);

} // namespace care
