/*
 * Asks for a card password and checks it against the one stored for the member. checkCardPassword
 * reads the stored value and passes it to Ask, which runs the dialog modally; the button handlers
 * leave their verdict in PasswordAccepted, and Ask returns it. A wrong entry keeps the dialog open
 * for another try. ExpectedPassword is filled only while Ask runs.
 */
#include "members/hymm.h"
#include "ui_hymm.h"
#include "members/data/cardpassword.h"
#include "core/data/datamodule.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

ThymmForm::ThymmForm(QWidget* parent) : QDialog(parent), ui_(new Ui::ThymmForm)
{
    ui_->setupUi(this);
    ui::maskWithStars(ui_->Edit1);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThymmForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThymmForm::BitBtn2Click);
}

ThymmForm::~ThymmForm() = default;

void ThymmForm::BitBtn1Click()
{
    if (crypto::passwordMatches(text::trimmed(ui_->Edit1->text()), ExpectedPassword)) {
        PasswordAccepted = true;
        accept();
        return;
    }
    ui::messageBox(QStringLiteral("密码错误，请再次输入！"), ui::MB_EXCLAMATION);
    ui_->Edit1->clear();
    ui_->Edit1->setFocus();
}

void ThymmForm::BitBtn2Click()
{
    PasswordAccepted = false;
    reject();
}

bool ThymmForm::Ask(const QString& expected, QString* typed)
{
    ui_->Edit1->clear();
    // Reset on each call: an earlier match cannot carry over, and closing the window without a
    // button handler running counts as a refusal.
    PasswordAccepted = false;
    ExpectedPassword = expected;
    ui::showModal(this);
    const bool accepted = PasswordAccepted;
    // Read before the box is emptied, and trimmed as in the comparison, so the hash stored later
    // covers exactly the text that matched.
    if (typed) *typed = text::trimmed(ui_->Edit1->text());
    ui_->Edit1->clear();
    ExpectedPassword.clear();
    return accepted;
}

namespace members {
bool checkCardPassword(ThymmForm* prompt, const QString& cardNo)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    const QString stored = storedCardPassword(c, cardNo);
    if (stored.isEmpty()) return true;
    QString typed;
    const bool accepted = prompt->Ask(stored, &typed);
    // An older database keeps card passwords in plain text: the first
    // match replaces it by its hash.
    if (accepted && !crypto::isHashed(stored)) storeCardPasswordHash(c, cardNo, typed);
    return accepted;
}
}
