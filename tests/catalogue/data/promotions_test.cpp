// Promotions without their windows: the price relations, the rule list of
// one item per card type, and the save and cancel of a scheme.
#include "catalogue/data/promotions.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

#include <cmath>

namespace {
using catalogue::RuleItem;
using catalogue::PromotionScheme;
using catalogue::TypePromotion;

// Each test starts from three card types and four services. Only S1 (100) and S2 (60) are both
// enabled and priced above zero, and the results of a scheme for all services rest on that split.
class PromotionRowsTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Saving stamps 日期 from this clock, so the tests can compare the whole date and time as
        // text.
        text::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
        // The seed type "意向会员" comes first; a disabled type is listed too.
        exec("insert into [会员卡信息]([会员卡名称],[禁用]) values('金卡',0),('旧卡',1)");
        exec("insert into [服务项目]([项目编号],[项目名称],[单价],[禁用]) values"
             "('S1','足疗',100,0),('S2','推拿',60,0),('S3','停用',80,1),('S4','体验',0,0)");
    }
    void TearDown() override
    {
        // The fixed clock is global and would carry over into later tests of the same run if it
        // were left set.
        text::clearFixedNow();
        DataTest::TearDown();
    }
    // The rows of 促销设置 of an item as "会员类型 方式 折扣 金额 售价".
    QString stored(const QString& number)
    {
        // The inner order by rowid gives the rows in the order they were inserted. A row with a
        // NULL in one of these columns joins to NULL, and group_concat skips it, so such a row is
        // missing from the text.
        return scalar("select group_concat(r, ', ') from (select [会员类型]||' '||[优惠方式]||' '||[优惠折扣]||' '||"
                      "[优惠金额]||' '||[最终售价] r from [促销设置] where [编号]='" + number + "' order by rowid)")
            .toString();
    }
    QString column(const QString& number, const QString& field)
    {
        // A single value in the result means that the item's rows agree on the field. Rows that
        // differ would give a list with commas.
        return scalar("select group_concat(distinct [" + field + "]) from [促销设置] where [编号]='" + number + "'")
            .toString();
    }
    static QVector<TypePromotion> plainTypes(double price)
    {
        // The order matters: the tests change perType[1] as 金卡 and perType[2] as 旧卡.
        QVector<TypePromotion> rows;
        for (const char* t : {"意向会员", "金卡", "旧卡"})
            rows.push_back({QString::fromUtf8(t), price, catalogue::noDiscount(price)});
        return rows;
    }
    // Form 1 gives all card types one value, and form 2 takes the rule of each type from perType.
    // Value kind 0 is a rate and 1 an amount off. perType stays empty here, so the caller has to
    // fill it.
    static PromotionScheme scheme(int form, int valueKind, double value, const QString& typed)
    {
        PromotionScheme s;
        s.from = "2024-03-01";
        s.to = "2024-03-31";
        s.form = form;
        s.valueKind = valueKind;
        s.value = value;
        s.valueText = typed;
        return s;
    }
};

TEST(PromotionPriceTest, TheThreeRelationsRoundHalvesToTheEvenCent)
{
    struct Case {
        catalogue::PromotionPrice got;
        QString method;
        double rate, off, finalPrice;
    };
    // Repricing keeps the number that the method is defined by and derives the others. A fixed 10
    // off 50 leaves 40 and a rate of 40/50 = 0.8, whatever rate was passed in. Without a discount
    // both passed numbers are dropped.
    const Case cases[] = {
        {catalogue::noDiscount(99.5), "无优惠", 1, 0, 99.5},
        // 187.5 cents off rounds to 188, 62.5 cents paid to 62.
        {catalogue::byRate(2.5, 0.25), "按折扣优惠", 0.25, 1.88, 0.62},
        {catalogue::byRate(100, 0.85), "按折扣优惠", 0.85, 15, 85},
        // 5/8 is 0.625: the rate goes to the even 0.62.
        {catalogue::byAmount(8, 3), "按固定金额优惠", 0.62, 3, 5},
        {catalogue::repriced("按固定金额优惠", 50, 1, 10), "按固定金额优惠", 0.8, 10, 40},
        {catalogue::repriced("无优惠", 50, 0.3, 10), "无优惠", 1, 0, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.method, c.method);
        EXPECT_DOUBLE_EQ(c.got.rate, c.rate) << c.method.toStdString();
        EXPECT_DOUBLE_EQ(c.got.off, c.off) << c.method.toStdString();
        EXPECT_DOUBLE_EQ(c.got.finalPrice, c.finalPrice) << c.method.toStdString();
    }
    // An amount off is not rounded off the price.
    EXPECT_DOUBLE_EQ(catalogue::byAmount(10.1, 3.3).finalPrice, 10.1 - 3.3);
    // A price of 0 would put a zero under the division for the rate. SQLite stores NaN as NULL, so
    // the rate must not come out as NaN.
    EXPECT_FALSE(std::isnan(catalogue::byAmount(0, 3).rate));
}

