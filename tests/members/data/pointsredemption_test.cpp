// The redemption posting holds its limit against the stored points.
#include "members/data/pointsredemption.h"
#include "support/data/dataenv.h"

namespace {
// Redeems against 50 stored points: 51 exceeds them, exactly 50 leaves 0, and an unknown card is
// refused as if it had no points.
class RedemptionPostingTest : public testenv::DataTest {};
}

TEST_F(RedemptionPostingTest, AllThePointsAndNoMore)
{
    exec("insert into [会员信息]([会员卡号],[会员姓名],[积分],[套餐编号]) values('A1','王芳',50,'无')");
    // Starts at -1 so that the 0 checked below must come from the posting.
    qint64 left = -1;
    EXPECT_EQ(members::redeemPoints(dorvexDMForm->mainADOC, "A1", 51, {}, &left), members::RedemptionFault::Exceeds);
    EXPECT_EQ(members::redeemPoints(dorvexDMForm->mainADOC, "A1", 50, {}, &left), members::RedemptionFault::None);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(members::redeemPoints(dorvexDMForm->mainADOC, "NOBODY", 1, {}, &left), members::RedemptionFault::Exceeds);
}
