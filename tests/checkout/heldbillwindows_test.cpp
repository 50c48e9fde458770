// Held bills driven as a cashier drives them: "挂单" in the sale window,
// the held-bills window "解挂" with its search, resume and delete, and
// the resumed bill posted by the sale window under its own number.
#include "checkout/tjxf.h"
#include "core/data/settings.h"
#include "paymentenv.h"
#include "platform/ui/grid.h"

#include <QPushButton>
#include <QTabWidget>

using namespace paymenttest;

namespace {
// Drives the sale window and the held-bills list through hold, resume, search, delete and failed
// writes, then compares the database rows, grids and messages with literal expectations. Modal
// windows run by script: then() queues a script for the next modal window, so it has to be called
// before the click that opens that window, and nested dialogs queue theirs from inside the outer
// script. The fixture adds rights, a package and a commission rule to the member and catalogue
// that PaymentWindowTest has already inserted. Results are mostly read back after open() returns,
// when the scripted windows have finished.
class HeldBillWindowTest : public PaymentWindowTest {
protected:
    // The base set-up has to come first: it prepares the program, the operator 收银小李 and the member
    // A001 that these rows refer to.
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        exec("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
             "values('收银小李','会员消费','添加消费',1)");
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('A001','S02',5)");
        // The two rates differ on purpose for the assertion: 10 % for 轮单 and 12 % for 点单, so a
        // commission of 12 on a 100 sale shows which column was used.
        exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
             "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) "
             "values('服务项目','S01','技师','按比例提成(%)',10,10,12,12,0,0)");
    }
    // A service line of S01 with the employee E01 (点单).
    void serviceWithStaff(QWidget* w)
    {
        // The service is picked by moving the shared dataset's cursor, not by clicking a row. A
        // failing ASSERT_TRUE here leaves just this helper, and the calling script goes on.
        click(w, "SpeedButton1");
        ASSERT_TRUE(dm_->ADODS_fwxmxz.locate("项目编号", "S01"));
        // Two levels of dialog: SpeedButton3 opens d, and SpeedButton1 inside d opens s. Each
        // script is queued before its opening click, and d is confirmed after s has returned with
        // the employee.
        then([this](QWidget* d) {
            then([](QWidget* s) {
                click(s, "SpeedButton1");
                ASSERT_TRUE(dorvexDMForm->ADODS_xzjs.locate("技师编号", "E01"));
                click(s, "BitBtn3");
                choose(s, "RadioButton2");
                click(s, "BitBtn1");
            });
            click(d, "SpeedButton1");
            click(d, "BitBtn1");
        });
        click(w, "SpeedButton3");
    }
    // Adds a package line of the given number of uses. The tab is switched first, then the
    // dialog's script is queued before BitBtn5 opens it.
    void usePackage(QWidget* w, int uses)
    {
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
        then([uses](QWidget* d) {
            type(d, "Edit1", QString::number(uses));
            click(d, "BitBtn1");
        });
        click(w, "BitBtn5");
    }
    QStringList column(QWidget* w, const char* grid, const char* field)
    {
        return testenv::shownColumn(find<ui::DataGrid>(w, grid), QString::fromUtf8(field));
    }
    // A bill held yesterday: one service line of 99.60.
    void heldYesterday()
    {
        // The odd discount gives 100 × 0.996 = 99.60, an amount with a fraction, so truncating and
        // rounding to whole yuan give different results.
        exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[优惠前],[应收金额],[实收金额],[操作员],[消费备注],[挂单]) "
             "values('XF202402260001','A001','2024-02-26 09:00:00',100,99.6,99.6,'收银小李','周末付',1)");
        exec("insert into [消费明细]([消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额],[原编号]) "
             "values('XF202402260001','护理消费','S01','足疗',100,0.996,99.6,1,99.6,900001)");
    }
};
}

