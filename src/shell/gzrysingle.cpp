#include "shell/gzrysingle.h"
#include "core/datamodule.h"
#include "core/rights.h"
#include "platform/ui/formkit.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("gzrysingleForm");
    setWindowTitle(QStringLiteral("操作人员"));

    ui::layoutBoxDialog(this,
                        {{&Edit1, "Edit1", QStringLiteral("操作人员：")},
                         {&Edit2, "Edit2", QStringLiteral("操作密码：")},
                         {&Edit3, "Edit3", QStringLiteral("重复密码：")},
                         {&Edit4, "Edit4", QStringLiteral("签单额度：")}},
                        BitBtn1, BitBtn2);
    ui::maskWithStars(Edit2);
    ui::maskWithStars(Edit3);
    ui::installDecimalFilter(Edit4);

    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn2Click);
}

void TgzrysingleForm::prepare()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->setText(QStringLiteral("0.5"));
    Edit1->setFocus();
}

void TgzrysingleForm::BitBtn1Click()
{
    const QString name = text::trimmed(Edit1->text());
    const QString password = text::trimmed(Edit2->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("操作人员不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    if (password.isEmpty()) {
        ui::messageBox(QStringLiteral("操作密码不能为空！"), ui::MB_ERROR);
        Edit2->setFocus();
        return;
    }
    if (password != text::trimmed(Edit3->text())) {
        ui::messageBox(QStringLiteral("两次密码不同，请重新输入！"), ui::MB_ERROR);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    auto& same = dorvexDMForm->ADOQ_findsamery;
    same.close();
    same.setParam("czry", name);
    same.open();
    const bool exists = !same.isEmpty();
    same.close();
    if (exists) {
        ui::messageBox(QStringLiteral("该操作人员已存在！"), ui::MB_ERROR);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    operators::addOperator(name, password, ui::boxNumber(Edit4));
    accept();
}

void TgzrysingleForm::BitBtn2Click()
{
    reject();
}
