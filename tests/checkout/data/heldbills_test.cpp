// Held bills without their windows: the hold of a basket, the resume into
// the basket and the delete.
#include "checkout/data/heldbills.h"
#include "core/data/datamodule.h"
#include "core/data/docnumber.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

namespace {
// The fixture fills the item tables, the member's package and a basket of three kinds of lines.
// Held bills go through 会员消费 for the header and 消费明细 for the lines, and a resume joins those lines
// with the item tables again.
class HeldBillsTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        session::CurrentOperator() = QStringLiteral("收银小李");
        // This day gives the bill numbers their date part.
        text::setFixedNow(QDateTime(QDate(2024, 2, 27), QTime(10, 15, 0)));
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[已消费金额],[积分],[套餐编号]) "
             "values('A001','王芳','金卡',500,1000,80,'T01')");
        exec("insert into [套餐信息]([套餐编号],[套餐名称]) values('T01','美体套餐')");
        exec("insert into [服务项目]([项目编号],[项目名称],[单价],[底价],[服务时间(分钟)],[几天后回访],[几天护理一次]) "
             "values('S01','足疗',100,60,45,7,30),('S02','推拿',80,50,60,0,0),('S03','刮痧',30,0,0,0,0)");
        exec("insert into [产品信息]([产品编号],[产品名称],[售价],[底价],[库存数量],[启用积分],[积分]) "
             "values('P01','精油',50,30,3,1,5)");
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('A001','S02',5),('A001','S03',2)");
        // The basket: a service at 90 x 2, a product at 50, a package use of
        // S02 and an unused line of S03.
        exec("insert into [临时消费服务]([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[积分],[床位],"
             "[促销方案],[员工]) values('S01','足疗',100,0.9,90,2,180,0,'1号床','无','E01 ')");
        exec("insert into [临时消费产品]([产品编号],[产品名称],[原价],[折扣],[优惠价],[数量],[合计],[积分],[促销方案],[员工]) "
             "values('P01','精油',50,1,50,1,50,5,'无','')");
        // S03 has no uses this time, so a hold must leave it out.
        exec("insert into [临时消费套餐]([项目编号],[项目名称],[卡内剩余次数],[本次消费次数],[床位],[员工]) "
             "values('S02','推拿',5,2,'2号床','E02 '),('S03','刮痧',2,0,'','')");
    }
    db::Connection& c() { return dm_->mainADOC; }
    // The request is 230 due, which is 180 for the service plus 50 for the product, with 10 signed
    // off and 220 left to collect. The amounts stay the same whatever a test has done to the
    // basket.
    QString hold(const QString& remark = QStringLiteral("明天付"))
    {
        checkout::HoldRequest r{"A001", 230, 10, 220, remark};
        QString no;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(checkout::holdBill(c(), r, &no), checkout::HoldFault::None);
        return no;
    }
    // One text per line, in the order written. The key is reduced to "key" or "0", as its value
    // depends on the ids the database gives out.
    QString lines(const QString& no)
    {
        db::DataSet ds(&c(), "select * from [消费明细] where [消费单号]=:xfdh order by [编号]");
        ds.setParam("xfdh", no);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.asString("消费类型") + "," + ds.asString("项目编号") + "," + ds.asString("单价") + "," +
                       ds.asString("数量") + "," + ds.asString("总额") + "," + ds.asString("床位") + "," +
                       ds.asString("员工") + "," + ds.asString("促销方案") + (ds.asInt("原编号") > 0 ? ",key" : ",0");
        return out.join(" | ");
    }
};
}

