#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TlhjzForm; }

// "联合结账": the amount split over cash, stored value, credit card and
// vouchers; the parts must add up to the amount exactly.
class TlhjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TlhjzForm(QWidget* parent = nullptr);
    ~TlhjzForm() override;
    bool Confirmed = false;
    double CardBalance = 0;
    QString MemberPassword;
    QString CardNo;
    // Results after OK.
    double PaidCash = 0, PaidStoredValue = 0, PaidCreditCard = 0, PaidVoucher = 0;

    void Prepare(double amount, double balance, const QString& cardNo, const QString& memberPassword);
    // A click into one of the four parts fills it with what the others leave.
    void PartClicked(int part);
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    double amount_ = 0;
    std::unique_ptr<Ui::TlhjzForm> ui_;
};
