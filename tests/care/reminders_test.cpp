// The reminder lists and the daily reminder window: which rows each list
// takes, the window as the sign-in and the toolbar open it, its switch and
// the birthday greetings.
#include "care/mrtx.h"
#include "care/reminderwindows.h"
#include "care/data/reminders.h"
#include "care/smsgateway.h"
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
#include "support/httpserver.h"
#include "support/testenv.h"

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

// ---------------------------------------------------------------- rules

TEST(ReminderRules, BirthdayWindow)
{
    const struct {
        QDate today;
        int days;
        const char* birthday;
        bool listed;
    } cases[] = {
        {QDate(2024, 3, 15), 3, "03-15", true},   // today
        {QDate(2024, 3, 15), 3, "03-18", true},   // last day
        {QDate(2024, 3, 15), 3, "03-19", false},
        {QDate(2024, 3, 15), 3, "03-14", false},
        {QDate(2024, 3, 15), 0, "03-15", true},
        {QDate(2024, 3, 15), 0, "03-16", false},
        {QDate(2024, 3, 15), 3, "00-00", false},  // no birthday
        // Over the new year: the rest of December and the start of January.
        {QDate(2024, 12, 28), 7, "01-02", true},
        {QDate(2023, 12, 28), 5, "01-02", true},
        {QDate(2023, 12, 28), 5, "01-03", false},
        {QDate(2023, 12, 28), 5, "12-31", true},
        {QDate(2023, 12, 28), 5, "12-27", false},
        {QDate(2023, 12, 28), 5, "06-01", false},
        {QDate(2023, 12, 28), 5, "", false},
        {QDate(2023, 12, 28), 5, "00-00", false},
        {QDate(2023, 2, 27), 2, "02-29", true},   // the leap day in a common year
        {QDate(2024, 6, 1), 365, "05-31", true},  // a whole year: everyone
        {QDate(2024, 6, 1), 365, "00-00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(care::birthdayDue(QString::fromUtf8(c.birthday), c.today, c.days), c.listed)
            << c.today.toString(Qt::ISODate).toStdString() << " +" << c.days << " " << c.birthday;
}

TEST(ReminderRules, CustomReminderDueToday)
{
    const struct {
        QDate today;
        const char* kind;
        const char* time;
        bool due;
    } cases[] = {
        {QDate(2024, 5, 20), "一次性提醒", "2024-05-20 08:30:00", true},
        {QDate(2024, 5, 20), "一次性提醒", "2024-05-21 08:30:00", false},
        {QDate(2024, 5, 20), "一次性提醒", "2023-05-20 08:30:00", false},
        {QDate(2024, 5, 20), "每天提醒", "23:59:59", true},
        {QDate(2024, 5, 20), "每月提醒", "20日10:00:00", true},
        {QDate(2024, 5, 20), "每月提醒", "02日10:00:00", false},
        {QDate(2024, 4, 30), "每月提醒", "31日10:00:00", false},  // no 31st in April
        {QDate(2024, 5, 5), "每月提醒", "05日00:00:00", true},
        {QDate(2024, 5, 20), "每年提醒", "05月20日23:00:00", true},
        {QDate(2025, 5, 20), "每年提醒", "05月20日00:00:01", true},
        {QDate(2024, 5, 20), "每年提醒", "05月21日08:00:00", false},
        {QDate(2024, 5, 20), "每年提醒", "5月20日08:00:00", false},
        {QDate(2024, 5, 20), "每周提醒", "08:00:00", false},        // unknown kind
        {QDate(2024, 5, 20), "", "2024-05-20 08:30:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(care::customDue(QString::fromUtf8(c.kind), QString::fromUtf8(c.time), c.today), c.due)
            << c.kind << " " << c.time;
}

// ---------------------------------------------------------------- lists

class ReminderListTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        text::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        exec("insert into [服务项目]([项目编号],[项目名称]) values('F01','足疗'),('F02','推拿')");
    }

    struct Member {
        QString card, name, phone, birthday = QStringLiteral("00-00");
        QVariant expiry;
        bool permanent = false, disabled = false;
    };
    void addMember(const Member& m)
    {
        dm_->mainADOC.exec("insert into [会员信息]([会员卡号],[会员姓名],[联系电话],[会员生日],[到期日期],[永久会员],[禁用]) "
                           "values(:k,:n,:p,:b,:d,:y,:j)",
                           {{"k", m.card}, {"n", m.name}, {"p", m.phone}, {"b", m.birthday}, {"d", m.expiry},
                            {"y", m.permanent}, {"j", m.disabled}});
    }
    void addFollowUp(const QString& card, const QString& item, const QString& due, const QVariant& visited = {})
    {
        dm_->mainADOC.exec("insert into [会员回访]([会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期]) "
                           "values(:k,:x,'2024-03-01 10:00:00',:v,'','',:d)",
                           {{"k", card}, {"x", item}, {"v", visited}, {"d", due}});
    }
    void addNursing(const QString& card, const QString& item, const QString& due)
    {
        dm_->mainADOC.exec("insert into [会员护理]([会员卡号],[项目编号],[哪天做的],[标准护理日期]) "
                           "values(:k,:x,'2024-03-01 10:00:00',:d)",
                           {{"k", card}, {"x", item}, {"d", due}});
    }
    void addCustom(const QString& card, const QString& kind, const QString& time, const QString& note)
    {
        dm_->mainADOC.exec("insert into [事件提醒]([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) "
                           "values(:k,0,:t,:s,:c)",
                           {{"k", card}, {"t", kind}, {"s", time}, {"c", note}});
    }

    // The rows of a list as "field|field|...", in table order.
    QStringList rows(const QString& table)
    {
        db::DataSet q(&dm_->mainADOC, "select * from [" + table + "]");
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i) f << db::asText(q.value(i));
            out << f.join('|');
        }
        return out;
    }
};

