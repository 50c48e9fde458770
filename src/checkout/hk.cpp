/*
 * Takes a repayment against the selected bill and posts it. Prepare copies the bill number and
 * debt into the form, the OK handler checks the typed amount against that copy, and the payment
 * dialog supplies the means. Only a posting without a fault fills the Repaid fields, refreshes the
 * front desk and, if ticked, previews the receipt. Prepare must have succeeded before the form is
 * shown, since the later steps rely on its copies and labels.
 */
#include "checkout/hk.h"
#include "ui_hk.h"
#include "checkout/data/repayment.h"
#include "checkout/fk1.h"
#include "checkout/qkfkreport.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/data/session.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

namespace {
// The default branch also catches None, so the caller tests for None before asking for a text.
QString faultText(checkout::DebtFault f)
{
    switch (f) {
    case checkout::DebtFault::NoAmount: return QStringLiteral("还款金额要大于0！");
    case checkout::DebtFault::AboveDebt: return QStringLiteral("还款金额不能大于欠款金额！");
    case checkout::DebtFault::StoredValueShort: return QStringLiteral("储值卡余额不足！");
    default: return QStringLiteral("请选择欠款金额大于0的消费记录！");
    }
}
}

ThkForm::ThkForm(QWidget* parent) : QDialog(parent), ui_(new Ui::ThkForm)
{
    ui_->setupUi(this);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::installEnterAsTab(this);
    connect(ui_->CurrencyEdit1, &QLineEdit::textChanged, this, &ThkForm::CurrencyEdit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThkForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

ThkForm::~ThkForm() = default;

bool ThkForm::Prepare()
{
    const QString card = services::currentCard();
    db::DataSet& bills = dorvexDMForm->ADOQ_mainhyxf;
    if (card.isEmpty() || !ui::hasRows(bills)) return false;
    if (checkout::toCents(bills.asFloat("欠款金额")) <= 0) {
        ui::showNotice(QStringLiteral("请选择欠款金额大于0的消费记录！"));
        return false;
    }
    // Number and debt are held from here on, so a later move in the bill grid cannot switch the
    // bill being repaid.
    billNo_ = bills.asString("消费单号");
    debt_ = text::roundCents(bills.asFloat("欠款金额"));
    ui_->Label9->setText(card);
    ui_->Label10->setText(services::consoleLabel("Label12"));
    ui_->Label11->setText(services::consoleLabel("Label13"));
    ui_->Label12->setText(services::consoleLabel("Label17"));
    ui_->Label13->setText(billNo_);
    ui_->Label14->setText(text::dateTimeText(text::parseDateTime(bills.asString("消费日期"))));
    ui_->Label15->setText(text::formatMoney(bills.asFloat("实收金额")));
    ui_->Label16->setText(text::formatMoney(debt_));
    // debt_ must be set by now: a changed text runs CurrencyEdit1Change, which subtracts from it.
    ui_->CurrencyEdit1->setText(text::formatMoney(debt_));
    // Set outright because an unchanged text emits no signal. If the last bill owed 100 and 60 was
    // typed, 40 is still shown; a next bill owing 60 has the same amount text, and nothing else
    // would clear the 40.
    ui_->Label19->setText(text::formatMoney(0));
    ui_->Edit1->clear();
    PayMeansText = QStringLiteral("现金");
    RepaidCash = RepaidCreditCard = RepaidVoucher = RepaidStoredValue = RepaidAlipay = RepaidWeChat = 0;
    ui_->CurrencyEdit1->setFocus();
    return true;
}

void ThkForm::CurrencyEdit1Change()
{
    ui_->Label19->setText(text::formatMoney(debt_ - text::roundCents(ui::boxNumber(ui_->CurrencyEdit1))));
}

void ThkForm::BitBtn1Click()
{
    const double amount = text::roundCents(ui::boxNumber(ui_->CurrencyEdit1));
    if (checkout::toCents(amount) <= 0) {
        ui::showNotice(QStringLiteral("还款金额要大于0！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    if (checkout::toCents(amount) > checkout::toCents(debt_)) {
        ui::showNotice(QStringLiteral("还款金额不能大于欠款金额！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    auto* pay = registry::form<Tfk1Form>(QStringLiteral("Tfk1Form"));
    if (!pay) return;
    // The card comes from the label filled by Prepare, so the payment stays with the member the
    // bill was opened for.
    const QString card = ui_->Label9->text();
    pay->Prepare(amount, card, billNo_);
    ui::showModal(pay);
    if (!pay->Confirmed) return;

    db::Connection& c = dorvexDMForm->mainADOC;
    checkout::RepaymentResult done;
    checkout::DebtFault fault = checkout::DebtFault::None;
    // Two ways to fail, both leaving this dialog open and the Repaid fields untouched: guarded
    // returns false, or the posting hands back a fault.
    if (!ui::guarded([&] { fault = checkout::postRepayment(c, {card, billNo_, amount, pay->PaidBy}, &done); })) return;
    if (fault != checkout::DebtFault::None) {
        ui::showNotice(faultText(fault));
        return;
    }
    // Indexed by the number of the means, so this order must match checkout::Means; a reordered
    // enum would book the amount under another means.
    double* fields[] = {&RepaidCash, &RepaidCreditCard, &RepaidVoucher, &RepaidStoredValue, &RepaidAlipay, &RepaidWeChat};
    *fields[int(pay->PaidBy)] = amount;
    // Assigned, not appended: printReceipt adds the amount to this text and needs the bare name.
    PayMeansText = checkout::meansName(pay->PaidBy);

    // The repayment is committed: the front desk and the receipt follow,
    // and a failure there leaves it whole.
    ui::guarded([&] {
        // The debt is read again for the whole member, who may owe on other bills too.
        services::setConsoleLabel("Label22", console::debtNoticeText(ledgers::memberDebt(c, card)));
        if (pay->PaidBy == checkout::Means::StoredValue)
            services::setConsoleLabel("Label16", console::balanceText(done.balanceAfter));
        services::reopenMemberGrids(card);
    });
    if (ui_->CheckBox1->isChecked()) printReceipt(amount, done.debtBefore);
    accept();
}

void ThkForm::printReceipt(double amount, double debtBefore)
{
    PayMeansText += text::moneyYuan(amount);
    // Prepare returns a reference into this object, which therefore has to outlive the preview;
    // being static, it is refilled for each receipt.
    static TqkfkreportForm receipt;
    report::ShowReportPreview(receipt.Prepare({
        QStringLiteral("会员卡号：") + ui_->Label9->text(),
        QStringLiteral("会员姓名：") + ui_->Label10->text(),
        QStringLiteral("欠款余额：") + text::moneyYuan(debtBefore),
        QStringLiteral("还款金额：") + text::moneyYuan(amount),
        QStringLiteral("优惠金额：0.00元"),
        QStringLiteral("付款方式：") + PayMeansText,
        QStringLiteral("备注：") + text::trimmed(ui_->Edit1->text()),
        QStringLiteral("操作员：") + session::CurrentOperator(),
        QStringLiteral("打印时间：") + text::dateTimeText(text::now()),
    }));
}
