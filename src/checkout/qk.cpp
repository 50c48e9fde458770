/*
 * Settles a bill by leaving all or part of it as debt. The whole-or-part choice locks or frees the
 * amount box, and the debt shown follows as amount due less the part paid. OK checks the part
 * against 0, the amount due and, for stored value, the card balance and password, then sets the
 * results. Prepare must run first, since every figure is derived from its AmountDue.
 */
#include "checkout/qk.h"
#include "ui_qk.h"
#include "checkout/cardpassword.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

namespace {
qint64 cents(double x) { return qint64(std::llround(text::roundCents(x) * 100)); }
void colour(QWidget* w, const QColor& c) { w->setStyleSheet(QStringLiteral("color: %1").arg(c.name())); }
}

TqkForm::TqkForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TqkForm)
{
    ui_->setupUi(this);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::installEnterAsTab(this);
    connect(ui_->RadioButton1, &QRadioButton::clicked, this, &TqkForm::WholeOrPartClick);
    connect(ui_->RadioButton2, &QRadioButton::clicked, this, &TqkForm::WholeOrPartClick);
    connect(ui_->CurrencyEdit1, &QLineEdit::textChanged, this, &TqkForm::CurrencyEdit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TqkForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TqkForm::reject);
}

TqkForm::~TqkForm() = default;

void TqkForm::Prepare(double amount, double balance, const QString& cardNo, const QString& memberPassword)
{
    Confirmed = false;
    AmountDue = amount;
    CardBalance = balance;
    CardNo = cardNo;
    MemberPassword = memberPassword;
    PaidPart = DebtAmount = 0;
    ui_->Label1->setText(QStringLiteral("本次消费") + text::formatNumber(amount) + QStringLiteral(" 元"));
    ui_->RadioButton1->setChecked(true);
    ui_->RadioButton3->setChecked(true);
    // Checking a button in code emits no clicked signal, so the boxes and colours are brought in
    // line here.
    WholeOrPartClick();
}

void TqkForm::WholeOrPartClick()
{
    const bool part = ui_->RadioButton2->isChecked();
    if (!part) {
        // Blocked so that the remainder is worked out once, by the direct call below, which is
        // needed anyway when the text was already 0.
        const QSignalBlocker b(ui_->CurrencyEdit1);
        ui_->CurrencyEdit1->setText("0");
    }
    // The rest is what stays owed: with nothing paid now, the whole bill.
    CurrencyEdit1Change();
    ui_->CurrencyEdit1->setEnabled(part);
    ui_->GroupBox1->setEnabled(part);
    const QColor caption = part ? QColor(0, 0, 0) : QColor(128, 128, 128);
    colour(ui_->Label2, caption);
    colour(ui_->Label3, caption);
    colour(ui_->Label4, part ? QColor(255, 0, 0) : QColor(128, 128, 128));
}

void TqkForm::CurrencyEdit1Change()
{
    // With 120 due and 50 paid now, 70 stays owed.
    ui_->Label4->setText(text::formatNumber(text::roundCents(AmountDue - ui::boxNumber(ui_->CurrencyEdit1))) +
                        QStringLiteral("元"));
}

// Returns this form's own enum, which is separate from checkout::Means. Cash is what remains when
// no other button is checked.
TqkForm::Means TqkForm::chosenMeans() const
{
    if (ui_->RadioButton4->isChecked()) return StoredValue;
    if (ui_->RadioButton5->isChecked()) return CreditCard;
    if (ui_->RadioButton6->isChecked()) return Voucher;
    if (ui_->RadioButton7->isChecked()) return Alipay;
    if (ui_->RadioButton8->isChecked()) return WeChat;
    return Cash;
}

void TqkForm::BitBtn1Click()
{
    const double part = ui::boxNumber(ui_->CurrencyEdit1);
    // A negative part would turn the bill's debt above the amount due.
    if (cents(part) < 0) {
        ui::showNotice(QStringLiteral("付款金额不能小于0！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    // Paying exactly the amount due is accepted and leaves a debt of 0.
    if (cents(part) > cents(AmountDue)) {
        ui::showNotice(QStringLiteral("付款金额不能大于本次消费金额！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    const Means means = chosenMeans();
    if (means == StoredValue) {
        if (cents(part) > cents(CardBalance)) {
            ui::showNotice(QStringLiteral("储值卡付款金额不能大于卡内余额！"));
            ui_->CurrencyEdit1->setFocus();
            return;
        }
        // With the whole bill owed the part is 0, so no password is asked even if stored value was
        // still selected in the disabled group.
        if (cents(part) != 0 && !checkout::cardPasswordAccepted(CardNo, MemberPassword)) return;
    }
    PaidPart = text::roundCents(part);
    PaidBy = means;
    // Taken from the rounded part, so that the part paid and the debt add up to the amount due in
    // cents.
    DebtAmount = text::roundCents(AmountDue - PaidPart);
    Confirmed = true;
    accept();
}
