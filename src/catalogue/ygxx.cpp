/*
 * Adds or edits one employee in a dialog that is reused between calls. PrepareAdd or PrepareEdit
 * must run before each showing, as they fill the fields and set AddMode, which BitBtn1Click later
 * uses to choose between insert and update. After a successful write the dialog emits saved and
 * then closes.
 */
#include "catalogue/ygxx.h"
#include "catalogue/itemwindows.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/guard.h"
#include "ui_ygxx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TygxxForm::TygxxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TygxxForm>())
{
    ui_->setupUi(this);
    ui::fitSmallButton(ui_->SpeedButton1, {28, 26});
    ui::installEnterAsTab(this);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TygxxForm::SpeedButton1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TygxxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TygxxForm::~TygxxForm() = default;

void TygxxForm::fillTypes()
{
    // Cleared first, since each preparation fills the box again and would otherwise repeat the
    // names.
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(catalogue::EmployeeTypeNames());
}

void TygxxForm::PrepareAdd()
{
    fillTypes();
    // With no types the index is -1, and saving then stores an empty type.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}) e->clear();
    // An earlier PrepareEdit may have left the box disabled.
    ui_->Edit1->setEnabled(true);
    AddMode = true;
    setWindowTitle(QStringLiteral("添加员工"));
    ui_->Edit1->setFocus();
}

void TygxxForm::PrepareEdit(const catalogue::EmployeeRecord& e)
{
    fillTypes();
    catalogue::selectName(ui_->ComboBox1, e.type);
    ui_->Edit1->setText(e.code);
    ui_->Edit2->setText(e.name);
    ui_->Edit3->setText(e.phone);
    ui_->Edit4->setText(e.remark);
    // The code identifies the record being changed, so it stays fixed; this is also why saving
    // skips the duplicate test in edit mode.
    ui_->Edit1->setEnabled(false);
    AddMode = false;
    setWindowTitle(QStringLiteral("修改员工"));
    ui_->Edit2->setFocus();
}

void TygxxForm::SpeedButton1Click() { catalogue::editLookupList(services::EmployeeTypeList, ui_->ComboBox1); }

void TygxxForm::BitBtn1Click()
{
    // The returns inside leave just the lambda; accept is not reached, so the dialog stays open
    // with the input kept.
    ui::guarded([&] {
        catalogue::EmployeeRecord r;
        r.code = text::trimmed(ui_->Edit1->text());
        if (r.code.isEmpty()) {
            ui::messageBox(QStringLiteral("员工编号不能为空！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        r.name = text::trimmed(ui_->Edit2->text());
        if (r.name.isEmpty()) {
            ui::messageBox(QStringLiteral("员工姓名不能为空！"), ui::MB_ERROR);
            ui_->Edit2->setFocus();
            return;
        }
        // Tested when adding only: an edited employee would find its own code.
        if (AddMode && catalogue::EmployeeCodeExists(r.code)) {
            ui::messageBox(QStringLiteral("重复的员工编号！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        r.type = ui_->ComboBox1->currentIndex() >= 0 ? text::trimmed(ui_->ComboBox1->currentText()) : QString();
        r.phone = text::trimmed(ui_->Edit3->text());
        r.remark = text::trimmed(ui_->Edit4->text());

        if (AddMode) catalogue::InsertEmployee(r);
        else catalogue::UpdateEmployee(r);
        // An exception from the write skips both calls, so the list reopens and the dialog closes
        // only after a completed write.
        emit saved();
        accept();
    });
}
