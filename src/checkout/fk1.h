#pragma once
#include "checkout/paydialog.h"

// "付款" of a bill's repayment: the means of the amount repaid, the sum
// tendered and, for stored value, the balance and the card password. It
// writes nothing; the repayment window posts after it confirmed.
class Tfk1Form : public TpayDialog {
    Q_OBJECT
public:
    explicit Tfk1Form(QWidget* parent = nullptr);

    QString MemberCardNo;
    QString BillNo;
    // After "确定": the means the amount is repaid by.
    checkout::Means PaidBy = checkout::Means::Cash;

    void Prepare(double amount, const QString& cardNo, const QString& billNo);
    void BitBtn1Click() override;
};
