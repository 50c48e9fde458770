/*
 * Runs the shift change: the incoming operator's name and password are checked, the hand-over is
 * stored, and the session passes to that operator. FillOperators resets the list and the password
 * box, and BitBtn1Click starts the sign-in under a guard. The hand-over figures are public fields,
 * so they must be set before the button is pressed. A rejected name or password returns early with
 * the dialog open and the session unchanged.
 */
#include "shell/relogin.h"
#include "shell/windows.h"
#include "shell/main.h"
#include "shell/data/signin.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/text/clock.h"
#include "platform/ui/keys.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_relogin.h"

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TreloginForm>())
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    ui::maskWithStars(ui_->Edit1);

    ui::installEnterAsTab(this);
    // The activated signal comes only from a choice by the user, so setCurrentIndex in
    // FillOperators does not move the focus.
    connect(ui_->ComboBox1, &QComboBox::activated, this, &TreloginForm::ComboBox1Select);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TreloginForm::~TreloginForm() = default;

void TreloginForm::FillOperators()
{
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(signin::operatorNames(dorvexDMForm->mainADOC));
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    ui_->Edit1->clear();
}

void TreloginForm::ComboBox1Select(int)
{
    ui_->Edit1->setFocus();
}

void TreloginForm::BitBtn1Click()
{
    ui::guarded([&] { signInIncoming(); });
}

void TreloginForm::signInIncoming()
{
    QComboBox* list = ui_->ComboBox1;
    QLineEdit* password = ui_->Edit1;
    const QString incoming = list->currentText();
    const operators::Credential c = operators::checkCredential(incoming, password->text());
    if (c.outcome == operators::Credential::UnknownOperator) {
        ui::messageBox(QStringLiteral("查无此人！"), ui::MB_ERROR);
        list->setCurrentIndex(-1);
        list->setFocus();
        return;
    }
    if (c.outcome == operators::Credential::WrongPassword) {
        ui::messageBox(QStringLiteral("密码不正确，不能换班登录！"), ui::MB_EXCLAMATION);
        password->clear();
        password->setFocus();
        return;
    }

    // The values are matched by position, and six of them are doubles, so two swapped amounts
    // would still compile.
    const signin::ShiftHandover h{ShiftStart, ShiftEnd, HandoverCash, HandoverStoredValue,
                                  HandoverAlipay, HandoverWeChat, HandoverCreditCard, HandoverVoucher};
    {
        // The stored plain password is replaced with the hand-over, so a
        // failure of either leaves no hand-over row behind and the
        // outgoing operator in charge.
        db::Transaction t(dorvexDMForm->mainADOC);
        // CurrentOperator still names the outgoing operator here, which is why it is reassigned
        // only after the commit.
        signin::recordShiftChange(dorvexDMForm->mainADOC, h, session::CurrentOperator(), text::now());
        operators::replacePlainPassword(incoming, password->text(), c.stored);
        t.commit();
    }

    // An exception in the block above skips these lines, so the dialog is not accepted and the
    // session keeps its operator.
    session::CurrentOperator() = incoming;
    if (forms().mainForm) forms().mainForm->setOperatorName(incoming);
    if (QWidget* stats = registry::form("TjbtjForm")) stats->close();
    accept();
}
