#include "shell/restore.h"
#include "shell/data/upkeep.h"
#include "core/services.h"
#include "core/data/paths.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include <QDir>
#include <QFileDialog>

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
}

void TrestoreForm::FormOpen() { Edit1->setText(QDir::toNativeSeparators(paths::backupDir())); }

void TrestoreForm::BitBtn3Click()
{
    QFileDialog dialog(this, QStringLiteral("选择文件"), paths::backupDir(), QStringLiteral("*.vqb (*.vqb)"));
    dialog.setObjectName("OpenDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (ui::showModal(&dialog) != QDialog::Accepted) return;
    const QString chosen = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty()) Edit1->setText(QDir::toNativeSeparators(chosen));
}

void TrestoreForm::BitBtn1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("恢复文件名称不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    const QString failed = upkeep::restoreFrom(Edit1->text());
    // Whatever file is in place now, the member shown may not match it.
    services::clearMemberPanel(true);
    if (!failed.isEmpty()) {
        ui::messageBox(QStringLiteral("恢复失败：") + failed + QStringLiteral("\n当前数据库没有改动。"), ui::MB_EXCLAMATION);
        Edit1->setFocus();
        return;
    }
    ui::messageBox(QStringLiteral("恭喜，您已经恢复数据成功！"), ui::MB_EXCLAMATION);
    accept();
}