TEST_F(ReminderListTest, BirthdaysLeaveOutDisabledAndUnknownBirthdays)
{
    text::setFixedNow(QDateTime(QDate(2023, 12, 28), QTime(9, 0)));
    addMember({"A03", "王芳", "13900000003", "01-02"});
    addMember({"A01", "李娜", "13900000001", "12-28"});
    addMember({"A02", "张伟", "", "01-03"});                       // one day too far
    addMember({"A04", "赵敏", "13900000004", "12-30", {}, false, true});  // disabled
    addMember({"A05", "孙丽", "13900000005", "00-00"});
    addMember({"A06", "周杰", "13900000006", "12-27"});            // yesterday

    care::RebuildReminderList(Kind::Birthday, 5);

    // The walk-in row of the delivered database has no birthday.
    EXPECT_EQ(rows("临时生日提醒"), QStringList({"A01|李娜|13900000001|12-28|该会员快过生日了",
                                             "A03|王芳|13900000003|01-02|该会员快过生日了"}));
    db::DataSet& list = dm_->ADODS_tmpsrtx;
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.recNo(), 0);
    EXPECT_EQ(list.asString("会员卡号"), "A01");

    // A later build replaces the list.
    care::RebuildReminderList(Kind::Birthday, 0);
    EXPECT_EQ(rows("临时生日提醒"), QStringList({"A01|李娜|13900000001|12-28|该会员快过生日了"}));
}

TEST_F(ReminderListTest, ExpiriesByCalendarDate)
{
    addMember({"B1", "今天到期", "1", "00-00", QDate(2024, 3, 15)});
    addMember({"B2", "最后一天", "2", "00-00", QStringLiteral("2024-03-18")});
    addMember({"B3", "太晚", "3", "00-00", QDate(2024, 3, 19)});
    addMember({"B4", "已过期", "4", "00-00", QDate(2024, 3, 14)});
    addMember({"B5", "永久", "5", "00-00", QDate(2024, 3, 16), true});
    addMember({"B6", "禁用", "6", "00-00", QDate(2024, 3, 16), false, true});
    addMember({"B7", "无日期", "7", "00-00", QVariant()});
    addMember({"B8", "空日期", "8", "00-00", QString()});

    care::RebuildReminderList(Kind::Expiry, 3);
    EXPECT_EQ(rows("临时到期提醒"), QStringList({"B1|今天到期|1|2024-03-15 00:00:00|该会员快到期了",
                                             "B2|最后一天|2|2024-03-18|该会员快到期了"}));

    care::RebuildReminderList(Kind::Expiry, 0);
    EXPECT_EQ(rows("临时到期提醒"), QStringList({"B1|今天到期|1|2024-03-15 00:00:00|该会员快到期了"}));
}

