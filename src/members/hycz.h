#pragma once
#include "ui_hycz.h"

#include <QDialog>
#include <functional>

// "会员卡充值": takes a payment in cash, Alipay or WeChat and credits the
// member's card with the stored amount, which may exceed the payment.
// Opened from the front desk's payment tab and from the member list.
class ThyczForm : public QDialog, public Ui::ThyczForm {
    Q_OBJECT
public:
    explicit ThyczForm(QWidget* parent = nullptr);

    // 1 = opened from the member list (its current row), 2 = from the
    // front desk (its current member).
    int CallerMode = 0;
    // The member's card type, printed on the receipt.
    QString MemberType;
    // Lays the member list's grid out after the top-up reopened it; set by
    // the member list.
    std::function<void()> MemberListLayout;

    // The openers' preparations. From the list: false (nothing to show)
    // when the list is closed or empty.
    void PrepareFromFrontDesk();
    bool PrepareFromList();

    void CurrencyEdit1Change();
    void BitBtn1Click();

private:
    void prepare(const QString& card, const QString& name, const QString& phone, const QString& balance,
                 const QString& cardType, int callerMode);
    void refreshCaller(const QString& card, double balance, double total);
};

namespace members {
// The front desk's "会员交费": refuses without a member and for a prospect,
// else prepares and shows the window.
void openTopUpFromFrontDesk(ThyczForm* w);
}