// Follows one bill over two days: held without commission, resumed from the list, paid in cash,
// and stored as a single row under its first number.
TEST_F(HeldBillWindowTest, BillIsHeldResumedWithItsStaffAndPostedOnce)
{
    bool saleClosed = false;
    open("TtjxfForm", [&](QWidget* w) {
        EXPECT_TRUE(find<QPushButton>(w, "BitBtn6")->isEnabled());
        serviceWithStaff(w);
        usePackage(w, 1);
        // Edit4 is still empty, so the hold is refused with a message and the window stays open
        // for the next attempt.
        click(w, "BitBtn6");   // no remark
        type(w, "Edit4", " 明天付 ");
        click(w, "BitBtn6");
        saleClosed = !w->isVisible();
    });
    EXPECT_TRUE(saleClosed);
    EXPECT_EQ(messages.texts(), QStringList{"挂单请填写备注信息！"});
    // The remark is stored trimmed. Nothing counts as paid or owed yet: cash and debt are both 0
    // while the due amount is 100. The number carries the fixed date 2024-02-27.
    EXPECT_EQ(rows("select [消费单号],[应收金额],[实收金额],[现金],[欠款金额],[消费备注],[挂单] from [会员消费]"),
              QStringList{"XF202402270001|100|100|0|0|明天付|1"});
    // Holding pays no commission; the row for E01 appears after the posting further down.
    EXPECT_EQ(count("提成明细"), 0);
    ASSERT_TRUE(receipt) << "the held bill's receipt";
    EXPECT_TRUE(printed("消费单号：XF202402270001"));
    EXPECT_TRUE(printed("本次消费：100.00元"));

    // Moving the clock to the next day separates the two rules checked at the end: the number
    // stays that of the hold, the date becomes that of the posting.
    text::setFixedNow(QDateTime(QDate(2024, 2, 28), QTime(9, 0, 0)));
    bool heldWindowOpen = false;
    open("TgdForm", [&](QWidget* g) {
        EXPECT_EQ(column(g, "DBGrid1", "账单号"), QStringList{"XF202402270001"});
        EXPECT_EQ(column(g, "DBGrid1", "备注"), QStringList{"明天付"});
        EXPECT_EQ(column(g, "DBGrid2", "消费项目"), (QStringList{"足疗", "推拿"}));
        then([&](QWidget* w) {
            EXPECT_EQ(shown(w, "Label7"), "A001");
            EXPECT_EQ(shown(w, "Label21"), "100.00元");
            EXPECT_EQ(shown(w, "Label23"), "1次");
            EXPECT_EQ(shown(w, "Edit3"), "100.00");
            EXPECT_EQ(shown(w, "Edit4"), "明天付");
            EXPECT_FALSE(find<QPushButton>(w, "BitBtn6")->isEnabled());
            choose(w, "RadioButton1");
            // One payment script is queued for two presses of BitBtn7; the single bill row and
            // single commission row below show that the second press added nothing.
            then([](QWidget* d) { click(d, "BitBtn1"); });
            click(w, "BitBtn7");
            click(w, "BitBtn7");   // a second press posts nothing
        });
        click(g, "BitBtn2");
        // The posted bill has left the list; resuming again does nothing.
        EXPECT_TRUE(column(g, "DBGrid1", "账单号").isEmpty());
        click(g, "BitBtn2");
        heldWindowOpen = g->isVisible();
    });
    EXPECT_TRUE(heldWindowOpen);
    // The bill keeps its number of the day of the hold, dated now.
    EXPECT_EQ(rows("select [消费单号],[消费日期],[现金],[挂单] from [会员消费]"),
              QStringList{"XF202402270001|2024-02-28 09:00:00|100|0"});
    EXPECT_EQ(rows("select [消费类型],[数量] from [消费明细] order by [编号]"),
              (QStringList{"护理消费|1", "套餐消费|1"}));
    // The staff came back through the line key: 12 % of 100.
    EXPECT_EQ(rows("select [员工编号],[提成类型],[提成金额] from [提成明细]"), QStringList{"E01|项目服务提成|12"});
    // Started at 5 with one use on the bill: hold, resume and posting together take exactly one.
    EXPECT_EQ(scalar("select [剩余次数] from [会员套餐]").toInt(), 4);
}

