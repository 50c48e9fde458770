// The SMS gateway client (request bytes, replies, the sender of every
// notice) and the SMS window with its advanced filter, against a local
// gateway that records what it gets.
#include "care/fsdx.h"
#include "care/gjcx.h"
#include "care/smswindows.h"
#include "care/data/smsgateway.h"
#include "care/smssender.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "core/data/paths.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/data/session.h"
#include "core/data/smsstate.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "care/data/gatewayfixture.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <ostream>

// Only declared here; the definition stands in the reminder tests, so both files have to be linked
// into the same test program.
void PrintTo(const QString& s, std::ostream* os);

namespace {

using services::SmsResult;
using Kind = care::Reply::Kind;

// Starts each test logged in with a balance of 10 and the signature 康乐, so a single send can
// succeed without a login first.
class SmsGatewayTest : public GatewayTest<testenv::ProgramTest> {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        SmsState& s = smsState();
        s.SmsStatus = QStringLiteral("已登录");
        s.SmsAccount = "kl01";
        s.SmsPassword = "pw";
        s.SmsBalance = "10";
        s.SmsSignature = QStringLiteral("康乐");
    }
};

TEST_F(SmsGatewayTest, TheSenderAddsTheSignatureAndCountsEachSuccess)
{
    gateway.reply(answer("操作成功", "99"));
    // The last argument is the quiet flag: false shows the outcome in a box, as the message below
    // confirms, while the later successes with true show nothing.
    EXPECT_EQ(care::SendSmsAndCheck("13900000001", QStringLiteral("您好"), false), SmsResult::Sent);
    EXPECT_EQ(fields(gateway.requests().last())["content"], QStringLiteral("您好【康乐】"));
    // The gateway's count is not taken: ours is lowered by one.
    EXPECT_EQ(smsState().SmsBalance, "9");
    EXPECT_EQ(messages.texts(), QStringList{"短信发送成功！"});

    // Also below zero; a count that is no number stays as it is.
    messages.clear();
    smsState().SmsBalance = "0";
    care::SendSmsAndCheck("13900000001", "x", true);
    // There is no floor at zero: 0 less one send gives -1, and the send itself is not refused for
    // lack of balance.
    EXPECT_EQ(smsState().SmsBalance, "-1");
    smsState().SmsBalance = "n/a";
    EXPECT_EQ(care::SendSmsAndCheck("13900000001", "x", true), SmsResult::Sent);
    EXPECT_EQ(smsState().SmsBalance, "n/a");
    EXPECT_TRUE(messages.empty());

    // An empty signature still frames the text.
    smsState().SmsSignature.clear();
    care::SendSmsAndCheck("13900000001", "x", true);
    EXPECT_EQ(fields(gateway.requests().last())["content"], QStringLiteral("x【】"));
}

TEST_F(SmsGatewayTest, TheSenderReportsWhatWentWrong)
{
    // Two kinds of failure are told apart. A refusal that can be read gives Failed, its own text
    // and an exclamation box. Anything that is no proper reply gives NoAnswer and an error box.
    const struct {
        QByteArray reply;
        QByteArray status;
        const char* shown;
        int flags;
        SmsResult result;
    } cases[] = {
        {answer("余额不足"), "HTTP/1.0 200 OK", "余额不足！", ui::MB_EXCLAMATION, SmsResult::Failed},
        {"<html>gateway busy", "HTTP/1.0 200 OK", "短信网关的回复无法识别，请检查网关地址！", ui::MB_ERROR,
         SmsResult::NoAnswer},
        // The word a failed request stands for, whoever says it.
        {"error", "HTTP/1.0 200 OK", "无法连接短信网关，请检查网络和网关地址！", ui::MB_ERROR, SmsResult::NoAnswer},
        // A gateway that is there but fails is not said to be unreachable.
        {answer("操作成功"), "HTTP/1.0 500 Internal Server Error", "短信网关返回错误（HTTP 500）", ui::MB_ERROR,
         SmsResult::NoAnswer},
        {"", "HTTP/1.0 302 Found", "短信网关返回错误（HTTP 302）", ui::MB_ERROR, SmsResult::NoAnswer},
    };
    for (const auto& c : cases) {
        messages.clear();
        // The HTTP status counts before the body: the reply 操作成功 under a status of 500 is still an
        // error, and a 302 is reported, not followed.
        gateway.reply(c.reply, c.status);
        EXPECT_EQ(care::SendSmsAndCheck("13900000001", "x", false), c.result) << c.shown;
        // An assertion that ends the test, because last() below needs a message to look at.
        ASSERT_EQ(messages.all().size(), 1u) << c.shown;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.shown));
        EXPECT_EQ(messages.last().flags, c.flags) << c.shown;
        EXPECT_EQ(smsState().SmsBalance, "10");
    }

    // Logged out: nothing goes out, whether quiet or not.
    messages.clear();
    // The cases above have already reached this gateway, so the count is compared with its value
    // before the logged-out call.
    const int before = gateway.requests().size();
    smsState().SmsStatus = QStringLiteral("未登录");
    // The quiet flag is set, yet the message appears: being logged out is reported in either mode.
    EXPECT_EQ(care::SendSmsAndCheck("13900000001", "x", true), SmsResult::NotLoggedIn);
    EXPECT_EQ(messages.texts(), QStringList{"短信账户没有登录！"});
    EXPECT_EQ(gateway.requests().size(), before);
}

