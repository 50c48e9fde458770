/*
 * Takes a cash payment: Prepare sets the amount due, each change of the tendered sum updates the
 * change shown, and BitBtn1Click accepts a sum that covers the amount.
 */
#include "checkout/xjjz.h"
#include "ui_xjjz.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

TxjjzForm::TxjjzForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TxjjzForm)
{
    ui_->setupUi(this);
    ui::makeMoneyBox(ui_->CurrencyEdit2);
    ui::installEnterAsTab(this);
    connect(ui_->CurrencyEdit2, &QLineEdit::textChanged, this, &TxjjzForm::CurrencyEdit2Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TxjjzForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TxjjzForm::reject);
}

TxjjzForm::~TxjjzForm() = default;

void TxjjzForm::Prepare(double amount)
{
    Confirmed = false;
    // Set before the boxes are filled, because setText on CurrencyEdit2 emits textChanged and the
    // handler subtracts amount_.
    amount_ = amount;
    ui_->CurrencyEdit1->setText(text::formatMoney(amount));
    ui_->CurrencyEdit2->setText(text::formatMoney(amount));
    ui_->CurrencyEdit3->setText(text::formatMoney(0));
}

void TxjjzForm::CurrencyEdit2Change()
{
    // 100 tendered for 86.50 shows 13.50; a smaller sum shows a negative figure until it is
    // corrected.
    ui_->CurrencyEdit3->setText(text::formatMoney(text::roundCents(ui::boxNumber(ui_->CurrencyEdit2) - amount_)));
}

void TxjjzForm::BitBtn1Click()
{
    // Both sides are rounded to cents, so a tiny floating point remainder cannot refuse an exact
    // payment.
    if (text::roundCents(ui::boxNumber(ui_->CurrencyEdit2)) < text::roundCents(amount_)) {
        ui::showNotice(QStringLiteral("付款金额不能小于应收金额！"));
        ui_->CurrencyEdit2->setFocus();
        return;
    }
    Confirmed = true;
    accept();
}
