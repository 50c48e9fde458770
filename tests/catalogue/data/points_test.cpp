// Points per item: the working list and the save of one item's points.
#include "catalogue/data/points.h"
#include "support/data/dataenv.h"

namespace {
// Rebuilds the points list from services and products, then saves one item's points to both its
// own table and its list row. Services are inserted out of code order, with S3 disabled, so
// sorting and filtering both show in the result.
class PointsRowsTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        exec("insert into [服务项目]([项目编号],[项目名称],[单价],[禁用],[启用积分],[积分]) "
             "values('S2','推拿',60,0,1,3),('S1','足疗',100,0,0,0),('S3','停用',10,1,0,0)");
        exec("insert into [产品信息]([产品编号],[产品名称],[售价],[禁用]) values('P1','精油',80,0)");
    }
    QString listed()
    {
        return scalar("select group_concat([类型]||':'||[编号]||':'||[每消费一件可以积多少分]||':'||[启用], ' ') "
                      "from [临时积分设置]")
            .toString();
    }
};

TEST_F(PointsRowsTest, TheListHoldsEnabledServicesThenProductsInCodeOrder)
{
    // A leftover row that the rebuild must clear away.
    exec("insert into [临时积分设置]([类型],[编号]) values('产品','OLD')");
    catalogue::RebuildPointsList();
    EXPECT_EQ(listed(), "服务项目:S1:0:0 服务项目:S2:3:1 产品:P1:0:0");
    EXPECT_FALSE(dm_->ADODS_listfwxm.filtered());
    // The rebuild leaves the list closed, so callers open it themselves.
    EXPECT_FALSE(dm_->ADODS_tmpjfsz.isOpen());
}

TEST_F(PointsRowsTest, AnItemAndItsListRowAreWrittenTogetherOrNotAtAll)
{
    catalogue::RebuildPointsList();
    db::DataSet& list = dm_->ADODS_tmpjfsz;
    list.open();
    ASSERT_TRUE(list.locate("编号", "P1"));
    catalogue::SaveItemPoints(list, true, 12);
    EXPECT_EQ(scalar("select [启用积分]||':'||[积分] from [产品信息]").toString(), "1:12");
    EXPECT_EQ(list.asInt("每消费一件可以积多少分"), 12);

    // Blocking the list row's update must also undo the service's points, leaving 0:0.0, and take
    // the dataset out of edit mode.
    exec("create trigger [refuse] before update on [临时积分设置] begin select raise(abort, 'refused'); end");
    ASSERT_TRUE(list.locate("编号", "S1"));
    EXPECT_THROW(catalogue::SaveItemPoints(list, true, 7), db::Error);
    EXPECT_FALSE(list.editing());
    EXPECT_EQ(scalar("select [启用积分]||':'||[积分] from [服务项目] where [项目编号]='S1'").toString(), "0:0.0");
}
}
