#pragma once
#include "catalogue/data/commissionrules.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "修改提成": the rule of one employee type in the rule editor's working
// copy. Hands the changed row back; the rule editor writes it.
class TxgtcForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgtcForm(QWidget* parent = nullptr);

    // True for card types and packages: one figure for all order kinds.
    bool SingleValueMode = false;

    QGroupBox* GroupBox1;    // 员工类型
    QLabel* Label1;          // 员工类型：
    QLabel* Label2;          // the type
    QLabel* Label3;          // 单价：
    QLabel* Label4;          // the price
    QLabel* Label5;          // 提成方式：
    QComboBox* ComboBox1;
    QLabel* Label6;          // 轮单提成： / 销售提成：
    QLineEdit* Edit1;
    QLabel* Label7;          // 点单提成：
    QLineEdit* Edit2;
    QLabel* Label8;          // 其它：
    QLineEdit* Edit3;
    QPushButton* BitBtn1;    // 保存
    QPushButton* BitBtn2;    // 取消

    // Shows the row of one type for an item of the kind at the price.
    void PrepareEdit(const catalogue::TypeRule& row, const QString& itemKind, double price);
    // The row as saved (after an accepted "保存").
    const catalogue::TypeRule& result() const { return result_; }

    void ComboBox1Change();
    void BitBtn1Click();

private:
    catalogue::TypeRule result_;
    double price_ = 0;
};
