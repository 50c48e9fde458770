// What the statistics windows share: the period of a tab, the figures of
// the till windows, and the lines their reports print.
#pragma once
#include "platform/db/db.h"
#include "stats/data/till.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QWidget;

namespace stats {

// "yyyy-mm-dd" of a date edit.
QString dayOf(const QDateEdit* e);
// The period line of a report: the caption, then "from 至 to" of the two
// date edits.
QString periodLine(const QString& caption, const QDateEdit* from, const QDateEdit* to);
// Closes the query, gives it the whole days from..to as time1 and time2
// (and the further parameters) and opens it again; its filter stays.
void reopenDays(db::DataSet& ds, const QString& from, const QString& to,
                const QList<QPair<QString, QVariant>>& more = {});

// The nineteen figures as the windows show them ("0.00元"), in the order
// of their labels Label1 to Label19.
QStringList figureTexts(const TillFigures& f);
void showFigures(QWidget* form, const QStringList& texts);
QStringList shownFigures(const QWidget* form);

// The row filters of the windows' searches, on the fetched rows: the
// field's text equal to the value; the field holding the typed text
// (any case; no filter for empty text); both of two filters (an empty one
// lets every row through).
db::RowFilter fieldEquals(const QString& field, const QString& value);
db::RowFilter fieldContains(const QString& field, const QString& typed);
db::RowFilter bothFilters(db::RowFilter a, db::RowFilter b);

// A pick-only list refilled: the first entry, then the names; the first
// selected.
void fillChoices(QComboBox* box, const QString& first, const QStringList& names);

// "打印日期：" + now + two blanks, the print line of the list reports.
QString printDateLine();
// "打印时间：" + now to the minute + four blanks, the print line of the
// payment and shift-history reports.
QString printTimeLine();

} // namespace stats
