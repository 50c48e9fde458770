/*
 * Lets the user choose a folder and has the database copied into it. The constructor leaves the
 * path box alone, so FormOpen must run before the dialog is shown to offer the default folder.
 */
#include "shell/backup.h"
#include "shell/selctdirectory.h"
#include "shell/data/upkeep.h"
#include "core/data/paths.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include <QDir>

#include "ui_backup.h"

TbackupForm::TbackupForm(TselctdirectoryForm* picker, QWidget* parent) : QDialog(parent), picker_(picker), ui_(std::make_unique<Ui::TbackupForm>())
{
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TbackupForm::BitBtn3Click);
}

// Defined here, where the complete Ui type is known, because unique_ptr needs it to delete.
TbackupForm::~TbackupForm() = default;

void TbackupForm::FormOpen() { ui_->Edit1->setText(QDir::toNativeSeparators(paths::backupDir())); }

void TbackupForm::BitBtn3Click()
{
    // The picker starts from the path in the box; cancelling it leaves that path unchanged.
    picker_->SelectFolder(ui_->Edit1->text());
    if (ui::showModal(picker_) == QDialog::Accepted) ui_->Edit1->setText(picker_->SelectedFolder());
}

void TbackupForm::BitBtn1Click()
{
    const QString failed = upkeep::backupTo(ui_->Edit1->text());
    // An empty string means success. Otherwise it holds the reason, and the dialog stays open for
    // another path.
    if (!failed.isEmpty()) {
        ui::messageBox(QStringLiteral("备份失败：") + failed, ui::MB_EXCLAMATION);
        ui_->Edit1->setFocus();
        return;
    }
    ui::messageBox(QStringLiteral("恭喜，您已经备份数据成功！"), ui::MB_EXCLAMATION);
    accept();
}
