#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TgdForm; }

// "挂单": the held bills of one member with their lines. A bill is
// searched by number or remark, resumed into the sale window ("解挂"),
// which posts it under its own number, or deleted ("删除单据").
class TgdForm : public QDialog {
    Q_OBJECT
public:
    explicit TgdForm(QWidget* parent = nullptr);
    ~TgdForm() override;

    QString MemberCardNo;

    // The front desk's "解挂" after its rights check: false silently with
    // no member, and with the message when it holds no bill.
    bool Prepare();

    void BitBtn1Click();   // 查询
    void DBGrid1CellClick();
    void BitBtn2Click();   // 解挂
    void BitBtn3Click();   // 删除单据
    void reject() override; // 关闭 and the close box

private:
    void reopenBills();
    void reopenLines();
    std::unique_ptr<Ui::TgdForm> ui_;
};
