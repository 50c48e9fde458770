// The printed lists of customer care, A4 over a list's visible rows with
// the row count in the summary.
#pragma once
#include "platform/report/report.h"

namespace db { class DataSet; }

// "会员回访记录": the follow-ups of the sales.
class ThyxfhfreportForm {
public:
    ThyxfhfreportForm();
    report::Report& Prepare(const db::DataSet* list);
    report::Report QuickRep1;
};

// "回访信息": the free-form follow-ups.
class ThyhfreportForm {
public:
    ThyhfreportForm();
    report::Report& Prepare(const db::DataSet* list);
    report::Report QuickRep1;
};

// "会员提醒查询": one reminder list; the fourth column is the list's own
// date or time field under the heading "提醒时间".
class ThytxreportForm {
public:
    report::Report& Prepare(const db::DataSet* list, const QString& timeField);
    report::Report QuickRep1;
};
