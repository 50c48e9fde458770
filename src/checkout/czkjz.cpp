/*
 * Shows what a payment from stored value leaves on the card and asks for confirmation. Prepare
 * keeps the card number and password for the check in BitBtn1Click; nothing is deducted here, the
 * caller acts on Confirmed.
 */
#include "checkout/czkjz.h"
#include "ui_czkjz.h"
#include "checkout/cardpassword.h"
#include "platform/text/text.h"

TczkjzForm::TczkjzForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TczkjzForm)
{
    ui_->setupUi(this);
    // "按[确定]直接结账扣除金额": Enter presses "确定".
    ui_->BitBtn1->setDefault(true);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TczkjzForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TczkjzForm::reject);
}

TczkjzForm::~TczkjzForm() = default;

void TczkjzForm::Prepare(double amount, double balance, const QString& cardNo, const QString& memberPassword)
{
    Confirmed = false;
    CardNo = cardNo;
    MemberPassword = memberPassword;
    ui_->Label1->setText(QStringLiteral("本次消费") + text::formatNumber(amount) + QStringLiteral(" 元"));
    ui_->Label2->setText(QStringLiteral("储值卡卡内剩余金额为") + text::formatNumber(balance) + QStringLiteral(" 元"));
    // Rounded because subtracting binary fractions can leave stray digits beyond the cents.
    ui_->Label3->setText(QStringLiteral("将从卡内金额中扣除，剩余金额为") +
                        text::formatNumber(text::roundCents(balance - amount)) + QStringLiteral(" 元"));
}

void TczkjzForm::BitBtn1Click()
{
    // A refused password leaves the dialog open and Confirmed false, so the user can try again or
    // cancel.
    if (!checkout::cardPasswordAccepted(CardNo, MemberPassword)) return;
    Confirmed = true;
    accept();
}
