// The postings of prospects that the window tests do not reach.
#include "members/data/yxhyposting.h"
#include "platform/db/db.h"
#include "support/data/dataenv.h"

namespace {
class ProspectPostingTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        exec("insert into [会员卡信息]([会员卡名称],[卡内金额],[售价]) values('金卡',1000,800)");
        members::Prospect p;
        p.number = "Y1";
        p.name = "张意向";
        p.sex = "女";
        p.birthday = "03-08";
        p.adviser = "小王";
        p.deposit = 200;
        ASSERT_TRUE(members::addProspect(dorvexDMForm->mainADOC, p));
    }
    // Rows under the number: the member row and its appointments.
    int rowsUnder(const QString& card)
    {
        return scalar("select count(*) from [会员信息] where [会员卡号]='" + card + "'").toInt()
            + scalar("select count(*) from [预约信息] where [会员卡号]='" + card + "'").toInt();
    }
};
}

// A prospect given the reserved number before it was refused cannot
// become a member under it.
TEST_F(ProspectPostingTest, ConversionRefusesTheReservedNumberAsItsOwn)
{
    members::Conversion v;
    v.prospectNo = v.cardNo = "Y1";
    exec("update [会员信息] set [会员卡号]='xxxyyyzzz' where [会员卡号]='Y1'");
    v.prospectNo = v.cardNo = "xxxyyyzzz";
    v.cardType = "金卡";
    EXPECT_EQ(members::convertProspect(dorvexDMForm->mainADOC, v), members::ConversionFault::Reserved);
    EXPECT_EQ(scalar("select [会员类型] from [会员信息] where [会员卡号]='xxxyyyzzz'").toString(), "意向会员");
}

TEST_F(ProspectPostingTest, ConversionUnderItsOwnNumberTouchesOnlyTheMemberRow)
{
    exec("insert into [预约信息]([会员卡号]) values('Y1')");
    members::Conversion v;
    v.prospectNo = v.cardNo = "Y1";
    v.cardType = "金卡";
    ASSERT_EQ(members::convertProspect(dorvexDMForm->mainADOC, v), members::ConversionFault::None);
    EXPECT_EQ(scalar("select [会员类型]||'|'||[卡内余额]||'|'||ifnull([会员密码],'null') from [会员信息] "
                     "where [会员卡号]='Y1'").toString(), "金卡|200.0|");
    EXPECT_EQ(rowsUnder("Y1"), 2);
}
