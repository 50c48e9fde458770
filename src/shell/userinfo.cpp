/*
 * Edits the stored company information. FormOpen loads the five boxes, and the confirm button
 * trims, checks and writes them back. After a successful write the new name is kept in CompanyName
 * and passed on to the main window, so both follow the database without a restart.
 */
#include "shell/userinfo.h"
#include "shell/windows.h"
#include "shell/main.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_userinfo.h"

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TuserinfoForm>())
{
    // With CustomizeWindowHint the title bar gets just the parts listed here: a title and a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    ui_->setupUi(this);
    ui::fixDesignedSize(this);

    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TuserinfoForm::~TuserinfoForm() = default;

// Must run before each showing: the window lives as long as the program, and edits dropped by a
// cancel would otherwise still be in the boxes.
void TuserinfoForm::FormOpen()
{
    const settings::UserInfo info = settings::readUserInfo();
    ui_->Edit1->setText(info.name);
    ui_->Edit2->setText(info.phone);
    ui_->Edit3->setText(info.email);
    ui_->Edit4->setText(info.website);
    ui_->Edit5->setText(info.address);
}

void TuserinfoForm::BitBtn1Click()
{
    ui::guarded([&] { confirm(); });
}

// The checks and the posting of "确定".
void TuserinfoForm::confirm()
{
    const settings::UserInfo info{text::trimmed(ui_->Edit1->text()), text::trimmed(ui_->Edit2->text()),
                           text::trimmed(ui_->Edit3->text()), text::trimmed(ui_->Edit4->text()),
                           text::trimmed(ui_->Edit5->text())};
    // The text is already trimmed, so a name of spaces counts as empty.
    if (info.name.isEmpty()) {
        ui::messageBox(QStringLiteral("公司名称不能为空！"), ui::MB_EXCLAMATION);
        ui_->Edit1->setFocus();
        return;
    }
    // A result of 0 keeps the window open and leaves CompanyName and the main window's name
    // unchanged.
    if (settings::writeUserInfo(info) == 0) return;
    CompanyName = info.name;
    if (forms().mainForm) forms().mainForm->setCompanyName(CompanyName);
    accept();
}
