#pragma once
#include "platform/report/report.h"

namespace db { class DataSet; }

// "服务项目列表": the printed service list, A4 portrait, over the list's
// visible rows, with the row count in the summary.
class TfwxmszreportForm {
public:
    TfwxmszreportForm();

    // The layout over the list as filtered, its summary label filled.
    report::Report& Prepare(const db::DataSet* list);

    report::Report QuickRep1;
};
