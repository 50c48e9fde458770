#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TtcxfForm; }

// "套餐续费": the package renewal basket of one member. The operator sets
// the uses bought per item ("续费"), adds any service ("添加项目") or a
// whole catalogue package ("添加套餐"), and "确定" hands the amount to the
// payment dialog, which posts it.
class TtcxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcxfForm(QWidget* parent = nullptr);
    ~TtcxfForm() override;

    int CallerMode = 0;          // 1 the member list, 2 the front desk
    double RenewalTotal = 0;     // amount to pay
    double RenewalTotalSaved = 0;
    QString MemberBirthday;
    // True after the payment dialog posted the renewal.
    bool Posted = false;

    // The openers' preparations; false (with its message) when the front
    // desk has no member or a prospect, or the card has no member row.
    bool PrepareFromFrontDesk();
    bool PrepareFromList(const QString& cardNo);

    void BitBtn3Click();   // 续费
    void BitBtn4Click();   // 添加项目
    void BitBtn5Click();   // 添加套餐
    void BitBtn1Click();   // 确定
    void reject() override;

private:
    void prepare(const QString& card, const QString& name, const QString& phone, const QString& balance,
                 const QString& birthday, int callerMode);
    void reopenBasket();
    std::unique_ptr<Ui::TtcxfForm> ui_;
};
