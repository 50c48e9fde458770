#pragma once
#include "platform/report/report.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class DataSet; }

// "交班小票" and "综合统计小票": the shift and comprehensive tickets, A4
// portrait, labels only. The caller gives the title, the header line and
// the nineteen figure texts in the order the windows show them.
class TjbtjreportForm {
public:
    TjbtjreportForm();
    report::Report& Prepare(const QString& title, const QString& operatorLine, const QString& periodLine,
                            const QStringList& figures);
    report::Report QuickRep1;
};

namespace stats {

// The list reports of the statistics windows: a title, the period line at
// the left and the print line at the right under it, boxed columns over
// the data set's visible rows in list order, and "记录数：" with the sums
// of the flagged columns in the summary.
report::Report listReport(const QString& title, const db::DataSet* ds, const QVector<report::Column>& columns,
                          const QString& periodLine, const QString& printLine);

// Column helpers: text, money (summed or not), whole numbers.
report::Column textColumn(const QString& field, double width = 0, const QString& title = {});
report::Column moneyColumn(const QString& field, bool summed, double width = 18, const QString& title = {});
report::Column countColumn(const QString& field, bool summed, double width = 16, const QString& title = {});

} // namespace stats
