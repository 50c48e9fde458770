#include "shell/userinfo.h"
#include "shell/forms.h"
#include "shell/main.h"
#include "core/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_userinfo.h"

CompanyInfo LoadCompanyInfo()
{
    CompanyInfo info;
    auto& q = dorvexDMForm->ADODS_list;
    q.close();
    q.setSql("select * from [用户信息]");
    q.open();
    if (!q.isEmpty()) {
        info.name = q.asString("用户名称");
        info.phone = q.asString("联系电话");
        info.email = q.asString("电子邮箱");
        info.website = q.asString("公司网址");
        info.address = q.asString("联系地址");
    }
    q.close();
    return info;
}

bool SaveCompanyInfo(const CompanyInfo& info)
{
    auto& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,[公司网址]=:gswz,[联系地址]=:lxdz");
    q.setParam("yhmc", info.name);
    q.setParam("lxdh", info.phone);
    q.setParam("dzyx", info.email);
    q.setParam("gswz", info.website);
    q.setParam("lxdz", info.address);
    if (q.execSql() > 0) return true;
    // The single row has gone missing: put it back rather than lose the
    // details typed.
    q.setSql("insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
             "values(:yhmc,:lxdh,:dzyx,:gswz,:lxdz)");
    q.setParam("yhmc", info.name);
    q.setParam("lxdh", info.phone);
    q.setParam("dzyx", info.email);
    q.setParam("gswz", info.website);
    q.setParam("lxdz", info.address);
    return q.execSql() > 0;
}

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
    const CompanyInfo info = LoadCompanyInfo();
    Edit1->setText(info.name);
    Edit2->setText(info.phone);
    Edit3->setText(info.email);
    Edit4->setText(info.website);
    Edit5->setText(info.address);
}

void TuserinfoForm::BitBtn1Click()
{
    const CompanyInfo info{text::trimmed(Edit1->text()), text::trimmed(Edit2->text()),
                           text::trimmed(Edit3->text()), text::trimmed(Edit4->text()),
                           text::trimmed(Edit5->text())};
    if (info.name.isEmpty()) {
        ui::messageBox(QStringLiteral("公司名称不能为空！"), ui::MB_EXCLAMATION);
        Edit1->setFocus();
        return;
    }
    if (!SaveCompanyInfo(info)) return;
    CompanyName = info.name;
    if (forms().mainForm) forms().mainForm->setCompanyName(CompanyName);
    accept();
}
