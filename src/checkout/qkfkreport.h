#pragma once
#include "platform/report/report.h"

#include <QStringList>

// "欠款还款单": the receipt of a repaid or collected debt, A4 portrait, a
// title band only: three lines of the member and the debt, four of the
// payment, two of the operator and the time, between rules. The caller
// fills all nine lines (QRLabel1 to QRLabel9).
class TqkfkreportForm {
public:
    TqkfkreportForm();
    // The nine lines in their order; the layout with them filled.
    report::Report& Prepare(const QStringList& lines);
    report::Report QuickRep1;
};
