// Card types through their data routines.
#include "members/data/cardtypes.h"
#include "support/data/dataenv.h"

namespace {
// Calls the card type routines directly and checks their effect with SQL. Types are inserted,
// changed and looked up by name, and that name also links a member to a type.
class CardTypeRowsTest : public testenv::DataTest {};

TEST_F(CardTypeRowsTest, AnUpdateKeepsTheNameAndTheDisabledFlag)
{
    members::InsertCardType({"金卡", 1000, 800, 0.8, 0.9, "首版"});
    EXPECT_TRUE(members::CardTypeExists("金卡"));
    EXPECT_FALSE(members::CardTypeExists("银卡"));
    exec("update [会员卡信息] set [禁用]=1 where [会员卡名称]='金卡'");
    // The record carries no disabled flag, so the 1 set by the statement above has to come through
    // the update unchanged.
    members::UpdateCardType({"金卡", 2000, 1500, 0.7, 1, "新版"});
    // The numeric columns turn into text with a decimal point, as in "2000.0", while the flag is
    // an integer and gives "1".
    EXPECT_EQ(scalar("select [卡内金额]||'|'||[售价]||'|'||[服务折扣]||'|'||[产品折扣]||'|'||[禁用]||'|'||[备注] "
                     "from [会员卡信息] where [会员卡名称]='金卡'")
                  .toString(),
              "2000.0|1500.0|0.7|1.0|1|新版");

    // Opened after the update, so the record read from the current row holds the new values.
    dm_->ADODS_hykxx.open();
    ASSERT_TRUE(dm_->ADODS_hykxx.locate("会员卡名称", "金卡"));
    const members::CardTypeRecord r = members::CurrentCardType(dm_->ADODS_hykxx);
    EXPECT_DOUBLE_EQ(r.storedValue, 2000);
    EXPECT_DOUBLE_EQ(r.serviceDiscount, 0.7);
    EXPECT_EQ(r.remark, "新版");
}

TEST_F(CardTypeRowsTest, ATypeIsInUseWhileAMemberHoldsIt)
{
    members::InsertCardType({"金卡", 0, 0, 1, 1, ""});
    members::InsertCardType({"银卡", 0, 0, 1, 1, ""});
    exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型]) values('1001','某人','金卡')");
    EXPECT_TRUE(members::CardTypeInUse("金卡"));
    EXPECT_FALSE(members::CardTypeInUse("银卡"));
    EXPECT_EQ(members::CardTypeNamesForMember(), (QStringList{"金卡", "银卡"}));
}
}
