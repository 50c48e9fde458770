// The top-up posting by itself: its means, bonus and commission.
#include "members/data/storedvalue.h"
#include "core/data/session.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

namespace {
// Posts top-ups directly, without a window, and compares the written payment and commission rows
// and the returned result with hand-computed amounts. SetUp fixes the operator, the clock, three
// employees and one member with balance 300 and total 500; each test then chooses its commission
// scheme through brackets().
class StoredValuePostingTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        session::CurrentOperator() = QStringLiteral("前台小王");
        text::setFixedNow(QDateTime(QDate(2024, 5, 9), QTime(14, 0, 0)));
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型],[禁用]) values"
             "('01','小王','前台',0),('02','停用','前台',1),('03','小李','技师',0)");
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[累计交费],[联系电话],[会员密码],[套餐编号]) "
             "values('A1','王芳','金卡',300,500,'13800000000','','无')");
    }
    void TearDown() override
    {
        // The fixed clock and the operator are global, so both are put back before the base
        // teardown.
        text::clearFixedNow();
        session::CurrentOperator().clear();
        DataTest::TearDown();
    }
    void brackets(int scheme, double percent = 0)
    {
        exec(QStringLiteral("update [充值提成设置] set [充值方案]=%1,[充值提成]=%2").arg(scheme).arg(percent));
        exec("insert into [储值卡充值提成设置]([起始金额],[结束金额],[提成比率]) values(0,1000,0.05),(1000.01,5000,0.08)");
    }
    std::string row(const QString& sql)
    {
        // Expects exactly one row and joins its fields with '|', so a single string comparison
        // checks amounts and their columns.
        db::DataSet ds(&dm_->mainADOC, sql);
        ds.open();
        EXPECT_EQ(ds.recordCount(), 1) << sql.toStdString();
        QStringList out;
        for (int i = 0; i < ds.fieldCount(); ++i) out << ds.value(i).toString();
        return out.join('|').toStdString();
    }
    int count(const QString& table) { return scalar("select count(*) from [" + table + "]").toInt(); }
};
}

TEST_F(StoredValuePostingTest, TopUpPostingsByMeansBonusAndEmployee)
{
    brackets(1);
    // Outside every bracket the employee still earns a row of 0; a stored
    // amount below the payment gives a negative bonus.
    members::TopUp t;
    t.cardNo = "A1";
    t.name = "王芳";
    // 6000 lies above the last bracket's end of 5000, so the rate is 0. The bonus is 5980 - 6000 =
    // -20, the balance 300 + 5980 = 6280 and the total 500 + 6000 = 6500.
    t.paid = 6000;
    t.stored = 5980;
    t.means = members::WechatMeans;
    t.employee = "小李";
    members::StoredValueResult r;
    ASSERT_EQ(members::postTopUp(t, &r), members::StoredValueFault::None);
    EXPECT_EQ(row("select [赠送金额],[实际到账],[现金],[支付宝],[微信] from [会员交费]"), "-20|5980|0|0|6000");
    EXPECT_EQ(row("select [员工编号],[提成方式],[提成金额] from [提成明细]"), "03|按充值金额的0.00%提成|0");
    EXPECT_DOUBLE_EQ(r.balanceAfter, 6280);
    EXPECT_DOUBLE_EQ(r.totalAfter, 6500);

    // Without an employee no commission row.
    t.paid = t.stored = 100;
    t.employee.clear();
    ASSERT_EQ(members::postTopUp(t, &r), members::StoredValueFault::None);
    // Still the one row of the first top-up.
    EXPECT_EQ(count("提成明细"), 1);
    EXPECT_DOUBLE_EQ(r.balanceBefore, 6280);
}
