// The commission and points redemption statistics through their windows.
#include "statswindowtest.h"

#include <QComboBox>

namespace {

// Checks the employee commission window and the points redemption window against rows written in
// SetUp. Those rows are chosen so that a wrong join, date limit or kind filter changes a sum or
// adds a row. Each test queues its checks with modals.next and then opens the window by name,
// which needs createForms to have run. Filters typed or picked in a handler take effect at the
// query button that follows.
class CommissionStatsTest : public StatsWindowTest {
protected:
    void SetUp() override
    {
        StatsWindowTest::SetUp();
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型]) values('E1','王师傅','技师'),('E3','赵师傅','技师')");
        // E2 no longer exists; E1 has yesterday's row too.
        exec("insert into [提成明细]([员工编号],[日期],[提成类型],[项目名称],[业绩],[提成金额]) values"
             "('E1','2024-05-15 09:00:00','项目服务提成','足疗',88,8),"
             "('E1','2024-05-15 15:00:00','项目服务提成','推拿',120,12),"
             "('E1','2024-05-15 15:00:00','产品销售提成','面膜',50,5),"
             "('E2','2024-05-15 10:00:00','项目服务提成','足疗',60,9),"
             "('E3','2024-05-15 23:59:59','产品销售提成','精油',30,3),"
             "('E1','2024-05-14 12:00:00','项目服务提成','足疗',88,100)");
        // Only the first and third rows should be listed. The second shares its card and second
        // with the first, so the kind alone tells them apart; the fourth is yesterday's and the
        // fifth is another kind. 23:59:59 tests that the day's last second counts.
        exec("insert into [会员积分管理]([会员卡号],[变动日期],[变动类型],[积分减少],[剩余积分],[操作员]) values"
             "('M1','2024-05-15 23:59:59','积分兑换',50,70,'甲'),"
             "('M1','2024-05-15 23:59:59','删除积分兑换记录',0,120,'甲'),"
             "('M3','2024-05-15 10:00:00','积分兑换',10,0,'乙'),"
             "('M2','2024-05-14 10:00:00','积分兑换',5,25,'乙'),"
             "('M1','2024-05-15 11:00:00','消费积分',0,120,'甲')");
        stats::createForms();
    }
};

TEST_F(CommissionStatsTest, SummaryPerEmployeeAndTheRows)
{
    modals.next([&](QWidget* w) {
        EXPECT_EQ(column(w, "DBGrid1", "员工编号"), QStringList({"E1", "E3"}));
        // E1 has 8 + 12 + 5 = 25; yesterday's row would make it 125. E2's 9 is dropped with its
        // missing employee, and E3's 3 comes from the day's last second.
        EXPECT_EQ(column(w, "DBGrid1", "提成金额"), QStringList({"25", "3"}));
        auto* kind = testenv::find<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(kind->count(), 8);
        kind->setCurrentIndex(kind->findText("项目服务提成"));
        click(w, "BitBtn1");
        EXPECT_EQ(column(w, "DBGrid1", "员工编号"), QStringList({"E1"}));
        // 88 + 120 for the two services, with commission 8 + 12 = 20. The product sale of 50 is
        // filtered out, and E3, who has product rows alone, leaves the list.
        EXPECT_EQ(column(w, "DBGrid1", "业绩"), QStringList({"208"}));
        EXPECT_EQ(column(w, "DBGrid1", "提成金额"), QStringList({"20"}));
        click(w, "BitBtn2");
        const QStringList page = lastReport("ygtctj-summary");
        EXPECT_TRUE(page.contains("员工提成汇总表"));
        EXPECT_TRUE(page.contains("提成类型：项目服务提成    统计日期：2024-05-15 至 2024-05-15"));

        // The kind chosen for the summary does not narrow this grid. A second 足疗 here would be
        // E2's row or yesterday's.
        EXPECT_EQ(column(w, "DBGrid2", "项目名称"), QStringList({"足疗", "推拿", "面膜", "精油"}));
        auto* rowsKind = testenv::find<QComboBox>(w, "ComboBox2");
        rowsKind->setCurrentIndex(rowsKind->findText("产品销售提成"));
        testenv::type(w, "Edit3", "王");
        click(w, "BitBtn4");
        // Both filters are needed: the kind leaves 面膜 and 精油, and 王 then drops 精油, which 赵师傅 sold.
        EXPECT_EQ(column(w, "DBGrid2", "项目名称"), QStringList({"面膜"}));
        click(w, "BitBtn5");
        EXPECT_TRUE(lastReport("ygtctj-rows").contains("记录数：1"));
        return 0;
    });
    registry::open("TygtctjForm");
}

TEST_F(CommissionStatsTest, RedemptionsOfTheDayFoundByCardOrName)
{
    modals.next([&](QWidget* w) {
        // A cancelled redemption keeps its own row; other kinds are not listed.
        EXPECT_EQ(column(w, "DBGrid1", "会员卡号"), QStringList({"M3", "M1"}));
        EXPECT_EQ(column(w, "DBGrid1", "兑换积分"), QStringList({"10", "50"}));
        testenv::type(w, "Edit1", "M3");
        click(w, "BitBtn1");
        EXPECT_EQ(column(w, "DBGrid1", "会员姓名"), QStringList({"张三丰"}));
        // One box takes a card number or part of a name: 张三 also finds 张三丰, so both cards return.
        testenv::type(w, "Edit1", "张三");
        click(w, "BitBtn1");
        EXPECT_EQ(column(w, "DBGrid1", "会员卡号"), QStringList({"M3", "M1"}));
        click(w, "BitBtn2");
        const QStringList page = lastReport("jfdhtj");
        EXPECT_TRUE(page.contains("会员兑换积分统计"));
        EXPECT_TRUE(page.contains("记录数：2"));
        // The points total, 10 + 50, as a text of its own.
        EXPECT_TRUE(page.contains("60"));
        return 0;
    });
    registry::open("TjfdhtjForm");
}

} // namespace
