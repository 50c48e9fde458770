// The front desk's printouts of the current member: payments, remaining
// package uses, balance changes and the note. The list reports print the
// console's own lists as they stand (order and filter), so the count in
// the summary is the number of rows printed.
#pragma once
#include "platform/report/report.h"

namespace db { class DataSet; }

namespace members {
// The title line of every member report.
struct ReportMember {
    QString cardNo;
    QString name;
    QString printed;   // "yyyy-mm-dd"
};
}

// "会员交费记录", A4 portrait.
class ThyjfhzreportForm {
public:
    ThyjfhzreportForm();
    report::Report& Prepare(const members::ReportMember& m, const db::DataSet* payments);
    report::Report QuickRep1;
};

// "会员套餐明细", A4 portrait.
class ThytcmxreportForm {
public:
    ThytcmxreportForm();
    report::Report& Prepare(const members::ReportMember& m, const db::DataSet* packages);
    report::Report QuickRep1;
};

// "会员消费余额变动", A4 portrait.
class ThyyebdreportForm {
public:
    ThyyebdreportForm();
    report::Report& Prepare(const members::ReportMember& m, const db::DataSet* changes);
    report::Report QuickRep1;
};

// "会员备注与提醒", half an A4 sheet: the member's note, wrapped.
class ThybztxreportForm {
public:
    ThybztxreportForm();
    report::Report& Prepare(const members::ReportMember& m, const QString& note);
    report::Report QuickRep1;
};
