// Debts paid later, without their windows: a bill's repayment by each
// means and the collection of payment debts with its discount.
#include "checkout/data/repayment.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

// Also used for the elements when a QStringList comparison fails, so a wrong payment row is
// printed as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {
using checkout::DebtFault;
using checkout::Means;

// One member, A001, with 100 on the card. The helpers write bills and payment rows straight into
// the tables and read them back as text, so a whole row is compared at once.
class DebtsTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        session::CurrentOperator() = QStringLiteral("收银小李");
        // The log entry of a stored-value repayment is checked against this exact time.
        text::setFixedNow(QDateTime(QDate(2024, 3, 1), QTime(9, 0, 0)));
        exec("insert into [会员信息]([会员卡号],[会员姓名],[卡内余额]) values('A001','王芳',100)");
    }
    db::Connection& c() { return dm_->mainADOC; }
    // The bill is always 150, and the part already paid is booked as cash: a debt of 100 gives 50
    // in both 实收金额 and 现金. A held bill keeps its debt in the column, so a refusal has to come from
    // the 挂单 flag.
    void bill(const QString& no, double debt, bool held = false)
    {
        c().exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[现金],[欠款金额],[挂单]) "
                 "values(:no,'A001','2024-01-05 10:00:00',:ys,:ss,:ss,:qk,:gd)",
                 {{"no", no}, {"ys", 150.0}, {"ss", 150.0 - debt}, {"qk", debt}, {"gd", held}});
    }
    // Formatting to two decimals keeps binary noise such as 150 - 9.9 out of the comparison. The
    // column order is that of Case::row in the repayment test.
    QString billRow(const QString& no)
    {
        db::DataSet ds(&c(), "select * from [会员消费] where [消费单号]=:no");
        ds.setParam("no", no);
        ds.open();
        QStringList out;
        for (const char* f : {"现金", "信用卡", "代金券", "储值卡", "支付宝", "微信", "实收金额", "欠款金额"})
            out << text::formatMoney(ds.asFloat(QString::fromUtf8(f)));
        return out.join(" ");
    }
    // A payment row: payable, paid, discount, debt.
    void payment(const QString& date, double a, double p, double y, double q)
    {
        // The paid amount goes into both 实付金额 and 现金. Nothing checks that paid, discount and debt
        // add up to the payable amount; the caller chooses each of them.
        c().exec("insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[优惠金额],[欠款金额],[现金]) "
                 "values('A001',:d,'套餐续费',:a,:p,:y,:q,:p)",
                 {{"d", date}, {"a", a}, {"p", p}, {"y", y}, {"q", q}});
    }
    // Paid, discount, debt and cash of each payment row, oldest first.
    QStringList paymentRows()
    {
        // Sorted by date and not by insertion, since the dates are stored as year-first text that
        // sorts in time order.
        db::DataSet ds(&c(), "select * from [会员交费] order by [交费日期]");
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringList{text::formatNumber(ds.asFloat("实付金额")), text::formatNumber(ds.asFloat("优惠金额")),
                               text::formatNumber(ds.asFloat("欠款金额")), text::formatNumber(ds.asFloat("现金")),
                               text::formatNumber(ds.asFloat("储值卡"))}.join("/");
        return out;
    }
};
}

TEST_F(DebtsTest, RepaymentGoesIntoTheMeansColumnOfTheBill)
{
    struct Case {
        Means means;
        double amount;
        const char* row;  // 现金 信用卡 代金券 储值卡 支付宝 微信 实收金额 欠款金额
    };
    // The amounts differ from case to case, so money booked under the wrong means cannot pass.
    // Cash is added to what the column holds: 50 + 100 = 150, and the debt of 100 falls to 0.
    // WeChat fills its own column with 30, which raises 实收金额 from 50 to 80 and leaves 70 owed.
    const Case cases[] = {
        {Means::WeChat, 30, "50.00 0.00 0.00 0.00 0.00 30.00 80.00 70.00"},
        {Means::Cash, 100, "150.00 0.00 0.00 0.00 0.00 0.00 150.00 0.00"},
        {Means::CreditCard, 1, "50.00 1.00 0.00 0.00 0.00 0.00 51.00 99.00"},
        {Means::Voucher, 2, "50.00 0.00 2.00 0.00 0.00 0.00 52.00 98.00"},
        {Means::Alipay, 3, "50.00 0.00 0.00 0.00 3.00 0.00 53.00 97.00"},
        {Means::StoredValue, 4, "50.00 0.00 0.00 4.00 0.00 0.00 54.00 96.00"},
    };
    int n = 0;
    for (const Case& k : cases) {
        // The numbers run from XF202401050010 to XF202401050015. The stored-value case has to stay
        // sixth, because the log check below expects its number.
        const QString no = "XF2024010500" + QString::number(10 + n++);
        bill(no, 100);
        checkout::RepaymentResult r;
        ASSERT_EQ(checkout::postRepayment(c(), {"A001", no, k.amount, k.means}, &r), DebtFault::None);
        EXPECT_EQ(billRow(no).toStdString(), k.row) << checkout::meansName(k.means).toStdString();
        EXPECT_DOUBLE_EQ(r.debtBefore, 100);
    }
    // Only the stored-value repayment touched the card, logged with the bill.
    EXPECT_DOUBLE_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='A001'").toDouble(), 96);
    // Six repayments were made, but a single log row is expected, since the other means leave the
    // card balance alone.
    db::DataSet log(&c(), "select * from [会员余额变动]");
    log.open();
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.asString("变动类型"), "储值卡交费");
    EXPECT_DOUBLE_EQ(log.asFloat("余额减少"), 4);
    // The balance before the deduction; the member row above already reads 96.
    EXPECT_DOUBLE_EQ(log.asFloat("当时卡内余额"), 100);
    EXPECT_EQ(log.asString("备注"), "所还消费单号：XF202401050015");
    EXPECT_EQ(log.asString("变动日期"), "2024-03-01 09:00:00");
}

