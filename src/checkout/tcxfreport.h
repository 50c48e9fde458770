#pragma once
#include "platform/report/report.h"

#include <QHash>
#include <QString>

namespace db { class DataSet; }

// "会员套餐续费单据": the renewal ticket over the renewal basket, A4
// portrait: the member and the handling employee, the basket's lines with
// a totals line "合计栏：", and the payment's figures, each a caption its
// filler sets (QRLabel1 to QRLabel3 above, QRLabel4 to QRLabel16 below).
class TtcxfreportForm {
public:
    TtcxfreportForm();
    // The layout over the basket's rows with the captions filled.
    report::Report& Prepare(const db::DataSet* basket, const QHash<QString, QString>& captions);
    report::Report QuickRep1;
};
