// The scratch plan of the member dialog: filled from a member's plan in
// its order, its lines added, changed and deleted, read back for the save.
#include "members/data/nursingplan.h"
#include "platform/db/db.h"
#include "support/data/dataenv.h"

namespace {
// Loads members' plans from a test database into the scratch plan, edits the current line through
// the public functions and compares the outcome with lines() or with the tables. The current line
// links the steps: a load puts it on the first line and later changes apply to it. The reserved
// card number is checked in a plain test without the fixture.
class ScratchPlanTest : public testenv::DataTest {
protected:
    // Joins item and content, so one list comparison covers order, items and contents together.
    QStringList lines()
    {
        QStringList out;
        for (const members::PlanLine& l : members::scratchPlan()) out << l.item + ":" + l.content;
        return out;
    }
};
}

TEST_F(ScratchPlanTest, LoadsAMembersPlanAndEmptiesForNone)
{
    exec("insert into [会员护理计划]([会员卡号],[护理项目名称],[护理内容]) values"
         "('A1','足疗','每周'),('A1','推拿','每月'),('A2','刮痧','')");
    members::loadScratchPlan("A1");
    EXPECT_EQ(lines(), QStringList({"足疗:每周", "推拿:每月"}));
    EXPECT_EQ(members::currentPlanLine().item, "足疗");

    members::addPlanLine({"艾灸", "隔天"});
    // Passes only if adding made 艾灸 the current line; after the load it was 足疗, which must keep
    // 每周.
    ASSERT_TRUE(members::changeCurrentPlanLine({"艾灸", "每天"}));
    EXPECT_EQ(lines(), QStringList({"足疗:每周", "推拿:每月", "艾灸:每天"}));
    // The scratch table holds the lines, the member's plan is untouched.
    EXPECT_EQ(scalar("select count(*) from [临时护理计划]").toInt(), 3);
    EXPECT_EQ(scalar("select count(*) from [会员护理计划] where [会员卡号]='A1'").toInt(), 2);

    members::loadScratchPlan({});
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(members::hasCurrentPlanLine());
    EXPECT_FALSE(members::changeCurrentPlanLine({"足疗", ""}));
    EXPECT_FALSE(members::deleteCurrentPlanLine());
    members::closeScratchPlan();
    EXPECT_TRUE(members::scratchPlan().isEmpty());
}

TEST_F(ScratchPlanTest, AFailedFillKeepsTheOldLines)
{
    exec("insert into [会员护理计划]([会员卡号],[护理项目名称],[护理内容]) values('A1','足疗','每周')");
    members::loadScratchPlan("A1");
    exec("insert into [会员护理计划]([会员卡号],[护理项目名称],[护理内容]) values('A2','推拿','')");
    // Refuses inserts alone, so anything the load removed before its first insert must be back
    // after the throw.
    exec("create temp trigger refuse before insert on main.[临时护理计划] begin select raise(abort, 'disk full'); end");
    EXPECT_THROW(members::loadScratchPlan("A2"), db::Error);
    EXPECT_EQ(scalar("select group_concat([护理项目名称]) from [临时护理计划]").toString(), "足疗");
}

TEST(ReservedCardNo, AnyLetterCaseAndSurroundingBlanks)
{
    struct Case { const char* no; bool reserved; } cases[] = {
        {"XXXYYYZZZ", true}, {"xxxyyyzzz", true}, {" XxxYyyZzz ", true},
        {"XXXYYYZZ", false}, {"XXXYYYZZZ1", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(members::isReservedCardNo(QString::fromUtf8(c.no)), c.reserved) << c.no;
    EXPECT_EQ(members::reservedCardNoText(), QStringLiteral("“XXXYYYZZZ”是系统保留的卡号，不能作为会员卡号！"));
}
