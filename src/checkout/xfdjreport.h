#pragma once
#include "platform/report/report.h"

#include <QString>

// "会员消费单据": the sale receipt over 临时结账单, A4 portrait; every total
// is a caption its filler sets (QRLabel2 to QRLabel16, QRLabel23, QRLabel24).
class TxfdjreportForm {
public:
    TxfdjreportForm();

    // The layout over the lines as written, with the captions filled.
    report::Report& Prepare(const QHash<QString, QString>& captions);

    report::Report QuickRep1;
};

namespace checkout {
// "补打小票" of the front desk's bill grid: the selected bill's receipt
// again, after a confirmation; nothing without a member or a bill.
void ReprintSelectedBill();
}
