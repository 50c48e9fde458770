// The shift statistics through their window and the real shift-change
// sign-in; the comprehensive statistics by operator and period; the shift
// history filtered by operator, with their tickets and report.
#include "statswindowtest.h"
#include "shell/windows.h"
#include "core/services.h"
#include "stats/jbtj.h"
#include "stats/statskit.h"
#include "platform/ui/periodbar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// 2024-05-15 from the shift start 08:00:00 up to 16:00:00 of the window's
// opening, counted by hand from the fixture: payments 100 and -40 cash,
// 50.10 Alipay, 20.20 WeChat; bills 30 + 12.25 cash, 45.50 stored value,
// 0.20 Alipay, 0.10 WeChat.
const QStringList ShiftFigures = {
    "60.00元",  "50.10元", "20.20元", "0.00元",  "0.00元",  "130.30元", "42.25元", "45.50元", "0.20元", "0.10元",
    "0.00元",   "0.00元",  "88.05元", "102.25元", "45.50元", "50.30元", "20.30元", "0.00元",  "0.00元"};

// Runs the windows as an operator would: a test queues a script with modals.next, registry::open
// shows the window, and the script works it while it is open. Checks on the database follow after
// registry::open has returned. The shift begins at 08:00:00 in the table 当前时间 and ends at the
// fixed time of 16:00.
class ShiftStatsTest : public StatsWindowTest {
protected:
    void SetUp() override
    {
        StatsWindowTest::SetUp();
        // Set before the windows are made and opened, because the shift window shows this value as
        // the start of its period.
        exec("update [当前时间] set [当前时间]='2024-05-15 08:00:00'");
        createShellForms();
        stats::createForms();
    }
    void TearDown() override
    {
        // The entry lives outside the fixture, so it is emptied before the windows are destroyed
        // and cannot carry over into the next test.
        services::entries().openShiftChange = {};
        destroyAllForms();
        StatsWindowTest::TearDown();
    }
    // The incoming operator signs in on the shift-change window.
    void signIn(const QString& name, const QString& password, bool ok = true)
    {
        // This only queues the script for the next modal window, so signIn must be called before
        // the click that opens it. The lambda copies its captures because it runs after signIn has
        // returned.
        modals.next([=](QWidget* w) {
            auto* list = testenv::find<QComboBox>(w, "ComboBox1");
            list->setCurrentIndex(list->findText(name));
            testenv::type(w, "Edit1", password);
            click(w, ok ? "BitBtn1" : "BitBtn2");
            return 0;
        });
    }
    QString handover()
    {
        // Joins the handover row into one string so that a single comparison covers it. The
        // amounts run cash, stored value, Alipay, WeChat, credit card, voucher, and printf fixes
        // them at two decimals.
        return scalar("select [开始时间]||'|'||[结束时间]||'|'||printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f',[现金],[储值卡],"
                      "[支付宝],[微信],[信用卡],[代金券])||'|'||[操作员] from [交班信息]").toString();
    }
    QString shiftStart() { return scalar("select [当前时间] from [当前时间]").toString(); }
};

