// The basket without its window: the pricing rule, the amount due, and a
// settled or deleted line with its staff rows.
#include "checkout/data/basket.h"
#include "checkout/data/lineprice.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"
#include "support/data/dataenv.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString, which these macros open when Qt is built inside one. It must stay inline because
// several test sources define it.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {
class BasketTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The two card rates for 金卡 differ, so a price taken from the wrong column shows up. The
        // row 无 carries 0.5 on purpose: the case for that card type expects rate 1, which proves
        // the row is not applied.
        exec("insert into [会员卡信息]([会员卡名称],[服务折扣],[产品折扣]) values('金卡',0.85,0.5),('无',0.5,0.5)");
    }
public:
    // Public, because the lambdas in the case table call it through a BasketTest pointer, which
    // protected access would not allow. The row is for service S01 only.
    void promote(const QString& card, const QString& how, double rate, double off, const QString& from,
                 const QString& to, bool on = true)
    {
        dm_->mainADOC.exec("insert into [促销设置]([类别],[编号],[会员类型],[启用促销],[促销日期起],[促销日期止],[优惠方式],"
                           "[优惠折扣],[优惠金额]) values('服务项目','S01',:k,:on,:f,:t,:h,:r,:o)",
                           {{"k", card}, {"on", on}, {"f", from}, {"t", to}, {"h", how}, {"r", rate}, {"o", off}});
    }
};
// Handed to priceItem instead of the clock. The promotion dates in the cases lie on this day or
// one day off it.
const QDate Today(2024, 2, 27);
} // namespace

TEST_F(BasketTest, CardRateAndPromotionPriceTheItem)
{
    struct Case {
        const char* name;
        std::function<void(BasketTest*)> arrange;
        const char* kind;
        double list;
        QString card;
        double rate, price;
        QString promotion;
    };
    // 10.25 x 0.5 is 5.125 and goes to 5.12, where rounding halves up would give 5.13. A promotion
    // replaces the card rate instead of adding to it: 100 less 20 is 80, so the rate becomes 80 /
    // 100 = 0.8, while the text still shows the stored 折扣 of 1. Both end dates count, as the
    // promotion ending on Today still applies.
    const std::vector<Case> cases{
        {"card rate", [](BasketTest*) {}, "服务项目", 99, "金卡", 0.85, 84.15, "无"},
        {"half a cent goes to the even cent", [](BasketTest*) {}, "产品", 10.25, "金卡", 0.5, 5.12, "无"},
        {"no card type, no discount", [](BasketTest*) {}, "服务项目", 99, "", 1, 99, "无"},
        {"card type 无 gives no discount", [](BasketTest*) {}, "服务项目", 99, "无", 1, 99, "无"},
        {"fixed amount off, the rate follows",
         [](BasketTest* t) { t->promote("金卡", "按固定金额优惠", 1, 20, "2024-02-01", "2024-02-27"); }, "服务项目", 100,
         "金卡", 0.8, 80, "金卡按固定金额优惠  折扣：1折  优惠金额：20元"},
        {"promotion starting tomorrow",
         [](BasketTest* t) { t->promote("金卡", "按折扣优惠", 0.5, 0, "2024-02-28", "2024-03-27"); }, "服务项目", 100,
         "金卡", 0.85, 85, "无"},
        {"promotion switched off",
         [](BasketTest* t) { t->promote("金卡", "按折扣优惠", 0.5, 0, "2024-02-01", "2024-03-27", false); }, "服务项目",
         100, "金卡", 0.85, 85, "无"},
        {"no card type looks under the reserved key",
         [](BasketTest* t) { t->promote("XXXYYYZZZ", "按折扣优惠", 0.7, 0, "2024-02-27", "2024-02-27"); }, "服务项目",
         100, "", 0.7, 70, "按折扣优惠  折扣：0.7折  优惠金额：0元"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one database. The fixed-amount promotion still runs on Today and would
        // otherwise price the cases after it.
        exec("delete from [促销设置]");
        k.arrange(this);
        const auto p = checkout::priceItem(QString::fromUtf8(k.kind), "S01", k.list, k.card, Today);
        EXPECT_DOUBLE_EQ(p.rate, k.rate);
        EXPECT_DOUBLE_EQ(p.price, k.price);
        EXPECT_EQ(p.promotion, k.promotion);
    }
}

TEST_F(BasketTest, AmountDueUnderTheRoundingSwitches)
{
    // The first switch drops the cents and wins when both are on; the second alone rounds to the
    // nearest whole amount.
    EXPECT_EQ(checkout::amountDue(99.90, true, true), 99.00);
    EXPECT_EQ(checkout::amountDue(99.90, false, true), 100.00);
    EXPECT_EQ(checkout::amountDue(100.49, false, true), 100.00);
    EXPECT_EQ(checkout::amountDue(99.90, false, false), 99.90);
    EXPECT_EQ(checkout::rateForPrice(45, 60, 1), 0.75);
    // With a list price of 0 there is nothing to divide by, so the rate passed as the last
    // argument comes back.
    EXPECT_EQ(checkout::rateForPrice(-20, 0, 0.9), 0.9);
    EXPECT_EQ(checkout::floorPriceRefusal(59.99, 60), "本品底价为60元，不能低于底价销售！");
    // The floor price itself may be charged; an empty text means no refusal.
    EXPECT_EQ(checkout::floorPriceRefusal(60, 60), "");
}

TEST_F(BasketTest, ASettledLineTakesItsStaffAndADeletedOneLosesThem)
{
    db::Connection& c = dm_->mainADOC;
    c.exec("insert into [临时消费服务]([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[单位积分],[原编号]) "
           "values('S01','足疗',100,1,100,0,0,3,0)");
    // Read straight after the insert, before another insert on this connection can replace it.
    const qint64 id = c.lastInsertId();
    checkout::deleteLineStaff(checkout::ServiceKind, id);
    checkout::loadWorkingStaff(checkout::ServiceKind, 0);
    // The values go in by column position. The save below is handed no staff and picks these two
    // rows up from the table. E02 stands first, and the 员工 text keeps that order with a space
    // after each number.
    c.exec("insert into [临时员工提成1] values('E02','小刘','技师','按固定金额提成','轮单',0,5),"
           "('E01','小张','技师','按比例提成(%)','点单',10,9)");
    checkout::LineSettlement s;
    // 原编号 is 0 in this row, so its own id is also the key of its staff rows.
    s.rowId = s.key = id;
    s.rate = 0.9;
    s.price = 90;
    s.count = 2;
    s.total = 180;
    s.bed = "1号床";
    s.serviceTime = "本次服务需要45分钟";
    checkout::saveServiceLine(s);
    db::DataSet line(&c, "select [折扣],[优惠价],[次数],[合计],[积分],[床位],[促销方案],[员工] from [临时消费服务]");
    line.open();
    EXPECT_EQ(line.asFloat("合计"), 180);
    // 3 points per unit x 2 units; the settlement passes no points itself.
    EXPECT_EQ(line.asInt("积分"), 6);
    // No promotion was set in the settlement, and that is stored as 无.
    EXPECT_EQ(line.asString("促销方案"), "无");
    EXPECT_EQ(line.asString("员工"), "E02 E01 ");
    EXPECT_EQ(scalar("select count(*) from [临时员工提成2] where [编号]=" + QString::number(id)).toInt(), 2);

    // The first id names the basket row, the second the key of its staff rows.
    checkout::deleteLine(checkout::ServiceKind, id, id);
    EXPECT_EQ(scalar("select count(*) from [临时消费服务]").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from [临时员工提成2]").toInt(), 0);
}
