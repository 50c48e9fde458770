// Package renewal and return without their windows: the baskets, a
// catalogue package added, and the two postings.
#include "checkout/data/renewal.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

namespace {
using checkout::Means;

// Drives the renewal and return postings straight against a seeded database. A case fills a basket
// table with startRenewalBasket or startReturnBasket, edits that table by SQL as a window would,
// posts it, and then reads back the payment, log and member rows. The basket lives in the database
// and not in the request, so it has to be started before the first posting. Both posting calls
// answer with a fault code, and None means the rows were written.
class RenewalTest : public testenv::DataTest {
protected:
    // The fixed clock falls on 20 May, inside the double-points period that points() sets and on
    // the birthday used in the points test. Two seeded rows are there to be left alone: S09 is
    // held by A001 but has no row in 服务项目, and B002 holds S01 without having a member row.
    void SetUp() override
    {
        DataTest::SetUp();
        session::CurrentOperator() = QStringLiteral("收银小李");
        text::setFixedNow(QDateTime(QDate(2024, 5, 20), QTime(14, 0, 0)));
        exec("insert into [会员信息]([会员卡号],[会员姓名],[卡内余额],[累计交费],[积分],[余额累计],[套餐编号]) "
             "values('A001','王芳',300,1000,80,60,'T01')");
        exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价]) "
             "values('S01','足疗','足部',50),('S02','推拿','按摩',80),('S03','刮痧','理疗',30)");
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) "
             "values('A001','S01',10,7,'老客'),('A001','S09',4,0,'停用的项目'),('B002','S01',3,0,'')");
        exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价]) values('T01','美体套餐',180)");
        exec("insert into [套餐明细]([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期]) "
             "values('T01','S02',80,3,30,90,0),('T01','S03',30,2,50,100,14)");
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型]) values('E01','小张','技师')");
    }
    db::Connection& c() { return dm_->mainADOC; }
    // Flattens the packages a card holds into "item:uses left:period" strings sorted by item, so
    // one comparison also catches rows that should have vanished or appeared.
    QStringList packages(const QString& card = "A001")
    {
        db::DataSet ds(&c(), "select * from [会员套餐] where [会员卡号]=:hykh order by [项目编号]");
        ds.setParam("hykh", card);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.asString("项目编号") + ":" + ds.asString("剩余次数") + ":" + ds.asString("周期(天)");
        return out;
    }
    // The birthday 01-01 is far from the fixed date, so a renewal built here doubles no points for
    // a birthday unless the test changes it.
    checkout::Renewal renewal(double due, double tendered, Means m = Means::Cash)
    {
        checkout::Renewal r;
        r.cardNo = "A001";
        r.memberName = "王芳";
        r.birthday = "01-01";
        r.due = due;
        r.tendered = tendered;
        r.means = m;
        return r;
    }
    // Sets the rule "pts points for every full step of money", with carry deciding whether the
    // remainder is kept for next time. Both doublings are switched on here, so a test that wants
    // plain points must turn them off afterwards. As an update, it needs the settings row to exist
    // already.
    void points(double step, int pts, bool carry)
    {
        c().exec("update [积分设置] set [启用积分]=1,[充值满元]=:s,[充值积分]=:p,[余额累计]=:c,[生日双倍积分]=1,"
                 "[日期双倍积分]=1,[双倍日期1]='2024-05-01 00:00:00',[双倍日期2]='2024-05-31 00:00:00'",
                 {{"s", step}, {"p", pts}, {"c", carry}});
    }
};
}

TEST_F(RenewalTest, BasketListsTheItemsThatExistAndAPackageMergesIn)
{
    EXPECT_EQ(checkout::memberPackageName(c(), "A001"), "美体套餐");
    EXPECT_EQ(checkout::memberPackageName(c(), "B002"), "");
    EXPECT_EQ(checkout::startRenewalBasket(c(), "A001"), 1);   // S09 has no service
    exec("insert into [临时套餐续费]([项目编号],[项目名称],[剩余次数],[原价],[本次(次)],[优惠价],[合计],[实收]) "
         "values('S02','推拿',0,80,1,70,70,65)");
    // T01 brings 3 uses of S02 and 2 of S03. The basket already has S02 with 1 use at 70, so that
    // line becomes 4 uses and 4 * 70 = 280, while its 实收 rises by 3 * 70 from 65 to 275 and keeps
    // the 5 already taken off. S03 is new and enters at the package's own 50.
    const auto a = checkout::addPackageToRenewal(c(), "T01");
    ASSERT_TRUE(a.found);
    EXPECT_DOUBLE_EQ(a.price, 180);
    // The sum of the package's own lines, 90 + 100, which is neither its selling price of 180 nor
    // what the basket grew by, since S02 was merged at 70 and not at 30.
    EXPECT_DOUBLE_EQ(a.linesTotal, 190);
    db::DataSet ds(&c(), "select * from [临时套餐续费] order by rowid");
    ds.open();
    QStringList rows;
    for (ds.first(); !ds.eof(); ds.next())
        rows << ds.asString("项目编号") + " " + ds.asString("剩余次数") + " " + ds.asString("本次(次)") + " " +
                    ds.asString("优惠价") + " " + ds.asString("合计") + " " + ds.asString("实收") + " " +
                    ds.asString("周期") + " " + ds.asString("备注");
    // S02 was in the basket: its uses grow at its own unit price 70.
    EXPECT_EQ(rows, (QStringList{"S01 10 0 50 0 0 7 老客", "S02 0 4 70 280 275 0 ", "S03 0 2 50 100 100 14 "}));
    EXPECT_FALSE(checkout::addPackageToRenewal(c(), "T99").found);
}