TEST_F(SmsGatewayTest, AStoppedGatewayEndsTheCallAtTheTimeLimit)
{
    care::requestTimeouts() = {1000, 400};
    gateway.silent();
    QElapsedTimer clock;
    clock.start();
    // The low-level call shows no box; it returns the word "error" for a request that failed. The
    // one message checked below therefore comes from SendSmsAndCheck.
    EXPECT_EQ(care::PostSmsRequest(gateway.url(), care::loginLine("kl01", "pw")), "error");
    EXPECT_EQ(care::SendSmsAndCheck("13900000001", "x", false), SmsResult::NoAnswer);
    // The bound is generous for two calls. It checks that they end at all, not the exact limit.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(messages.texts(), QStringList{"无法连接短信网关，请检查网络和网关地址！"});
    EXPECT_EQ(smsState().SmsBalance, "10");

    // Nobody listening at all.
    smsState().SmsGatewayUrl = "http://127.0.0.1:1/sms.aspx";
    // ask takes only the request line and goes to the address in smsState(), which is why that was
    // changed above.
    EXPECT_EQ(care::ask(care::loginLine("kl01", "pw")).kind, Kind::NoAnswer);
}

// ---------------------------------------------------------------- window

class SmsWindowTest : public SmsGatewayTest {
protected:
    // Takes back the login that the base fixture sets up, since the window tests start logged out.
    // The clock stands on 03-15, the birthday of M01, M03 and M04.
    void SetUp() override
    {
        SmsGatewayTest::SetUp();
        text::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        SmsState& s = smsState();
        s.SmsStatus = QStringLiteral("未登录");
        s.SmsAccount.clear();
        s.SmsPassword.clear();
        s.SmsBalance = "0";
        registry::clear();
        createSmsForms();
        w = registry::form<TfsdxForm>("TfsdxForm");
        ASSERT_NE(w, nullptr);
        // The card types are replaced by exactly two, so the type box of the advanced filter has a
        // known length and order.
        exec("delete from [会员卡信息]");
        exec("insert into [会员卡信息]([会员卡名称]) values('金卡'),('银卡')");
        addMember("M01", "李娜", "金卡", 150, 300, "03-15", "13900000001");
        // M02 has no phone: the member appears in the list but adds no number when the phones are
        // taken over.
        addMember("M02", "王芳", "银卡", 100, 50.5, "07-01", "");
        addMember("M03", "张三", "金卡", 20, 1000, "03-15", "13900000003");
        // M04 is disabled but has a phone, 999 points and a birthday today, so the member would
        // turn up in several filters below if disabled members were let through.
        addMember("M04", "停用", "金卡", 999, 999, "03-15", "13900000004", true);
        addMember("M05", "赵敏", "银卡", 99, 0, "12-01", "13900000005");
    }
    // The forms go before the registry is cleared and before the base fixture ends, and the sender
    // hook is emptied so it does not reach the next test.
    void TearDown() override
    {
        services::entries().sendSms = nullptr;
        registry::destroyForms();
        registry::clear();
        SmsGatewayTest::TearDown();
    }
    // Inserts with bound parameters, so names and numbers need no quoting.
    void addMember(const QString& card, const QString& name, const QString& type, int points, double balance,
                   const QString& birthday, const QString& phone, bool disabled = false)
    {
        dm_->mainADOC.exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[积分],[卡内余额],[会员生日],"
                           "[联系电话],[禁用]) values(:k,:n,:t,:p,:b,:d,:m,:j)",
                           {{"k", card}, {"n", name}, {"t", type}, {"p", points}, {"b", balance}, {"d", birthday},
                            {"m", phone}, {"j", disabled}});
    }
    // Opens from the front desk's opener and runs the script on the window.
    void withWindow(std::function<void(QWidget*)> script)
    {
        // The handler is queued first, then the window opened; registry::open returns after the
        // script has run and the window is rejected. What happens on closing can therefore be
        // checked right behind withWindow.
        modals.next([script](QWidget* win) {
            script(win);
            qobject_cast<QDialog*>(win)->reject();  // the close box
            return 0;
        });
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(registry::open("TfsdxForm"));
    }
    static QString panels(QWidget* win)
    {
        return testenv::find<QLabel>(win, "StatusBar1Panel0")->text() + "|" +
               testenv::find<QLabel>(win, "StatusBar1Panel1")->text() + "|" +
               testenv::find<QLabel>(win, "StatusBar1Panel2")->text();
    }
    // Reads the first column of the data set behind the grid, so the result has the order of the
    // list and does not depend on which rows are scrolled into view.
    static QStringList cards(QWidget* win)
    {
        QStringList out;
        const db::DataSet* ds = testenv::find<ui::DataGrid>(win, "DBGrid1")->dataSet();
        for (int i = 0; i < ds->recordCount(); ++i) out << db::asText(ds->valueAt(i, 0));
        return out;
    }
    static void click(QWidget* win, const char* button) { testenv::find<QPushButton>(win, button)->click(); }
    static void type(QWidget* win, const char* box, const QString& text)
    {
        // The same call serves both kinds of box: if no memo has this name, findChild gives null
        // and the line edit is taken. Either way the old text is replaced, not extended.
        if (auto* memo = win->findChild<QPlainTextEdit*>(box)) memo->setPlainText(text);
        else testenv::find<QLineEdit>(win, box)->setText(text);
    }
    // Triggers the menu action itself, so no popup menu has to open and wait for a choice.
    static void choose(QWidget* win, const char* action) { testenv::find<QAction>(win, action)->trigger(); }

    TfsdxForm* w = nullptr;
};

