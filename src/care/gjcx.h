#pragma once
#include "platform/db/db.h"

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TgjcxForm; }

// The conditions of the advanced member filter, each only when chosen.
struct MemberConditions {
    QString type;                 // 会员类型; empty: any
    QString pointsOp;             // ">=" or "<="; empty: any points
    double points = 0;
    QString balanceOp;            // the same for 卡内余额
    double balance = 0;
    bool birthday = false;        // 生日 from birthdayFrom to birthdayTo ('mm-dd', as text)
    QString birthdayFrom, birthdayTo;

    bool any() const { return !type.isEmpty() || !pointsOp.isEmpty() || !balanceOp.isEmpty() || birthday; }
};

// The rows of the SMS recipient list (fields 会员类型, 会员积分, 卡内余额,
// 生日) that meet every chosen condition. Points and balance compare as
// numbers, birthdays as 'mm-dd' texts: a range whose start is later in
// the year than its end matches nobody.
db::RowFilter memberConditionsFilter(const MemberConditions& c);

// "高级查询": the advanced filter of the SMS window's member list. It hands
// back its conditions; the SMS window filters its own list.
class TgjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TgjcxForm(QWidget* parent = nullptr);
    ~TgjcxForm() override;

    // Fresh for every opening: the card types of 会员卡信息 after "不选择",
    // all lists on "不选择", points "0", balance "0.00", both dates today,
    // the birthday range off. Throws db::Error.
    void prepare();
    // What "确定" took.
    const MemberConditions& conditions() const { return conditions_; }

    void CheckBox1Click();
    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

private:
    std::unique_ptr<Ui::TgjcxForm> ui_;
    MemberConditions conditions_;
};