// With 300 due and 250 tendered, the missing 50 lands in 欠款 or in 优惠 depending on the shortfall
// chosen. With 320 tendered, 300 is booked as paid and as cash, and the 20 of change shows up
// nowhere.
TEST_F(RenewalTest, ShortfallBecomesDebtOrDiscountAndChangeIsNotPaidIn)
{
    struct Case {
        double tendered;
        checkout::Shortfall shortfall;
        const char* row;  // 应付 实付 优惠 欠款 现金
    };
    const Case cases[] = {
        {250, checkout::Shortfall::Debt, "300 250 0 50 250"},
        {250, checkout::Shortfall::Discount, "300 250 50 0 250"},
        {320, checkout::Shortfall::None, "300 300 0 0 300"},
    };
    for (const Case& k : cases) {
        // Clearing the payments lets each pass expect exactly one row. The member row is not
        // reset, so 累计交费 adds up over the three passes: 1000 + 3 * 300 = 1900, even where 250 was
        // paid.
        exec("delete from [会员交费]");
        checkout::startRenewalBasket(c(), "A001");
        auto r = renewal(300, k.tendered);
        r.shortfall = k.shortfall;
        checkout::RenewalResult res;
        ASSERT_EQ(checkout::postRenewal(c(), r, &res), checkout::RenewalFault::None);
        db::DataSet p(&c(), "select * from [会员交费]");
        p.open();
        ASSERT_EQ(p.recordCount(), 1);
        EXPECT_EQ(p.asString("交费类型"), "套餐续费");
        EXPECT_EQ(QStringList({text::formatNumber(p.asFloat("应付金额")), text::formatNumber(p.asFloat("实付金额")),
                               text::formatNumber(p.asFloat("优惠金额")), text::formatNumber(p.asFloat("欠款金额")),
                               text::formatNumber(p.asFloat("现金"))})
                      .join(" ")
                      .toStdString(),
                  k.row);
    }
    // 累计交费 grows by the whole due each time.
    EXPECT_DOUBLE_EQ(scalar("select [累计交费] from [会员信息] where [会员卡号]='A001'").toDouble(), 1900);
}

// The card holds exactly 300, so 300.01 is refused and 300 goes through, leaving 0.
TEST_F(RenewalTest, StoredValueToTheLastCentAndNoFurther)
{
    checkout::startRenewalBasket(c(), "A001");
    EXPECT_EQ(checkout::postRenewal(c(), renewal(300.01, 300.01, Means::StoredValue)),
              checkout::RenewalFault::StoredValueShort);
    EXPECT_EQ(checkout::postRenewal(c(), renewal(-1, 0)), checkout::RenewalFault::NegativeDue);
    EXPECT_EQ(checkout::postRenewal(c(), renewal(10, -1)), checkout::RenewalFault::NegativePaid);
    // Counted before the good posting, to show that the three refusals wrote no payment.
    EXPECT_EQ(scalar("select count(*) from [会员交费]").toInt(), 0);
    checkout::RenewalResult res;
    ASSERT_EQ(checkout::postRenewal(c(), renewal(300, 300, Means::StoredValue), &res), checkout::RenewalFault::None);
    EXPECT_DOUBLE_EQ(res.balanceAfter, 0);
    EXPECT_DOUBLE_EQ(scalar("select [储值卡] from [会员交费]").toDouble(), 300);
    db::DataSet log(&c(), "select * from [会员余额变动]");
    log.open();
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.asString("变动类型"), "储值消费");
    EXPECT_EQ(log.asString("备注"), "为套餐续费");
    // The log keeps the balance from before the deduction, 300, whereas balanceAfter in the result
    // is the 0 that remains.
    EXPECT_DOUBLE_EQ(log.asFloat("当时卡内余额"), 300);
}