TEST_F(SmsWindowTest, OpensOnTheLoginTabWithTheState)
{
    // The state is set before the opening, because the window fills its boxes from it at that
    // moment.
    SmsState& s = smsState();
    s.SmsSignature = QStringLiteral("康乐");
    s.SmsOnTopUp = true;
    withWindow([](QWidget* win) {
        EXPECT_EQ(win->windowTitle(), QStringLiteral("发送短信"));
        auto* tabs = testenv::find<QTabWidget>(win, "PageControl1");
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("用户管理"));
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("给会员发送短信"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("自定义号码发送短信"));
        EXPECT_EQ(testenv::find<QLineEdit>(win, "Edit2")->echoMode(), QLineEdit::Password);
        // The message box starts with the framed signature already in it, so the window's own
        // texts carry the signature from the memo.
        EXPECT_EQ(testenv::find<QPlainTextEdit>(win, "Memo2")->toPlainText(), QStringLiteral("【康乐】"));
        EXPECT_EQ(testenv::find<QLineEdit>(win, "Edit4")->text(), QStringLiteral("康乐"));
        EXPECT_FALSE(testenv::find<QCheckBox>(win, "CheckBox1")->isChecked());
        EXPECT_TRUE(testenv::find<QCheckBox>(win, "CheckBox2")->isChecked());
        EXPECT_EQ(panels(win), QStringLiteral("  登录状态：未登录|  用户帐号：|  剩余条数：0条"));
        // Members not disabled, by card number, the columns renamed; the
        // walk-in card is no member to text.
        EXPECT_EQ(cards(win), QStringList({"M01", "M02", "M03", "M05"}));
        auto* grid = testenv::find<ui::DataGrid>(win, "DBGrid1");
        EXPECT_EQ(grid->dataSet()->fieldNames(), QStringList({"会员卡号", "会员姓名", "会员类型", "生日", "累计消费",
                                                               "卡内余额", "会员积分", "联系电话"}));
        EXPECT_EQ(grid->columnWidth(0), 95);
        EXPECT_EQ(grid->columnWidth(7), 128);
    });
}

