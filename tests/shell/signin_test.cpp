// The sign-in: what a matched password leads to (the front desk with its
// caption and status bar, the shift start, the daily reminders, the
// picture buttons), the two refusals and the stored plain passwords.
#include "support/testenv.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "shell/splash.h"
#include "shell/userinfo.h"
#include "care/mrtx.h"
#include "care/reminderwindows.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The fixed part of the title. The organisation's name is added directly behind it, so with no
// name the title is exactly this text.
const QString Caption = QStringLiteral("Sorvik保健养生馆管理系统5.8版     用户名称：");

// The tests work the real sign-in window through its list, password field and buttons, then look
// at the front desk, the recorded messages and the database. The two window pointers are set in
// SetUp and are valid only until TearDown destroys the windows.
class SignInTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The fixed date decides which birthdays count as near: with 15 March as today, the member
        // born on 03-16 is due tomorrow.
        text::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
        // A start far in the past, so a test can tell a shift that was started (2024) from one
        // left alone (2000).
        exec("update [当前时间] set [当前时间]='2000-01-01 00:00:00'");
        createShellForms();
        createReminderForms();
        // A birthday tomorrow, so the daily reminders have a row to show.
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员生日],[永久会员],[禁用]) values('E1','陈晨','03-16',1,0)");
        login = forms().LoginForm;
        desk = forms().mainForm;
    }
    void TearDown() override
    {
        destroyAllForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // An operator with a stored password as given (plain or hashed).
    void addOperator(const QString& name, const QVariant& stored)
    {
        // The password is bound as a QVariant, so an empty one is stored as null and a test can
        // create an operator without a password.
        dm_->mainADOC.exec("insert into [操作人员]([操作人员],[操作密码],[签单额度]) values(:n,:p,0)",
                           {{"n", name}, {"p", stored}});
        // The window was created before this row existed; running FormCreate again lets pick find
        // the new name in the list.
        login->FormCreate();
    }

    // Chooses a name as a user would. The signal is emitted by hand because setCurrentIndex alone
    // does not send activated, and a name missing from the list is reported here by name.
    void pick(const QString& name)
    {
        const int i = testenv::find<QComboBox>(login, "ComboBox1")->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        testenv::find<QComboBox>(login, "ComboBox1")->setCurrentIndex(i);
        emit testenv::find<QComboBox>(login, "ComboBox1")->activated(i);
    }

    void signIn(const QString& name, const QString& password)
    {
        pick(name);
        testenv::find<QLineEdit>(login, "Edit1")->setText(password);
        testenv::find<QPushButton>(login, "BitBtn1")->click();
        // Lets whatever the click left in the event queue run before the caller starts checking.
        QApplication::processEvents();
    }

    QString shiftStart() { return scalar("select [当前时间] from [当前时间]").toString(); }

    TLoginForm* login = nullptr;
    TmainForm* desk = nullptr;
};

TEST_F(SignInTest, MatchedPasswordOpensTheFrontDesk)
{
    // Stands for the splash window of the start-up; a successful sign-in has to delete it and set
    // the pointer to null.
    forms().splashForm = new TsplashForm;
    int reminderShows = 0;
    bool deskShownFirst = false;
    QString startSeen;
    // Takes its readings at the moment the modal window opens, because afterwards the order of the
    // steps could no longer be seen. The cast yields null for another kind of window, so only a
    // TmrtxForm adds 1 to the count.
    modals.next([&](QWidget* w) {
        reminderShows += qobject_cast<TmrtxForm*>(w) != nullptr;
        deskShownFirst = desk->isVisible();
        startSeen = shiftStart();
        return 0;
    });
    login->show();

    signIn(session::SuperUser, testenv::SuperPassword);

    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
    EXPECT_EQ(forms().splashForm, nullptr);
    EXPECT_FALSE(login->isVisible());
    // The window is only hidden, not destroyed, so its field would keep the text unless it is
    // cleared.
    EXPECT_TRUE(testenv::find<QLineEdit>(login, "Edit1")->text().isEmpty()) << "the password must not wait in the hidden window";
    EXPECT_TRUE(desk->isVisible());
    EXPECT_EQ(session::CurrentOperator(), session::SuperUser);
    EXPECT_EQ(desk->windowTitle(), Caption + QStringLiteral("Sorvik保健养生馆"));
    EXPECT_EQ(desk->panelText(1), QStringLiteral(" 操作人员：超级用户"));
    EXPECT_EQ(desk->panelText(2), QStringLiteral(" 本软件使用单位：Sorvik保健养生馆"));
    EXPECT_EQ(forms().userinfoForm->CompanyName, QStringLiteral("Sorvik保健养生馆"));
    EXPECT_EQ(shiftStart(), QStringLiteral("2024-03-15 09:30:05"));
    // The delivered settings have 每日提醒 on; the reminders come after
    // the front desk is up and the shift has started.
    EXPECT_EQ(reminderShows, 1);
    EXPECT_TRUE(deskShownFirst);
    EXPECT_EQ(startSeen, QStringLiteral("2024-03-15 09:30:05"));

    // Two centred columns: left = (W - 3w) / 2, right = left + 2w, each
    // page beginning on the left.
    const int W = testenv::find<QWidget>(desk, "Panel13")->width();
    // Buttons are 162 wide and the gap between the columns is one button more, so the block takes
    // 3 * 162 = 486. With W = 1000, left is (1000 - 486) / 2 = 257 and right is 257 + 324 = 581.
    const int left = (W - 3 * 162) / 2;
    const int right = left + 2 * 162;
    auto x = [&](int n) { return testenv::find<QAbstractButton>(desk, QStringLiteral("SpeedButton%1").arg(n))->x(); };
    // Up to 50 the even numbers stand on the left. 50 has no partner on the right and 51 starts on
    // the left again, so from there on the odd numbers do.
    for (int n : {32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 51, 53, 55, 57, 59}) EXPECT_EQ(x(n), left) << n;
    for (int n : {33, 35, 37, 39, 41, 43, 45, 47, 49, 52, 54, 56, 58}) EXPECT_EQ(x(n), right) << n;
    EXPECT_EQ(testenv::find<QAbstractButton>(desk, "SpeedButton59")->y(), 456);
    EXPECT_EQ(testenv::find<QAbstractButton>(desk, "SpeedButton50")->y(), 356);
}

