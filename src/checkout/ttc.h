#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TttcForm; }

// "退套餐": package uses handed back for money. The operator sets the uses
// returned and their refund per item ("退价"), then "确定" asks in
// "退款方式" whether the refund is paid in cash or credited as stored
// value, which posts it.
class TttcForm : public QDialog {
    Q_OBJECT
public:
    explicit TttcForm(QWidget* parent = nullptr);
    ~TttcForm() override;

    QString MemberCardNo;
    double ReturnTotal = 0;
    bool Posted = false;

    // The member list's "退套餐" for a card: false when it has no member
    // row. Shows nothing.
    bool Prepare(const QString& cardNo);
    void BitBtn3Click();   // 退价
    void BitBtn1Click();   // 确定
    void reject() override;

private:
    void reopenBasket();
    std::unique_ptr<Ui::TttcForm> ui_;
};