TEST_F(SmsWindowTest, LoginRefusalAndLogout)
{
    withWindow([this](QWidget* win) {
        auto* label = testenv::find<QLabel>(win, "Label5");
        // With both boxes empty the account is named first. The second click has an account, so
        // the password is named. Neither click reaches the gateway.
        click(win, "BitBtn1");
        type(win, "Edit1", " kl01 ");
        click(win, "BitBtn1");
        EXPECT_EQ(messages.texts(), QStringList({"用户账号不能为空！", "用户密码不能为空！"}));
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_TRUE(gateway.requests().isEmpty());

        // A refusal changes nothing of the login, logged out or in.
        messages.clear();
        gateway.reply(answer("密码错误"));
        type(win, "Edit2", "wrong");
        click(win, "BitBtn1");
        // A refusal by the gateway goes to the label next to the login, not into a box, which is
        // why messages stays empty.
        EXPECT_EQ(label->text(), QStringLiteral("密码错误！"));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(smsState().SmsStatus, QStringLiteral("未登录"));
        EXPECT_TRUE(smsState().SmsPassword.isEmpty());

        gateway.reply(answer("操作成功", "57"));
        type(win, "Edit2", " s3cret ");
        click(win, "BitBtn1");
        // The blanks around both inputs are cut off before sending. The user id goes out as two
        // quote characters, not as an empty value.
        EXPECT_EQ(fields(gateway.requests().last()),
                  (QMap<QString, QString>{{"action", "overage"}, {"userid", "\"\""}, {"account", "kl01"},
                                          {"password", "s3cret"}}));
        EXPECT_EQ(label->text(), QStringLiteral("用户登录成功"));
        EXPECT_EQ(smsState().SmsStatus, QStringLiteral("已登录"));
        EXPECT_EQ(smsState().SmsAccount, "kl01");
        EXPECT_EQ(smsState().SmsPassword, "s3cret");
        EXPECT_EQ(panels(win), QStringLiteral("  登录状态：已登录|  用户帐号：kl01|  剩余条数：57条"));

        // A refused login while another is in force: the typed account is dropped, and the old
        // account and its count of 57 stay.
        gateway.reply(answer("密码错误"));
        type(win, "Edit1", "other");
        click(win, "BitBtn1");
        EXPECT_EQ(smsState().SmsAccount, "kl01");
        EXPECT_EQ(smsState().SmsBalance, "57");

        // A gateway that cannot be reached: said in a box, nothing changes.
        smsState().SmsGatewayUrl = "http://127.0.0.1:1/sms.aspx";
        click(win, "BitBtn1");
        // Exactly one box: the refusal just before went to the label and left none.
        EXPECT_EQ(messages.texts(), QStringList{"无法连接短信网关，请检查网络和网关地址！"});
        EXPECT_EQ(smsState().SmsStatus, QStringLiteral("已登录"));

        // Logging out is purely local, so the number of requests must not change.
        const int asked = gateway.requests().size();
        click(win, "BitBtn2");
        EXPECT_EQ(gateway.requests().size(), asked);
        EXPECT_EQ(label->text(), QStringLiteral("用户已注销"));
        EXPECT_EQ(smsState().SmsStatus, QStringLiteral("未登录"));
        EXPECT_TRUE(smsState().SmsAccount.isEmpty());
        EXPECT_TRUE(smsState().SmsPassword.isEmpty());
        EXPECT_TRUE(testenv::find<QLineEdit>(win, "Edit2")->text().isEmpty());
        EXPECT_EQ(panels(win), QStringLiteral("  登录状态：未登录|  用户帐号：|  剩余条数：0条"));
    });
    // After logout every automatic notice is refused.
    messages.clear();
    // The login state is not tied to the window: after closing, the sender still sees the logout
    // and refuses, without a new request.
    EXPECT_EQ(services::entries().sendSms("13900000001", "x", false), SmsResult::NotLoggedIn);
    EXPECT_EQ(messages.texts(), QStringList{"短信账户没有登录！"});
}

