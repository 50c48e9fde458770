/*
 * Takes a new operator's name, password and sign-bill limit, checks them and adds the operator.
 * The caller runs prepare() before each showing; the confirming button then runs confirm() inside
 * ui::guarded. The checks go from the cheap ones on the boxes to the database lookup, and the
 * first that fails shows its message, moves the focus to the box to correct and leaves the window
 * open.
 */
#include "shell/gzrysingle.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_gzrysingle.h"

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TgzrysingleForm>())
{
    ui_->setupUi(this);
    for (QPushButton* b : {ui_->BitBtn1, ui_->BitBtn2}) ui::fitSmallButton(b, {80, 28});
    ui::maskWithStars(ui_->Edit2);
    ui::maskWithStars(ui_->Edit3);
    ui::makeMoneyBox(ui_->Edit4);

    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn2Click);
}

TgzrysingleForm::~TgzrysingleForm() = default;

void TgzrysingleForm::prepare()
{
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Edit3->clear();
    ui_->Edit4->setText(QStringLiteral("0.5"));
    ui_->Edit1->setFocus();
}

void TgzrysingleForm::BitBtn1Click()
{
    ui::guarded([&] { confirm(); });
}

// The checks and the posting of "确定".
void TgzrysingleForm::confirm()
{
    // The trimmed texts are what is checked and passed on, so a name of spaces alone counts as
    // empty.
    const QString name = text::trimmed(ui_->Edit1->text());
    const QString password = text::trimmed(ui_->Edit2->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("操作人员不能为空！"), ui::MB_ERROR);
        ui_->Edit1->setFocus();
        return;
    }
    if (password.isEmpty()) {
        ui::messageBox(QStringLiteral("操作密码不能为空！"), ui::MB_ERROR);
        ui_->Edit2->setFocus();
        return;
    }
    // Both boxes are emptied because the stars hide which of the two was mistyped.
    if (password != text::trimmed(ui_->Edit3->text())) {
        ui::messageBox(QStringLiteral("两次密码不同，请重新输入！"), ui::MB_ERROR);
        ui_->Edit2->clear();
        ui_->Edit3->clear();
        ui_->Edit2->setFocus();
        return;
    }
    ui::setEmptyTo(ui_->Edit4);
    if (!ui::moneyOk(ui_->Edit4)) {
        ui::messageBox(QStringLiteral("签单额度必须是不小于0的金额，最多两位小数！"), ui::MB_ERROR);
        ui_->Edit4->setFocus();
        ui_->Edit4->selectAll();
        return;
    }
    // This query object is shared, so it is closed before its parameter changes and again as soon
    // as the answer is held in exists, ahead of the message box.
    auto& same = dorvexDMForm->ADOQ_findsamery;
    same.close();
    same.setParam("czry", name);
    same.open();
    const bool exists = !same.isEmpty();
    same.close();
    if (exists) {
        ui::messageBox(QStringLiteral("该操作人员已存在！"), ui::MB_ERROR);
        ui_->Edit1->clear();
        ui_->Edit1->setFocus();
        return;
    }
    // If this throws, accept() is not reached and the window does not close as confirmed.
    operators::addOperator(name, password, text::toDouble(ui_->Edit4->text()));
    accept();
}

void TgzrysingleForm::BitBtn2Click()
{
    reject();
}
