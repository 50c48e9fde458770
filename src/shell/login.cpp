#include "shell/login.h"
#include "shell/windows.h"
#include "shell/main.h"
#include "shell/splash.h"
#include "shell/userinfo.h"
#include "care/reminderwindows.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "core/data/session.h"
#include "core/data/settings.h"
#include "platform/ui/keys.h"
#include "platform/text/clock.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/formkit.h"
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

TLoginForm::TLoginForm(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    Ui::TLoginForm form;
    form.setupUi(this);
    ui::fixDesignedSize(this);
    ComboBox1 = form.ComboBox1;
    Edit1 = form.Edit1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    ui::maskWithStars(Edit1);

    connect(ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Select);
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    FormCreate();
}

void TLoginForm::FormCreate()
{
    ui::fillCombo(ComboBox1, dorvexDMForm->ADODS_list, "select [操作人员] from [操作人员] order by [编号]");
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    session::CurrentOperator() = ComboBox1->currentText();
    Edit1->clear();
}

void TLoginForm::ComboBox1Select(int index)
{
    session::CurrentOperator() = ComboBox1->itemText(index);
    Edit1->setFocus();
}

void TLoginForm::BitBtn1Click()
{
    // Everything that reads or writes the database runs before the
    // sign-in window hides: a failure shows its reason and leaves the
    // operator here, never without a window.
    QString company;
    bool reminders = false;
    try {
        const operators::Credential c = operators::checkCredential(session::CurrentOperator(), Edit1->text());
        if (c.outcome == operators::Credential::UnknownOperator) {
            ui::messageBox(QStringLiteral("查无此人！"), ui::MB_ERROR);
            ComboBox1->setCurrentIndex(-1);
            ComboBox1->setFocus();
            return;
        }
        if (c.outcome == operators::Credential::WrongPassword) {
            ui::messageBox(QStringLiteral("您输入的密码不对，不能登录！"), ui::MB_ERROR);
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
        operators::replacePlainPassword(session::CurrentOperator(), Edit1->text(), c.stored);
        company = companyName();
        startShift();
        reminders = dailyRemindersOn();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }
    Edit1->clear();
    EnterFrontDesk(company, reminders);
}
QString TLoginForm::companyName()
{
    return settings::readUserInfo().name;
}

void TLoginForm::startShift()
{
    auto& c = dorvexDMForm->ADOQ_change;
    c.close();
    c.setSql("update [当前时间] set [当前时间]=:dqsj");
    c.setParam("dqsj", text::now());
    c.execSql();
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
    try {
        if (dailyReminders) showDailyReminders();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
    }

    desk->LayoutPictureButtons();
}

// 每日提醒 of the reminder settings.
bool TLoginForm::dailyRemindersOn()
{
    return settings::readReminderLeads().daily;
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
        (focused ? focused : BitBtn1)->click();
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