TEST_F(PromotionRowsTest, TheRuleListHasEveryCardTypeWithTheItemsStoredRuleOrNone)
{
    // The stored price of 90 differs on purpose from the 100 passed below, so the list shows which
    // of the two each row took.
    exec("insert into [促销设置]([类别],[编号],[会员类型],[单价],[优惠方式],[优惠折扣],[优惠金额],[最终售价]) "
         "values('服务项目','S1','金卡',90,'按折扣优惠',0.8,18,72),('产品','S1','旧卡',90,'按折扣优惠',0.5,45,45)");
    catalogue::RebuildPromotionRows("服务项目", "S1", 100);
    db::DataSet& list = dm_->ADODS_tmpcxsz1;
    ASSERT_TRUE(list.isOpen());
    // Record numbers count from 0, so the list has to be left on its first row.
    EXPECT_EQ(list.recNo(), 0);
    QStringList rows;
    // QString prints these doubles without a trailing ".0", so 100 stands here where the SQL texts
    // in the other tests show 100.0.
    for (const TypePromotion& t : catalogue::readTypePromotions(list))
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(t.cardType).arg(t.price).arg(t.promotion.method)
                    .arg(t.promotion.rate).arg(t.promotion.off).arg(t.promotion.finalPrice);
    // The stored row keeps the price it was saved with; a product's rule
    // of the same code is another item's.
    EXPECT_EQ(rows, QStringList({"意向会员 100 无优惠 1 0 100", "金卡 90 按折扣优惠 0.8 18 72", "旧卡 100 无优惠 1 0 100"}));
    EXPECT_EQ(scalar("select group_concat([序号]) from [临时促销设置1]").toString(), "0,1,2");

    // With a code that no rule is stored for, the list still has a row for each card type, without
    // a discount and at the price passed in.
    catalogue::RebuildPromotionRows("XXXYYYZZZ", "XXXYYYZZZ", 0);
    EXPECT_EQ(scalar("select group_concat([优惠方式]||[单价]) from [临时促销设置1]").toString(), "无优惠0.0,无优惠0.0,无优惠0.0");
}

