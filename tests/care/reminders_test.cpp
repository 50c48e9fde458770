// The reminder lists and the daily reminder window: which rows each list
// takes, the window as the sign-in and the toolbar open it, its switch and
// the birthday greetings.
#include "care/mrtx.h"
#include "care/reminderwindows.h"
#include "care/data/reminders.h"
#include "care/data/smsgateway.h"
#include "care/smssender.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/data/session.h"
#include "core/data/smsstate.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "care/data/gatewayfixture.h"
#include "support/testenv.h"
#include "care/data/reminderrows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <ostream>

// Readable failures for the Chinese texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using care::Kind;

// ---------------------------------------------------------------- window

class DailyReminderTest : public ReminderRows<testenv::ProgramTest> {
protected:
    // The base fixture goes first. The registry is emptied before the forms are created, so the
    // lookup of TmrtxForm finds the one made here. smsState() is shared by the whole program and
    // is reset, so a login left by another test cannot enable anything.
    void SetUp() override
    {
        ReminderRows::SetUp();
        registry::clear();
        createShellForms();
        createReminderForms();
        w = registry::form<TmrtxForm>("TmrtxForm");
        ASSERT_NE(w, nullptr);
        smsState() = SmsState{};
    }
    // Undoes SetUp in reverse: the sender hook and the SMS state go back to empty, the forms are
    // destroyed while the registry still knows them, and the base fixture closes last.
    void TearDown() override
    {
        services::entries().sendSms = nullptr;
        smsState() = SmsState{};
        destroyAllForms();
        registry::clear();
        ReminderRows::TearDown();
    }

    // Signs in through the real login form. Qt emits activated only for a choice made by the user,
    // not for setCurrentIndex, so the signal is emitted by hand for the form to notice the chosen
    // user. processEvents then runs whatever the sign-in has queued before the test looks at the
    // result.
    void signIn()
    {
        TLoginForm* login = forms().LoginForm;
        testenv::find<QComboBox>(login, "ComboBox1")->setCurrentIndex(testenv::find<QComboBox>(login, "ComboBox1")->findText(session::SuperUser));
        emit testenv::find<QComboBox>(login, "ComboBox1")->activated(testenv::find<QComboBox>(login, "ComboBox1")->currentIndex());
        testenv::find<QLineEdit>(login, "Edit1")->setText(testenv::SuperPassword);
        testenv::find<QPushButton>(login, "BitBtn1")->click();
        QApplication::processEvents();
    }

    // What the window showed when it came up.
    struct Seen {
        // -1 is no tab index, so a window that never came up cannot pass for one that opened on
        // page 0.
        int page = -1;
        bool greetingsShown = false, greetingsEnabled = false, boxTicked = false;
        // Row counts in the order DBGrid1 to DBGrid5, which is also the tab order: birthdays,
        // expiries, follow-ups, nursing, custom.
        QList<int> rowsPerGrid;
    };
    // Queues a handler for the next modal window; it must be called before the action that opens
    // the window. seen is held by reference and has to outlive that opening. The optional then
    // runs after the snapshot but before the window closes, while the grids still have their rows.
    void watchNextWindow(Seen& seen, std::function<void(QWidget*)> then = {})
    {
        modals.next([&seen, then](QWidget* win) {
            auto* form = qobject_cast<TmrtxForm*>(win);
            seen.page = testenv::find<QTabWidget>(form, "PageControl1")->currentIndex();
            // isHidden reports only an explicit hide of the button itself, so the answer does not
            // depend on whether its tab or window is on screen.
            seen.greetingsShown = !testenv::find<QPushButton>(form, "BitBtn1")->isHidden();
            seen.greetingsEnabled = testenv::find<QPushButton>(form, "BitBtn1")->isEnabled();
            seen.boxTicked = testenv::find<QCheckBox>(form, "CheckBox1")->isChecked();
            for (auto* g : {testenv::find<ui::DataGrid>(form, "DBGrid1"), testenv::find<ui::DataGrid>(form, "DBGrid2"), testenv::find<ui::DataGrid>(form, "DBGrid3"), testenv::find<ui::DataGrid>(form, "DBGrid4"), testenv::find<ui::DataGrid>(form, "DBGrid5")})
                seen.rowsPerGrid << g->model()->rowCount();
            if (then) then(win);
            // Closing this way skips BitBtn2, the button that saves the switch, so a test using
            // this helper leaves the setting as it found it.
            win->close();  // the close box
            return int(QDialog::Rejected);
        });
    }