// The due amount is worked out again on resume from the current settings, and the payment means
// offered depend on the balance at that moment.
TEST_F(HeldBillWindowTest, ResumeTakesTheRoundingInForceAndTodaysBalance)
{
    heldYesterday();
    struct Case {
        bool truncate, round;
        const char* due;
    };
    // From 99.60: truncating gives 99.00, rounding gives 100.00, neither leaves 99.60. With both
    // switched on the result is 99.00, so truncation takes precedence.
    for (const Case& k : {Case{true, false, "99.00"}, Case{false, true, "100.00"}, Case{false, false, "99.60"},
                          Case{true, true, "99.00"}}) {
        settings::SystemParams p = settings::readSystemParams();
        p.truncateDue = k.truncate;
        p.roundDue = k.round;
        settings::writeSystemParams(p);
        QString due;
        open("TgdForm", [&](QWidget* g) {
            then([&](QWidget* w) {
                // Both fields are read inside the script, while the window exists, and joined so
                // that one comparison covers the edit and the label.
                due = shown(w, "Edit3") + " " + shown(w, "Label31");
                click(w, "BitBtn8");
            });
            click(g, "BitBtn2");
            click(g, "BitBtn4");
        });
        EXPECT_EQ(due, QString(k.due) + " " + k.due);
    }
    exec("update [会员信息] set [卡内余额]=0");
    // The starting values are the opposite of the expected ones, so the checks fail if the script
    // never runs.
    bool cash = false, storedEnabled = true;
    open("TgdForm", [&](QWidget* g) {
        then([&](QWidget* w) {
            cash = find<QRadioButton>(w, "RadioButton1")->isChecked();
            storedEnabled = find<QRadioButton>(w, "RadioButton2")->isEnabled();
        });
        click(g, "BitBtn2");
    });
    EXPECT_TRUE(cash);
    EXPECT_FALSE(storedEnabled);
    // Closing the sale window leaves the held bill as it was.
    EXPECT_EQ(rows("select [消费单号],[挂单] from [会员消费]"), QStringList{"XF202402260001|1"});
}

TEST_F(HeldBillWindowTest, OpeningAndResumingAreRefusedAsTheyShouldBe)
{
    // No script is queued because no window may open: without a held bill the opener answers with
    // a message.
    registry::open("TgdForm");
    EXPECT_EQ(messages.texts(), QStringList{"该会员没有挂单记录！"});
    EXPECT_TRUE(modals.shown().isEmpty());

    heldYesterday();
    // "解挂" granted, "添加消费" refused: the list opens, the resume does not.
    signInWithRights("('收银员','会员消费','解挂',1),('收银员','会员消费','添加消费',0)");
    open("TgdForm", [&](QWidget* g) { click(g, "BitBtn2"); });
    EXPECT_EQ(messages.last().text, "对不起，您无权进行添加消费操作！");
    // The list is the one window that was shown, so the refusal came before the sale window
    // opened.
    EXPECT_EQ(modals.shown(), QStringList{"TgdForm"});
}