TEST_F(ShiftStatsTest, CountedPrintedAndHandedOverTheNextShiftStartingAtItsEnd)
{
    modals.next([&](QWidget* w) {
        EXPECT_EQ(label(w, "Label22"), "2024-05-15 08:00:00 至 2024-05-15 16:00:00");
        EXPECT_EQ(label(w, "Label23"), session::SuperUser);
        // The 19 figures are six for payments with their total, seven for bills with theirs, and
        // six sums by means of payment. Nothing is counted when the window opens.
        EXPECT_EQ(stats::shownFigures(w), QStringList(19, "0.00元"));
        EXPECT_EQ(testenv::find<QLineEdit>(w, "MaskEdit1")->text(), "08:00:00");

        click(w, "SpeedButton1");
        // The third group adds the first two: cash 60.00 + 42.25 = 102.25, Alipay 50.10 + 0.20 =
        // 50.30, WeChat 20.20 + 0.10 = 20.30.
        EXPECT_EQ(stats::shownFigures(w), ShiftFigures);

        click(w, "SpeedButton2");
        const QStringList ticket = lastReport("jbtj-ticket");
        for (const char* t : {"交班小票", "操作员：超级用户", "开始时间：2024-05-15 08:00:00    结束时间：2024-05-15 16:00:00",
                              "现金合计：102.25元", "消费合计：88.05元", "代金券合计：0.00元"})
            EXPECT_TRUE(ticket.contains(QString::fromUtf8(t))) << t;

        // The incoming operator signs in five minutes later; a bill of
        // 16:02 falls into the next shift.
        text::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(16, 5)));
        // Were the shift closed at the time of the sign-in instead of the window's opening, this
        // bill would raise the recorded cash from 102.25 to 111.25.
        exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[现金]) values('XF9','M1','2024-05-15 16:02:00',9)");
        signIn("乙", "pw");
        click(w, "SpeedButton4");
        return 0;
    });
    // Opening the window runs the script above, so everything below sees the finished handover.
    registry::open("TjbtjForm");

    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
    // The row names the operator who hands over, not 乙 who has just signed in.
    EXPECT_EQ(handover(), "2024-05-15 08:00:00|2024-05-15 16:00:00|102.25|45.50|50.30|20.30|0.00|0.00|超级用户");
    EXPECT_EQ(shiftStart(), "2024-05-15 16:00:00");
    EXPECT_EQ(session::CurrentOperator(), "乙");
    // Counting from the new shift start finds the bill of 16:02 alone, so no bill is lost or
    // counted twice between the shifts.
    EXPECT_EQ(stats::tillFigures(dm_->mainADOC, shiftStart(), "2024-05-15 16:05:00").billCash, 9.0);
}

TEST_F(ShiftStatsTest, WithoutCountingTheShiftIsCountedAtTheChange)
{
    // SpeedButton1 is left out on purpose here: the change has to do the counting itself, and the
    // row must equal the one of the counted shift.
    modals.next([&](QWidget* w) {
        signIn("甲", "pw");
        click(w, "SpeedButton4");
        return 0;
    });
    registry::open("TjbtjForm");
    EXPECT_EQ(handover(), "2024-05-15 08:00:00|2024-05-15 16:00:00|102.25|45.50|50.30|20.30|0.00|0.00|超级用户");
    EXPECT_EQ(shiftStart(), "2024-05-15 16:00:00");
}

TEST_F(ShiftStatsTest, CancelledOrRefusedChangeRecordsNothing)
{
    // Both attempts run in one opening, which also shows that the window stays usable after a
    // cancelled sign-in. Only the wrong password brings a message.
    modals.next([&](QWidget* w) {
        signIn("甲", "", false);   // 取消
        click(w, "SpeedButton4");
        signIn("甲", "wrong");     // refused, then the script leaves the window
        click(w, "SpeedButton4");
        return 0;
    });
    registry::open("TjbtjForm");
    EXPECT_EQ(messages.texts(), QStringList{"密码不正确，不能换班登录！"});
    EXPECT_EQ(scalar("select count(*) from [交班信息]").toInt(), 0);
    EXPECT_EQ(shiftStart(), "2024-05-15 08:00:00");
    EXPECT_EQ(session::CurrentOperator(), session::SuperUser);
}