TEST_F(HeldBillsTest, HoldWritesTheLinesAndAHeaderThatOwesNothing)
{
    // The blanks around the remark are there to be trimmed; the header is checked for 明天付 alone.
    const QString no = hold("  明天付 ");
    EXPECT_EQ(no, "XF202402270001");
    EXPECT_EQ(lines(no).toStdString(),
              "护理消费,S01,90,2,180,1号床,E01 ,无,key | 产品消费,P01,50,1,50,,,无,key | 套餐消费,S02,0,2,0,2号床,E02 ,无,key");
    db::DataSet h(&c(), "select * from [会员消费]");
    h.open();
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.asString("会员卡号"), "A001");
    EXPECT_EQ(h.asString("消费日期"), "2024-02-27 10:15:00");
    EXPECT_DOUBLE_EQ(h.asFloat("优惠前"), 250);   // 100 x 2 + 50
    // 250 before discounts less the 230 due.
    EXPECT_DOUBLE_EQ(h.asFloat("优惠金额"), 20);
    EXPECT_DOUBLE_EQ(h.asFloat("应收金额"), 230);
    EXPECT_DOUBLE_EQ(h.asFloat("签单金额"), 10);
    EXPECT_DOUBLE_EQ(h.asFloat("实收金额"), 220);
    // Although 实收金额 reads 220, no means of payment is filled and no debt is booked: the money is
    // still to be collected.
    for (const char* col : {"现金", "储值卡", "支付宝", "微信", "信用卡", "代金券", "欠款金额", "所得积分"})
        EXPECT_EQ(h.asFloat(QString::fromUtf8(col)), 0) << col;
    EXPECT_EQ(h.asString("签单人"), "收银小李");
    EXPECT_EQ(h.asString("操作员"), "收银小李");
    EXPECT_EQ(h.asString("消费备注"), "明天付");
    EXPECT_TRUE(h.asBool("挂单"));
    // The line keys are the basket lines' ids, under which the staff stay.
    EXPECT_EQ(scalar("select [原编号] from [消费明细] where [消费类型]='护理消费'"),
              scalar("select [编号] from [临时消费服务]"));
}

TEST_F(HeldBillsTest, HoldsAndSalesShareTheDailyCounter)
{
    EXPECT_EQ(hold(), "XF202402270001");
    // No bill is written under this number, so the issue alone moves the counter on. It is
    // committed before the next hold, which then continues at 0003. That second hold also shows
    // that holding leaves the basket as it is, since nothing refills it in between.
    db::Transaction t(c());
    EXPECT_EQ(docnumber::IssueDocumentNumber(c(), "XF"), "XF202402270002");  // a sale in between
    t.commit();
    EXPECT_EQ(hold(), "XF202402270003");
}

TEST_F(HeldBillsTest, HoldRefusesAnEmptyBasketOrNoRemark)
{
    QString no;
    // A remark of blanks counts as none, even with a full basket.
    EXPECT_EQ(checkout::holdBill(c(), {"A001", 230, 0, 230, "  "}, &no), checkout::HoldFault::NoRemark);
    exec("delete from [临时消费服务]");
    exec("delete from [临时消费产品]");
    // The package lines stay in the basket, but without a use they do not count as content.
    exec("update [临时消费套餐] set [本次消费次数]=0");
    EXPECT_EQ(checkout::holdBill(c(), {"A001", 0, 0, 0, "x"}, &no), checkout::HoldFault::Empty);
    EXPECT_EQ(scalar("select count(*) from [会员消费]").toInt(), 0);
    // Package uses alone can be held.
    exec("update [临时消费套餐] set [本次消费次数]=1 where [项目编号]='S03'");
    EXPECT_EQ(checkout::holdBill(c(), {"A001", 0, 0, 0, "x"}, &no), checkout::HoldFault::None);
}