TEST_F(ReminderListTest, FollowUpsAndNursingByDueDateForEveryMember)
{
    addMember({"C1", "钱红", "131"});
    addMember({"C2", "吴刚", "132", "00-00", {}, false, true});  // disabled, still listed
    addFollowUp("C1", "F01", "2024-03-17");
    addFollowUp("C2", "F02", "2024-03-15", QStringLiteral("2024-03-15 11:00:00"));  // already visited
    addFollowUp("C1", "F02", "2024-03-19");  // beyond the window
    addFollowUp("C1", "F01", "2024-03-14");  // overdue, before today
    addNursing("C2", "F01", "2024-03-18");
    addNursing("C1", "F02", "2024-03-20");

    care::RebuildReminderList(Kind::FollowUp, 3);
    care::RebuildReminderList(Kind::Nursing, 3);

    // The key of the source row comes first, the dates are kept as texts,
    // ordered by due date.
    EXPECT_EQ(rows("临时回访提醒"), QStringList({"2|C2|吴刚|132|2024-03-15|推拿|该会员需要回访了",
                                             "1|C1|钱红|131|2024-03-17|足疗|该会员需要回访了"}));
    EXPECT_EQ(rows("临时护理提醒"), QStringList({"1|C2|吴刚|132|2024-03-18|足疗|该会员需要做护理了"}));
}

TEST_F(ReminderListTest, CustomRemindersDueTodayOrAll)
{
    addMember({"D1", "郑爽", "151"});
    addMember({"D2", "冯巩", "152", "00-00", {}, false, true});
    addCustom("D1", "一次性提醒", "2024-03-15 14:00:00", "复诊");
    addCustom("D1", "每月提醒", "16日09:00:00", "月卡结算");
    addCustom("D2", "每天提醒", "08:00:00", "喝水");
    addCustom("D1", "每年提醒", "03月15日00:00:00", "周年");
    addCustom("X9", "每天提醒", "08:00:00", "会员已删除");  // no member: not listed

    care::RebuildReminderList(Kind::CustomDueToday);
    EXPECT_EQ(rows("临时自定义提醒"), QStringList({"1|D1|郑爽|151|一次性提醒|2024-03-15 14:00:00|复诊",
                                               "3|D2|冯巩|152|每天提醒|08:00:00|喝水",
                                               "4|D1|郑爽|151|每年提醒|03月15日00:00:00|周年"}));

    care::RebuildReminderList(Kind::CustomAll);
    EXPECT_EQ(rows("临时自定义提醒").size(), 4);
    EXPECT_EQ(dm_->ADODS_tmpzdytx.recordCount(), 4);
}

// ---------------------------------------------------------------- window

class DailyReminderTest : public ReminderListTest {
protected:
    void SetUp() override
    {
        ReminderListTest::SetUp();
        registry::clear();
        createShellForms();
        createReminderForms();
        w = registry::form<TmrtxForm>("TmrtxForm");
        ASSERT_NE(w, nullptr);
        smsState() = SmsState{};
    }
    void TearDown() override
    {
        services::entries().sendSms = nullptr;
        smsState() = SmsState{};
        destroyAllForms();
        registry::clear();
        ReminderListTest::TearDown();
    }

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
        int page = -1;
        bool greetingsShown = false, greetingsEnabled = false, boxTicked = false;
        QList<int> rowsPerGrid;
    };
    void watchNextWindow(Seen& seen, std::function<void(QWidget*)> then = {})
    {
        modals.next([&seen, then](QWidget* win) {
            auto* form = qobject_cast<TmrtxForm*>(win);
            seen.page = form->PageControl1->currentIndex();
            seen.greetingsShown = !form->BitBtn1->isHidden();
            seen.greetingsEnabled = form->BitBtn1->isEnabled();
            seen.boxTicked = form->CheckBox1->isChecked();
            for (auto* g : {form->DBGrid1, form->DBGrid2, form->DBGrid3, form->DBGrid4, form->DBGrid5})
                seen.rowsPerGrid << g->model()->rowCount();
            if (then) then(win);
            win->close();  // the close box
            return int(QDialog::Rejected);
        });
    }

    TmrtxForm* w = nullptr;
};

