#pragma once
#include "ui_hymm.h"

#include <QDialog>

// "请输入卡密码：": asks for the member's card password before stored value
// is spent; retries are not limited.
class ThymmForm : public QDialog, public Ui::ThymmForm {
    Q_OBJECT
public:
    explicit ThymmForm(QWidget* parent = nullptr);

    // The member's stored 会员密码 (a hash, or plain text of an older
    // database), set by the caller.
    QString ExpectedPassword;
    // True after a matching password; the caller sets it False first.
    bool PasswordAccepted = false;

    void BitBtn1Click();
    void BitBtn2Click();
};

namespace members {
// The prompt of a stored-value payment: true when the member has no card
// password or the typed one matches. A plain-text password that matched
// is stored as its hash from then on. Throws db::Error.
bool checkCardPassword(ThymmForm* prompt, const QString& cardNo);
}
