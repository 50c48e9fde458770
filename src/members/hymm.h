#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class ThymmForm; }

// "请输入卡密码：": asks for the member's card password before stored value
// is spent; retries are not limited.
class ThymmForm : public QDialog {
    Q_OBJECT
public:
    explicit ThymmForm(QWidget* parent = nullptr);
    ~ThymmForm() override;

    // The member's stored 会员密码 (a hash, or plain text of an older
    // database), set by the caller.
    QString ExpectedPassword;
    // True after a matching password; the caller sets it False first.
    bool PasswordAccepted = false;

    // Shows the prompt modally against the stored password; true after a
    // match, the trimmed typed text in *typed. The box is emptied after.
    bool Ask(const QString& expected, QString* typed);

    void BitBtn1Click();
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::ThymmForm> ui_;
};

namespace members {
// The prompt of a stored-value payment: true when the member has no card
// password or the typed one matches. A plain-text password that matched
// is stored as its hash from then on. Throws db::Error.
bool checkCardPassword(ThymmForm* prompt, const QString& cardNo);
}
