/*
 * Takes a refund from a member's stored value and pays it out in cash. PrepareFromList loads the
 * member and resets the inputs, and must succeed before the dialog is shown. BitBtn1Click
 * validates both amounts, posts the refund, tells listeners through refunded and previews a
 * receipt with negative amounts. Until the refund is posted, a failure leaves the dialog open with
 * its inputs; afterwards it closes in any case.
 */
#include "members/hytk.h"
#include "ui_hytk.h"
#include "members/hyjfreport.h"
#include "members/data/membersave.h"
#include "members/data/storedvalue.h"
#include "core/data/commission.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

ThytkForm::ThytkForm(QWidget* parent) : QDialog(parent), ui_(new Ui::ThytkForm)
{
    ui_->setupUi(this);
    for (QLineEdit* box : {ui_->CurrencyEdit1, ui_->CurrencyEdit2}) {
        ui::makeMoneyBox(box);
    }
    ui::installEnterAsTab(this);
    connect(ui_->CurrencyEdit1, &QLineEdit::textChanged, this, &ThytkForm::CurrencyEdit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThytkForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThytkForm::reject);
}

ThytkForm::~ThytkForm() = default;

bool ThytkForm::PrepareFromList(const QString& cardNo)
{
    members::MemberSummary m;
    // Fails before any control is touched, so the boxes still hold the previous member after a
    // false return.
    if (cardNo.isEmpty() || !members::readMemberSummary(cardNo, &m)) return false;
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(commission::activeEmployeeNames());
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->Edit1->setText(m.cardNo);
    ui_->Edit2->setText(m.name);
    ui_->Edit3->setText(m.phone);
    ui_->Edit4->setText(console::balanceText(m.balance));
    ui_->CurrencyEdit1->setText(QStringLiteral("0"));
    ui_->CurrencyEdit2->setText(QStringLiteral("0"));
    ui_->Edit5->clear();
    MemberType = m.cardType;
    ui_->CurrencyEdit1->setFocus();
    return true;
}

void ThytkForm::CurrencyEdit1Change()
{
    // The cash amount follows the withdrawn amount on each edit. A different payout therefore has
    // to be entered after the withdrawal, or the next change there overwrites it.
    ui_->CurrencyEdit2->setText(ui_->CurrencyEdit1->text());
}

void ThytkForm::BitBtn1Click()
{
    bool ok = false;
    // Rounded before the check, so an entry below half a cent such as 0.004 becomes 0 and is
    // refused as missing.
    const double withdrawn = text::roundCents(text::toDouble(ui_->CurrencyEdit1->text(), &ok));
    if (!ok || withdrawn <= 0) {
        // A negative refund would put money on the card and take it from
        // the till: refused like a missing amount.
        ui::messageBox(ok && withdrawn < 0 ? QStringLiteral("退款金额必须大于0！") : QStringLiteral("请输入退款金额！"),
                       ui::MB_EXCLAMATION);
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    bool cashOk = false;
    const double paidBack = text::roundCents(text::toDouble(ui_->CurrencyEdit2->text(), &cashOk));
    // Zero is allowed here, unlike above: stored value may be taken off the card with nothing paid
    // out.
    if (!cashOk || paidBack < 0) {
        ui::messageBox(QStringLiteral("请输入正确的实退金额！"), ui::MB_EXCLAMATION);
        ui_->CurrencyEdit2->setFocus();
        return;
    }
    members::Refund f;
    f.cardNo = ui_->Edit1->text();
    f.withdrawn = withdrawn;
    f.paidBack = paidBack;
    f.employee = ui_->ComboBox1->currentIndex() >= 0 ? ui_->ComboBox1->currentText() : QString();
    f.note = text::trimmed(ui_->Edit5->text());

    members::StoredValueResult r;
    members::StoredValueFault fault = members::StoredValueFault::None;
    // A failed posting returns with the dialog still open, before any signal or receipt. NoMember,
    // the fault tested next, is reported as a result rather than as a failure.
    if (!ui::guarded([&] { fault = members::postRefund(f, &r); })) return;
    if (fault == members::StoredValueFault::NoMember) {
        ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
        return;
    }

    // The refund is posted: a failure in what follows is shown, and the
    // window closes on the posted refund all the same.
    ui::guarded([&] {
        emit refunded(f.cardNo);

        PaymentReceipt receipt;
        receipt.cardNo = f.cardNo;
        receipt.name = ui_->Edit2->text();
        receipt.cardType = MemberType;
        receipt.balance = r.balanceAfter;
        receipt.paid = -f.paidBack;
        // The part of the withdrawal that is not paid in cash. Withdrawing 100 and paying back 80
        // gives paid -80, bonus -20 and stored -100, so paid plus bonus equals stored.
        receipt.bonus = text::roundCents(f.paidBack - f.withdrawn);
        receipt.stored = -f.withdrawn;
        receipt.note = f.note;
        receipt.employee = f.employee;
        receipt.total = -f.paidBack;
        receipt.cash = -f.paidBack;
        receipt.operatorName = session::CurrentOperator();
        receipt.printed = text::now();
        members::previewPaymentReceipt(receipt);
    });
    accept();
}