TEST_F(SmsWindowTest, SavesTheSwitchesAndKeepsTheSignatureOnClose)
{
    withWindow([](QWidget* win) {
        testenv::find<QCheckBox>(win, "CheckBox1")->setChecked(true);
        testenv::find<QCheckBox>(win, "CheckBox3")->setChecked(true);
        // The switches are saved before the signature is typed, so the signature found below can
        // only have been stored by the closing of the window.
        click(win, "BitBtn3");
        type(win, "Edit4", QStringLiteral("  新签名 "));
    });
    EXPECT_EQ(messages.texts(), QStringList{"短信设置保存成功！"});
    // The three columns joined as text: consumption 1, top-up 0, appointment 1, for the first and
    // third box ticked and the second left alone.
    EXPECT_EQ(scalar("select [消费短信]||[充值短信]||[预约短信] from [短信设置]").toString(), "101");
    const SmsState& s = smsState();
    EXPECT_TRUE(s.SmsOnConsumption);
    EXPECT_FALSE(s.SmsOnTopUp);
    EXPECT_TRUE(s.SmsOnAppointment);
    EXPECT_EQ(s.SmsSignature, QStringLiteral("新签名"));
    // The default "?" tells a missing key from an empty one; the empty signature further down
    // relies on that.
    EXPECT_EQ(ini::IniFile(paths::iniFile()).readString("dorvex", "sign", "?"), QStringLiteral("新签名"));
    EXPECT_FALSE(dm_->ADODS_dxhy.isOpen());

    // An empty box keeps an empty signature.
    withWindow([](QWidget* win) { type(win, "Edit4", ""); });
    EXPECT_EQ(smsState().SmsSignature, "");
    EXPECT_EQ(ini::IniFile(paths::iniFile()).readString("dorvex", "sign", "?"), "");
}

TEST_F(SmsWindowTest, QuickAndAdvancedFilters)
{
    withWindow([this](QWidget* win) {
        // The blanks are trimmed, and the text is looked for inside the name as well as in the
        // card number.
        type(win, "Edit3", QStringLiteral(" 王 "));
        click(win, "BitBtn4");
        EXPECT_EQ(cards(win), QStringList{"M02"});
        // Typed text is matched literally, never read as a condition.
        type(win, "Edit3", "' or 1=1 --");
        click(win, "BitBtn4");
        EXPECT_TRUE(cards(win).isEmpty());
        // Lower case finds M01 to M05 too, so case does not matter. M04 is missing because the
        // member is disabled.
        type(win, "Edit3", "m0");
        click(win, "BitBtn4");
        EXPECT_EQ(cards(win).size(), 4);

        // Leaves the members with a phone: M02 drops out.
        choose(win, "N1");
        EXPECT_EQ(cards(win), QStringList({"M01", "M03", "M05"}));
        // Leaves today's birthdays, by month and day of the fixed clock, 03-15.
        choose(win, "N2");
        EXPECT_EQ(cards(win), QStringList({"M01", "M03"}));

        // 综合查询: each case prepares the dialog afresh.
        const struct {
            // fill sets up the dialog before it is confirmed; shown lists the cards expected
            // afterwards.
            std::function<void(QWidget*)> fill;
            QStringList shown;
        } cases[] = {
            {[](QWidget* d) {
                 // The bound is included: M01 has 150 points and M02 exactly 100, while M05 with
                 // 99 stays out.
                 testenv::find<QComboBox>(d, "ComboBox2")->setCurrentText(">=");
                 type(d, "Edit1", "100");
             },
             {"M01", "M02"}},
            {[](QWidget*) {}, {"M01", "M02", "M03", "M05"}},
            {[](QWidget* d) {
                 // Both conditions must hold. The empty amount counts as 0.00, so of the silver
                 // cards M05 with 0 fits and M02 with 50.50 does not.
                 testenv::find<QComboBox>(d, "ComboBox1")->setCurrentText(QStringLiteral("银卡"));
                 testenv::find<QComboBox>(d, "ComboBox3")->setCurrentText("<=");
                 type(d, "Edit2", "");  // left empty: 0.00
             },
             {"M05"}},
            {[](QWidget* d) {
                 // The date boxes are disabled until this box is clicked. Only month and day are
                 // compared and both ends count, so 07-01 still takes M02, while 12-01 is out.
                 testenv::find<QCheckBox>(d, "CheckBox1")->click();
                 testenv::find<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2024, 3, 1));
                 testenv::find<QDateEdit>(d, "DateTimePicker2")->setDate(QDate(2024, 7, 1));
             },
             {"M01", "M02", "M03"}},
            {[](QWidget* d) {  // a range that runs backwards over the year's end matches nobody
                 testenv::find<QCheckBox>(d, "CheckBox1")->click();
                 testenv::find<QDateEdit>(d, "DateTimePicker1")->setDate(QDate(2024, 11, 1));
                 testenv::find<QDateEdit>(d, "DateTimePicker2")->setDate(QDate(2024, 3, 31));
             },
             {}},
        };
        for (const auto& c : cases) {
            modals.next([&c](QWidget* d) {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("高级查询"));
                auto* types = testenv::find<QComboBox>(d, "ComboBox1");
                EXPECT_EQ(types->count(), 3);
                EXPECT_EQ(types->itemText(0), QStringLiteral("不选择"));
                EXPECT_EQ(types->itemText(1), QStringLiteral("金卡"));
                // Checked in each round: the values typed in the round before must be gone,
                // otherwise the cases would build on one another.
                EXPECT_EQ(testenv::find<QLineEdit>(d, "Edit2")->text(), "0.00");
                EXPECT_FALSE(testenv::find<QDateEdit>(d, "DateTimePicker1")->isEnabled());
                c.fill(d);
                click(d, "BitBtn1");
                return 0;
            });
            choose(win, "N4");
            EXPECT_EQ(cards(win), c.shown);
        }
        // 取消 leaves the list as it was.
        modals.next([](QWidget* d) {
            // This condition would show M01 and M02. The last case left the list empty, so an
            // empty list afterwards proves that cancelling applied nothing.
            testenv::find<QComboBox>(d, "ComboBox2")->setCurrentText(">=");
            type(d, "Edit1", "100");
            click(d, "BitBtn2");
            return 0;
        });
        choose(win, "N4");
        EXPECT_TRUE(cards(win).isEmpty());
        // Five cases and the cancelled one make six openings.
        EXPECT_EQ(modals.shown().count("gjcxForm"), 6);
    });
    // Closing the window switches its filter off.
    EXPECT_FALSE(dm_->ADODS_dxhy.filtered());
}

