// The member list's postings on a card number: each whole or not at all,
// and the reserved number refused.
#include "members/data/memberupkeep.h"
#include "members/data/membersave.h"
#include "platform/db/db.h"
#include "support/data/dataenv.h"

namespace {
class MemberUpkeepTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[套餐编号]) values('A1','王芳','金卡','无')");
    }
    // One row under the card number in every table that carries one and a
    // bill with a line.
    void addBusinessData(const QString& card)
    {
        for (const members::CardColumn& t : members::cardNumberTables())
            exec(QStringLiteral("insert into [%1]([%2]) values('%3')").arg(QString::fromUtf8(t.table), QString::fromUtf8(t.column), card));
        const QString bill = "B-" + card;
        exec("update [会员消费] set [消费单号]='" + bill + "' where [会员卡号]='" + card + "'");
        exec("insert into [消费明细]([消费单号],[项目名称]) values('" + bill + "','足疗')");
    }
    // Rows under the number in the card-number tables, 会员信息 included.
    int rowsUnder(const QString& card)
    {
        int n = scalar("select count(*) from [会员信息] where [会员卡号]='" + card + "'").toInt();
        for (const members::CardColumn& t : members::cardNumberTables())
            n += scalar(QStringLiteral("select count(*) from [%1] where [%2]='%3'")
                            .arg(QString::fromUtf8(t.table), QString::fromUtf8(t.column), card))
                     .toInt();
        return n;
    }
};
}

TEST_F(MemberUpkeepTest, DeleteIsWholeOrNothing)
{
    addBusinessData("A1");
    // A failing last table: every deletion before it is undone.
    exec("create trigger [refuse] before delete on [预约信息] begin select raise(abort, 'locked'); end");
    EXPECT_THROW(members::deleteMemberWithData(dorvexDMForm->mainADOC, "A1"), db::Error);
    EXPECT_EQ(rowsUnder("A1"), 15);
    EXPECT_EQ(scalar("select count(*) from [消费明细]").toInt(), 1);
}

TEST_F(MemberUpkeepTest, RenumberingIsWholeOrNothing)
{
    addBusinessData("A1");
    exec("create trigger [refuse] before update on [预约信息] begin select raise(abort, 'locked'); end");
    EXPECT_THROW(members::renumberMember(dorvexDMForm->mainADOC, "A1", "B1"), db::Error);
    EXPECT_EQ(rowsUnder("A1"), 15);
    EXPECT_EQ(rowsUnder("B1"), 0);
}

TEST_F(MemberUpkeepTest, TheReservedNumberIsNoNewNumberInAnyCase)
{
    for (const char* typed : {"XXXYYYZZZ", " xxxyyyzzz ", "XxxYyyZzz"})
        EXPECT_EQ(members::renumberMember(dorvexDMForm->mainADOC, "A1", typed), members::RenumberFault::Reserved) << typed;
    EXPECT_EQ(members::renumberMember(dorvexDMForm->mainADOC, "A1", "XXXYYYZZ"), members::RenumberFault::None);
    EXPECT_EQ(rowsUnder("XXXYYYZZ"), 1);
}
