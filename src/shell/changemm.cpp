/*
 * Checks the old password and the two entries of the new one, then stores the new one for
 * OperatorName, which must be set before confirm() runs because both the look-up and the write use
 * it. BitBtn1 runs confirm() under ui::guarded. Each failed check shows its message, puts the
 * focus on the box to correct and returns, so the dialog stays open. accept() comes last: an error
 * thrown while storing skips it.
 */
#include "shell/changemm.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_changemm.h"

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TchangemmForm>())
{
    ui_->setupUi(this);
    for (QPushButton* b : {ui_->BitBtn1, ui_->BitBtn2}) ui::fitSmallButton(b, {80, 28});
    for (QLineEdit* box : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) ui::maskWithStars(box);

    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TchangemmForm::BitBtn2Click);
}

TchangemmForm::~TchangemmForm() = default;

void TchangemmForm::prepare()
{
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Edit3->clear();
    ui_->Edit1->setFocus();
}

void TchangemmForm::BitBtn1Click()
{
    ui::guarded([&] { confirm(); });
}

// The checks and the posting of "确定".
void TchangemmForm::confirm()
{
    // This data set is shared through the data module, so it is closed before its parameter
    // changes and again once the password has been copied out.
    auto& q = dorvexDMForm->ADOQ_findsamery;
    q.close();
    q.setParam("czry", OperatorName);
    q.open();
    const QVariant stored = q.isEmpty() ? QVariant() : q.value("操作密码");
    q.close();
    // The old password counts exactly as typed, blanks included.
    if (!crypto::passwordMatches(ui_->Edit1->text(), stored)) {
        ui::messageBox(QStringLiteral("原密码不正确！"), ui::MB_ERROR);
        ui_->Edit1->clear();
        ui_->Edit1->setFocus();
        return;
    }
    // Blanks around the new password are dropped before it is checked and stored: " 12 " becomes
    // "12", and blanks alone count as empty.
    const QString password = text::trimmed(ui_->Edit2->text());
    if (password.isEmpty()) {
        ui::messageBox(QStringLiteral("操作密码不能为空！"), ui::MB_ERROR);
        ui_->Edit2->setFocus();
        return;
    }
    if (password != text::trimmed(ui_->Edit3->text())) {
        ui::messageBox(QStringLiteral("两次密码不同，请重新输入！"), ui::MB_EXCLAMATION);
        ui_->Edit2->clear();
        ui_->Edit3->clear();
        ui_->Edit2->setFocus();
        return;
    }
    operators::setPassword(OperatorName, password);
    accept();
}

void TchangemmForm::BitBtn2Click()
{
    reject();
}
