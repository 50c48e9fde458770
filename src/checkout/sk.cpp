/*
 * Takes the amount and discount for a member's debt and passes them to the payment dialog, which
 * posts them. Prepare loads the debt and refuses a member who owes nothing; BitBtn1Click checks
 * the entries against the DebtTotal that Prepare stored, so Prepare has to succeed before the
 * window is shown. Collected turns true only when the payment dialog comes back confirmed.
 */
#include "checkout/sk.h"
#include "ui_sk.h"
#include "checkout/data/repayment.h"
#include "checkout/skfk.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

TskForm::TskForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TskForm)
{
    ui_->setupUi(this);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::makeMoneyBox(ui_->CurrencyEdit2);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TskForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TskForm::~TskForm() = default;

bool TskForm::Prepare(const QString& cardNo)
{
    Collected = false;
    db::Connection& c = dorvexDMForm->mainADOC;
    const checkout::PaymentDebt d = checkout::paymentDebt(c, cardNo);
    // Money is compared in cents throughout, since equality on doubles is unreliable.
    if (checkout::toCents(d.debt) == 0) {
        ui::showNotice(QStringLiteral("该会员没有欠款，不需要进行收款！"));
        return false;
    }
    ui_->Label5->setText(cardNo);
    ui_->Label6->setText(checkout::memberPurse(c, cardNo).name);
    ui_->Label7->setText(text::moneyYuan(d.debt));
    ui_->Label8->setText(text::moneyYuan(d.discount));
    // The whole debt is proposed with no discount; the operator may lower it for a part payment.
    ui_->CurrencyEdit1->setText(text::formatMoney(d.debt));
    ui_->CurrencyEdit2->setText(text::formatMoney(0));
    ui_->Edit1->clear();
    DebtTotal = d.debt;
    ui_->CurrencyEdit1->setFocus();
    return true;
}

void TskForm::BitBtn1Click()
{
    using checkout::toCents;
    const double amount = text::roundCents(ui::boxNumber(ui_->CurrencyEdit1));
    const double discount = text::roundCents(ui::boxNumber(ui_->CurrencyEdit2));
    if (toCents(amount) == 0) {
        ui::showNotice(QStringLiteral("收款金额不能为0！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    if (toCents(amount) < 0) {
        ui::showNotice(QStringLiteral("收款金额不能小于0！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    if (toCents(discount) < 0) {
        ui::showNotice(QStringLiteral("优惠金额不能小于0！"));
        ui_->CurrencyEdit2->setFocus();
        return;
    }
    // Money and discount together may settle the debt but not exceed it: for a debt of 100, 80
    // plus 20 passes (10000 is not above 10000), while 80 plus 20.01 is refused.
    if (toCents(amount) + toCents(discount) > toCents(DebtTotal)) {
        ui::showNotice(QStringLiteral("收款金额不能大于欠款金额！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    auto* pay = registry::form<TskfkForm>(QStringLiteral("TskfkForm"));
    if (!pay) return;
    pay->Prepare(DebtTotal, amount, discount, ui_->Label5->text(), ui_->Label6->text());
    pay->Remark = ui_->Edit1->text();
    pay->PrintReceipt = ui_->CheckBox1->isChecked();
    ui::showModal(pay);
    // A cancelled payment leaves this window open with its entries.
    if (!pay->Confirmed) return;
    Collected = true;
    accept();
}
