#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TtkfsForm; }

// "退款方式": the refund of a package return paid out in cash or credited
// to the member's stored value; "确定" posts the return.
class TtkfsForm : public QDialog {
    Q_OBJECT
public:
    explicit TtkfsForm(QWidget* parent = nullptr);
    ~TtkfsForm() override;

    QString MemberCardNo;
    QString Employee;
    QString Remark;
    bool Confirmed = false;

    void Prepare(double refund, const QString& cardNo, const QString& employee, const QString& remark);
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TtkfsForm> ui_;
    double refund_ = 0;
};
