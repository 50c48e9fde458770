/*
 * Common part of the payment dialogs: it holds the amount, shows the change for the sum tendered
 * and reports the chosen means. A derived dialog calls PrepareAmount before showing and decides in
 * its own BitBtn1Click what OK does, with checkStoredValue at hand for card payments.
 */
#include "checkout/paydialog.h"
#include "ui_paydialog.h"
#include "checkout/cardpassword.h"
#include "checkout/data/repayment.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"

TpayDialog::TpayDialog(const QString& amountCaption, QWidget* parent) : QDialog(parent), ui_(new Ui::TpayDialog)
{
    ui_->setupUi(this);
    ui_->Label1->setText(amountCaption);
    ui::makeMoneyBox(ui_->Edit2);
    ui::installEnterAsTab(this);
    connect(ui_->Edit2, &QLineEdit::textChanged, this, &TpayDialog::Edit2Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TpayDialog::~TpayDialog() = default;

void TpayDialog::PrepareAmount(double amount)
{
    Confirmed = false;
    // Set before the boxes, because filling Edit2 can run Edit2Change, which subtracts amount_.
    amount_ = text::roundCents(amount);
    ui_->Edit1->setText(text::formatMoney(amount_));
    ui_->Edit2->setText(text::formatMoney(amount_));
    ui_->Edit3->setText(text::formatMoney(0));
    ui_->RadioButton1->setChecked(true);
    ui_->Edit2->setFocus();
    ui_->Edit2->selectAll();
}

double TpayDialog::tendered() const { return text::roundCents(ui::boxNumber(ui_->Edit2)); }

checkout::Means TpayDialog::chosenMeans() const
{
    using checkout::Means;
    if (ui_->RadioButton2->isChecked()) return Means::CreditCard;
    if (ui_->RadioButton3->isChecked()) return Means::Voucher;
    if (ui_->RadioButton4->isChecked()) return Means::StoredValue;
    if (ui_->RadioButton5->isChecked()) return Means::Alipay;
    if (ui_->RadioButton6->isChecked()) return Means::WeChat;
    // Cash is the answer when none of the other five is checked.
    return Means::Cash;
}

void TpayDialog::focusTendered() { ui_->Edit2->setFocus(); }

// 100 tendered for 88.50 shows 11.50; a smaller sum shows a negative change.
void TpayDialog::Edit2Change() { ui_->Edit3->setText(text::formatMoney(tendered() - amount_)); }

TpayDialog::CardCheck TpayDialog::checkStoredValue(const QString& cardNo, double amount)
{
    // Balance and password come from one read at the time of payment. The balance is tested first,
    // so a short card asks for no password; a balance equal to the amount is enough.
    const checkout::Purse p = checkout::memberPurse(dorvexDMForm->mainADOC, cardNo);
    if (checkout::toCents(p.balance) < checkout::toCents(amount)) return CardCheck::Short;
    return checkout::cardPasswordAccepted(cardNo, p.password) ? CardCheck::Accepted : CardCheck::Refused;
}