TEST_F(PromotionRowsTest, AnAllMembersSaveReplacesTheItemsRowsWithOneRowPerCardType)
{
    // The old row of S1 names a card type that is not in the list. It disappears only if the save
    // deletes by item and not by card type.
    exec("insert into [促销设置]([类别],[编号],[会员类型]) values('服务项目','S1','旧的'),('服务项目','S2','金卡')");
    // The per-type rules say "no discount" here, yet form 1 ignores them and works out each row
    // from the scheme's value: 100 at 0.85 is 15 off and 85 to pay. The final false limits the
    // save to this one item.
    catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, [] {
        PromotionScheme s = scheme(1, 0, 0.85, "0.85");
        s.perType = plainTypes(100);
        return s;
    }(), false);
    EXPECT_EQ(stored("S1"), "意向会员 按折扣优惠 0.85 15.0 85.0, 金卡 按折扣优惠 0.85 15.0 85.0, 旧卡 按折扣优惠 0.85 15.0 85.0");
    EXPECT_EQ(column("S1", "促销方案"), "所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：0.85");
    EXPECT_EQ(column("S1", "日期"), "2024-03-05 09:30:00");
    EXPECT_EQ(column("S1", "促销时间"), "2024-03-01 至 2024-03-31");
    // Read in pieces, the expected text is 足疗, 100.0, 1, 2024-03-01, 2024-03-31, 1, 0 and 0.85.
    // One distinct value shows that the three rows agree on all of these.
    EXPECT_EQ(scalar("select group_concat(distinct [名称]||[单价]||[启用促销]||[促销日期起]||[促销日期止]||[促销形式]||"
                     "[优惠形式]||[优惠值]) from [促销设置] where [编号]='S1'").toString(),
              "足疗100.012024-03-012024-03-31100.85");
    // Another item's rows stay.
    EXPECT_EQ(stored("S2"), QString());
    // The row of S2 has NULL columns and so gives an empty text above. Only the count shows that
    // it is still there.
    EXPECT_EQ(scalar("select count(*) from [促销设置] where [编号]='S2'").toInt(), 1);

    // The second save on the same item must replace the first one's three rows, not add to them. 3
    // off 8 leaves 5, and the rate 0.625 rounds to 0.62.
    PromotionScheme amount = scheme(1, 1, 3, "3");
    amount.perType = plainTypes(8);
    catalogue::SavePromotion({"服务项目", "S1", "足疗", 8, ""}, amount, false);
    EXPECT_EQ(stored("S1"), "意向会员 按固定金额优惠 0.62 3.0 5.0, 金卡 按固定金额优惠 0.62 3.0 5.0, 旧卡 按固定金额优惠 0.62 3.0 5.0");
    EXPECT_EQ(column("S1", "促销方案"), "所有会员享有优惠  优惠方式：按固定金额优惠；优惠金额：3");
}

TEST_F(PromotionRowsTest, APerTypeSchemeKeepsEachRowForOneItemAndRepricesItForEveryItem)
{
    // In form 2 the rows come from perType, so the value 1 plays no part in the prices.
    PromotionScheme s = scheme(2, 0, 1, "1");
    s.perType = plainTypes(100);
    s.perType[1].promotion = catalogue::byAmount(100, 10);
    s.perType[2].promotion = catalogue::byRate(100, 0.5);
    catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, s, false);
    EXPECT_EQ(stored("S1"), "意向会员 无优惠 1.0 0.0 100.0, 金卡 按固定金额优惠 0.9 10.0 90.0, 旧卡 按折扣优惠 0.5 50.0 50.0");
    EXPECT_EQ(column("S1", "促销方案"), "指定会员享有优惠");
    EXPECT_EQ(column("S1", "促销形式"), "2");

    // Every service: the disabled and the zero-priced lose their rows.
    exec("insert into [促销设置]([类别],[编号],[会员类型]) values('服务项目','S3','金卡'),('服务项目','S4','金卡'),"
         "('产品','P1','金卡')");
    // For S2 at 60 the fixed 10 leaves 50, and 50/60 gives the rate 0.83. The half rate leaves 30.
    // Each rule keeps its method and is worked out again from the item's own price.
    catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, s, true);
    EXPECT_EQ(stored("S2"), "意向会员 无优惠 1.0 0.0 60.0, 金卡 按固定金额优惠 0.83 10.0 50.0, 旧卡 按折扣优惠 0.5 30.0 30.0");
    EXPECT_EQ(scalar("select count(*) from [促销设置] where [编号] in ('S3','S4')").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from [促销设置] where [类别]='产品'").toInt(), 1);
    EXPECT_EQ(scalar("select count(distinct [日期]) from [促销设置] where [类别]='服务项目'").toInt(), 1);
    // The service list is shared through the data module, and a filter left on it would hide rows
    // from its next user.
    EXPECT_FALSE(dm_->ADODS_listfwxm.filtered());
}

