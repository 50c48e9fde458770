/*
 * Works out a sign-off discount from one entry box that is read in three ways: amount off, rate
 * paid or final sum. ModeClick resets the entry for the chosen way, and each edit turns it into
 * the discount shown in Label8. OK reads that label back, so the figure on screen is the one
 * tested against the consumption, the amount due and the limit. Prepare must come first, as it
 * supplies these bounds.
 */
#include "checkout/jdyh.h"
#include "ui_jdyh.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

namespace {
// Whole cents for comparing. Rounding after the multiplication matters: 0.29 * 100 is slightly
// below 29 in a double, and a plain cast would give 28.
qint64 cents(double x) { return qint64(std::llround(text::roundCents(x) * 100)); }
}

TjdyhForm::TjdyhForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TjdyhForm)
{
    ui_->setupUi(this);
    // A rate keeps every decimal typed ("0.875"); an amount goes to cents.
    ui::makeRateBox(ui_->Edit1);
    for (QRadioButton* r : {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3})
        connect(r, &QRadioButton::clicked, this, &TjdyhForm::ModeClick);
    connect(ui_->Edit1, &QLineEdit::textChanged, this, &TjdyhForm::Edit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TjdyhForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TjdyhForm::reject);
}

TjdyhForm::~TjdyhForm() = default;

void TjdyhForm::Prepare(double consumption, double amountDue, double limit, const QString& operatorName)
{
    Confirmed = false;
    Consumption = consumption;
    AmountDue = amountDue;
    Limit = limit;
    ui_->Label7->setText(text::formatNumber(consumption));
    ui_->Label9->setText(operatorName);
    ui_->Label10->setText(text::formatNumber(limit));
    ui_->RadioButton1->setChecked(true);
    // setChecked does not emit clicked, so the mode is applied by hand, after Consumption is set.
    ModeClick();
}

void TjdyhForm::ModeClick()
{
    // Without the blocker, setText would run Edit1Change halfway through the switch; Label8 is set
    // here instead.
    const QSignalBlocker block(ui_->Edit1);
    if (ui_->RadioButton2->isChecked()) {
        ui_->Edit1->setText("1");
        ui_->Label5->setText(QStringLiteral("折扣比率："));
        ui_->Label8->setText("0");
    } else if (ui_->RadioButton3->isChecked()) {
        ui_->Edit1->setText("0");
        ui_->Label5->setText(QStringLiteral("付款金额："));
        // A final sum of 0 means the whole consumption is signed off.
        ui_->Label8->setText(text::formatNumber(Consumption));
    } else {
        ui_->Edit1->setText("0");
        ui_->Label5->setText(QStringLiteral("优惠金额："));
        ui_->Label8->setText("0");
    }
    ui_->Label6->setVisible(ui_->RadioButton2->isChecked());
}

double TjdyhForm::signOff() const { return text::toDouble(ui_->Label8->text()); }

void TjdyhForm::Edit1Change()
{
    double entry = ui::boxNumber(ui_->Edit1);
    if (ui_->RadioButton2->isChecked()) {
        if (entry > 1) {
            const QSignalBlocker block(ui_->Edit1);
            ui_->Edit1->setText("1");
            entry = 1;
        }
        // The rate is the share still paid: 0.875 on 200 gives (1 - 0.875) * 200 = 25 off. As a
        // final sum, 180 on 200 gives 20 off.
        ui_->Label8->setText(text::formatNumber(text::roundCents((1 - entry) * Consumption)));
    } else if (ui_->RadioButton3->isChecked()) {
        ui_->Label8->setText(text::formatNumber(text::roundCents(Consumption - entry)));
    } else {
        ui_->Label8->setText(text::formatNumber(text::roundCents(entry)));
    }
}

void TjdyhForm::BitBtn1Click()
{
    const double s = signOff();
    if (cents(s) > cents(Consumption)) {
        ui::showNotice(QStringLiteral("签单金额不能超过消费金额，请重新输入！"));
        ui_->Edit1->setFocus();
        return;
    }
    // The posting holds the sign-off against the amount due, which the
    // rounding switches may set below the consumption.
    if (cents(s) > cents(AmountDue)) {
        ui::showNotice(QStringLiteral("签单金额不能超过应收金额，请重新输入！"));
        ui_->Edit1->setFocus();
        return;
    }
    if (cents(s) > cents(Limit)) {
        ui::showNotice(QStringLiteral("签单金额不能超过") + ui_->Label10->text() + QStringLiteral("，请重新输入！"));
        ui_->Edit1->setFocus();
        return;
    }
    SignOffAmount = s;
    Confirmed = true;
    accept();
}
