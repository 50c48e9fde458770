// The arithmetic of a commission rule, on the worked examples of the rule
// editor and the sale.
#include "core/commission.h"
#include "core/datamodule.h"
#include "support/testenv.h"

namespace {
// Only the test that reads a stored rule runs on this fixture. The arithmetic tests use plain
// TEST, because they build their rules in memory.
class CommissionTest : public testenv::ProgramTest {};

// Fills pair 0, which perUnit reads for 轮单, and pair 1, read for 点单. The third pair is left as
// Rule sets it up.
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
        // The amount 99 is a decoy: under ByPercent the result must come from the percentage, so
        // 99 would show that the wrong side was read.
        EXPECT_DOUBLE_EQ(commission::perUnit(rule(commission::ByPercent, c.percent, 99), "轮单", c.price), c.expected);
    }
}

TEST(CommissionArithmetic, FixedAmountShowsItsShareOfThePrice)
{
    EXPECT_DOUBLE_EQ(commission::percentForAmount(10, 80), 12.5);
    EXPECT_DOUBLE_EQ(commission::percentForAmount(10, 200), 5);
    // A price of zero has no share to work out, so the answer is 0 and not the result of a
    // division by zero.
    EXPECT_DOUBLE_EQ(commission::percentForAmount(10, 0), 0);
    // The stored amount is paid whatever the price charged.
    EXPECT_DOUBLE_EQ(commission::perUnit(rule(commission::ByAmount, 12.5, 10), "轮单", 60), 10);
}

TEST(CommissionArithmetic, OrderKindPicksItsPairAndUnknownKindsEarnNothing)
{
    // The two percentages differ so that a swapped pair shows: at a price of 100 they give 10 and
    // 20.
    const auto r = rule(commission::ByPercent, 10, 0, 20, 0);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "轮单", 100), 10);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "点单", 100), 20);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "其它", 100), 0);
    EXPECT_DOUBLE_EQ(commission::perUnit(r, "外卖", 100), 0);
    // The method decides before the numbers do: both sides of the pair hold 10, yet nothing is
    // paid.
    EXPECT_DOUBLE_EQ(commission::perUnit(rule(commission::NoCommission, 10, 10), "轮单", 100), 0);
}

TEST_F(CommissionTest, ReadsTheRuleOfItemAndEmployeeType)
{
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
         "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) "
         "values('服务项目','001','技师','按固定金额提成',12.5,10,25,20,0,0)");
    const auto r = commission::readRule("服务项目", "001", "技师");
    // ASSERT and not EXPECT, since the lines below dereference r.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->method, commission::ByAmount);
    EXPECT_DOUBLE_EQ(commission::perUnit(*r, "点单", 80), 20);
    // Changing only the employee type, or only the category, finds no rule; the reader then
    // returns an empty optional, not a rule full of zeros.
    EXPECT_FALSE(commission::readRule("服务项目", "001", "顾问").has_value());
    EXPECT_FALSE(commission::readRule("产品", "001", "技师").has_value());
}
