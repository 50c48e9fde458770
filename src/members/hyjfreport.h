#pragma once
#include "platform/report/report.h"

#include <QDateTime>

// The figures of one payment receipt, as the card issue, the top-up and
// the refund give them (a refund's amounts are negative).
struct PaymentReceipt {
    QString cardNo, name, cardType;
    double balance = 0;   // 卡内余额 after the posting
    double paid = 0;      // 交费金额
    double bonus = 0;     // 赠送金额
    double stored = 0;    // 实际存入
    QString note;         // 备注, without its label
    QString employee;     // 经办员工
    double total = 0;     // 合计金额
    double cash = 0, alipay = 0, wechat = 0;
    QString operatorName;
    QDateTime printed;    // 打印时间
};

// "会员交费单据": the receipt of a card issue, a top-up and a refund - one
// A4 page of text slots under the title, in four blocks between rules.
class ThyjfreportForm {
public:
    ThyjfreportForm();

    // Sets every slot from the figures.
    void Fill(const PaymentReceipt& r);
    // Opens the receipt in a new preview window.
    void QuickRep1Preview();

    report::Report QuickRep1;
};

namespace members {
// The one receipt layout, made on first use.
ThyjfreportForm& paymentReceiptForm();
// Fills the receipt and previews it.
void previewPaymentReceipt(const PaymentReceipt& r);
}