    // The form found in SetUp. It is not deleted through this pointer; destroyAllForms in TearDown
    // ends its life.
    TmrtxForm* w = nullptr;
};

TEST_F(DailyReminderTest, SignInOpensOnTheFirstListWithRows)
{
    // E1 has an expiry date but the birthday "00-00", which puts no row in the birthday list; E2
    // only has a follow-up. The lists therefore hold 0, 1, 1, 0 and 0 rows, and the first one with
    // rows is page 1.
    addMember({"E1", "陈晨", "171", "00-00", QDate(2024, 3, 16)});
    addMember({"E2", "林琳", "172"});
    addFollowUp("E2", "F01", "2024-03-15");
    Seen seen;
    QList<int> widths3, widths5;
    QList<bool> hidden3, hidden5;
    // Widths and hidden flags are collected inside the handler, because the lists are closed again
    // once the window is gone.
    watchNextWindow(seen, [&](QWidget*) {
        for (int c = 0; c < 7; ++c) {
            widths3 << testenv::find<ui::DataGrid>(w, "DBGrid3")->columnWidth(c);
            hidden3 << testenv::find<ui::DataGrid>(w, "DBGrid3")->isColumnHidden(c);
            hidden5 << testenv::find<ui::DataGrid>(w, "DBGrid5")->isColumnHidden(c);
            widths5 << testenv::find<ui::DataGrid>(w, "DBGrid5")->columnWidth(c);
        }
        EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid2")->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
        EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid2")->columnWidth(4), 104);
    });

    signIn();

    // Exactly one window came up in the whole sign-in. The harness records the object name,
    // "mrtxForm", which differs from the registry key "TmrtxForm".
    EXPECT_EQ(modals.shown(), QStringList{"mrtxForm"});
    EXPECT_EQ(seen.page, 1);  // no birthdays: the expiries come first
    EXPECT_FALSE(seen.greetingsShown);
    EXPECT_TRUE(seen.boxTicked);
    EXPECT_EQ(seen.rowsPerGrid, QList<int>({0, 1, 1, 0, 0}));
    EXPECT_EQ(hidden3, QList<bool>({true, false, false, false, false, false, true}));
    // Columns 0 and 6 are hidden and Qt gives a hidden column the width 0, so mid(1, 5) compares
    // just the visible columns 1 to 5.
    EXPECT_EQ(widths3.mid(1, 5), QList<int>({70, 70, 80, 70, 104}));
    EXPECT_EQ(hidden5, QList<bool>({true, false, false, false, true, false, false}));
    EXPECT_EQ(widths5[5], 90);
    EXPECT_EQ(widths5[6], 120);
    // Closed by its close box: the lists are closed, the switch untouched.
    EXPECT_FALSE(dm_->ADODS_tmpdqtx.isOpen());
    // The box was still ticked when the window closed, so this shows the stored value survives an
    // opening; the test of the close box covers an unticked one.
    EXPECT_EQ(scalar("select [每日提醒] from [提醒设置]").toInt(), 1);
}

TEST_F(DailyReminderTest, SignInWithBirthdaysShowsTheGreetingsButton)
{
    // The same member falls into the birthday and the expiry list. Both have a row, and the lower
    // page wins, so the window opens on page 0.
    addMember({"E1", "陈晨", "171", "03-16", QDate(2024, 3, 16)});
    Seen seen;
    watchNextWindow(seen);
    signIn();
    EXPECT_EQ(seen.page, 0);
    EXPECT_TRUE(seen.greetingsShown);
    // No SMS sender yet: the button is there but does nothing.
    EXPECT_FALSE(seen.greetingsEnabled);
    EXPECT_EQ(seen.rowsPerGrid, QList<int>({1, 1, 0, 0, 0}));
}

TEST_F(DailyReminderTest, SignInShowsNothingWhenEveryListIsEmpty)
{
    // Both dates lie beyond the lead days in force here, so no list gets a row and the sign-in
    // opens no reminder window.
    addMember({"E1", "陈晨", "171", "03-25", QDate(2024, 4, 30)});
    signIn();
    // A visible main form proves that the sign-in went through. Without this check a failed login
    // would also leave the list of windows empty and the test would pass for the wrong reason.
    EXPECT_TRUE(forms().mainForm->isVisible());
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
}