TEST_F(SmsWindowTest, ChecksTheTypedNumbers)
{
    const struct {
        const char* numbers;
        const char* shown;
        // The position and length of the marked text in the memo; -1 means that no line is marked.
        // Positions count a line break as one character, so behind an 11-digit number the second
        // line starts at 12. There "1390000000" is marked with its line break, 10 + 1 = 11, while
        // "139" on the last line has none and gives 3.
        int selectedFrom, selectedLength;
    } cases[] = {
        {"  \n ", "手机号码不能为空！", -1, 0},
        {"13900000001\n13900000002\n", "检查完成，手机号码全部正确！", -1, 0},
        {"13900000001\n1390000000\n13900000003", "有不正确的手机号[1390000000]，请修改后再发送短信！", 12, 11},
        {"1390000000a", "有不正确的手机号[1390000000a]，请修改后再发送短信！", 0, 11},
        {"13900000001\n 13900000002", "有不正确的手机号[ 13900000002]，请修改后再发送短信！", 12, 12},
        {"13900000001\n\n13900000002", "有不正确的手机号[]，请修改后再发送短信！", 12, 1},
        // The wrong line is marked where it stands, not where its text first appears.
        {"13900000001\n139", "有不正确的手机号[139]，请修改后再发送短信！", 12, 3},
    };
    withWindow([this, &cases](QWidget* win) {
        auto* memo = testenv::find<QPlainTextEdit>(win, "Memo1");
        for (const auto& c : cases) {
            messages.clear();
            memo->setPlainText(QString::fromUtf8(c.numbers));
            // Moves the cursor to the end first, so a selection found afterwards must come from
            // the check.
            memo->moveCursor(QTextCursor::End);
            // Emits the signal of the label directly, since a link inside a label is no button
            // that could be clicked.
            testenv::find<QLabel>(win, "LinkLabel1")->linkActivated("check");
            EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.shown)}) << c.numbers;
            if (c.selectedFrom >= 0) {
                EXPECT_EQ(memo->textCursor().selectionStart(), c.selectedFrom) << c.numbers;
                EXPECT_EQ(memo->textCursor().selectedText().size(), c.selectedLength) << c.numbers;
            }
        }
    });
    EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(SmsWindowTest, SendsToTheListAndTakesTheGatewaysCount)
{
    withWindow([this](QWidget* win) {
        auto* tabs = testenv::find<QTabWidget>(win, "PageControl1");
        tabs->setCurrentIndex(0);
        // Logged out, the send button only asks for a login and moves to the login tab, index 2.
        click(win, "BitBtn7");
        EXPECT_EQ(messages.texts(), QStringList{"请先登录，然后再发送短信！"});
        EXPECT_EQ(tabs->currentIndex(), 2);

        gateway.reply(answer("操作成功", "80"));
        type(win, "Edit1", "kl01");
        type(win, "Edit2", "pw");
        click(win, "BitBtn1");

        // The phones of the list as filtered, added below what is typed.
        messages.clear();
        type(win, "Memo1", "13800000000");
        // The filter leaves M01, M02, M03 and M05. M02 has no phone, so three numbers are added
        // below the typed one, each with a line break behind it.
        type(win, "Edit3", "m0");
        click(win, "BitBtn4");
        click(win, "BitBtn6");
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(testenv::find<QPlainTextEdit>(win, "Memo1")->toPlainText(),
                  "13800000000\n13900000001\n13900000003\n13900000005\n");

        type(win, "Memo2", "");
        click(win, "BitBtn7");
        EXPECT_EQ(messages.texts(), QStringList{"短信内容不能为空！"});

        messages.clear();
        // Two replies for one click: the first answers the send, the second the balance query that
        // follows. The counts differ, so the 71 below shows that the query decides.
        gateway.reply(answer("操作成功", "75"));
        gateway.reply(answer("操作成功", "71"));
        type(win, "Memo2", QStringLiteral("周末八折\n欢迎光临【康乐】"));
        click(win, "BitBtn7");
        EXPECT_EQ(messages.texts(), QStringList{"短信发送成功！"});
        const QList<QByteArray> got = gateway.requests();
        // Login, send and balance query. The test must stop if one is missing, as the entries are
        // read by index below.
        ASSERT_EQ(got.size(), 3);
        // One request for all numbers, CR LF between them and after the last.
        const auto sent = fields(got[1]);
        EXPECT_EQ(sent["action"], "send");
        EXPECT_EQ(sent["mobile"], "13800000000\r\n13900000001\r\n13900000003\r\n13900000005\r\n");
        EXPECT_EQ(sent["content"], QStringLiteral("周末八折\r\n欢迎光临【康乐】"));
        EXPECT_EQ(fields(got[2])["action"], "overage");
        EXPECT_EQ(smsState().SmsBalance, "71");
        EXPECT_EQ(testenv::find<QLabel>(win, "StatusBar1Panel2")->text(), QStringLiteral("  剩余条数：71条"));

        // A refusal is shown and the count stays.
        messages.clear();
        // After a refusal no balance query follows, so the click adds just one request and the
        // total is 4.
        gateway.reply(answer("含有非法字符"));
        click(win, "BitBtn7");
        EXPECT_EQ(messages.texts(), QStringList{"含有非法字符！"});
        EXPECT_EQ(gateway.requests().size(), 4);
        EXPECT_EQ(smsState().SmsBalance, "71");
    });
}