TEST_F(DebtsTest, RepaymentIsComparedInCentsAndRefusedWhenWrong)
{
    bill("B1", 9.9);
    bill("B2", 50, true);   // held: no debt to repay
    EXPECT_EQ(checkout::postRepayment(c(), {"A001", "B1", 0, Means::Cash}), DebtFault::NoAmount);
    EXPECT_EQ(checkout::postRepayment(c(), {"A001", "B1", -5, Means::Cash}), DebtFault::NoAmount);
    // One cent above the debt of 9.90 is enough for a refusal.
    EXPECT_EQ(checkout::postRepayment(c(), {"A001", "B1", 9.91, Means::Cash}), DebtFault::AboveDebt);
    EXPECT_EQ(checkout::postRepayment(c(), {"A001", "B2", 10, Means::Cash}), DebtFault::NoDebt);
    // B1 exists but belongs to A001. A card that does not match the bill is answered as if there
    // were no debt.
    EXPECT_EQ(checkout::postRepayment(c(), {"B999", "B1", 1, Means::Cash}), DebtFault::NoDebt);
    // One cent short of the 9.90 to be repaid from the card.
    exec("update [会员信息] set [卡内余额]=9.89");
    EXPECT_EQ(checkout::postRepayment(c(), {"A001", "B1", 9.9, Means::StoredValue}), DebtFault::StoredValueShort);
    // After the refusals the bill still has its first amounts: 150 less 9.90 is 140.10 paid.
    EXPECT_EQ(billRow("B1").toStdString(), "140.10 0.00 0.00 0.00 0.00 0.00 140.10 9.90");
    EXPECT_EQ(scalar("select count(*) from [会员余额变动]").toInt(), 0);

    // 0.1 + 0.2 style noise never leaves a rest: the debt shown 9.90 is
    // repaid with 9.90 and reads 0.
    ASSERT_EQ(checkout::postRepayment(c(), {"A001", "B1", 9.9, Means::Cash}), DebtFault::None);
    // Compared exactly and not with a tolerance, because a tiny rest would still be a debt.
    EXPECT_EQ(scalar("select [欠款金额] from [会员消费] where [消费单号]='B1'").toDouble(), 0.0);
    EXPECT_EQ(checkout::postRepayment(c(), {"A001", "B1", 1, Means::Cash}), DebtFault::NoDebt);
}

TEST_F(DebtsTest, CollectionRelievesByDiscountFirstThenSettlesOldestFirst)
{
    struct Case {
        const char* name;
        double discount, amount;
        QStringList rows;  // 实付/优惠/欠款/现金/储值卡, oldest first
    };
    // Both rows start with 50 paid and 50 owed. With discount 60 and amount 40, the older row
    // takes 50 of the discount and is settled without money; the newer one takes the last 10, and
    // the 40 pays its rest, which gives 90/10/0. With 30 and no discount the older row still owes
    // 20 and the newer one is not touched.
    const Case cases[] = {
        {"discount 10, amount 90", 10, 90, {"90/10/0/90/0", "100/0/0/100/0"}},
        {"discount 60, amount 40", 60, 40, {"50/50/0/50/0", "90/10/0/90/0"}},
        {"no discount, amount 30", 0, 30, {"80/0/20/80/0", "50/0/50/50/0"}},
        {"exactly the debt", 0, 100, {"100/0/0/100/0", "100/0/0/100/0"}},
    };
    for (const Case& k : cases) {
        // Rows left by the case before would add to the member's debt and change the spread.
        exec("delete from [会员交费]");
        payment("2024-01-02 10:00:00", 100, 50, 0, 50);
        payment("2024-01-09 10:00:00", 100, 50, 0, 50);
        checkout::CollectionResult r;
        // The amount comes before the discount in the request. Swapping the two still compiles.
        ASSERT_EQ(checkout::postCollection(c(), {"A001", k.amount, k.discount, Means::Cash}, &r), DebtFault::None)
            << k.name;
        EXPECT_EQ(paymentRows(), k.rows) << k.name;
        // The debt of both rows together, before the discount is taken off.
        EXPECT_DOUBLE_EQ(r.debtBefore, 100);
    }
}

