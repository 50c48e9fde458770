#include "shell/userinfo.h"
#include "shell/forms.h"
#include "shell/main.h"
#include "core/settings.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TuserinfoForm::TuserinfoForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("userinfoForm");
    setWindowTitle(QStringLiteral("公司信息设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(420, 300);

    GroupBox1 = new QGroupBox(QStringLiteral("公司信息"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(16, 12, 388, 222);
    const char* captions[5] = {"公司名称：", "公司电话：", "电子邮箱：", "公司网址：", "公司地址："};
    QLineEdit** boxes[5] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(captions[i]), GroupBox1);
        l->setGeometry(20, 30 + i * 38, 80, 26);
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setGeometry(100, 30 + i * 38, 266, 26);
        *boxes[i] = e;
    }

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(110, 250, 90, 32);
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(220, 250, 90, 32);
    BitBtn2->setAutoDefault(false);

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
