#pragma once
#include "catalogue/data/commissionrules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TxgtcForm;
namespace ui { class DataGrid; }

// One item that can get a commission rule (a row of 临时提成项目).
struct RuleItem {
    QString kind;      // 类别
    QString number;    // 编号
    QString name;      // 名称
    double price = 0;  // 单价
    QString remark;    // 备注
};

// "设置提成": the commission rule of one item, for every employee type
// alike or per type, saved for the item or for every item of its kind.
class TsztcForm : public QDialog {
    Q_OBJECT
public:
    explicit TsztcForm(TxgtcForm* rowEditor, QWidget* parent = nullptr);

    QString ItemKind;        // 类别 of the item being edited

    QGroupBox* GroupBox1;    // the item, titled by its kind
    QLabel* Label1;          // number caption
    QLabel* Label2;          // name caption
    QLabel* Label3;          // 单    价：
    QLabel* Label4;          // 备    注：
    QLabel* Label5;          // number
    QLabel* Label6;          // name
    QLabel* Label7;          // price
    QLabel* Label8;          // remark
    QGroupBox* GroupBox2;    // 提成设置
    QRadioButton* RadioButton1;  // 所有员工统一提成
    QLabel* Label9;          // 提成方式：
    QComboBox* ComboBox1;
    QLabel* Label10;         // 轮单提成： / 销售提成：
    QLineEdit* Edit1;
    QLabel* Label11;         // 点单提成：
    QLineEdit* Edit2;
    QLabel* Label12;         // 其它：
    QLineEdit* Edit3;
    QRadioButton* RadioButton2;  // 指定员工类型提成
    QLabel* Label13;         // the hint
    QPushButton* BitBtn3;    // 修改提成
    ui::DataGrid* DBGrid1;   // the working copy
    QCheckBox* CheckBox1;    // apply to every item of the kind
    QLabel* Label14;         // the note line
    QPushButton* BitBtn1;    // 保存
    QPushButton* BitBtn2;    // 取消

    // Shows the item with its stored rule; rules are the item's rows per
    // employee type, copied into the working copy. Throws db::Error.
    void PrepareEdit(const RuleItem& item, const QVector<catalogue::TypeRule>& rules);
    const RuleItem& item() const { return item_; }

    void ComboBox1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn3Click();
    void BitBtn1Click();
    void FormClose();

    void done(int r) override;

private:
    void setUniform(bool uniform);
    void layoutWorkingCopy();
    TxgtcForm* rowEditor_;
    RuleItem item_;
};
