/*
 * Collects seat and remark for one bed and writes them. PrepareAdd or PrepareEdit must run before
 * each showing, as they set AddMode, which decides between insert and update. The saved signal
 * goes out after each successful write, before the dialog closes or clears itself for the next
 * seat.
 */
#include "catalogue/cwxx.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/guard.h"
#include "ui_cwxx.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TcwxxForm::TcwxxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TcwxxForm>())
{
    ui_->setupUi(this);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TcwxxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TcwxxForm::~TcwxxForm() = default;

void TcwxxForm::PrepareAdd()
{
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->CheckBox1->setVisible(true);
    ui_->Edit1->setEnabled(true);
    AddMode = true;
    setWindowTitle(QStringLiteral("添加座位"));
    ui_->Edit1->setFocus();
}

void TcwxxForm::PrepareEdit(const catalogue::BedRecord& bed)
{
    ui_->Edit1->setText(bed.seat);
    ui_->Edit2->setText(bed.remark);
    ui_->CheckBox1->setVisible(false);
    // The seat is what UpdateBed has to find the bed by, so it cannot be edited.
    ui_->Edit1->setEnabled(false);
    AddMode = false;
    setWindowTitle(QStringLiteral("修改座位"));
    ui_->Edit2->setFocus();
}

void TcwxxForm::BitBtn1Click()
{
    // An error in the write skips saved and accept, so the dialog stays open with the typed text.
    ui::guarded([&] {
        const QString seat = text::trimmed(ui_->Edit1->text());
        if (seat.isEmpty()) {
            ui::messageBox(QStringLiteral("座号不能为空！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        if (AddMode && catalogue::SeatExists(seat)) {
            ui::messageBox(QStringLiteral("重复的座号！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        const catalogue::BedRecord bed{seat, text::trimmed(ui_->Edit2->text())};
        if (AddMode) catalogue::InsertBed(bed);
        else catalogue::UpdateBed(bed);
        emit saved();
        // AddMode is tested as well because the hidden check box keeps its tick from an earlier
        // add.
        if (AddMode && ui_->CheckBox1->isChecked()) {
            ui_->Edit1->clear();
            ui_->Edit2->clear();
            ui_->Edit1->setFocus();
            return;
        }
        accept();
    });
}
