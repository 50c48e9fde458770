#include "checkout/xjjz.h"
#include "ui_xjjz.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TxjjzForm::TxjjzForm(QWidget* parent) : QDialog(parent), ui(new Ui::TxjjzForm)
{
    ui->setupUi(this);
    ui::installDecimalFilter(ui->CurrencyEdit2);
    ui::installEnterAsTab(this);
    connect(ui->CurrencyEdit2, &QLineEdit::textChanged, this, &TxjjzForm::CurrencyEdit2Change);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TxjjzForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TxjjzForm::reject);
}

TxjjzForm::~TxjjzForm() = default;

void TxjjzForm::Prepare(double amount)
{
    Confirmed = false;
    amount_ = amount;
    ui->CurrencyEdit1->setText(text::formatMoney(amount));
    ui->CurrencyEdit2->setText(text::formatMoney(amount));
    ui->CurrencyEdit3->setText(text::formatMoney(0));
}

void TxjjzForm::CurrencyEdit2Change()
{
    ui->CurrencyEdit3->setText(text::formatMoney(text::roundCents(ui::boxNumber(ui->CurrencyEdit2) - amount_)));
}

void TxjjzForm::BitBtn1Click()
{
    if (text::roundCents(ui::boxNumber(ui->CurrencyEdit2)) < text::roundCents(amount_)) {
        ui::showNotice(QStringLiteral("付款金额不能小于应收金额！"));
        ui->CurrencyEdit2->setFocus();
        return;
    }
    Confirmed = true;
    accept();
}