TEST_F(HeldBillWindowTest, SearchAndDeleteInTheList)
{
    heldYesterday();
    // Two more bills of the next day: 0003 is held, 0002 is not. The latter must stay out of the
    // list and survive the deletions.
    exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[消费备注],[挂单]) "
         "values('XF202402270003','A001','2024-02-27 08:00:00',20,'老王代付',1)");
    exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[消费备注],[挂单]) "
         "values('XF202402270002','A001','2024-02-27 09:00:00',50,'已付',0)");
    QStringList seen;
    bool open_ = false;
    open("TgdForm", [&](QWidget* g) {
        seen << column(g, "DBGrid1", "账单号").join(",");   // newest first, held only
        type(g, "Edit1", "代付");
        click(g, "BitBtn1");
        seen << column(g, "DBGrid1", "账单号").join(",");
        // The search looks in the number as well as the remark: "0226" is part of XF202402260001,
        // while "代付" above was found in a remark.
        type(g, "Edit1", "0226");
        click(g, "BitBtn1");
        seen << column(g, "DBGrid1", "账单号").join(",") + "/" + column(g, "DBGrid2", "消费项目").join(",");
        // This answer serves one question. The first delete is cancelled and the bill stays; the
        // following deletes go through.
        messages.answerNext(ui::ID_CANCEL);
        click(g, "BitBtn3");
        seen << column(g, "DBGrid1", "账单号").join(",");
        click(g, "BitBtn3");
        // Deleting under a filter removed the bill of the 26th; clearing the search brings back
        // the one the filter had hidden.
        type(g, "Edit1", "");
        click(g, "BitBtn1");
        seen << column(g, "DBGrid1", "账单号").join(",");
        click(g, "BitBtn3");   // the only one left
        seen << column(g, "DBGrid1", "账单号").join(",") + "/" + column(g, "DBGrid2", "消费项目").join(",");
        open_ = g->isVisible();
    });
    EXPECT_EQ(seen, (QStringList{"XF202402270003,XF202402260001", "XF202402270003", "XF202402260001/足疗",
                                 "XF202402260001", "XF202402270003", "/"}));
    EXPECT_TRUE(open_);
    EXPECT_EQ(messages.texts(), (QStringList{"是否要删除该单据？", "是否要删除该单据？", "是否要删除该单据？"}));
    EXPECT_EQ(rows("select [消费单号] from [会员消费]"), QStringList{"XF202402270002"});
    // Deleting a held bill takes its lines with it: the 足疗 line was the one row in this table.
    EXPECT_EQ(count("消费明细"), 0);
}

TEST_F(HeldBillWindowTest, FailedHoldWritesNothingAndKeepsTheBasket)
{
    // The trigger makes the database reject the bill row, which stands in for a failing disk. It
    // is dropped inside the script, while the same window and basket are still open.
    exec("create trigger [fail_hold] before insert on [会员消费] begin select raise(abort, '磁盘已满'); end");
    bool open_ = false;
    open("TtjxfForm", [&](QWidget* w) {
        serviceWithStaff(w);
        type(w, "Edit4", "明天付");
        click(w, "BitBtn6");
        open_ = w->isVisible();
        exec("drop trigger [fail_hold]");
        click(w, "BitBtn6");
    });
    EXPECT_TRUE(open_);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.all().front().flags, ui::MB_ERROR);
    EXPECT_TRUE(messages.all().front().text.contains("磁盘已满"));
    // The second try holds the same basket under the first number.
    EXPECT_EQ(rows("select [消费单号],[挂单] from [会员消费]"), QStringList{"XF202402270001|1"});
    // One line, not two: the failed attempt left no line behind.
    EXPECT_EQ(count("消费明细"), 1);
}

TEST_F(HeldBillWindowTest, FailedPostingOfAResumedBillKeepsItHeld)
{
    heldYesterday();
    // Created after heldYesterday(), whose own insert into this table it would otherwise abort.
    exec("create trigger [fail_post] before insert on [会员消费] begin select raise(abort, '磁盘已满'); end");
    bool saleOpen = false;
    open("TgdForm", [&](QWidget* g) {
        then([&](QWidget* w) {
            choose(w, "RadioButton1");
            then([](QWidget* d) { click(d, "BitBtn1"); });
            click(w, "BitBtn7");
            saleOpen = w->isVisible();
        });
        click(g, "BitBtn2");
    });
    EXPECT_TRUE(saleOpen);
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    // The held row is intact with its amount and flag, so whatever the posting had done before the
    // error was undone.
    EXPECT_EQ(rows("select [消费单号],[应收金额],[挂单] from [会员消费]"), QStringList{"XF202402260001|99.6|1"});
    EXPECT_EQ(rows("select [项目编号],[总额] from [消费明细]"), QStringList{"S01|99.6"});
}
