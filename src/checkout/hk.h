#pragma once
#include "checkout/data/means.h"

#include <QDialog>
#include <memory>

namespace Ui { class ThkForm; }

// "还款": the repayment of the debt of one posted bill, the bill selected
// in the front desk's bill grid. The amount is taken here, the means in
// the payment dialog "付款"; then the bill is brought up to date, the
// front desk's debt notice recomputed and the receipt previewed.
class ThkForm : public QDialog {
    Q_OBJECT
public:
    explicit ThkForm(QWidget* parent = nullptr);
    ~ThkForm() override;

    double RepaidCash = 0, RepaidCreditCard = 0, RepaidVoucher = 0, RepaidStoredValue = 0, RepaidAlipay = 0,
           RepaidWeChat = 0;
    QString PayMeansText = QStringLiteral("现金");

    // The front desk's "还款" after its rights check: false when there is
    // no member or no bill (silently) or the bill owes nothing (with the
    // message). Shows nothing.
    bool Prepare();

    void CurrencyEdit1Change();
    void BitBtn1Click();

private:
    void printReceipt(double amount, double debtBefore);
    std::unique_ptr<Ui::ThkForm> ui_;
    QString billNo_;
    double debt_ = 0;
};
