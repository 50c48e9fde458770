// The arithmetic of a commission rule, on the worked examples of the rule
// editor and the sale.
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "support/data/dataenv.h"

namespace {
class CommissionTest : public testenv::DataTest {};

// The arguments run percent, amount for pair 0, then the same for pair 1. Omitted values of pair 1
// are 0, so such a rule pays nothing for 点单.
commission::Rule rule(const QString& method, double p0, double a0, double p1 = 0, double a1 = 0)
{
    commission::Rule r;
    r.method = method;
    r.percent[0] = p0; r.amount[0] = a0;
    r.percent[1] = p1; r.amount[1] = a1;
    return r;
}
}

TEST(CommissionArithmetic, PercentOfTheChargedPriceRoundsHalvesToEven)
{
    struct Case { double price, percent, expected; } cases[] = {
        {125, 10.5, 13.12},  // 13.125: the half goes to the even cent
        {135, 10.5, 14.18},  // 14.175 read as the half it stands for
        {0, 10.5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(commission::amountForPercent(c.percent, c.price), c.expected) << c.price;
        // Same expectation as the line above, reached through a whole rule: 轮单 picks pair 0,
        // ByPercent picks its percentage, and the stored 99 must not appear.
        EXPECT_DOUBLE_EQ(commission::perUnit(rule(commission::ByPercent, c.percent, 99), "轮单", c.price), c.expected);
    }
}

TEST(CommissionArithmetic, FixedAmountShowsItsShareOfThePrice)
{
    // The share is amount / price * 100: 10 of 80 is 12.5, and the same 10 of 200 is 5.
    EXPECT_DOUBLE_EQ(commission::percentForAmount(10, 80), 12.5);
    EXPECT_DOUBLE_EQ(commission::percentForAmount(10, 200), 5);
    EXPECT_DOUBLE_EQ(commission::percentForAmount(10, 0), 0);
    // The stored amount is paid whatever the price charged.
    EXPECT_DOUBLE_EQ(commission::perUnit(rule(commission::ByAmount, 12.5, 10), "轮单", 60), 10);
}

TEST(CommissionArithmetic, OrderKindPicksItsPairAndUnknownKindsEarnNothing)
{
    const auto r = rule(commission::ByPercent, 10, 0, 20, 0);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "轮单", 100), 10);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "点单", 100), 20);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "其它", 100), 0);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "外卖", 100), 0);
    EXPECT_DOUBLE_EQ(commission::perUnit(rule(commission::NoCommission, 10, 10), "轮单", 100), 0);
}

TEST_F(CommissionTest, ReadsTheRuleOfItemAndEmployeeType)
{
    // The percentages and amounts agree at a price of 80: 10 is 12.5% of it and 20 is 25%.
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
         "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) "
         "values('服务项目','001','技师','按固定金额提成',12.5,10,25,20,0,0)");
    const auto r = commission::readRule("服务项目", "001", "技师");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->method, commission::ByAmount);
    EXPECT_DOUBLE_EQ(commission::perUnit(*r, "点单", 80), 20);
    EXPECT_FALSE(commission::readRule("服务项目", "001", "顾问").has_value());
    EXPECT_FALSE(commission::readRule("产品", "001", "技师").has_value());
}

namespace {
// Seeds what topUpCommission and renewalCommission read: the bracket tables and the scheme that
// chooses between brackets and flat percentages. A test sets both up before it asks for a
// commission.
class BracketCommissionTest : public testenv::DataTest {
protected:
    // The rate is a fraction, 0.05 for 5%, unlike the percentages of setScheme. A table name
    // cannot be a bound parameter, so it is put into the text, while the values are bound.
    void addBracket(const char* table, double from, double to, double rate)
    {
        dm_->mainADOC.exec(QStringLiteral("insert into [%1]([起始金额],[结束金额],[提成比率]) values(:a,:b,:r)")
                               .arg(QString::fromUtf8(table)),
                           {{"a", from}, {"b", to}, {"r", rate}});
    }
    // A failed ASSERT here leaves only this helper; the calling test records the failure and runs
    // on.
    void setScheme(qint64 scheme, double topUp, double renewal)
    {
        settings::CommissionScheme s;
        s.scheme = scheme;
        s.topUpPercent = topUp;
        s.renewalPercent = renewal;
        ASSERT_EQ(settings::writeCommissionScheme(s), 1);
    }
};
}

