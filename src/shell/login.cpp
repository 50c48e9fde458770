#include "shell/login.h"
#include "shell/windows.h"
#include "shell/main.h"
#include "shell/splash.h"
#include "shell/userinfo.h"
#include "shell/data/signin.h"
#include "care/reminderwindows.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "core/data/session.h"
#include "core/data/settings.h"
#include "platform/ui/keys.h"
#include "platform/text/clock.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui_login.h"

TLoginForm::TLoginForm(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TLoginForm>())
{
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    ui::maskWithStars(ui_->Edit1);

    connect(ui_->ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Select);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    FormCreate();
}

TLoginForm::~TLoginForm() = default;

void TLoginForm::FormCreate()
{
    // One step of the start-up: a failure here ends it with its reason.
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(signin::operatorNames(dorvexDMForm->mainADOC));
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    session::CurrentOperator() = ui_->ComboBox1->currentText();
    ui_->Edit1->clear();
}

void TLoginForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The operator is usually the one picked already: the password is
    // what is typed first.
    ui_->Edit1->setFocus();
}

void TLoginForm::ComboBox1Select(int index)
{
    session::CurrentOperator() = ui_->ComboBox1->itemText(index);
    ui_->Edit1->setFocus();
}

bool TLoginForm::signIn(QString& company, bool& reminders)
{
    QLineEdit* password = ui_->Edit1;
    const operators::Credential c = operators::checkCredential(session::CurrentOperator(), password->text());
    if (c.outcome == operators::Credential::UnknownOperator) {
        ui::messageBox(QStringLiteral("查无此人！"), ui::MB_ERROR);
        ui_->ComboBox1->setCurrentIndex(-1);
        ui_->ComboBox1->setFocus();
        return false;
    }
    if (c.outcome == operators::Credential::WrongPassword) {
        ui::messageBox(QStringLiteral("您输入的密码不对，不能登录！"), ui::MB_ERROR);
        password->clear();
        password->setFocus();
        return false;
    }
    operators::replacePlainPassword(session::CurrentOperator(), password->text(), c.stored);
    company = settings::readUserInfo().name;
    signin::startShift(dorvexDMForm->mainADOC, text::now());
    reminders = settings::readReminderLeads().daily;
    return true;
}

void TLoginForm::BitBtn1Click()
{
    // Everything that reads or writes the database runs before the
    // sign-in window hides: a failure shows its reason and leaves the
    // operator here, never without a window.
    QString company;
    bool reminders = false;
    bool signedIn = false;
    if (!ui::guarded([&] { signedIn = signIn(company, reminders); }) || !signedIn) return;
    ui_->Edit1->clear();
    EnterFrontDesk(company, reminders);
}

void TLoginForm::EnterFrontDesk(const QString& company, bool dailyReminders)
{
    Forms& f = forms();
    delete f.splashForm;
    f.splashForm = nullptr;
    hide();

    TmainForm* desk = f.mainForm;
    desk->setCompanyName(company);
    if (f.userinfoForm) f.userinfoForm->CompanyName = company;
    desk->setOperatorName(session::CurrentOperator());
    desk->showMaximized();

    // The front desk is open now: a failure of the reminders is shown
    // and the front desk stays.
    if (dailyReminders) ui::guarded([] { showDailyReminders(); });

    desk->LayoutPictureButtons();
}

void TLoginForm::BitBtn2Click()
{
    close();
}

void TLoginForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus, else "用户登录".
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused ? focused : ui_->BitBtn1)->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TLoginForm::closeEvent(QCloseEvent* e)
{
    // Closing the main window by any means ends the program.
    if (dorvexDMForm) dorvexDMForm->closeDatabase();
    e->accept();
    QCoreApplication::quit();
}