TEST_F(DailyReminderTest, SignInOpensOnTheFirstListWithRows)
{
    addMember({"E1", "陈晨", "171", "00-00", QDate(2024, 3, 16)});
    addMember({"E2", "林琳", "172"});
    addFollowUp("E2", "F01", "2024-03-15");
    Seen seen;
    QList<int> widths3, widths5;
    QList<bool> hidden3, hidden5;
    watchNextWindow(seen, [&](QWidget*) {
        for (int c = 0; c < 7; ++c) {
            widths3 << w->DBGrid3->columnWidth(c);
            hidden3 << w->DBGrid3->isColumnHidden(c);
            hidden5 << w->DBGrid5->isColumnHidden(c);
            widths5 << w->DBGrid5->columnWidth(c);
        }
        EXPECT_EQ(w->DBGrid2->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
        EXPECT_EQ(w->DBGrid2->columnWidth(4), 104);
    });

    signIn();

    EXPECT_EQ(modals.shown(), QStringList{"mrtxForm"});
    EXPECT_EQ(seen.page, 1);  // no birthdays: the expiries come first
    EXPECT_FALSE(seen.greetingsShown);
    EXPECT_TRUE(seen.boxTicked);
    EXPECT_EQ(seen.rowsPerGrid, QList<int>({0, 1, 1, 0, 0}));
    EXPECT_EQ(hidden3, QList<bool>({true, false, false, false, false, false, true}));
    EXPECT_EQ(widths3.mid(1, 5), QList<int>({70, 70, 80, 70, 104}));
    EXPECT_EQ(hidden5, QList<bool>({true, false, false, false, true, false, false}));
    EXPECT_EQ(widths5[5], 90);
    EXPECT_EQ(widths5[6], 120);
    // Closed by its close box: the lists are closed, the switch untouched.
    EXPECT_FALSE(dm_->ADODS_tmpdqtx.isOpen());
    EXPECT_EQ(scalar("select [每日提醒] from [提醒设置]").toInt(), 1);
}

TEST_F(DailyReminderTest, SignInWithBirthdaysShowsTheGreetingsButton)
{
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
    addMember({"E1", "陈晨", "171", "03-25", QDate(2024, 4, 30)});
    signIn();
    EXPECT_TRUE(forms().mainForm->isVisible());
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
}

TEST_F(DailyReminderTest, SignInWithOnlyCustomRemindersOpensTheLastPage)
{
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
    Seen again;
    watchNextWindow(again);
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_EQ(again.page, 0);
    EXPECT_EQ(again.rowsPerGrid, QList<int>({0, 0, 0, 0, 0}));
}

TEST_F(DailyReminderTest, CloseSavesTheSwitchTheCloseBoxDoesNot)
{
    modals.next([](QWidget* win) {
        auto* form = qobject_cast<TmrtxForm*>(win);
        form->CheckBox1->setChecked(false);
        form->close();  // the close box
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_EQ(scalar("select [每日提醒] from [提醒设置]").toInt(), 1);

    bool closed = false;
    modals.next([&](QWidget* win) {
        auto* form = qobject_cast<TmrtxForm*>(win);
        EXPECT_TRUE(form->CheckBox1->isChecked());
        form->CheckBox1->setChecked(false);
        form->BitBtn2->click();
        closed = !form->isVisible();
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(scalar("select [每日提醒] from [提醒设置]").toInt(), 0);
    for (Kind k : {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomAll})
        EXPECT_FALSE(care::listOf(k).isOpen());

    // Switched off, the sign-in builds nothing.
    addMember({"E1", "陈晨", "171", "03-15"});
    signIn();
    EXPECT_EQ(modals.shown().size(), 2);
    EXPECT_TRUE(forms().mainForm->isVisible());
}

TEST_F(DailyReminderTest, TabsShowTheGreetingsButtonOnBirthdaysOnly)
{
    modals.next([](QWidget* win) {
        auto* form = qobject_cast<TmrtxForm*>(win);
        QStringList tabs;
        for (int i = 0; i < 5; ++i) tabs << form->PageControl1->tabText(i);
        EXPECT_EQ(tabs, QStringList({"生日提醒", "到期提醒", "回访提醒", "护理提醒", "自定义提醒"}));
        for (int page : {2, 4, 0, 3}) {
            form->PageControl1->setCurrentIndex(page);
            EXPECT_EQ(form->BitBtn1->isHidden(), page != 0) << page;
        }
        // The picture blinks every 600 ms while the window is open.
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_EQ(form->Timer1->interval(), 600);
        EXPECT_FALSE(form->Image1->isHidden());
        QMetaObject::invokeMethod(form->Timer1, "timeout");
        EXPECT_TRUE(form->Image1->isHidden());
        form->Timer1Timer();
        EXPECT_FALSE(form->Image1->isHidden());
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_FALSE(w->Timer1->isActive());
}

// ---------------------------------------------------------------- greetings

class GreetingsTest : public DailyReminderTest {
protected:
    void SetUp() override
    {
        DailyReminderTest::SetUp();
        services::entries().sendSms = &care::SendSmsAndCheck;
        SmsState& s = smsState();
        s.SmsStatus = QStringLiteral("已登录");
        s.SmsAccount = "kl01";
        s.SmsPassword = "pw";
        s.SmsBalance = QStringLiteral("10");
        s.SmsSignature = QStringLiteral("康乐馆");
        s.SmsGatewayUrl = gateway.url();
        addMember({"G1", "李娜", "13900000001", "03-15"});
        addMember({"G2", "无电话", "  ", "03-16"});
        addMember({"G3", "王芳", "13900000003", "03-17"});
        addMember({"G4", "赵敏", "13900000004", "03-17"});
    }
    // Opens from the toolbar and presses the greetings button.
    void pressGreetings()
    {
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
            const QString body = text::fromGbk(r.mid(r.indexOf("\r\n\r\n") + 4));
            for (const QString& part : body.split('&'))
                if (part.startsWith("mobile=") || part.startsWith("content="))
                    out << QUrl::fromPercentEncoding(part.section('=', 1).toUtf8());
        }
        return out;
    }
    static QByteArray answer(const char* message, const char* overage = "0")
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><message>") + message +
               "</message><overage>" + overage + "</overage></returnsms>";
    }
    testenv::HttpServer gateway;
};

TEST_F(GreetingsTest, OneFailedSendOfThreeLeavesTheOthers)
{
    gateway.reply(answer("操作成功", "9"));
    gateway.reply(answer("余额不足"));
    gateway.reply(answer("操作成功", "8"));
    pressGreetings();
    EXPECT_EQ(contents(), QStringList({"13900000001", "尊敬的会员李娜(卡号G1),03-15是您的生日,祝您生日快乐【康乐馆】",
                                       "13900000003", "尊敬的会员王芳(卡号G3),03-17是您的生日,祝您生日快乐【康乐馆】",
                                       "13900000004", "尊敬的会员赵敏(卡号G4),03-17是您的生日,祝您生日快乐【康乐馆】"}));
    // Each success lowered the count once, in the sender alone.
    EXPECT_EQ(smsState().SmsBalance, "8");
    EXPECT_EQ(messages.texts(), QStringList{"生日短信发送成功！（成功2条，失败1条）"});
    EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
}

TEST_F(GreetingsTest, NoSuccessAGatewayDownOrLoggedOut)
{
    // Refusals, a reply that is not XML and no gateway at all: every
    // member is tried and one message sums it up.
    gateway.reply(answer("密码错误"));
    gateway.reply("<html>busy");
    gateway.reply("", "HTTP/1.0 503 Service Unavailable");
    pressGreetings();
    EXPECT_EQ(gateway.requests().size(), 3);
    EXPECT_EQ(messages.texts(), QStringList{"生日短信发送失败！（成功0条，失败3条）"});
    EXPECT_EQ(smsState().SmsBalance, "10");

    messages.clear();
    smsState().SmsGatewayUrl = "http://127.0.0.1:1/sms.aspx";
    pressGreetings();
    EXPECT_EQ(messages.texts(), QStringList{"生日短信发送失败！（成功0条，失败3条）"});

    messages.clear();
    smsState().SmsStatus = QStringLiteral("未登录");
    pressGreetings();
    EXPECT_EQ(gateway.requests().size(), 3);
    EXPECT_EQ(messages.texts(), QStringList{"短信账户没有登录！"});
}

TEST_F(GreetingsTest, WithoutASenderTheButtonDoesNothing)
{
    services::entries().sendSms = nullptr;
    modals.next([](QWidget* win) {
        auto* b = testenv::find<QPushButton>(win, "BitBtn1");
        EXPECT_FALSE(b->isHidden());
        EXPECT_FALSE(b->isEnabled());
        qobject_cast<TmrtxForm*>(win)->BitBtn1Click();
        return 0;
    });
    ASSERT_TRUE(registry::open("TmrtxForm"));
    EXPECT_TRUE(messages.empty());
}

} // namespace