TEST_F(DailyReminderTest, SignInWithOnlyCustomRemindersOpensTheLastPage)
{
    // The member has neither birthday nor expiry date, so the daily custom reminder is the one row
    // in all five lists and the window has to go to index 4, the last page.
    addMember({"E2", "林琳", "172"});
    addCustom("E2", "每天提醒", "08:00:00", "回访电话");
    Seen seen;
    watchNextWindow(seen);
    signIn();
    EXPECT_EQ(seen.page, 4);
    EXPECT_FALSE(seen.greetingsShown);
    EXPECT_EQ(seen.rowsPerGrid, QList<int>({0, 0, 0, 0, 1}));
}

TEST_F(DailyReminderTest, SignInUsesTheLeadDaysOfTheSettings)
{
    // Each list gets its own lead time, in days. Follow-up and nursing are both due on 03-17, yet
    // a lead of 1 leaves the follow-up out while a lead of 2 takes the nursing row. The birthday
    // on 03-16 is out with a lead of 0, and the expiry on 03-25 is in with 10.
    exec("update [提醒设置] set [会员生日提醒]=0,[会员到期提醒]=10,[会员回访提醒]=1,[会员护理提醒]=2");
    addMember({"E1", "陈晨", "171", "03-16", QDate(2024, 3, 25)});
    addFollowUp("E1", "F01", "2024-03-17");
    addNursing("E1", "F01", "2024-03-17");
    Seen seen;
    watchNextWindow(seen);
    signIn();
    EXPECT_EQ(seen.page, 1);
    EXPECT_EQ(seen.rowsPerGrid, QList<int>({0, 1, 0, 1, 0}));
}

TEST_F(DailyReminderTest, ToolbarOpensOnBirthdaysEvenWhenEmpty)
{
    // The switch governs the sign-in alone: with it off, the opening through the registry still
    // shows the window. It also starts on page 0 although the only row is on page 4, unlike the
    // sign-in, which looks for the first list with rows.
    exec("update [提醒设置] set [每日提醒]=0");
    addMember({"E2", "林琳", "172"});
    addCustom("E2", "每天提醒", "08:00:00", "回访电话");
    Seen seen;
    watchNextWindow(seen);
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_EQ(seen.page, 0);
    EXPECT_TRUE(seen.greetingsShown);
    EXPECT_FALSE(seen.boxTicked);  // mirrors 每日提醒
    EXPECT_EQ(seen.rowsPerGrid, QList<int>({0, 0, 0, 0, 1}));

    // With every list empty it opens all the same.
    exec("delete from [事件提醒]");
    // A second record, because the first one still holds the values of the earlier opening and
    // could hide a handler that never ran.
    Seen again;
    watchNextWindow(again);
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_EQ(again.page, 0);
    EXPECT_EQ(again.rowsPerGrid, QList<int>({0, 0, 0, 0, 0}));
}