TEST_F(RenewalTest, PointsOnWhatWasPaidWithTheCarriedRemainderAndOneDoubling)
{
    points(100, 10, true);
    // points() has just switched both doublings on, and the fixed date lies in the double period;
    // left on, they would double the 30 points expected below.
    exec("update [积分设置] set [生日双倍积分]=0,[日期双倍积分]=0");
    checkout::startRenewalBasket(c(), "A001");
    auto r = renewal(300, 250);
    r.shortfall = checkout::Shortfall::Debt;
    checkout::RenewalResult res;
    ASSERT_EQ(checkout::postRenewal(c(), r, &res), checkout::RenewalFault::None);
    EXPECT_EQ(res.points, 30);   // (250 + 60) / 100 = 3 steps
    EXPECT_EQ(scalar("select [积分] from [会员信息] where [会员卡号]='A001'").toInt(), 110);
    // This remainder proves that points count the 250 paid and not the 300 due: 250 + 60 leaves 10
    // after three steps, while 300 + 60 would also make three steps but leave 60.
    EXPECT_DOUBLE_EQ(scalar("select [余额累计] from [会员信息] where [会员卡号]='A001'").toDouble(), 10);
    EXPECT_EQ(scalar("select [变动类型]||'/'||[积分增加]||'/'||[剩余积分] from [会员积分管理]").toString(),
              "套餐续费积分/30/110");

    // On the birthday, inside the double period too: doubled once.
    points(100, 10, false);
    // 200 paid makes 2 steps or 20 points. One doubling gives 40; applying birthday and period
    // separately would give 80.
    r = renewal(200, 200);
    r.birthday = "05-20";
    ASSERT_EQ(checkout::postRenewal(c(), r, &res), checkout::RenewalFault::None);
    EXPECT_EQ(res.points, 40);
    EXPECT_EQ(scalar("select [备注] from [会员积分管理] where [积分增加]=40").toString(), "会员生日或指定日期双倍积分");
}

TEST_F(RenewalTest, CommissionByMeansAndBracket)
{
    // The brackets share the bound 1000 and the test pays exactly that. The 50 expected at the end
    // means the bound belongs to the lower bracket, 5%; the upper one would give 80.
    exec("insert into [套餐续费提成设置]([起始金额],[结束金额],[提成比率]) values(0,1000,0.05),(1000,5000,0.08)");
    // Enough for the two stored-value cases, which take 1000 each from the card.
    exec("update [会员信息] set [卡内余额]=5000");
    struct Case {
        Means means;
        bool onStoredValue;
        bool earns;
    };
    // The switch matters to stored value alone: cash, credit card and voucher earn with it off,
    // and Alipay and WeChat earn nothing even with it on.
    const Case cases[] = {{Means::Cash, false, true},         {Means::CreditCard, false, true},
                          {Means::Voucher, false, true},      {Means::Alipay, true, false},
                          {Means::WeChat, true, false},       {Means::StoredValue, false, false},
                          {Means::StoredValue, true, true}};
    for (const Case& k : cases) {
        exec("delete from [提成明细]");
        c().exec("update [充值提成设置] set [套餐储值提成]=:on", {{"on", k.onStoredValue}});
        checkout::startRenewalBasket(c(), "A001");
        auto r = renewal(1000, 1000, k.means);
        r.employee = "小张";
        ASSERT_EQ(checkout::postRenewal(c(), r), checkout::RenewalFault::None);
        EXPECT_EQ(scalar("select count(*) from [提成明细]").toInt(), k.earns ? 1 : 0)
            << checkout::meansName(k.means).toStdString();
    }
    // The row read here was left by the last case, stored value with the switch on; the delete at
    // the top of the loop removed the earlier ones. The employee was passed by name and is booked
    // under the number E01.
    db::DataSet e(&c(), "select * from [提成明细]");
    e.open();
    EXPECT_EQ(e.asString("员工编号"), "E01");
    EXPECT_EQ(e.asString("提成类型"), "套餐续费提成");
    EXPECT_EQ(e.asString("提成方式"), "按充值金额的5.00%提成");
    EXPECT_DOUBLE_EQ(e.asFloat("提成金额"), 50);
    EXPECT_DOUBLE_EQ(e.asFloat("业绩"), 1000);
    EXPECT_EQ(e.asString("说明"), "客人：王芳(A001)");
}

