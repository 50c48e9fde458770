#pragma once
#include "platform/report/report.h"

namespace db { class DataSet; }

// "促销方案报表": the printed promotion history, A4 portrait, over the
// history as filtered, with its period, the print time and the count.
class TcxfareportForm {
public:
    TcxfareportForm();

    // The layout over the list, its labels filled: the period as the two
    // date texts, the print time "yyyy-mm-dd hh:nn".
    report::Report& Prepare(const db::DataSet* list, const QString& from, const QString& to);

    report::Report QuickRep1;
};
