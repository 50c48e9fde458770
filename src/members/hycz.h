#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class ThyczForm; }

// "会员卡充值": takes a payment in cash, Alipay or WeChat and credits the
// member's card with the stored amount, which may exceed the payment.
// Opened from the front desk's payment tab and from the member list.
class ThyczForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyczForm(QWidget* parent = nullptr);
    ~ThyczForm() override;

    // 1 = opened from the member list (its current row), 2 = from the
    // front desk (its current member).
    int CallerMode = 0;
    // The member's card type, printed on the receipt.
    QString MemberType;
    // The openers' preparations. From the list, for the member of the
    // card: false (nothing to show) when no member carries it. Throws
    // db::Error.
    void PrepareFromFrontDesk();
    bool PrepareFromList(const QString& cardNo);

    void CurrencyEdit1Change();
    void BitBtn1Click();

signals:
    // A top-up opened from the member list was posted: the list shows the
    // member's new balance.
    void toppedUp(const QString& cardNo);

private:
    std::unique_ptr<Ui::ThyczForm> ui_;
    void prepare(const QString& card, const QString& name, const QString& phone, const QString& balance,
                 const QString& cardType, int callerMode);
    void refreshCaller(const QString& card, double balance, double total);
};

namespace members {
// The front desk's "会员交费": refuses without a member and for a prospect,
// else prepares and shows the window.
void openTopUpFromFrontDesk(ThyczForm* w);
}
