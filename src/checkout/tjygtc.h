#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TtjygtcForm; }

// "添加员工提成": picks the employee of a basket line with the order kind
// and works out the commission per unit from the rule of the employee's
// type; appends to or changes a row of the open line dialog's staff list.
class TtjygtcForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjygtcForm(QWidget* parent = nullptr);
    ~TtjygtcForm() override;

    bool AddMode = false;
    QString EmployeeNo;
    QString ItemKind;
    QString ItemNo;
    double UnitPrice = 0;
    QString CommissionMode;
    double RotationRate = 0, RotationAmount = 0;
    double RequestRate = 0, RequestAmount = 0;
    double OtherRate = 0, OtherAmount = 0;

    // Rules grid rebuilt and the controls reset for a new staff row, or
    // filled from the current row of the working list.
    void PrepareAdd(const QString& itemKind, const QString& itemNo, double unitPrice);
    void PrepareModify(const QString& itemKind, const QString& itemNo, double unitPrice);

    void Edit1Change();
    void SpeedButton1Click();
    void BitBtn3Click();   // 选中
    void BitBtn4Click();   // the picker's 取消
    void OrderKindClick();
    void Edit2Exit();
    void CurrencyEdit1Change();
    void BitBtn1Click();
    void reject() override;

private:
    void rebuildRules();
    void readRule(const QString& employeeType);
    void applyOrderKind();
    void setAmount(double amount);
    void closeAll();
    QString orderKind() const;
    bool updatingAmount_ = false;
    std::unique_ptr<Ui::TtjygtcForm> ui_;
};

namespace checkout {
// The staff buttons of the three line dialogs. ruleKind is "服务项目" or
// "产品"; planMessage is shown when the item has no commission plan.
// Throw db::Error.
void addLineStaff(const QString& ruleKind, const QString& itemNo, double unitPrice, const QString& planMessage);
void modifyLineStaff(const QString& ruleKind, const QString& itemNo, double unitPrice);
void removeLineStaff();
}
