/*
 * Adds or edits one service. PrepareAdd or PrepareEdit fills the boxes and sets AddMode, which
 * decides whether the code can be typed, whether duplicates are looked for and whether
 * BitBtn1Click inserts or updates. After a successful write the dialog emits saved and then either
 * stays open for the next service or accepts. Two check boxes, for follow-up and nursing, each
 * switch a box with a number of days.
 */
#include "catalogue/fwxmszs.h"
#include "catalogue/itemwindows.h"
#include "core/data/autonumber.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/guard.h"
#include "ui_fwxmszs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
int count(const QLineEdit* box) { return int(ui::boxInt(box)); }
}

TfwxmszsForm::TfwxmszsForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TfwxmszsForm>())
{
    ui_->setupUi(this);
    ui::fitSmallButton(ui_->SpeedButton1, {28, 26});
    for (QLineEdit* b : {ui_->Edit3, ui_->Edit5, ui_->Edit6}) ui::makeCountBox(b);
    for (QLineEdit* b : {ui_->CurrencyEdit1, ui_->CurrencyEdit2}) ui::makeMoneyBox(b);
    ui::installEnterAsTab(this);

    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TfwxmszsForm::SpeedButton1Click);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TfwxmszsForm::CheckBox1Click);
    connect(ui_->CheckBox2, &QCheckBox::clicked, this, &TfwxmszsForm::CheckBox2Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TfwxmszsForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TfwxmszsForm::~TfwxmszsForm() = default;

void TfwxmszsForm::fillCategories()
{
    // Refilled at each preparation, so changes made to the categories since the last opening show
    // up. Choosing the entry is left to the caller.
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(catalogue::ServiceCategoryNames());
}

void TfwxmszsForm::PrepareAdd()
{
    // Fetched first: if this fails, the other boxes and AddMode are still as they were.
    ui_->Edit1->setText(NextAutoNumber(AutoNumberKind::Service, AutoNumberOccasion::AddMode));
    fillCategories();
    // With no categories the index is -1, nothing is selected, and BitBtn1Click stores an empty
    // category.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    ui_->Edit2->clear();
    ui_->Edit4->clear();
    for (QLineEdit* b : {ui_->Edit3, ui_->Edit5, ui_->Edit6}) b->setText("0");
    for (QLineEdit* b : {ui_->CurrencyEdit1, ui_->CurrencyEdit2}) b->setText(text::formatMoney(0));
    ui_->RadioButton1->setChecked(true);
    ui_->CheckBox1->setChecked(false);
    ui_->CheckBox2->setChecked(false);
    // setChecked does not emit clicked, so CheckBox1Click and CheckBox2Click do not run here and
    // the day boxes have to be switched explicitly.
    catalogue::setSwitchedField(ui_->Edit5, {ui_->Label8, ui_->Label9}, false);
    catalogue::setSwitchedField(ui_->Edit6, {ui_->Label10, ui_->Label11}, false);
    // Offered only when adding. Its tick is not reset here, so the last choice carries over to the
    // next opening.
    ui_->CheckBox3->setVisible(true);
    setWindowTitle(QStringLiteral("添加服务项目"));
    AddMode = true;
    ui_->Edit1->setEnabled(true);
    ui_->Edit1->setFocus();
}

void TfwxmszsForm::PrepareEdit(const catalogue::ServiceRecord& s)
{
    fillCategories();
    // Has to follow fillCategories, which empties the box and with it the selection.
    catalogue::selectName(ui_->ComboBox1, s.category);
    ui_->Edit1->setText(s.code);
    ui_->Edit2->setText(s.name);
    ui_->Edit3->setText(QString::number(s.minutes));
    ui_->Edit4->setText(s.remark);
    ui_->Edit5->setText(QString::number(s.followUpDays));
    ui_->Edit6->setText(QString::number(s.nursingDays));
    ui_->CurrencyEdit1->setText(text::formatMoney(s.price));
    ui_->CurrencyEdit2->setText(text::formatMoney(s.floorPrice));
    (s.disabled ? ui_->RadioButton2 : ui_->RadioButton1)->setChecked(true);
    ui_->CheckBox1->setChecked(s.followUp);
    ui_->CheckBox2->setChecked(s.nursing);
    catalogue::setSwitchedField(ui_->Edit5, {ui_->Label8, ui_->Label9}, ui_->CheckBox1->isChecked());
    catalogue::setSwitchedField(ui_->Edit6, {ui_->Label10, ui_->Label11}, ui_->CheckBox2->isChecked());
    ui_->CheckBox3->setVisible(false);
    setWindowTitle(QStringLiteral("修改服务项目"));
    AddMode = false;
    // The duplicate check is skipped when editing, so the code must not be changed here.
    ui_->Edit1->setEnabled(false);
    ui_->Edit2->setFocus();
}

// A pick in the editor refills ComboBox1 and selects the chosen name; without a pick the box stays
// as it was.
void TfwxmszsForm::SpeedButton1Click() { catalogue::editLookupList(services::ServiceCategoryList, ui_->ComboBox1); }

void TfwxmszsForm::CheckBox1Click()
{
    const bool on = ui_->CheckBox1->isChecked();
    catalogue::setSwitchedField(ui_->Edit5, {ui_->Label8, ui_->Label9}, on);
    // Switching off discards the number, so ticking the box again starts from 0.
    if (!on) ui_->Edit5->setText("0");
}

void TfwxmszsForm::CheckBox2Click()
{
    const bool on = ui_->CheckBox2->isChecked();
    catalogue::setSwitchedField(ui_->Edit6, {ui_->Label10, ui_->Label11}, on);
    if (!on) ui_->Edit6->setText("0");
}

// Clears less than PrepareAdd does: the category, the enabled or disabled state and both check
// boxes stay, so similar services can be entered one after another. The code is set by the caller.
void TfwxmszsForm::clearForNext()
{
    ui_->Edit2->clear();
    ui_->Edit4->clear();
    for (QLineEdit* b : {ui_->Edit3, ui_->Edit5, ui_->Edit6}) b->setText("0");
    for (QLineEdit* b : {ui_->CurrencyEdit1, ui_->CurrencyEdit2}) b->setText(text::formatMoney(0));
}

void TfwxmszsForm::BitBtn1Click()
{
    // A return inside the lambda ends only the lambda and leaves the dialog open. An error while
    // writing skips both saved and accept, so the input stays for another try.
    ui::guarded([&] {
        const QString code = text::trimmed(ui_->Edit1->text());
        if (code.isEmpty()) {
            ui::messageBox(QStringLiteral("项目编号不能为空！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        const QString name = text::trimmed(ui_->Edit2->text());
        if (name.isEmpty()) {
            ui::messageBox(QStringLiteral("项目名称不能为空！"), ui::MB_ERROR);
            ui_->Edit2->setFocus();
            return;
        }
        // Blank count boxes are filled before their numbers are read below.
        for (QLineEdit* b : {ui_->Edit3, ui_->Edit5, ui_->Edit6}) ui::setEmptyTo(b);
        // Checked only when adding: in an edit the service's own code already exists and would be
        // reported as a duplicate.
        if (AddMode && catalogue::ServiceCodeExists(code)) {
            ui::messageBox(QStringLiteral("重复的项目编号！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }

        catalogue::ServiceRecord r;
        r.code = code;
        r.name = name;
        r.category = ui_->ComboBox1->currentIndex() >= 0 ? text::trimmed(ui_->ComboBox1->currentText()) : QString();
        r.price = text::roundCents(ui::boxNumber(ui_->CurrencyEdit1));
        r.floorPrice = text::roundCents(ui::boxNumber(ui_->CurrencyEdit2));
        r.minutes = count(ui_->Edit3);
        r.disabled = !ui_->RadioButton1->isChecked();
        r.followUp = ui_->CheckBox1->isChecked();
        // The days count only while their switch is on: with followUp false, a 7 left in Edit5 is
        // stored as 0.
        r.followUpDays = r.followUp ? count(ui_->Edit5) : 0;
        r.nursing = ui_->CheckBox2->isChecked();
        r.nursingDays = r.nursing ? count(ui_->Edit6) : 0;
        r.remark = text::trimmed(ui_->Edit4->text());

        if (AddMode) catalogue::InsertService(r);
        else catalogue::UpdateService(r);
        // Emitted before the next number is fetched, so the list already reloads even if that step
        // fails.
        emit saved();

        if (AddMode && ui_->CheckBox3->isChecked()) {
            // Unlike the first proposal, this call also passes the code just saved. AddMode stays
            // true, so the next click inserts again.
            ui_->Edit1->setText(NextAutoNumber(AutoNumberKind::Service, AutoNumberOccasion::SaveMode, code));
            clearForNext();
            ui_->Edit1->setFocus();
            return;
        }
        accept();
    });
}
