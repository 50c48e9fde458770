// Packages and the package dialog's working list through their data
// routines.
#include "catalogue/data/packages.h"
#include "support/data/dataenv.h"

namespace {
// Saves, loads and deletes packages, then checks the package row and its lines together, since the
// two tables must change as one. Triggers that raise an abort stand in for a failing database and
// show that a half-done change is rolled back. The working list is a separate table, filled from a
// package's saved lines and read through its own dataset.
class PackageRowsTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        exec("insert into [服务项目]([项目编号],[项目名称],[单价]) values('001','足疗',100),('002','推拿',60)");
    }
    QString row(const QString& sql) { return scalar(sql).toString(); }
    QVector<catalogue::PackageLine> twoLines()
    {
        // The sixth value is count times the fifth: 5 x 80 = 400 and 2 x 60 = 120.
        return {{"001", "足疗", 100, 5, 80, 400, 7, ""}, {"002", "推拿", 60, 2, 60, 120, 0, "周末"}};
    }
};

TEST_F(PackageRowsTest, AChangeReplacesTheRowAndEveryLine)
{
    // The flag is true for a new package and false for a change to an existing one.
    catalogue::SavePackage({"T01", "疗程", 450, 90, "首版"}, true, twoLines());
    EXPECT_EQ(row("select [套餐名称]||'|'||[售价]||'|'||[禁用]||'|'||[所包含的服务项目] from [套餐信息]"),
              "疗程|450.0|0|足疗,推拿");
    // Disabled by SQL so that the 1 expected after the next save shows the change keeps this flag.
    exec("update [套餐信息] set [禁用]=1");
    catalogue::SavePackage({"T01", "疗程二", 300, 30, ""}, false, {twoLines()[1]});
    EXPECT_EQ(row("select [套餐名称]||'|'||[售价]||'|'||[有效期(天)]||'|'||[禁用]||'|'||[所包含的服务项目] from [套餐信息]"),
              "疗程二|300.0|30|1|推拿");
    EXPECT_EQ(row("select group_concat([项目编号]||'x'||[服务次数]) from [套餐明细]"), "002x2");
}

TEST_F(PackageRowsTest, ARefusedChangeLeavesThePackageWhole)
{
    catalogue::SavePackage({"T01", "疗程", 450, 90, ""}, true, twoLines());
    // Refuses the package row's update; both old lines must survive even though the save passes an
    // empty list.
    exec("create trigger [refuse] before update on [套餐信息] begin select raise(abort, 'refused'); end");
    EXPECT_THROW(catalogue::SavePackage({"T01", "疗程二", 300, 30, ""}, false, {}), db::Error);
    EXPECT_EQ(row("select group_concat([项目编号]) from [套餐明细]"), "001,002");
    EXPECT_EQ(row("select [套餐名称] from [套餐信息]"), "疗程");

    // This one blocks deleting lines, so the package row must stay as well. The earlier trigger
    // fires only on updates and does not interfere.
    exec("create trigger [refuse_line] before delete on [套餐明细] begin select raise(abort, 'refused'); end");
    dm_->ADODS_tcxx.open();
    EXPECT_THROW(catalogue::DeleteCurrentPackage(dm_->ADODS_tcxx), db::Error);
    EXPECT_EQ(scalar("select count(*) from [套餐信息]").toInt(), 1);
}

TEST_F(PackageRowsTest, TheWorkingListHoldsOnlyLinesWhoseServiceIsThere)
{
    catalogue::SavePackage({"T01", "疗程", 450, 90, ""}, true, twoLines());
    // The package still has its 002 line, but the service is gone, so loading yields one line and
    // a total of 400, not 520.
    exec("delete from [服务项目] where [项目编号]='002'");
    const auto [n, total] = catalogue::LoadWorkingLines("T01");
    EXPECT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(total, 400);
    dm_->ADODS_tmptcmx.open();
    const QVector<catalogue::PackageLine> lines = catalogue::WorkingLines(dm_->ADODS_tmptcmx);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].itemName, "足疗");
    EXPECT_EQ(lines[0].count, 5);
    EXPECT_EQ(lines[0].cycle, 7);

    catalogue::EmptyWorkingLines();
    // Emptying also closes the dataset, so it must be opened again before the next read.
    EXPECT_FALSE(dm_->ADODS_tmptcmx.isOpen());
    EXPECT_EQ(scalar("select count(*) from [临时套餐明细]").toInt(), 0);
}

TEST_F(PackageRowsTest, DeletingAPackageTakesItsLinesOnly)
{
    catalogue::SavePackage({"T01", "疗程", 450, 90, ""}, true, twoLines());
    catalogue::SavePackage({"T02", "单次", 90, 0, ""}, true, {twoLines()[0]});
    dm_->ADODS_tcxx.open();
    // With two packages stored, the cursor decides which one is deleted.
    ASSERT_TRUE(dm_->ADODS_tcxx.locate("套餐编号", "T01"));
    catalogue::DeleteCurrentPackage(dm_->ADODS_tcxx);
    EXPECT_EQ(row("select group_concat([套餐编号]) from [套餐信息]"), "T02");
    EXPECT_EQ(row("select group_concat([套餐编号]||[项目编号]) from [套餐明细]"), "T02001");
}
}
