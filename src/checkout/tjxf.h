#pragma once
#include "checkout/data/heldbills.h"
#include "checkout/data/posting.h"

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui { class TtjxfForm; }
namespace ui { class DataGrid; }
namespace db { class DataSet; }

// "添加消费": the sale window. One bill for one member (or the walk-in
// card): services and products from the pickers or by barcode, package
// uses, staff per line, the sign-bill discount, the payment means, and
// "收费确定", which collects the payment and posts the bill.
class TtjxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjxfForm(QWidget* parent = nullptr);
    ~TtjxfForm() override;

    double ServiceTotal = 0;
    double ProductTotal = 0;
    double GrandTotal = 0;
    double SignOffAmount = 0;
    // The amount due (GrandTotal after the rounding switches, to cents) and
    // the amount to collect (net of the sign-off, or the part the debt
    // dialog leaves paid now), as Edit3 and Label31 show them.
    double AmountDue = 0;
    double AmountToCollect = 0;
    double PaidCash = 0, PaidStoredValue = 0, PaidAlipay = 0, PaidWeChat = 0, PaidCreditCard = 0, PaidVoucher = 0;
    double DebtAmount = 0;
    int PackageUseCount = 0;
    bool IsNewBill = true;
    bool TruncateDue = false;
    bool RoundDue = false;
    QString HeldBillNo;

    // The front desk's "添加消费" after its rights check: false (with the
    // message) when no member is selected. Shows nothing.
    bool PrepareNewSale();
    // The held-bills window's "解挂": the basket already refilled from the
    // held bill, the window takes its member, totals and number. Shows
    // nothing.
    bool PrepareResumedBill(const checkout::ResumedBill& bill);

    void SpeedButton1Click();
    void Edit1Change();
    void SpeedButton3Click();   // pick a service
    void SpeedButton4Click();
    void SpeedButton2Click();
    void Edit2Change();
    void SpeedButton5Click();   // pick a product
    void SpeedButton6Click();
    void BitBtn1Click();        // edit the service line
    void BitBtn2Click();        // delete it
    void BitBtn3Click();        // edit the product line
    void BitBtn4Click();        // delete it
    void BitBtn5Click();        // the package line
    void Edit5KeyPress();       // barcode entered
    void Label27Click();        // 签单优惠
    void PageControl1Change();
    void BitBtn6Click();        // 挂单
    void BitBtn7Click();        // 收费确定
    void reject() override;     // 取消 and the close box

    // Totals, amount due and amount to collect from the fields.
    void RecomputeTotals();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void reopen(int basket, qint64 locateId = 0);
    void closePickers();
    // A line's total changed by `change` (negative when it went): its
    // basket's total and the grand total follow, then the figures shown.
    void lineChanged(double& kindTotal, double change);
    // Opens a picker list whole and shows it over the basket.
    void showPicker(db::DataSet& list, ui::DataGrid* grid, const QList<int>& widths, QWidget* panel);
    void dropDown(QWidget* panel);
    void closeAll();
    bool collectPayment(double amount, const checkout::MemberBefore& member);
    void afterPosting(const checkout::SaleBill& bill, const checkout::PostedSale& posted);
    void updateConsole(const checkout::SaleBill& bill, const checkout::PostedSale& posted);
    void showAmountToCollect(double amount);
    void printReceipt(const checkout::SaleBill& bill, const checkout::PostedSale& posted);
    void printHeldReceipt(const QString& billNo, const checkout::MemberBefore& member, const QString& remark);
    void sendNotice(const checkout::SaleBill& bill, const checkout::PostedSale& posted);
    bool posted_ = false;
    std::unique_ptr<Ui::TtjxfForm> ui_;
};
