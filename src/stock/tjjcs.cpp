/*
 * Asks for the quantity and optional expiry date of one item. The caller runs Prepare, shows the
 * dialog, and reads Quantity and Validity only if Confirmed is true.
 */
#include "stock/tjjcs.h"
#include "ui_tjjcs.h"

#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "stock/data/deposits.h"

TtjjcsForm::TtjjcsForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TtjjcsForm>())
{
    ui_->setupUi(this);
    ui::makeCountBox(ui_->Edit1, 6);
    ui::installEnterAsTab(this);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TtjjcsForm::CheckBox1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtjjcsForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TtjjcsForm::~TtjjcsForm() = default;

void TtjjcsForm::Prepare(const QString& name, const QString& unit)
{
    Confirmed = false;
    ui_->Label3->setText(name);
    ui_->Label4->setText(unit);
    ui_->Edit1->clear();
    ui_->DateEdit1->setDate(text::today());
    ui_->CheckBox1->setChecked(false);
    // setChecked does not emit clicked, so the date box is disabled by a direct call.
    CheckBox1Click();
    ui_->Edit1->setFocus();
}

void TtjjcsForm::CheckBox1Click() { ui_->DateEdit1->setEnabled(ui_->CheckBox1->isChecked()); }

void TtjjcsForm::BitBtn1Click()
{
    // An empty box becomes 0 and so falls into the refusal below, which leaves the dialog open.
    if (ui_->Edit1->text().isEmpty()) ui_->Edit1->setText("0");
    if (!ui::boxIntOk(ui_->Edit1) || ui::boxInt(ui_->Edit1) <= 0) {
        ui::showNotice(QStringLiteral("寄存数量不正确！"));
        ui_->Edit1->setFocus();
        return;
    }
    Quantity = ui::boxInt(ui_->Edit1);
    // With the box unticked the date is ignored and the NoValidity marker is stored.
    Validity = ui_->CheckBox1->isChecked() ? text::dateText(ui_->DateEdit1->date()) : stock::NoValidity;
    Confirmed = true;
    accept();
}
