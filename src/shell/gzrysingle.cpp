#include "shell/gzrysingle.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/msgbox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_gzrysingle.h"

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent)
{
    Ui::TgzrysingleForm form;
    form.setupUi(this);
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    Edit3 = form.Edit3;
    Edit4 = form.Edit4;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    for (QPushButton* b : {BitBtn1, BitBtn2}) ui::fitSmallButton(b, {80, 28});
    ui::maskWithStars(Edit2);
    ui::maskWithStars(Edit3);
    ui::makeMoneyBox(Edit4);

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
    ui::setEmptyTo(Edit4);
    if (!ui::moneyOk(Edit4)) {
        ui::messageBox(QStringLiteral("签单额度必须是不小于0的金额，最多两位小数！"), ui::MB_ERROR);
        Edit4->setFocus();
        Edit4->selectAll();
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
    operators::addOperator(name, password, text::toDouble(Edit4->text()));
    accept();
}

void TgzrysingleForm::BitBtn2Click()
{
    reject();
}