TEST_F(SmsWindowTest, AfterASendTheGatewaysCountIsTakenWithoutAWord)
{
    // Logged in through the state, so the first reply queued belongs to the send and not to a
    // login.
    SmsState& s = smsState();
    s.SmsStatus = QStringLiteral("已登录");
    s.SmsAccount = "kl01";
    s.SmsPassword = "pw";
    s.SmsBalance = "80";
    withWindow([this](QWidget* win) {
        gateway.reply(answer("操作成功", "79"));
        // The balance query is answered with a refusal that still carries a count. The count is
        // taken and the refusal not shown, because the message itself has already gone out.
        gateway.reply(answer("密码错误", "70"));
        type(win, "Memo1", "13900000001");
        type(win, "Memo2", QStringLiteral("周末八折【康乐】"));
        click(win, "BitBtn7");
        EXPECT_EQ(messages.texts(), QStringList{"短信发送成功！"});
        EXPECT_EQ(smsState().SmsBalance, "70");
        EXPECT_EQ(testenv::find<QLabel>(win, "StatusBar1Panel2")->text(), QStringLiteral("  剩余条数：70条"));
    });
}

TEST_F(SmsWindowTest, CharactersGbkCannotCarryAreNamedBeforeSending)
{
    SmsState& s = smsState();
    s.SmsStatus = QStringLiteral("已登录");
    s.SmsAccount = "kl01";
    s.SmsPassword = "pw";
    withWindow([this](QWidget* win) {
        type(win, "Memo1", "13900000001");
        // The first character occurs twice but is named once, in the order of first appearance.
        type(win, "Memo2", QStringLiteral("生日快乐😀🎂😀【康乐】"));
        click(win, "BitBtn7");
        EXPECT_EQ(messages.texts(), QStringList{"短信内容中有不能发送的字符[😀🎂]，请修改后再发送短信！"});
    });
    // The automatic notices are not sent with "?" either.
    messages.clear();
    // The login set above is still in force after the window has closed, so this send gets as far
    // as the character check. It fails as a whole, with its own wording, before a request is made.
    EXPECT_EQ(care::SendSmsAndCheck("13900000001", QStringLiteral("尊敬的会员王😀芳"), false), SmsResult::Failed);
    EXPECT_EQ(messages.texts(), QStringList{"短信内容中有不能发送的字符[😀]，短信没有发送！"});
    EXPECT_TRUE(gateway.requests().isEmpty());
}