TEST_F(BracketCommissionTest, BracketsHoldBothBoundsAndGapsEarnNothing)
{
    addBracket("储值卡充值提成设置", 0, 1000, 0.05);
    addBracket("储值卡充值提成设置", 1000.01, 5000, 0.08);
    addBracket("储值卡充值提成设置", 500, 500, 0.5);   // never reached: table order decides
    // This bracket covers 6000, which no top-up bracket does, so a renewal commission of 60 on
    // 6000 can only come from this table.
    addBracket("套餐续费提成设置", 0, 10000, 0.01);
    // Scheme 1 pays by bracket. The flat 99s would show at once if they were used.
    setScheme(1, 99, 99);
    // The shown rate is the bracket's fraction times 100. It tells a bracket that yields nothing
    // from no bracket at all: an amount of 0 still shows 5, while 5000.01, past the last bracket,
    // shows 0.
    struct Case { double amount, commission, shown; } cases[] = {
        {1000, 50, 5},
        {1000.01, 80, 8},      // 8000.08 cents round to 8000
        {0, 0, 5},
        {500, 25, 5},
        {5000.01, 0, 0},
        {6000, 0, 0},
        {-1, 0, 0},
    };
    for (const auto& c : cases) {
        const auto s = commission::topUpCommission(c.amount);
        EXPECT_DOUBLE_EQ(s.amount, c.commission) << c.amount;
        EXPECT_DOUBLE_EQ(s.shownRate, c.shown) << c.amount;
    }
    // The renewal reads its own table.
    EXPECT_DOUBLE_EQ(commission::renewalCommission(6000).amount, 60);
}

TEST_F(BracketCommissionTest, FlatSchemeRoundsHalvesToEvenAndOtherSchemesPayNothing)
{
    // Must be ignored under scheme 2: at 5% the 333.5 would earn about 16.68, not 10.
    addBracket("储值卡充值提成设置", 0, 1000, 0.05);
    setScheme(2, 3, 1.5);
    EXPECT_DOUBLE_EQ(commission::topUpCommission(333.5).amount, 10.00);  // 1000.5 cents to the even 1000
    EXPECT_DOUBLE_EQ(commission::topUpCommission(333.5).shownRate, 3);
    EXPECT_DOUBLE_EQ(commission::renewalCommission(1000).amount, 15);
    // The bracket and both percentages are still stored, so the zeros below come from the scheme
    // alone.
    setScheme(0, 3, 1.5);
    EXPECT_DOUBLE_EQ(commission::topUpCommission(333.5).amount, 0);
    EXPECT_DOUBLE_EQ(commission::renewalCommission(1000).amount, 0);
    EXPECT_EQ(settings::readCommissionScheme().scheme, 0);
}

TEST(BracketOverlap, RefusesEveryRangeThatSharesAnAmount)
{
    // Each bracket is id, from, to, rate. The ids 7 and 9 differ from the positions 0 and 1, so a
    // mix-up of the two shows.
    const QVector<commission::Bracket> b = {{7, 0, 1000, 0.05}, {9, 1000.01, 2000, 0.08}};
    // skip is an id, with 0 matching neither bracket; expected is the position of the first
    // bracket that is hit, or -1. With 7 skipped, 0 to 1000.01 still meets the lower bound of
    // bracket 9, at position 1.
    struct Case { double from, to; qint64 skip; int expected; } cases[] = {
        {1000, 3000, 0, 0},        // touches at 1000
        {2000.01, 3000, 0, -1},
        {200, 300, 0, 0},          // inside a bracket
        {-10, 5000, 0, 0},         // holds both
        {1500, 2500, 0, 1},
        {0, 999, 7, -1},           // a bracket is not compared with itself
        {0, 1000.01, 7, 1},
        {3000, 3000, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commission::overlappingBracket(b, c.from, c.to, c.skip), c.expected) << c.from << "-" << c.to;
}

TEST(CommissionArithmetic, RuleForWorksOutTheOtherSideAndRepricingKeepsTheGivenOne)
{
    // The method decides how these are read: as amounts under ByAmount, as percentages under
    // ByPercent. The last argument of ruleFor is the price, so an amount of 1 at price 3 is
    // 33.33%.
    const double given[3] = {1, 0.5, 10};
    const auto fixed = commission::ruleFor(commission::ByAmount, given, 3);
    EXPECT_DOUBLE_EQ(fixed.percent[0], 33.33);
    EXPECT_DOUBLE_EQ(fixed.amount[0], 1);
    EXPECT_DOUBLE_EQ(commission::ruleFor(commission::ByAmount, given, 400).percent[1], 0.12);  // 12.5 to the even 12
    // A fixed rule keeps its amounts on a new price and works out the percentages again: 10 of 200
    // is 5%.
    const auto onAnother = commission::repriced(fixed, 200);
    EXPECT_DOUBLE_EQ(onAnother.amount[2], 10);
    EXPECT_DOUBLE_EQ(onAnother.percent[2], 5);
    // The other way round: 10% stays, and its amount becomes 12.5 at a price of 125.
    const auto pct = commission::repriced(commission::ruleFor(commission::ByPercent, given, 3), 125);
    EXPECT_DOUBLE_EQ(pct.percent[2], 10);
    EXPECT_DOUBLE_EQ(pct.amount[2], 12.5);
    const auto none = commission::ruleFor(commission::NoCommission, given, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(none.percent[i] + none.amount[i], 0);
    // A method text that matches no known method still gets a position, 2.
    EXPECT_EQ(commission::methodPosition(QStringLiteral("旧的方式")), 2);
}
