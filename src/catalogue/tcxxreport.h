#pragma once
#include "platform/report/report.h"

namespace db { class DataSet; }

// "套餐信息": the printed package list, A4 portrait, over the list's
// visible rows, with the row count in the summary.
class TtcxxreportForm {
public:
    TtcxxreportForm();

    // The layout over the list as filtered, its count label filled.
    report::Report& Prepare(const db::DataSet* list);

    report::Report QuickRep1;
};
