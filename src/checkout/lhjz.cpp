/*
 * Splits one amount over four means of payment and accepts only a split that adds up to the cent.
 * Prepare zeroes the parts; a mouse press in a part reaches PartClicked through the event filter
 * and fills in the remainder. OK then checks the sum, the card balance and the card password in
 * that order, and copies the parts to the Paid fields only when all have passed.
 */
#include "checkout/lhjz.h"
#include "ui_lhjz.h"
#include "checkout/cardpassword.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

#include <QEvent>

namespace {
// Sums are compared in whole cents because doubles drift: 0.1 + 0.2 is not equal to 0.3, but 10 +
// 20 is 30.
qint64 cents(double x) { return qint64(std::llround(text::roundCents(x) * 100)); }
}

TlhjzForm::TlhjzForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TlhjzForm)
{
    ui_->setupUi(this);
    for (QLineEdit* e : {ui_->CurrencyEdit2, ui_->CurrencyEdit3, ui_->CurrencyEdit4, ui_->CurrencyEdit5}) {
        ui::makeMoneyBox(e);
        e->installEventFilter(this);
    }
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TlhjzForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TlhjzForm::reject);
}

TlhjzForm::~TlhjzForm() = default;

bool TlhjzForm::eventFilter(QObject* o, QEvent* e)
{
    // Only the mouse fills a part; moving through the boxes by keyboard leaves them alone. The
    // press is still passed on, so the box handles it as usual.
    if (e->type() == QEvent::MouseButtonPress) {
        const QLineEdit* parts[] = {ui_->CurrencyEdit2, ui_->CurrencyEdit3, ui_->CurrencyEdit4, ui_->CurrencyEdit5};
        for (int i = 0; i < 4; ++i)
            if (o == parts[i]) PartClicked(i);
    }
    return QDialog::eventFilter(o, e);
}

void TlhjzForm::Prepare(double amount, double balance, const QString& cardNo, const QString& memberPassword)
{
    Confirmed = false;
    amount_ = amount;
    CardBalance = balance;
    CardNo = cardNo;
    MemberPassword = memberPassword;
    ui_->CurrencyEdit1->setText(text::formatMoney(amount));
    for (QLineEdit* e : {ui_->CurrencyEdit2, ui_->CurrencyEdit3, ui_->CurrencyEdit4, ui_->CurrencyEdit5}) e->setText("0");
    ui_->Label7->setText(text::moneyYuan(balance));
    ui_->Label6->hide();
    ui_->Label7->hide();
    PaidCash = PaidStoredValue = PaidCreditCard = PaidVoucher = 0;
}

void TlhjzForm::PartClicked(int part)
{
    // This order is shared with eventFilter, whose index arrives here as part; index 1 is the
    // stored value.
    QLineEdit* parts[] = {ui_->CurrencyEdit2, ui_->CurrencyEdit3, ui_->CurrencyEdit4, ui_->CurrencyEdit5};
    double others = 0;
    for (int i = 0; i < 4; ++i)
        if (i != part) others += ui::boxNumber(parts[i]);
    // The clicked box's own old value is left out and overwritten. With 100 to pay, 30 in cash and
    // 50 stored, a click on the credit card box puts 20 there.
    parts[part]->setText(text::formatNumber(text::roundCents(amount_ - others)));
    ui_->Label6->setVisible(part == 1);
    ui_->Label7->setVisible(part == 1);
}

void TlhjzForm::BitBtn1Click()
{
    const double cash = ui::boxNumber(ui_->CurrencyEdit2), stored = ui::boxNumber(ui_->CurrencyEdit3),
                 card = ui::boxNumber(ui_->CurrencyEdit4), voucher = ui::boxNumber(ui_->CurrencyEdit5);
    if (cents(cash) + cents(stored) + cents(card) + cents(voucher) != cents(amount_)) {
        ui::showNotice(QStringLiteral("联合结账金额不等于消费金额，请重新输入！"));
        return;
    }
    if (cents(stored) > cents(CardBalance)) {
        ui::showNotice(QStringLiteral("储值卡付款金额不能大于卡内余额！"));
        ui_->CurrencyEdit3->setFocus();
        return;
    }
    // Asked last, so no password is requested for a split that would be refused anyway, or for one
    // without stored value.
    if (cents(stored) != 0 && !checkout::cardPasswordAccepted(CardNo, MemberPassword)) return;
    PaidCash = cash;
    PaidStoredValue = stored;
    PaidCreditCard = card;
    PaidVoucher = voucher;
    Confirmed = true;
    accept();
}
