// Services, employees and beds through their data routines.
#include "catalogue/data/items.h"
#include "support/data/dataenv.h"

namespace {
// Writes services, employees and beds through the catalogue routines, then mostly reads the tables
// back with plain SQL, so the write is checked apart from the catalogue's own reading. Columns are
// joined with || into one string; a single NULL column would make the whole string NULL and fail
// the comparison.
class ItemRowsTest : public testenv::DataTest {
protected:
    QString row(const QString& sql) { return scalar(sql).toString(); }
};

TEST_F(ItemRowsTest, AServiceIsWrittenWithItsPointsOffAndAnUpdateKeepsThem)
{
    catalogue::ServiceRecord r;
    r.code = "F01";
    r.name = "足疗";
    r.category = "足部";
    r.price = 88.5;
    r.minutes = 45;
    r.followUp = true;
    r.followUpDays = 7;
    r.remark = "O'Brien";   // bound, not pasted
    catalogue::InsertService(r);
    // Set by SQL, outside the record, so the closing 1|5.0 below shows that UpdateService leaves
    // both columns alone.
    exec("update [服务项目] set [启用积分]=1,[积分]=5");

    r.name = "足疗加长";
    r.disabled = true;
    r.followUp = false;
    r.followUpDays = 0;
    catalogue::UpdateService(r);
    EXPECT_EQ(row("select [项目编号]||'|'||[项目名称]||'|'||[所属类别]||'|'||[单价]||'|'||[禁用]||'|'||[是否回访]||'|'||"
                  "[几天后回访]||'|'||[备注]||'|'||[启用积分]||'|'||[积分] from [服务项目]"),
              "F01|足疗加长|足部|88.5|1|0|0|O'Brien|1|5.0");

    exec("insert into [服务类别]([类别名称]) values('足部'),('推拿')");
    dm_->ADODS_fwxm.open();
    // CurrentService reads the row the cursor stands on, so a failed locate has to stop the test
    // here.
    ASSERT_TRUE(dm_->ADODS_fwxm.locate("项目编号", "F01"));
    const catalogue::ServiceRecord back = catalogue::CurrentService(dm_->ADODS_fwxm);
    EXPECT_EQ(back.name, "足疗加长");
    EXPECT_TRUE(back.disabled);
    EXPECT_EQ(back.minutes, 45);
    EXPECT_EQ(back.remark, "O'Brien");
    EXPECT_EQ(catalogue::ServiceCategoryNames(), (QStringList{"足部", "推拿"}));
}

TEST_F(ItemRowsTest, AServiceIsInUseWhileUsesRemainOrAPackageListsIt)
{
    // S1 has 3 uses left; S2 has a row but 0 left, so it counts as free; S3 is only in a package;
    // S4 is nowhere.
    exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('1001','S1',3),('1001','S2',0)");
    exec("insert into [套餐明细]([套餐编号],[项目编号]) values('T01','S3')");
    struct Case { const char* code; bool used; };
    for (const Case& c : {Case{"S1", true}, Case{"S2", false}, Case{"S3", true}, Case{"S4", false}})
        EXPECT_EQ(catalogue::ServiceInUse(QString::fromUtf8(c.code)), c.used) << c.code;
}

TEST_F(ItemRowsTest, EmployeesAndBedsAreFoundByTheirCodeAndUpdatedByIt)
{
    catalogue::InsertEmployee({"E01", "张三", "技师", "138", "新"});
    // The blank type must overwrite 技师, hence the empty field between the bars in the expected
    // text.
    catalogue::UpdateEmployee({"E01", "张三丰", "", "139", "老"});
    EXPECT_EQ(row("select [员工姓名]||'|'||[员工类型]||'|'||[员工电话]||'|'||[禁用]||'|'||[备注] from [员工信息]"),
              "张三丰||139|0|老");
    EXPECT_TRUE(catalogue::EmployeeCodeExists("E01"));
    EXPECT_FALSE(catalogue::EmployeeCodeExists("E02"));

    catalogue::InsertBed({"A1", "靠窗"});
    catalogue::InsertBed({"A2", ""});
    catalogue::UpdateBed({"A2", "里间"});
    // A1 keeping its remark shows that the update touched A2 alone.
    EXPECT_EQ(row("select group_concat([座号]||':'||[备注]) from (select * from [床位信息] order by 1)"),
              "A1:靠窗,A2:里间");
    EXPECT_TRUE(catalogue::SeatExists("A1"));
    EXPECT_FALSE(catalogue::SeatExists("A3"));
}
}