TEST_F(PromotionRowsTest, CancellingSwitchesTheRowsOffAndKeepsTheirHistory)
{
    PromotionScheme s = scheme(1, 0, 0.5, "0.5");
    s.perType = plainTypes(100);
    catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, s, true);
    exec("insert into [促销设置]([类别],[编号],[会员类型],[启用促销]) values('服务项目','S3','金卡',1)");

    catalogue::CancelPromotion({"服务项目", "S2", "推拿", 60, ""}, false);
    EXPECT_EQ(stored("S2"), "意向会员 无优惠 1.0 0.0 60.0, 金卡 无优惠 1.0 0.0 60.0, 旧卡 无优惠 1.0 0.0 60.0");
    // In pieces this is 0, 1, 0 and 1.0: the promotion is off, form and value kind are kept, and
    // the value goes from 0.5 back to 1.
    EXPECT_EQ(column("S2", "启用促销") + column("S2", "促销形式") + column("S2", "优惠形式") + column("S2", "优惠值"), "0101.0");
    // The description still tells the old scheme, which is the history that cancelling keeps.
    EXPECT_EQ(column("S2", "促销方案"), "所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：0.5");
    EXPECT_EQ(column("S2", "日期"), "2024-03-05 09:30:00");
    EXPECT_EQ(column("S1", "启用促销"), "1");

    // Every enabled, priced service; the disabled one keeps its rows.
    catalogue::CancelPromotion({"服务项目", "S1", "足疗", 100, ""}, true);
    EXPECT_EQ(column("S1", "启用促销"), "0");
    EXPECT_EQ(column("S1", "最终售价"), "100.0");
    EXPECT_EQ(column("S3", "启用促销"), "1");
}

TEST_F(PromotionRowsTest, AFailedSaveChangesNothing)
{
    PromotionScheme s = scheme(1, 0, 0.5, "0.5");
    s.perType = plainTypes(100);
    catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, s, false);
    const QString before = stored("S1");
    // 旧卡 is the last of the three card types, so the save fails after the first two rows went in.
    // An abort in SQLite undoes only the failing statement, so the earlier ones are taken back
    // only if the save runs as one transaction.
    exec("create trigger [refuse] before insert on [促销设置] when new.[会员类型]='旧卡' "
         "begin select raise(abort, 'refused'); end");
    // The new value differs from the stored 0.5, so a row left over from a half-done save would
    // show.
    s.value = 0.8;
    EXPECT_THROW(catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, s, false), db::Error);
    EXPECT_THROW(catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, s, true), db::Error);
    EXPECT_EQ(stored("S1"), before);
    // The filter has to come off on the way out through the exception as well.
    EXPECT_FALSE(dm_->ADODS_listfwxm.filtered());
}

TEST_F(PromotionRowsTest, TheStoredSchemeAndTheLowestPriceOfAKind)
{
    // An item without stored rows gives an empty optional, not a scheme with default values.
    EXPECT_FALSE(catalogue::ReadStoredScheme("服务项目", "S1"));
    // The per-type rules hold no discount at all, so the 12.5 read back can only come from the
    // scheme's own stored value.
    PromotionScheme s = scheme(2, 1, 12.5, "12.5");
    s.perType = plainTypes(100);
    catalogue::SavePromotion({"服务项目", "S1", "足疗", 100, ""}, s, false);
    const auto got = catalogue::ReadStoredScheme("服务项目", "S1");
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->enabled);
    EXPECT_EQ(got->from + got->to, "2024-03-012024-03-31");
    EXPECT_EQ(got->form, 2);
    EXPECT_EQ(got->valueKind, 1);
    EXPECT_DOUBLE_EQ(got->value, 12.5);

    // Disabled and zero-priced services are not among those a scheme for
    // every service is written for.
    EXPECT_EQ(catalogue::LowestPromotablePrice("服务项目"), std::optional<double>(60));
    // The result can be empty, so a caller has to test it before using it as a price.
    EXPECT_FALSE(catalogue::LowestPromotablePrice("套餐"));
}
}
