#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TcztcForm;
class TsztcForm;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

// "提成策略": the commission console. First tab: the items that can get a
// sale commission rule, with the rules of the current item per employee
// type; second tab: the top-up and renewal commission scheme and brackets.
class TtcclForm : public QDialog {
    Q_OBJECT
public:
    TtcclForm(TsztcForm* ruleEditor, TcztcForm* bracketDialog, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    // 服务销售提成设置
    QLabel* Label1;          // 提成类型：
    QComboBox* ComboBox1;
    QLabel* Label2;          // 查询名称：
    QLineEdit* Edit1;
    QPushButton* BitBtn1;    // 查询
    QPushButton* BitBtn2;    // 设置提成
    QPushButton* BitBtn3;    // 退出
    ui::DataGrid* DBGrid1;   // items
    QLabel* Label3;          // 提成策略明细：
    QLabel* Label4;          // the current item's name
    ui::DataGrid* DBGrid2;   // its rules
    // 充值续费提成设置
    QRadioButton* RadioButton1;  // scheme 1
    QGroupBox* GroupBox1;    // 储值卡充值提成设置
    ui::DataGrid* DBGrid3;
    QPushButton* BitBtn4;    // 添加
    QPushButton* BitBtn5;    // 修改
    QPushButton* BitBtn6;    // 删除
    QGroupBox* GroupBox2;    // 套餐续费提成设置
    ui::DataGrid* DBGrid4;
    QPushButton* BitBtn7;    // 添加
    QPushButton* BitBtn8;    // 修改
    QPushButton* BitBtn9;    // 删除
    QRadioButton* RadioButton2;  // scheme 2
    QLineEdit* Edit2;        // top-up percentage
    QLineEdit* Edit3;        // renewal percentage
    QCheckBox* CheckBox1;    // 套餐续费用储值卡付款也提成
    QPushButton* BitBtn10;   // 保存
    QPushButton* BitBtn11;   // 退出

    // The opener's preparation after the rights check: rebuilds the item
    // list, shows the first item's rules and the scheme tab. Throws
    // db::Error.
    void PrepareOpening();

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void AddBracket(int kind);
    void ModifyBracket(int kind);
    void DeleteBracket(int kind);
    void BitBtn10Click();
    void FormClose();

    void done(int r) override;

private:
    // The name label and the rule list follow the current item.
    void refreshSelection(bool force = false);
    void setKindFilter();
    void layoutItems();
    void layoutRules();
    void openBrackets(int kind);
    db::DataSet& bracketList(int kind) const;
    ui::DataGrid* bracketGrid(int kind) const;

    TsztcForm* ruleEditor_;
    TcztcForm* bracketDialog_;
    QString shownKind_, shownNumber_;
    bool shown_ = false;
    bool preparing_ = false;
};
