#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TqkForm; }

// "欠款": the bill left as debt, whole or in part; the part paid now by
// one of the six means.
class TqkForm : public QDialog {
    Q_OBJECT
public:
    explicit TqkForm(QWidget* parent = nullptr);
    ~TqkForm() override;
    enum Means { Cash, StoredValue, CreditCard, Voucher, Alipay, WeChat };

    bool Confirmed = false;
    double CardBalance = 0;
    double AmountDue = 0;
    QString MemberPassword;
    QString CardNo;
    // Results after OK: the part paid now, its means and the debt left.
    double PaidPart = 0;
    Means PaidBy = Cash;
    double DebtAmount = 0;

    void Prepare(double amount, double balance, const QString& cardNo, const QString& memberPassword);
    void WholeOrPartClick();
    void CurrencyEdit1Change();
    void BitBtn1Click();

private:
    Means chosenMeans() const;
    std::unique_ptr<Ui::TqkForm> ui_;
};
