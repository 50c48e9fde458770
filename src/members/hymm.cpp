#include "members/hymm.h"
#include "core/data/datamodule.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

ThymmForm::ThymmForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ui::maskWithStars(Edit1);
    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &ThymmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThymmForm::BitBtn2Click);
}

void ThymmForm::BitBtn1Click()
{
    if (crypto::passwordMatches(text::trimmed(Edit1->text()), ExpectedPassword)) {
        PasswordAccepted = true;
        accept();
        return;
    }
    ui::messageBox(QStringLiteral("密码错误，请再次输入！"), ui::MB_EXCLAMATION);
    Edit1->clear();
    Edit1->setFocus();
}

void ThymmForm::BitBtn2Click()
{
    PasswordAccepted = false;
    reject();
}

namespace members {
bool checkCardPassword(ThymmForm* prompt, const QString& cardNo)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    const QString stored =
        c.scalar(QStringLiteral("select [会员密码] from [会员信息] where [会员卡号]=:hykh"), {{"hykh", cardNo}}).toString();
    if (stored.isEmpty()) return true;
    prompt->Edit1->clear();
    prompt->PasswordAccepted = false;
    prompt->ExpectedPassword = stored;
    ui::showModal(prompt);
    const bool accepted = prompt->PasswordAccepted;
    const QString typed = text::trimmed(prompt->Edit1->text());
    prompt->Edit1->clear();
    prompt->ExpectedPassword.clear();
    // An older database keeps card passwords in plain text: the first
    // match replaces it by its hash.
    if (accepted && !crypto::isHashed(stored))
        c.exec(QStringLiteral("update [会员信息] set [会员密码]=:hymm where [会员卡号]=:hykh"),
               {{"hymm", crypto::hashPassword(typed)}, {"hykh", cardNo}});
    return accepted;
}
}
