#pragma once
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

// The item dialog of a package line (caption set by each opener: "添加套餐
// 包含服务项目", "添加服务项目", "套餐充值", ...). One dialog for three
// baskets, told apart by PickerMode:
//   1  the lines of the package being defined (临时套餐明细),
//   2  the renewal basket (临时套餐续费),
//   3  the return basket (临时退套餐), edits only.
// The caller presets it with one of the Prepare functions, shows it
// modally and, when Confirmed, reads back its figures (ItemCount and
// TotalValue, RenewalTotal and RenewalTotalSaved, or ReturnTotal).
class TtcxftjxmForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcxftjxmForm(QWidget* parent = nullptr);

    int PickerMode = 0;
    bool AddMode = false;
    QString EditedItemNo;        // the service of the line being written
    double OldLineTotal = 0;     // the edited line's 合计 before (modes 1 and 3)
    double OldRenewalLineTotal = 0;  // the edited line's 实收 before (mode 2)

    // The caller's figures, handed in by Prepare and adjusted by "确定".
    int ItemCount = 0;           // mode 1: lines of the package
    double TotalValue = 0;       // mode 1: sum of the lines' 合计
    double RenewalTotal = 0;     // mode 2: amount to pay
    double RenewalTotalSaved = 0;  // mode 2: sum of the lines' charged amounts
    double ReturnTotal = 0;      // mode 3: amount given back
    // True when the dialog was left with "确定" (its basket written).
    bool Confirmed = false;

    // The openers' presets. The change presets take the current row of the
    // basket's data set (ADODS_tmptcmx, ADODS_tmptcxf, ADODS_tmpttc) and
    // return false, presetting nothing, when it is closed or empty.
    void PreparePackageAdd(int itemCount, double totalValue);
    bool PreparePackageChange(int itemCount, double totalValue);
    void PrepareRenewalAdd(double renewalTotal, double renewalTotalSaved);
    bool PrepareRenewalChange(double renewalTotal, double renewalTotalSaved);
    bool PrepareReturnChange(double returnTotal);

    QLineEdit* Edit1;          // item number, typed to search
    QPushButton* SpeedButton1; // opens the service list
    QLabel* Label5;            // the fixed item number of an edited line
    QLabel* Label6;            // name
    QLabel* Label7;            // category
    QLabel* Label8;            // list price
    QLabel* Label9;            // "服务次数：" or "所退次数："
    QLineEdit* Edit2;          // count
    QLineEdit* Edit3;          // cycle in days
    QLineEdit* CurrencyEdit1;  // unit price
    QLabel* Label11;           // "实收金额：" or "合计金额："
    QLineEdit* CurrencyEdit2;  // amount
    QLineEdit* Edit4;          // remark
    QFrame* Panel1;            // the service list
    ui::DataGrid* DBGrid1;
    QPushButton* BitBtn3;      // 选中
    QPushButton* BitBtn4;      // 取消 (closes the list)
    QPushButton* BitBtn1;      // 确定
    QPushButton* BitBtn2;      // 取消

    void Edit1Change();
    void SpeedButton1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Edit2Exit();
    void Edit3Exit();
    void CurrencyEdit1Change();
    void BitBtn1Click();
    // "取消" and the close box: the service list closed, nothing written.
    void reject() override;

private:
    void presetCommon(int mode, bool add, const QString& title, const QString& countLabel,
                      const QString& amountLabel);
    void presetAdd();
    void presetEdit(const db::DataSet& basket, const QString& countField, const QString& amountField);
    void showList(bool filtered);
    void closeList();
    void recomputeAmount();
    void writePackageLine(int count, int cycle, double price, double amount, const QString& remark);
    void writeRenewalLine(int count, int cycle, double price, double amount, const QString& remark);
    bool writeReturnLine(int count, int cycle, double price, double amount, const QString& remark);

    double listPrice_ = 0;   // the picked service's 单价, or the line's 原价
};