TEST_F(HeldBillsTest, ResumeRefillsTheBasketWithStoredPricesAndTodaysItemData)
{
    const QString no = hold();
    // Read before the basket line is deleted below. It is the key under which the staff of the
    // line stay stored.
    const qint64 serviceKey = scalar("select [编号] from [临时消费服务]").toLongLong();
    // Since the hold: the service's floor price and the product's stock
    // changed, the package item S03 is gone from the member.
    exec("update [服务项目] set [底价]=70,[单价]=120 where [项目编号]='S01'");
    // This and the two changes around it separate what a resume reads anew from what it takes from
    // the held bill.
    exec("update [产品信息] set [库存数量]=9 where [产品编号]='P01'");
    exec("delete from [会员套餐] where [项目编号]='S03'");
    // With the line gone from the basket, a service found there after the resume can only have
    // come from the held bill.
    exec("delete from [临时消费服务]");

    const auto r = checkout::resumeHeldBill(c(), no);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->memberName, "王芳");
    EXPECT_EQ(r->packageName, "美体套餐");
    EXPECT_DOUBLE_EQ(r->serviceTotal, 180);
    EXPECT_DOUBLE_EQ(r->productTotal, 50);
    EXPECT_EQ(r->packageUses, 2);
    EXPECT_EQ(r->packageLines, 1);
    // 180 + 50 from the held lines; the new list price of 120 plays no part.
    EXPECT_DOUBLE_EQ(r->amountDue, 230);
    EXPECT_DOUBLE_EQ(r->signOff, 10);

    db::DataSet s(&c(), "select * from [临时消费服务]");
    s.open();
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_DOUBLE_EQ(s.asFloat("原价"), 100);   // the price of the hold
    EXPECT_DOUBLE_EQ(s.asFloat("优惠价"), 90);
    EXPECT_DOUBLE_EQ(s.asFloat("底价"), 70);    // read anew
    EXPECT_EQ(s.asString("服务时间"), "本次服务需要45分钟");
    EXPECT_EQ(s.asInt("几天后回访"), 7);
    // The new basket row gets its own id, so the old key is carried along to lead back to the
    // staff rows.
    EXPECT_EQ(s.asInt("原编号"), serviceKey);
    EXPECT_EQ(s.asString("员工"), "E01 ");
    // The stock as it is now, not the 3 at the time of the hold.
    EXPECT_DOUBLE_EQ(scalar("select [库存数量] from [临时消费产品]").toDouble(), 9);
    EXPECT_TRUE(scalar("select [启用积分] from [临时消费产品]").toBool());
    db::DataSet k(&c(), "select * from [临时消费套餐]");
    k.open();
    // The basket still had two package rows before the resume, so the old rows were replaced and
    // not added to.
    ASSERT_EQ(k.recordCount(), 1);
    EXPECT_EQ(k.asInt("本次消费次数"), 2);
    // Holding two uses took none off the member's package.
    EXPECT_EQ(k.asInt("卡内剩余次数"), 5);
    EXPECT_DOUBLE_EQ(k.asFloat("单价"), 80);    // one use valued at today's price
    EXPECT_EQ(k.asString("床位"), "2号床");
    EXPECT_GT(k.asInt("原编号"), 0);
    // The resume itself leaves the held bill as it was.
    EXPECT_TRUE(checkout::isHeld(c(), no));
}

TEST_F(HeldBillsTest, AHeldBillWhoseItemsAreAllGoneResumesEmpty)
{
    exec("delete from [临时消费服务]");
    exec("delete from [临时消费产品]");
    // The helper still passes 230 due for a basket of package uses only, and the hold succeeds:
    // holdBill does not refuse amounts that differ from the lines.
    const QString no = hold();
    exec("delete from [会员套餐]");
    const auto r = checkout::resumeHeldBill(c(), no);
    // A held bill with nothing left to show is still a successful resume; an empty result is kept
    // for a bill that is not held.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->packageUses, 0);
    EXPECT_EQ(scalar("select count(*) from [临时消费套餐]").toInt(), 0);
}

TEST_F(HeldBillsTest, OnlyAHeldBillIsResumedOrDeleted)
{
    const QString no = hold();
    // Clearing the flag is all that sets a posted bill apart from a held one here.
    exec("update [会员消费] set [挂单]=0");   // posted meanwhile
    EXPECT_FALSE(checkout::resumeHeldBill(c(), no));
    EXPECT_FALSE(checkout::deleteHeldBill(c(), no));
    // The service, the product and the one package line: the refused delete has removed none of
    // them.
    EXPECT_EQ(scalar("select count(*) from [消费明细]").toInt(), 3);
    EXPECT_EQ(scalar("select count(*) from [临时消费服务]").toInt(), 1) << "basket untouched";

    exec("update [会员消费] set [挂单]=1");
    // The delete has to take the lines together with the header, or they would stay behind without
    // a bill.
    EXPECT_TRUE(checkout::deleteHeldBill(c(), no));
    EXPECT_EQ(scalar("select count(*) from [消费明细]").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from [会员消费]").toInt(), 0);
}