TEST_F(DailyReminderTest, CloseSavesTheSwitchTheCloseBoxDoesNot)
{
    // Unticks the box and leaves by the close box. The setting must still read 1 afterwards, since
    // only BitBtn2 writes it.
    modals.next([](QWidget* win) {
        auto* form = qobject_cast<TmrtxForm*>(win);
        testenv::find<QCheckBox>(form, "CheckBox1")->setChecked(false);
        form->close();  // the close box
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_EQ(scalar("select [每日提醒] from [提醒设置]").toInt(), 1);

    // Starts as false and is set only inside the handler, so the later check also fails if the
    // window never opened.
    bool closed = false;
    modals.next([&](QWidget* win) {
        auto* form = qobject_cast<TmrtxForm*>(win);
        // The box is ticked again although the last opening left it unticked: the window reads the
        // switch from the settings each time it opens and keeps no value of its own.
        EXPECT_TRUE(testenv::find<QCheckBox>(form, "CheckBox1")->isChecked());
        testenv::find<QCheckBox>(form, "CheckBox1")->setChecked(false);
        testenv::find<QPushButton>(form, "BitBtn2")->click();
        closed = !form->isVisible();
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(scalar("select [每日提醒] from [提醒设置]").toInt(), 0);
    // Leaving through BitBtn2 has to close the data sets of all five lists, just as the close box
    // does.
    for (Kind k : {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomAll})
        EXPECT_FALSE(care::listOf(k).isOpen());

    // Switched off, the sign-in builds nothing.
    addMember({"E1", "陈晨", "171", "03-15"});
    signIn();
    // modals.shown() adds up over the whole test. The two entries are the two openings above; a
    // third would mean the sign-in ignored the switch, even though the new member has a birthday
    // to show.
    EXPECT_EQ(modals.shown().size(), 2);
    EXPECT_TRUE(forms().mainForm->isVisible());
}

TEST_F(DailyReminderTest, TabsShowTheGreetingsButtonOnBirthdaysOnly)
{
    modals.next([](QWidget* win) {
        auto* form = qobject_cast<TmrtxForm*>(win);
        QStringList tabs;
        for (int i = 0; i < 5; ++i) tabs << testenv::find<QTabWidget>(form, "PageControl1")->tabText(i);
        EXPECT_EQ(tabs, QStringList({"生日提醒", "到期提醒", "回访提醒", "护理提醒", "自定义提醒"}));
        // The order matters: page 0 comes between others, so the button has to come back after
        // being hidden and then disappear once more.
        for (int page : {2, 4, 0, 3}) {
            testenv::find<QTabWidget>(form, "PageControl1")->setCurrentIndex(page);
            EXPECT_EQ(testenv::find<QPushButton>(form, "BitBtn1")->isHidden(), page != 0) << page;
        }
        // The picture blinks every 600 ms while the window is open.
        EXPECT_TRUE(testenv::find<QTimer>(form, "Timer1")->isActive());
        EXPECT_EQ(testenv::find<QTimer>(form, "Timer1")->interval(), 600);
        EXPECT_FALSE(testenv::find<QLabel>(form, "Image1")->isHidden());
        // timeout is a private signal of QTimer and cannot be emitted from outside, so it is
        // invoked by name. That runs the connected slot at once instead of waiting 600 ms: shown
        // becomes hidden here, and the direct call to Timer1Timer turns it back to shown.
        QMetaObject::invokeMethod(testenv::find<QTimer>(form, "Timer1"), "timeout");
        EXPECT_TRUE(testenv::find<QLabel>(form, "Image1")->isHidden());
        form->Timer1Timer();
        EXPECT_FALSE(testenv::find<QLabel>(form, "Image1")->isHidden());
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    // w is the form that was just open. Once the opening has returned its timer must be stopped,
    // or the picture would go on blinking in a hidden window.
    EXPECT_FALSE(testenv::find<QTimer>(w, "Timer1")->isActive());
}

// ---------------------------------------------------------------- greetings

class GreetingsTest : public DailyReminderTest {
protected:
    // The base SetUp must run first, because it resets smsState() and would wipe the login set
    // here. The balance of 10 is the starting point for the counts in the tests below.
    void SetUp() override
    {
        DailyReminderTest::SetUp();
        // The window enables the greetings button only when this hook is set. The TearDown of the
        // base fixture clears it again.
        services::entries().sendSms = &care::SendSmsAndCheck;
        SmsState& s = smsState();
        s.SmsStatus = QStringLiteral("已登录");
        s.SmsAccount = "kl01";
        s.SmsPassword = "pw";
        s.SmsBalance = QStringLiteral("10");
        s.SmsSignature = QStringLiteral("康乐馆");
        s.SmsGatewayUrl = gateway.url();
        addMember({"G1", "李娜", "13900000001", "03-15"});
        // The phone is two spaces, which counts as no phone: four members have a birthday but only
        // three requests are sent, and G2 is in neither the success nor the failure count.
        addMember({"G2", "无电话", "  ", "03-16"});
        addMember({"G3", "王芳", "13900000003", "03-17"});
        addMember({"G4", "赵敏", "13900000004", "03-17"});
    }
    // Opens from the toolbar and presses the greetings button.
    void pressGreetings()
    {
        // The click returns only when the whole run of sends is over, so requests and messages can
        // be checked as soon as this helper is back. The handler must be queued before the window
        // is opened.
        modals.next([](QWidget* win) {
            auto* b = testenv::find<QPushButton>(win, "BitBtn1");
            EXPECT_TRUE(b->isEnabled());
            b->click();
            return 0;
        });
        ASSERT_TRUE(registry::open("TmrtxForm"));
    }
    // The texts sent, one per request, as the gateway's form decoder reads them.
    QStringList contents() const
    {
        QStringList out;
        for (const QByteArray& r : gateway.requests()) {
            // The body begins 4 bytes after the start of the blank line that ends the headers. It
            // is decoded from GBK before it is split into fields.
            const QString body = text::fromGbk(r.mid(r.indexOf("\r\n\r\n") + 4));
            // Splitting comes before the percent decoding, so an encoded & inside a text does not
            // cut it in two. section('=', 1) keeps everything behind the first equals sign,
            // including later ones.
            for (const QString& part : body.split('&'))
                if (part.startsWith("mobile=") || part.startsWith("content="))
                    out << QUrl::fromPercentEncoding(part.section('=', 1).toUtf8());
        }
        return out;
    }
    testenv::HttpServer gateway;
};

TEST_F(GreetingsTest, OneFailedSendOfThreeLeavesTheOthers)
{
    // Replies are used in the order queued: G1 succeeds, G3 is refused, G4 succeeds. G2 has no
    // phone and uses up none.
    gateway.reply(answer("操作成功", "9"));
    gateway.reply(answer("余额不足"));
    gateway.reply(answer("操作成功", "8"));
    pressGreetings();
    EXPECT_EQ(contents(), QStringList({"13900000001", "尊敬的会员李娜(卡号G1),03-15是您的生日,祝您生日快乐【康乐馆】",
                                       "13900000003", "尊敬的会员王芳(卡号G3),03-17是您的生日,祝您生日快乐【康乐馆】",
                                       "13900000004", "尊敬的会员赵敏(卡号G4),03-17是您的生日,祝您生日快乐【康乐馆】"}));
    // Each success lowered the count once, in the sender alone.
    EXPECT_EQ(smsState().SmsBalance, "8");
    // One summary box for the run; the single sends, including the refused one, show no box of
    // their own.
    EXPECT_EQ(messages.texts(), QStringList{"生日短信发送成功！（成功2条，失败1条）"});
    EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
}

TEST_F(GreetingsTest, RefusalsArePassedOverAndLoggedOutSendsNothing)
{
    // One reply is queued but all three sends come back refused. A refusal does not end the loop,
    // so each member with a phone is still tried and counted.
    gateway.reply(answer("密码错误"));
    pressGreetings();
    EXPECT_EQ(gateway.requests().size(), 3);
    EXPECT_EQ(messages.texts(), QStringList{"生日短信发送失败！（成功0条，失败3条）"});
    EXPECT_EQ(smsState().SmsBalance, "10");

    messages.clear();
    smsState().SmsStatus = QStringLiteral("未登录");
    pressGreetings();
    // Still the 3 requests of the first run: logged out, the second run reaches no gateway and
    // ends with one message, not one for each member.
    EXPECT_EQ(gateway.requests().size(), 3);
    EXPECT_EQ(messages.texts(), QStringList{"短信账户没有登录！"});
}

TEST_F(GreetingsTest, AGatewayWithoutAnAnswerStopsAtThatMember)
{
    // The members before keep their message and the count; no sum follows.
    const struct {
        QByteArray body, status;
        const char* shown;
    } cases[] = {
        {"<html>busy", "HTTP/1.0 200 OK", "短信网关的回复无法识别，请检查网关地址！"},
        {"", "HTTP/1.0 500 Internal Server Error", "短信网关返回错误（HTTP 500）"},
    };
    for (const auto& c : cases) {
        // A new server for each case, so its request count starts at zero.
        testenv::HttpServer g;
        smsState().SmsGatewayUrl = g.url();
        smsState().SmsBalance = "10";
        messages.clear();
        g.reply(answer("操作成功", "9"));
        g.reply(c.body, c.status);
        pressGreetings();
        // The first member is sent, the second gets no usable answer and the third is not tried.
        // That gives 2 requests, a balance of 9 and the error box alone, without the summary.
        EXPECT_EQ(g.requests().size(), 2) << c.shown;
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.shown)});
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_EQ(smsState().SmsBalance, "9");
    }

    // A gateway that takes the request and never answers: one time limit, not one per member.
    care::requestTimeouts() = {1000, 400};
    testenv::HttpServer hanging;
    hanging.silent();
    smsState().SmsGatewayUrl = hanging.url();
    messages.clear();
    pressGreetings();
    care::requestTimeouts() = {};
    EXPECT_EQ(hanging.requests().size(), 1);
    EXPECT_EQ(messages.texts(), QStringList{"无法连接短信网关，请检查网络和网关地址！"});
}

TEST_F(GreetingsTest, WithoutASenderTheButtonDoesNothing)
{
    // SetUp has installed the sender; taking it away before the window opens gives the state of a
    // program without SMS.
    services::entries().sendSms = nullptr;
    modals.next([](QWidget* win) {
        auto* b = testenv::find<QPushButton>(win, "BitBtn1");
        EXPECT_FALSE(b->isHidden());
        EXPECT_FALSE(b->isEnabled());
        // A disabled button ignores click(), so the slot is called directly to show that it has
        // its own check for a missing sender.
        qobject_cast<TmrtxForm*>(win)->BitBtn1Click();
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_TRUE(messages.empty());
}

} // namespace