TEST_F(SignInTest, DailyRemindersOffShowsNone)
{
    // The member with a birthday tomorrow is still there, so it is this setting, and not a lack of
    // rows, that keeps the reminders away.
    exec("update [提醒设置] set [每日提醒]=0");
    signIn(session::SuperUser, testenv::SuperPassword);
    EXPECT_TRUE(desk->isVisible());
    EXPECT_TRUE(modals.shown().isEmpty());
}

// Neither refusal may open the front desk or start a shift, and the sign-in window has to stay up
// for another try.
TEST_F(SignInTest, WrongPasswordAndUnknownOperatorAreRefused)
{
    login->show();
    signIn(session::SuperUser, QStringLiteral("Admin"));
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("您输入的密码不对，不能登录！"));
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_TRUE(testenv::find<QLineEdit>(login, "Edit1")->text().isEmpty());
    EXPECT_FALSE(desk->isVisible());

    // An operator deleted while the list shows it; pressing again without
    // picking looks up the same name and refuses again.
    addOperator(QStringLiteral("王五"), crypto::hashPassword("pw"));
    pick(QStringLiteral("王五"));
    exec("delete from [操作人员] where [操作人员]='王五'");
    testenv::find<QLineEdit>(login, "Edit1")->setText("pw");
    testenv::find<QPushButton>(login, "BitBtn1")->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("查无此人！"));
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    // The choice is dropped from the list, yet the second press still has to give the same answer.
    EXPECT_EQ(testenv::find<QComboBox>(login, "ComboBox1")->currentIndex(), -1);
    testenv::find<QPushButton>(login, "BitBtn1")->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("查无此人！"));
    // One wrong password and two presses for the deleted operator.
    EXPECT_EQ(messages.all().size(), 3u);

    EXPECT_FALSE(desk->isVisible());
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(shiftStart(), QStringLiteral("2000-01-01 00:00:00"));
}

TEST_F(SignInTest, PlainPasswordMustBeTypedExactlyAndIsThenHashed)
{
    // The trailing space belongs to the password; trimming either side before comparing would let
    // "abc" in.
    addOperator(QStringLiteral("王五"), QStringLiteral("abc "));
    signIn(QStringLiteral("王五"), QStringLiteral("abc"));
    EXPECT_EQ(messages.last().text, QStringLiteral("您输入的密码不对，不能登录！"));
    // A failed try must leave the stored text as it was. Only a match may replace it with a hash.
    EXPECT_EQ(scalar("select [操作密码] from [操作人员] where [操作人员]='王五'").toString(), QStringLiteral("abc "));

    signIn(QStringLiteral("王五"), QStringLiteral("abc "));
    // Still the one message from the first try, so the second went through without any.
    EXPECT_EQ(messages.all().size(), 1u);
    EXPECT_TRUE(desk->isVisible());
    EXPECT_EQ(desk->panelText(1), QStringLiteral(" 操作人员：王五"));
    const QVariant stored = scalar("select [操作密码] from [操作人员] where [操作人员]='王五'");
    EXPECT_TRUE(crypto::isHashed(stored.toString()));
    // The hash has to be made from the untrimmed text: "abc " still matches it and "abc" still
    // does not.
    EXPECT_TRUE(crypto::passwordMatches(QStringLiteral("abc "), stored));
    EXPECT_FALSE(crypto::passwordMatches(QStringLiteral("abc"), stored));
}

// Keys are sent one by one, as typed. text() keeps the real characters while displayText() shows
// what is on screen, and the space counts as a star too: four characters, four stars.
TEST_F(SignInTest, TypedPasswordShowsAsStars)
{
    login->show();
    QTest::keyClicks(testenv::find<QLineEdit>(login, "Edit1"), QStringLiteral("ab c"));
    EXPECT_EQ(testenv::find<QLineEdit>(login, "Edit1")->text(), QStringLiteral("ab c"));
    EXPECT_EQ(testenv::find<QLineEdit>(login, "Edit1")->displayText(), QStringLiteral("****"));
}

