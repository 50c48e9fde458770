#pragma once
#include "platform/report/report.h"

namespace db { class DataSet; }

// "会员基本信息": the printed member list, A4 portrait, over the rows the
// list's filter lets through, with their count in the summary.
class ThyxxreportForm {
public:
    ThyxxreportForm();
    report::Report& Prepare(const db::DataSet* list);
    report::Report QuickRep1;
};
