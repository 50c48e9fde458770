#include "shell/userinfo.h"
#include "shell/windows.h"
#include "shell/main.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_userinfo.h"

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    Ui::TuserinfoForm form;
    form.setupUi(this);
    ui::fixDesignedSize(this);
    GroupBox1 = form.GroupBox1;
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    Edit3 = form.Edit3;
    Edit4 = form.Edit4;
    Edit5 = form.Edit5;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TuserinfoForm::FormOpen()
{
    const settings::UserInfo info = settings::readUserInfo();
    Edit1->setText(info.name);
    Edit2->setText(info.phone);
    Edit3->setText(info.email);
    Edit4->setText(info.website);
    Edit5->setText(info.address);
}

void TuserinfoForm::BitBtn1Click()
{
    const settings::UserInfo info{text::trimmed(Edit1->text()), text::trimmed(Edit2->text()),
                           text::trimmed(Edit3->text()), text::trimmed(Edit4->text()),
                           text::trimmed(Edit5->text())};
    if (info.name.isEmpty()) {
        ui::messageBox(QStringLiteral("公司名称不能为空！"), ui::MB_EXCLAMATION);
        Edit1->setFocus();
        return;
    }
    if (settings::writeUserInfo(info) == 0) return;
    CompanyName = info.name;
    if (forms().mainForm) forms().mainForm->setCompanyName(CompanyName);
    accept();
}
