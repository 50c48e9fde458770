// The one shape of the three member ledgers.
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

#include <cmath>
#include <limits>

namespace {
class LedgersTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        session::CurrentOperator() = QStringLiteral("前台小王");
        text::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
    }
    db::Connection& c() { return dm_->mainADOC; }
    // Every column of the only row, as text, in table order.
    QStringList onlyRow(const QString& table)
    {
        db::DataSet ds(&c(), "select * from [" + table + "]");
        ds.open();
        EXPECT_EQ(ds.recordCount(), 1);
        QStringList out;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const QVariant v = ds.value(i);
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    }
};
}

TEST_F(LedgersTest, PaymentRowInColumnOrderWithNothingNull)
{
    // A refund of 100 stored value paid back as 90 in cash.
    ledgers::Payment p;
    p.cardNo = "A001";
    p.kind = ledgers::StoredValueRefund;
    p.due = -100;
    p.paid = -90;
    p.bonus = -10;
    p.credited = -90;
    p.cash = -90;
    p.employee = "张技师";
    p.note = "退卡";
    ledgers::addPayment(c(), p);
    EXPECT_EQ(onlyRow("会员交费"),
              (QStringList{"A001", "2024-03-15 09:30:05", "储值卡退费", "-100", "-90", "-10", "0", "-90", "0",
                           "-90", "0", "0", "0", "张技师", "前台小王", "0", "0", "退卡"}));
}

TEST_F(LedgersTest, BalanceAndPointsRowsTakeTheClockAndTheOperator)
{
    ledgers::BalanceChange b;
    b.cardNo = "A001";
    b.kind = ledgers::PackageUse;
    b.itemName = "足疗";
    b.usesTaken = 2;
    b.usesBefore = 10;
    b.note = "消费单：X1";
    ledgers::addBalanceChange(c(), b);
    EXPECT_EQ(onlyRow("会员余额变动"), (QStringList{"A001", "2024-03-15 09:30:05", "套餐消费", "足疗", "0", "0", "0",
                                                   "2", "0", "10", "前台小王", "消费单：X1"}));

    ledgers::PointsChange p;
    p.cardNo = "A001";
    p.when = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
    p.kind = ledgers::PointsRedemption;
    p.taken = 30;
    p.remaining = 90;
    p.operatorName = "店长";
    ledgers::addPointsChange(c(), p);
    // Unset texts are empty, never Null.
    EXPECT_EQ(onlyRow("会员积分管理"),
              (QStringList{"A001", "2024-01-02 03:04:05", "积分兑换", "0", "30", "90", "店长", ""}));
}

// An amount that is no number would be stored as Null: refused, and
// nothing is written.
TEST_F(LedgersTest, NonFiniteAmountRefused)
{
    ledgers::Payment p;
    p.cardNo = "A001";
    p.kind = ledgers::StoredValuePayment;
    p.cash = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(ledgers::addPayment(c(), p), db::Error);
    ledgers::BalanceChange b;
    b.added = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ledgers::addBalanceChange(c(), b), db::Error);
    EXPECT_EQ(scalar("select count(*) from [会员交费]").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from [会员余额变动]").toInt(), 0);
    // The tables themselves refuse a Null amount from any other writer.
    EXPECT_THROW(exec("insert into [会员交费]([会员卡号],[现金]) values('A001', null)"), db::Error);
}

TEST_F(LedgersTest, DebtSumsPaymentsAndBillsOfTheMemberOnly)
{
    EXPECT_DOUBLE_EQ(ledgers::memberDebt(c(), "A001"), 0);
    exec("insert into [会员交费]([会员卡号],[交费类型],[欠款金额]) values('A001','套餐续费',30.5),('a001','套餐续费',1),"
         "('B002','套餐续费',99)");
    exec("insert into [会员消费]([消费单号],[会员卡号],[欠款金额]) values('X1','A001',12.25),('X2','B002',7)");
    // Card numbers compare without Latin case, as every look-up does.
    EXPECT_DOUBLE_EQ(ledgers::memberDebt(c(), "A001"), 43.75);
}
