// The card issue's arithmetic: the adviser's share of a card or package
// sale and the points a package price earns.
#include "members/data/cardissue.h"
#include "core/data/settings.h"
#include "support/data/dataenv.h"

namespace {
// Checks two calculations without any window. saleShare looks up the commission rule for an item
// and an employee type in the database and gives the method, the amount and a note, so its cases
// need rows. packagePoints works only from the rules, price, birthday and date passed in. Both are
// run from tables of cases, with the failing case named in the output.
class CardIssueDataTest : public testenv::DataTest {};
}

TEST_F(CardIssueDataTest, SaleCommissionByPercentRoundsHalvesToEvenAndFixedPaysItsAmount)
{
    // Items 1 and 2 pay by percent and item 3 a fixed sum. Item 4 carries both a percent and a
    // sum, to show that its method overrules them.
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额]) values"
         "('会员卡','1','甲','按比例提成(%)',3.25,0),('会员卡','2','甲','按比例提成(%)',2.5,0),"
         "('会员卡','3','甲','按固定金额提成',0,50),('会员卡','4','甲','不参与提成',10,10)");
    // Item 5 has no rule row and must give the same result as item 4, which takes no part.
    struct Case { const char* item; double base; const char* method; double amount; } cases[] = {
        {"1", 1000, "按比例提成(%)", 32.5},
        {"2", 333, "按比例提成(%)", 8.32},   // 832.5 goes to the even 832
        {"2", 335, "按比例提成(%)", 8.38},   // 837.5 to 838
        {"3", 0, "按固定金额提成", 50},       // whatever was paid
        {"4", 500, "不参与提成", 0},
        {"5", 500, "不参与提成", 0},          // no rule
    };
    for (const Case& c : cases) {
        const members::SaleShare s = members::saleShare("会员卡", c.item, "甲", c.base, "会员甲", "0008");
        EXPECT_EQ(s.method, c.method) << c.item;
        EXPECT_DOUBLE_EQ(s.amount, c.amount) << c.item << " " << c.base;
    }
    // The percent appears as 2.5, without padding zeros. Where no commission is due, the note is
    // empty.
    EXPECT_EQ(members::saleShare("会员卡", "2", "甲", 100, "会员甲", "0008").note,
              "甲按比例提成(%)，提成比例：2.5%  客人：会员甲(0008)");
    EXPECT_EQ(members::saleShare("会员卡", "4", "甲", 100, "会员甲", "0008").note, "");
}

// No fixture is used, since the function reads neither the database nor the clock.
TEST(PackagePoints, StepsCarryingAndDoubling)
{
    settings::PointsRules on;
    on.enabled = true;
    on.topUpStep = 100;
    on.topUpPoints = 5;
    on.carryRemainder = true;
    on.birthdayDouble = true;
    on.periodDouble = true;
    on.periodFrom = QDate(2024, 6, 1);
    on.periodTo = QDate(2024, 6, 3);
    // The variants are copied once all fields of "on" are set, and each then changes a single
    // field, so a different result can only come from that field.
    settings::PointsRules noCarry = on;
    noCarry.carryRemainder = false;
    settings::PointsRules off = on;
    off.enabled = false;
    settings::PointsRules noStep = on;
    noStep.topUpStep = 0;
    const QDate may9(2024, 5, 9);
    struct Case {
        const char* what;
        const settings::PointsRules* rules;
        double price;
        const char* birthday;
        QDate today;
        // Tells whether a points row is due, which is not the same as having points: a price of 50
        // is below one step, so it earns 0 points but still carries its 50.
        bool earned;
        qint64 points;
        double remainder;
        bool doubled;
    } cases[] = {
        {"12 steps, 80 carried", &on, 1280, "01-01", may9, true, 60, 80, false},
        {"carrying off", &noCarry, 1280, "01-01", may9, true, 60, 0, false},
        {"below one step: a row of 0", &on, 50, "01-01", may9, true, 0, 50, false},
        {"birthday", &on, 1280, "05-09", may9, true, 120, 80, true},
        {"no birthday never doubles", &on, 1280, "00-00", may9, true, 60, 80, false},
        {"first day of the period", &on, 1280, "01-01", QDate(2024, 6, 1), true, 120, 80, true},
        {"last day of the period", &on, 1280, "01-01", QDate(2024, 6, 3), true, 120, 80, true},
        {"the day after", &on, 1280, "01-01", QDate(2024, 6, 4), true, 60, 80, false},
        {"birthday inside the period doubles once", &on, 1280, "06-02", QDate(2024, 6, 2), true, 120, 80, true},
        {"points off", &off, 1280, "05-09", may9, false, 0, 0, false},
        {"no step", &noStep, 1280, "05-09", may9, false, 0, 0, false},
        {"no price", &on, 0, "05-09", may9, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // 1280 holds 12 whole steps of 100, so 12 times 5 gives 60 points with 80 left over.
        // Doubling makes it 120 and leaves the 80 alone; two reasons to double still give 120, not
        // 240.
        const members::PackagePoints p = members::packagePoints(*c.rules, c.price, c.birthday, c.today);
        EXPECT_EQ(p.earned, c.earned) << c.what;
        EXPECT_EQ(p.points, c.points) << c.what;
        EXPECT_DOUBLE_EQ(p.remainder, c.remainder) << c.what;
        EXPECT_EQ(p.doubled, c.doubled) << c.what;
    }
}
