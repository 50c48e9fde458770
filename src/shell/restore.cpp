/*
 * Lets the user pick a backup file and restores the database from it. FormOpen puts the backup
 * folder in the path box, BitBtn3Click replaces it with a chosen file, and BitBtn1Click restores
 * from whatever the box holds. The dialog is accepted only after a full success, and a failure
 * leaves it open for another try.
 */
#include "shell/restore.h"
#include "shell/data/upkeep.h"
#include "core/services.h"
#include "core/data/paths.h"
#include "platform/ui/modal.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include <QDir>
#include <QFileDialog>

#include "ui_restore.h"

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TrestoreForm>())
{
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header can then
// do with a forward declaration.
TrestoreForm::~TrestoreForm() = default;

void TrestoreForm::FormOpen() { ui_->Edit1->setText(QDir::toNativeSeparators(paths::backupDir())); }

void TrestoreForm::BitBtn3Click()
{
    QFileDialog dialog(this, QStringLiteral("选择文件"), paths::backupDir(), QStringLiteral("*.vqb (*.vqb)"));
    dialog.setObjectName("OpenDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (ui::showModal(&dialog) != QDialog::Accepted) return;
    // value(0) gives an empty string for an empty list, and the box then keeps its text.
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty()) ui_->Edit1->setText(QDir::toNativeSeparators(chosen));
}

void TrestoreForm::BitBtn1Click()
{
    if (ui_->Edit1->text().trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("恢复文件名称不能为空！"), ui::MB_ERROR);
        ui_->Edit1->setFocus();
        return;
    }
    const upkeep::RestoreResult r = upkeep::restoreFrom(ui_->Edit1->text());
    // Whatever file is in place now, the member shown may not match it.
    ui::guarded([] { services::clearMemberPanel(true); });
    // An empty failed text means success. Otherwise replaced picks the message: true asks for a
    // restart, false says the current database is untouched.
    if (!r.failed.isEmpty()) {
        // Once the copy is in place the database has changed, even when it
        // cannot be opened again.
        const QString text = r.replaced
            ? QStringLiteral("数据已经恢复，但无法打开恢复后的数据库：") + r.failed
                  + QStringLiteral("\n请退出本系统后重新启动。")
            : QStringLiteral("恢复失败：") + r.failed + QStringLiteral("\n当前数据库没有改动。");
        ui::messageBox(text, ui::MB_EXCLAMATION);
        ui_->Edit1->setFocus();
        return;
    }
    ui::messageBox(QStringLiteral("恭喜，您已经恢复数据成功！"), ui::MB_EXCLAMATION);
    accept();
}
