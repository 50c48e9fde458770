#include "shell/changemm.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_changemm.h"

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent)
{
    Ui::TchangemmForm form;
    form.setupUi(this);
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    Edit3 = form.Edit3;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    for (QPushButton* b : {BitBtn1, BitBtn2}) ui::fitSmallButton(b, {80, 28});
    for (QLineEdit* box : {Edit1, Edit2, Edit3}) ui::maskWithStars(box);

    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TchangemmForm::BitBtn2Click);
}

void TchangemmForm::prepare()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void TchangemmForm::BitBtn1Click()
{
    auto& q = dorvexDMForm->ADOQ_findsamery;
    q.close();
    q.setParam("czry", OperatorName);
    q.open();
    const QVariant stored = q.isEmpty() ? QVariant() : q.value("操作密码");
    q.close();
    // The old password counts exactly as typed, blanks included.
    if (!crypto::passwordMatches(Edit1->text(), stored)) {
        ui::messageBox(QStringLiteral("原密码不正确！"), ui::MB_ERROR);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    const QString password = text::trimmed(Edit2->text());
    if (password.isEmpty()) {
        ui::messageBox(QStringLiteral("操作密码不能为空！"), ui::MB_ERROR);
        Edit2->setFocus();
        return;
    }
    if (password != text::trimmed(Edit3->text())) {
        ui::messageBox(QStringLiteral("两次密码不同，请重新输入！"), ui::MB_EXCLAMATION);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    operators::setPassword(OperatorName, password);
    accept();
}

void TchangemmForm::BitBtn2Click()
{
    reject();
}