TEST_F(SignInTest, NullPasswordNeverMatches)
{
    // An empty QVariant is stored as null. The empty text typed below must not be taken as equal
    // to it.
    addOperator(QStringLiteral("王五"), QVariant());
    signIn(QStringLiteral("王五"), QString());
    EXPECT_EQ(messages.last().text, QStringLiteral("您输入的密码不对，不能登录！"));
    EXPECT_FALSE(desk->isVisible());
}

TEST_F(SignInTest, EmptyOrganisationNameStillSetsTheCaption)
{
    // With a null name both texts end right after their fixed part; the sign-in itself still has
    // to go through.
    exec("update [用户信息] set [用户名称]=null");
    signIn(session::SuperUser, testenv::SuperPassword);
    EXPECT_EQ(desk->windowTitle(), Caption);
    EXPECT_EQ(desk->panelText(2), QStringLiteral(" 本软件使用单位："));
}

// A database failure at any step of the sign-in shows its reason and
// leaves the operator at the sign-in window, never without a window.
TEST_F(SignInTest, AFailingReadOrWriteReturnsToTheSignInWindow)
{
    // Each case breaks one step: a renamed table makes its read fail, and the trigger makes the
    // update of the shift start fail while reading it still works.
    const struct {
        const char* what;
        const char* spoil;
    } cases[] = {
        {"operators", "alter table [操作人员] rename to [x操作人员]"},
        {"organisation", "alter table [用户信息] rename to [x用户信息]"},
        {"shift start", "create trigger [refuse] before update on [当前时间] begin select raise(abort, '拒绝'); end"},
        {"reminder settings", "alter table [提醒设置] rename to [x提醒设置]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SQLite can undo schema changes, so the savepoint takes back the renamed table or the
        // trigger after each round. It is asserted because without it the damage would carry over
        // into the next case.
        ASSERT_NO_THROW(dm_->mainADOC.exec("savepoint spoil"));
        exec(QString::fromUtf8(c.spoil));
        // A new splash for each round: a failed sign-in has to leave it alone, so the round
        // deletes it itself.
        forms().splashForm = new TsplashForm;
        login->show();
        // Cleared so that each round counts only its own message.
        messages.clear();
        // Nobody is picked here; the window signs in with the operator it already has chosen.
        testenv::find<QLineEdit>(login, "Edit1")->setText(testenv::SuperPassword);
        EXPECT_NO_THROW(testenv::find<QPushButton>(login, "BitBtn1")->click());
        ASSERT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_TRUE(login->isVisible());
        EXPECT_FALSE(desk->isVisible());
        EXPECT_NE(forms().splashForm, nullptr);
        delete forms().splashForm;
        forms().splashForm = nullptr;
        exec("rollback to spoil");
        // "rollback to" undoes the changes but keeps the savepoint open, so it takes the release
        // to end it before the next round opens one of the same name.
        exec("release spoil");
    }
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(shiftStart(), QStringLiteral("2000-01-01 00:00:00"));
    // Once the database answers again, the same window signs in.
    testenv::find<QLineEdit>(login, "Edit1")->setText(testenv::SuperPassword);
    // Pressed in the same window after four failures, which shows that none of them left it unable
    // to sign in.
    testenv::find<QPushButton>(login, "BitBtn1")->click();
    EXPECT_TRUE(desk->isVisible());
}

// The right password is already in the field, so if Enter went to BitBtn1 instead of the focused
// button, the front desk would open.
TEST_F(SignInTest, EnterPressesTheButtonWithTheFocus)
{
    login->show();
    login->activateWindow();
    testenv::find<QLineEdit>(login, "Edit1")->setText(testenv::SuperPassword);
    testenv::find<QPushButton>(login, "BitBtn2")->setFocus();
    QTest::keyClick(testenv::find<QPushButton>(login, "BitBtn2"), Qt::Key_Return);
    EXPECT_FALSE(desk->isVisible()) << "Enter on 关闭系统 signed in";
    EXPECT_FALSE(login->isVisible());
    // Leaving through BitBtn2 also closes the database connection.
    EXPECT_FALSE(dm_->mainADOC.isOpen());
}

}

namespace {
// The cashier types the password straight away and presses Enter: the
// operator picked at the opening signs in.
TEST_F(SignInTest, ThePasswordIsTypedFirst)
{
    // Queued because the delivered settings have the reminders on and the fixture has a birthday
    // to show.
    modals.next([](QWidget*) { return 0; });  // the daily reminders
    login->show();
    login->activateWindow();
    // Showing and activating a window work through events, so these are handled before asking
    // where the focus is.
    QApplication::processEvents();
    QWidget* focused = login->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("Edit1"));
    // The keys go to whichever widget has the focus, not to Edit1 by name, so the test fails if
    // the window opens with the focus elsewhere.
    QTest::keyClicks(focused, testenv::SuperPassword);
    QTest::keyClick(focused, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(desk->isVisible());
}
}