TEST_F(DebtsTest, CollectionOnARowWithAnEarlierDiscountCarriesTheRestOn)
{
    payment("2024-01-02 10:00:00", 100, 50, 5, 45);
    payment("2024-01-09 10:00:00", 100, 80, 0, 20);
    // Inserted last but dated first, so paymentRows lists it first.
    payment("2023-12-01 10:00:00", 60, 60, 0, 0);   // owes nothing: untouched
    // The discount of 10 lifts the older row from 5 to 15 and cuts its debt from 45 to 35. Of the
    // 40 paid, 35 settle that row and 5 go on to the next, whose debt falls from 20 to 15.
    ASSERT_EQ(checkout::postCollection(c(), {"A001", 40, 10, Means::Cash}), DebtFault::None);
    EXPECT_EQ(paymentRows(), (QStringList{"60/0/0/60/0", "85/15/0/85/0", "85/0/15/85/0"}));
    const auto d = checkout::paymentDebt(c(), "A001");
    EXPECT_DOUBLE_EQ(d.debt, 15);
    // The 5 granted earlier plus the 10 given now.
    EXPECT_DOUBLE_EQ(d.discount, 15);
}

TEST_F(DebtsTest, CollectionRefusalsWriteNothing)
{
    payment("2024-01-02 10:00:00", 100, 50, 0, 49.99);
    payment("2024-01-09 10:00:00", 10, 0, 0, 10);
    // A discount alone cannot settle a debt; some money has to be paid.
    EXPECT_EQ(checkout::postCollection(c(), {"A001", 0, 10, Means::Cash}), DebtFault::NoAmount);
    EXPECT_EQ(checkout::postCollection(c(), {"A001", 10, -1, Means::Cash}), DebtFault::NegativeDiscount);
    // Amount and discount count together: 50 + 10 is one cent more than is owed.
    EXPECT_EQ(checkout::postCollection(c(), {"A001", 50, 10, Means::Cash}), DebtFault::AboveDebt);  // 59.99 owed
    // This exceeds the card balance of 100 as well, so the answer shows that the debt is checked
    // before the balance.
    EXPECT_EQ(checkout::postCollection(c(), {"A001", 100.01, 0, Means::StoredValue}), DebtFault::AboveDebt);
    exec("update [会员信息] set [卡内余额]=59.98");
    EXPECT_EQ(checkout::postCollection(c(), {"A001", 59.99, 0, Means::StoredValue}),
              DebtFault::StoredValueShort);
    EXPECT_EQ(paymentRows(), (QStringList{"50/0/49.99/50/0", "0/0/10/0/0"}));
    EXPECT_EQ(scalar("select count(*) from [会员余额变动]").toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='A001'").toDouble(), 59.98);
}

TEST_F(DebtsTest, CollectionByStoredValueTakesTheCardAndLogsIt)
{
    payment("2024-01-02 10:00:00", 100, 0, 0, 100);
    checkout::CollectionResult r;
    ASSERT_EQ(checkout::postCollection(c(), {"A001", 100, 0, Means::StoredValue}, &r), DebtFault::None);
    // The money is booked under 储值卡 and the cash column stays 0.
    EXPECT_EQ(paymentRows(), (QStringList{"100/0/0/0/100"}));
    // The balance may be spent down to exactly 0.
    EXPECT_DOUBLE_EQ(r.balanceAfter, 0);
    EXPECT_DOUBLE_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='A001'").toDouble(), 0);
    // A collection can cover several payment rows, so the remark is a fixed text, whereas a bill's
    // repayment names the bill. The type is the same for both.
    EXPECT_EQ(scalar("select [备注] from [会员余额变动] where [变动类型]='储值卡交费'").toString(), "欠款付款");
    EXPECT_DOUBLE_EQ(scalar("select [余额减少] from [会员余额变动]").toDouble(), 100);
}