TEST_F(ShiftStatsTest, ComprehensiveFiguresByOperatorAndPeriod)
{
    modals.next([&](QWidget* w) {
        auto* ops = testenv::find<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(ops->itemText(0), "所有操作员");
        // Index 0 is the entry for all operators, so a real operator is found at 1 or later.
        EXPECT_GE(ops->findText("乙"), 1);
        EXPECT_EQ(label(w, "Label22"), "2024-05-15 至 2024-05-15");
        EXPECT_EQ(label(w, "Label23"), "所有操作员");
        EXPECT_EQ(stats::shownFigures(w), QStringList(19, "0.00元"));

        // The whole day, its last second included.
        click(w, "SpeedButton1");
        // Against the shift, the day adds the payment of 23:59:59 (credit 200, voucher 10) and the
        // bill of 17:00 (60 + 15 + 5). The payment total is 60 + 50.10 + 20.20 + 200 + 10 =
        // 340.30, so the 99 of stored value in that payment is not part of it. The bill dated
        // 2024-05-16 00:00:00 stays out.
        EXPECT_EQ(stats::shownFigures(w),
                  QStringList({"60.00元", "50.10元", "20.20元", "200.00元", "10.00元", "340.30元", "102.25元", "45.50元",
                               "0.20元", "0.10元", "15.00元", "5.00元", "168.05元", "162.25元", "45.50元", "50.30元",
                               "20.30元", "215.00元", "15.00元"}));

        // Choosing the operator changes the label at once; the figures are counted again by the
        // button.
        ops->setCurrentIndex(ops->findText("乙"));
        EXPECT_EQ(label(w, "Label23"), "乙");
        click(w, "SpeedButton1");
        // 乙 has one payment with money in it, 50.10 + 20.20 = 70.30, and two bills, 0.20 + 0.10
        // and 12.25, together 12.55.
        EXPECT_EQ(stats::shownFigures(w),
                  QStringList({"0.00元", "50.10元", "20.20元", "0.00元", "0.00元", "70.30元", "12.25元", "0.00元", "0.20元",
                               "0.10元", "0.00元", "0.00元", "12.55元", "12.25元", "0.00元", "50.30元", "20.30元",
                               "0.00元", "0.00元"}));
        click(w, "SpeedButton2");
        const QStringList ticket = lastReport("zhtj-ticket");
        EXPECT_TRUE(ticket.contains("综合统计小票"));
        EXPECT_TRUE(ticket.contains("操作员：乙"));
        EXPECT_TRUE(ticket.contains("开始时间：2024-05-15    结束时间：2024-05-15"));

        // 昨天 on the strip, still for 乙: the payment of 23:59:59.
        emit testenv::find<ui::PeriodStrip>(w, "Image1")->pressed(270);
        EXPECT_EQ(label(w, "Label1"), "7.00元");
        EXPECT_EQ(label(w, "Label14"), "7.00元");
        EXPECT_EQ(label(w, "Label22"), "2024-05-14 至 2024-05-14");
        return 0;
    });
    registry::open("TzhtjForm");
}

TEST_F(ShiftStatsTest, HistoryFilteredByOperatorPrintsItsRows)
{
    exec("insert into [交班信息]([开始时间],[结束时间],[现金],[微信],[操作员]) values"
         "('2024-05-15 08:00:00','2024-05-15 12:00:00',100,1,'甲'),"
         "('2024-05-15 12:00:00','2024-05-15 16:00:00',50.5,2,'乙'),"
         "('2024-05-14 08:00:00','2024-05-14 20:00:00',30,3,'甲')");
    modals.next([&](QWidget* w) {
        // The window opens on today's shifts, so the row of 2024-05-14 is not listed yet.
        EXPECT_EQ(column(w, "DBGrid1", "操作员"), QStringList({"甲", "乙"}));
        auto* ops = testenv::find<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(ops->itemText(0), "所有");
        ops->setCurrentIndex(ops->findText("甲"));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it itself.
        emit ops->activated(ops->currentIndex());
        EXPECT_EQ(column(w, "DBGrid1", "开始时间"), QStringList({"2024-05-15 08:00:00"}));

        // 所有 on the strip keeps the operator.
        emit testenv::find<ui::PeriodStrip>(w, "Image1")->pressed(50);
        // The earlier shift comes first although it was inserted last, so the list is ordered by
        // time and not by insertion.
        EXPECT_EQ(column(w, "DBGrid1", "开始时间"), QStringList({"2024-05-14 08:00:00", "2024-05-15 08:00:00"}));
        click(w, "SpeedButton1");
        const QStringList page = lastReport("jblscx");
        EXPECT_TRUE(page.contains("交班历史查询"));
        EXPECT_TRUE(page.contains("统计时间：2010-01-01 至 2024-05-15"));
        EXPECT_TRUE(page.contains("记录数：2"));
        EXPECT_TRUE(page.contains("130.00"));   // 100 + 30, the filtered rows only
        // WeChat of the two rows of 甲, 1 + 3; with the row of 乙 it would be 6.00.
        EXPECT_TRUE(page.contains("4.00"));
        return 0;
    });
    registry::open("TjblscxForm");
}

} // namespace
