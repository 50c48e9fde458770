#pragma once
#include "checkout/paydialog.h"

// "付款" of a debt collection: the means and the tendered sum. Its
// "确定" posts the collection (the discount first, then the money, over
// the member's payment rows oldest first) and previews the receipt.
class TskfkForm : public TpayDialog {
    Q_OBJECT
public:
    explicit TskfkForm(QWidget* parent = nullptr);

    double DebtTotal = 0;
    double PayAmount = 0;
    double DiscountAmount = 0;
    QString MemberCardNo;
    QString MemberName;
    // From the collection window: its remark and its receipt box.
    QString Remark;
    bool PrintReceipt = true;

    void Prepare(double debtTotal, double amount, double discount, const QString& cardNo, const QString& name);
    void BitBtn1Click() override;

private:
    void afterCommit(checkout::Means means, double balanceAfter);
};