TEST_F(RenewalTest, RenewalRewritesOnlyTheItemsOfItsBasket)
{
    checkout::startRenewalBasket(c(), "A001");
    // S01 is the one line in the basket at this point, so no filter is needed. Posting adds the
    // uses, 10 + 5 = 15, but replaces the period, 7 by 10.
    exec("update [临时套餐续费] set [本次(次)]=5,[周期]=10");
    exec("insert into [临时套餐续费]([项目编号],[项目名称],[剩余次数],[本次(次)],[周期]) values('S03','刮痧',0,0,0)");
    ASSERT_EQ(checkout::postRenewal(c(), renewal(100, 100)), checkout::RenewalFault::None);
    // S09 (no service any more) keeps its uses; a line of 0 + 0 is written.
    EXPECT_EQ(packages(), (QStringList{"S01:15:10", "S03:0:0", "S09:4:0"}));
    EXPECT_EQ(packages("B002"), (QStringList{"S01:3:0"}));
}

TEST_F(RenewalTest, ReturnIntoCashOrStoredValue)
{
    for (bool stored : {false, true}) {
        // Both passes must start from the same figures, because the first leaves S01 at 6 uses and
        // 累计交费 at 800.
        exec("delete from [会员交费]");
        exec("delete from [会员余额变动]");
        exec("update [会员信息] set [卡内余额]=300,[累计交费]=1000");
        exec("update [会员套餐] set [剩余次数]=10 where [项目编号]='S01'");
        // One line, because S09 has no service and is not offered for return.
        ASSERT_EQ(checkout::startReturnBasket(c(), "A001"), 1);
        exec("update [临时退套餐] set [本次所退次数]=4,[合计]=200");
        // The refund is given as a positive sum and booked as a negative payment. The blanks
        // around the remark are trimmed before it is stored.
        ASSERT_EQ(checkout::postReturn(c(), {"A001", 200, stored, "小张", " 不做了 "}), checkout::ReturnFault::None);
        db::DataSet p(&c(), "select * from [会员交费]");
        p.open();
        EXPECT_EQ(p.asString("交费类型"), "套餐退费");
        EXPECT_DOUBLE_EQ(p.asFloat("应付金额"), -200);
        EXPECT_DOUBLE_EQ(p.asFloat("实付金额"), -200);
        EXPECT_DOUBLE_EQ(p.asFloat("现金"), stored ? 0 : -200);
        EXPECT_DOUBLE_EQ(p.asFloat("储值卡"), stored ? -200 : 0);
        EXPECT_EQ(p.asString("经办员工"), "小张");
        EXPECT_EQ(p.asString("备注"), "不做了");
        // Money handed back in cash lowers 累计交费 from 1000 to 800. Money moved to the card leaves
        // that total alone and raises the balance from 300 to 500.
        EXPECT_DOUBLE_EQ(scalar("select [累计交费] from [会员信息] where [会员卡号]='A001'").toDouble(),
                         stored ? 1000 : 800);
        EXPECT_DOUBLE_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='A001'").toDouble(),
                         stored ? 500 : 300);
        // The log holds the uses from before the return: 4 taken off 10, which leaves the 6
        // checked at the end of the loop.
        EXPECT_EQ(scalar("select [次数减少]||'/'||[当时剩余次数]||'/'||[项目名称] from [会员余额变动] "
                         "where [备注]='套餐退费'").toString(),
                  "4/10/足疗");
        // A refund to the card writes a second log row for the money, again with the balance from
        // before, 300. The cash pass must not have one.
        EXPECT_EQ(scalar("select count(*) from [会员余额变动] where [备注]='套餐退费转为储值' and [余额增加]=200 "
                         "and [当时卡内余额]=300").toInt(),
                  stored ? 1 : 0);
        EXPECT_EQ(packages(), (QStringList{"S01:6:7", "S09:4:0"}));
    }
}

TEST_F(RenewalTest, ReturnDropsItemsLeftWithNoUsesAndRefusesMoneyForNothing)
{
    // An item already at 0 uses. It is gone after the posting too, although none of it was marked
    // as returned, while S09 with its 4 uses stays.
    exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('A001','S02',0)");
    checkout::startReturnBasket(c(), "A001");
    EXPECT_EQ(checkout::postReturn(c(), {"A001", 50, false, "", ""}), checkout::ReturnFault::NothingReturned);
    // Nothing is marked here either, yet the negative sum is the fault reported.
    EXPECT_EQ(checkout::postReturn(c(), {"A001", -1, false, "", ""}), checkout::ReturnFault::NegativeRefund);
    EXPECT_EQ(scalar("select count(*) from [会员交费]").toInt(), 0);
    // The refused postings left the basket in place, so it can be edited and posted without being
    // started again.
    exec("update [临时退套餐] set [本次所退次数]=10 where [项目编号]='S01'");
    ASSERT_EQ(checkout::postReturn(c(), {"A001", 150, false, "", ""}), checkout::ReturnFault::None);
    EXPECT_EQ(packages(), (QStringList{"S09:4:0"}));
}
