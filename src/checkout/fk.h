#pragma once
#include "checkout/data/renewal.h"
#include "checkout/paydialog.h"

// "付款" of a package renewal: takes the payment of the renewal basket,
// settles a shortfall as debt or discount ("差额处理") and posts the
// renewal; then the ticket and the front desk.
class TfkForm : public TpayDialog {
    Q_OBJECT
public:
    explicit TfkForm(QWidget* parent = nullptr);

    QString MemberCardNo;
    QString MemberName;
    QString MemberBirthday;
    QString Employee;
    int CallerMode = 0;
    // The renewal window's "打印小票".
    bool PrintReceipt = true;

    void Prepare(double due, const QString& cardNo, const QString& name, const QString& birthday,
                 const QString& employee, int callerMode);
    void BitBtn1Click() override;

private:
    void printReceipt(const checkout::RenewalResult& r, checkout::Means means);
    void refreshConsole(const checkout::RenewalResult& r);
};