// Counts the paint events of a window.
class PaintCounter : public QObject {
public:
    // The watched window is also the parent, so the counter is deleted together with it.
    explicit PaintCounter(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    int paints = 0;
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on; true would swallow the paint events being counted.
        return false;
    }
};

TEST_F(SmsWindowTest, ASilentGatewayIsWaitedForWhileTheWindowPaints)
{
    SmsState& s = smsState();
    s.SmsStatus = QStringLiteral("已登录");
    s.SmsAccount = "kl01";
    s.SmsPassword = "pw";
    // The limits are long enough for the looks at 300 and 700 ms to fall within the wait.
    care::requestTimeouts() = {3000, 1500};
    gateway.silent();
    withWindow([this](QWidget* win) {
        type(win, "Memo1", "13900000001");
        type(win, "Memo2", QStringLiteral("周末八折【康乐】"));
        auto* counter = new PaintCounter(win);
        QString waitingText;
        bool waitingShown = false;
        int paintsBefore = -1, paintsAfter = -1;
        // The click on the send button does not return until the send has ended, so these timers
        // can fire only if the wait keeps handling events. They hold the local variables by
        // reference and have to run while that click is still in progress.
        QTimer::singleShot(300, win, [&] {
            // The waiting window is not reachable from here through a pointer, so it is looked up
            // by object name among the visible top-level windows.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "zzfsdxForm" && top->isVisible()) {
                    waitingShown = true;
                    waitingText = testenv::find<QLabel>(top, "Label1")->text();
                }
            // The count is noted before the repaint is asked for; a higher number at 700 ms then
            // shows that the window was painted during the wait.
            paintsBefore = counter->paints;
            win->update();
        });
        QTimer::singleShot(700, win, [&] { paintsAfter = counter->paints; });
        click(win, "BitBtn7");
        EXPECT_TRUE(waitingShown);
        EXPECT_EQ(waitingText, QStringLiteral("正在发送短信，请稍候…"));
        EXPECT_GT(paintsAfter, paintsBefore);
        EXPECT_EQ(messages.texts(), QStringList{"无法连接短信网关，请检查网络和网关地址！"});
        // The waiting window must be gone from the screen once the send has given up.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "zzfsdxForm") EXPECT_FALSE(top->isVisible());
    });
    // A send without an answer is not followed by a balance query.
    EXPECT_EQ(gateway.requests().size(), 1);
}

TEST_F(SmsWindowTest, TheToolbarOpensIt)
{
    // The fixture creates only the SMS forms; the login and main forms are added here and removed
    // at the end of the test.
    createShellForms();
    TLoginForm* login = forms().LoginForm;
    testenv::find<QComboBox>(login, "ComboBox1")->setCurrentIndex(testenv::find<QComboBox>(login, "ComboBox1")->findText(session::SuperUser));
    emit testenv::find<QComboBox>(login, "ComboBox1")->activated(testenv::find<QComboBox>(login, "ComboBox1")->currentIndex());
    testenv::find<QLineEdit>(login, "Edit1")->setText(testenv::SuperPassword);
    testenv::find<QPushButton>(login, "BitBtn1")->click();
    QApplication::processEvents();
    auto* button = testenv::find<QAbstractButton>(forms().mainForm, "SpeedButton24");
    EXPECT_EQ(button->text(), QStringLiteral("群发短信"));
    // A click on a disabled button would do nothing, so the test stops here with a clear reason
    // instead of failing later on a missing window.
    ASSERT_TRUE(button->isEnabled());
    modals.next([](QWidget*) { return 0; });
    button->click();
    EXPECT_TRUE(modals.shown().contains("fsdxForm"));
    destroyAllForms();
}

} // namespace
