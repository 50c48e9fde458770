#pragma once
#include "checkout/data/means.h"

#include <QDialog>
#include <memory>

namespace Ui { class TpayDialog; }

// The shape of the three "付款" dialogs of payments outside a sale (a
// bill's repayment, a debt collection, a renewal): the amount, the sum
// tendered and its change, and the six means. Each dialog is its own
// class and says what its "确定" does.
class TpayDialog : public QDialog {
    Q_OBJECT
public:
    // amountCaption names the first figure ("欠款金额", "交费金额").
    explicit TpayDialog(const QString& amountCaption, QWidget* parent = nullptr);
    ~TpayDialog() override;

    bool Confirmed = false;

    // The amount and the tendered sum := amount, change 0, "现金" chosen.
    void PrepareAmount(double amount);
    double amount() const { return amount_; }
    double tendered() const;
    checkout::Means chosenMeans() const;
    void focusTendered();

    void Edit2Change();          // the change follows the tendered sum
    virtual void BitBtn1Click() = 0;

protected:
    // A stored-value payment of amount from the card asks for the card
    // password, as every stored-value payment does: Short when the balance
    // is below the amount, Refused when the password was not given.
    enum class CardCheck { Accepted, Short, Refused };
    static CardCheck checkStoredValue(const QString& cardNo, double amount);

private:
    std::unique_ptr<Ui::TpayDialog> ui_;
    double amount_ = 0;
};
