#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TtcxftjxmForm; }
namespace db { class DataSet; }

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
    ~TtcxftjxmForm() override;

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
    std::unique_ptr<Ui::TtcxftjxmForm> ui_;
};
