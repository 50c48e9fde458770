// The till figures against sums made again from the fixture rows, the
// shift change's next start, the idle-member list and a member's debts.
#include "stats/data/debts.h"
#include "stats/data/idlemembers.h"
#include "stats/data/till.h"
#include "stats/statsfixture.h"
#include "support/data/dataenv.h"
#include "platform/text/text.h"

#include <cmath>

namespace {

using statsfixture::Bill;
using statsfixture::Payment;

class TillTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        statsfixture::fill(dm_->mainADOC);
    }
    db::Connection& c() { return dm_->mainADOC; }
};

// The same sums, straight from the fixture rows.
stats::TillFigures byHand(const QString& from, const QString& to, const QString& op, bool exclusive)
{
    auto in = [&](const char* date, const char* rowOp) {
        const QString d = QString::fromUtf8(date);
        return d >= from && (exclusive ? d < to : d <= to) && (op.isEmpty() || op == QString::fromUtf8(rowOp));
    };
    stats::TillFigures f;
    for (const Payment& p : statsfixture::payments())
        if (in(p.date, p.op)) {
            f.payCash += p.cash;
            f.payCreditCard += p.credit;
            f.payVoucher += p.voucher;
            f.payAlipay += p.alipay;
            f.payWeChat += p.wechat;
        }
    for (const Bill& b : statsfixture::bills())
        if (in(b.date, b.op)) {
            f.billCash += b.cash;
            f.billStoredValue += b.stored;
            f.billAlipay += b.alipay;
            f.billWeChat += b.wechat;
            f.billCreditCard += b.credit;
            f.billVoucher += b.voucher;
        }
    return f;
}

std::vector<double> all(const stats::TillFigures& f)
{
    return {f.payCash,     f.payAlipay,       f.payWeChat, f.payCreditCard, f.payVoucher, f.payTotal(),
            f.billCash,    f.billStoredValue, f.billAlipay, f.billWeChat,  f.billCreditCard, f.billVoucher,
            f.billTotal(), f.cash(),          f.storedValue(), f.alipay(), f.weChat(),   f.creditCard(), f.voucher()};
}

TEST_F(TillTest, FiguresMatchTheRowsOfThePeriod)
{
    struct Case {
        const char* what;
        QString from, to, op;
        stats::PeriodEnd end;
    };
    using stats::PeriodEnd;
    const Case cases[] = {
        {"the whole day, its first and last second included", "2024-05-15 00:00:00", "2024-05-15 23:59:59", "", PeriodEnd::Inclusive},
        {"one operator's rows", "2024-05-15 00:00:00", "2024-05-15 23:59:59", "甲", PeriodEnd::Inclusive},
        {"the other operator's", "2024-05-15 00:00:00", "2024-05-15 23:59:59", "乙", PeriodEnd::Inclusive},
        {"a shift: its start counts, its end second goes to the next", "2024-05-15 08:00:00", "2024-05-15 17:00:00", "",
         PeriodEnd::Exclusive},
        {"the same end included", "2024-05-15 08:00:00", "2024-05-15 17:00:00", "", PeriodEnd::Inclusive},
        {"a day without rows", "2024-01-01 00:00:00", "2024-01-01 23:59:59", "", PeriodEnd::Inclusive},
    };
    for (const Case& k : cases) {
        const auto got = all(stats::tillFigures(c(), k.from, k.to, k.op, k.end));
        const auto want = all(byHand(k.from, k.to, k.op, k.end == PeriodEnd::Exclusive));
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], text::roundCents(want[i])) << k.what << ", figure " << i + 1;
    }
    // What the cases above rest on: the refund lowers the cash, the held
    // bill and the payments' stored-value column add nothing, and sums of
    // cents come out in whole cents.
    const stats::TillFigures day = stats::tillFigures(c(), "2024-05-15 00:00:00", "2024-05-15 23:59:59");
    EXPECT_EQ(day.payCash, 60.0);
    EXPECT_EQ(day.billStoredValue, 45.5);
    EXPECT_EQ(day.billTotal(), 168.05);
    EXPECT_EQ(day.alipay(), 50.3);
    EXPECT_EQ(text::moneyYuan(day.weChat()), "20.30元");
}

// Stands in for the shift-change sign-in: what it writes when the
// incoming operator's password passes.
bool signInAt(db::Connection& c, const QString& end, const QString& loginMoment)
{
    c.exec("insert into [交班信息]([开始时间],[结束时间],[操作员]) values('2024-05-15 08:00:00',:e,'甲')", {{"e", end}});
    c.exec("update [当前时间] set [当前时间]=:t", {{"t", loginMoment}});
    return true;
}

TEST_F(TillTest, TheNextShiftStartsWhereTheHandedOverOneEnds)
{
    exec("update [当前时间] set [当前时间]='2024-05-15 08:00:00'");
    EXPECT_EQ(stats::shiftStart(c()), "2024-05-15 08:00:00");
    const QString end = "2024-05-15 17:00:00";
    const stats::TillFigures shift = stats::tillFigures(c(), "2024-05-15 08:00:00", end, {}, stats::PeriodEnd::Exclusive);
    EXPECT_EQ(shift.cash(), 100 - 40 + 30 + 12.25);

    // Cancelled: nothing moves.
    EXPECT_FALSE(stats::changeShift(c(), end, [] { return false; }));
    EXPECT_EQ(stats::shiftStart(c()), "2024-05-15 08:00:00");

    // A failure after the sign-in wrote its row leaves neither.
    EXPECT_THROW(stats::changeShift(c(), end,
                                    [&]() -> bool {
                                        signInAt(c(), end, "2024-05-15 17:02:10");
                                        throw db::Error("磁盘已满");
                                    }),
                 db::Error);
    EXPECT_EQ(scalar("select count(*) from [交班信息]").toInt(), 0);
    EXPECT_EQ(stats::shiftStart(c()), "2024-05-15 08:00:00");

    // Signed in two minutes later: the bill at 17:00:00 belongs to the
    // next shift, which starts at the handed-over end, not at the login.
    EXPECT_TRUE(stats::changeShift(c(), end, [&] { return signInAt(c(), end, "2024-05-15 17:02:10"); }));
    EXPECT_EQ(stats::shiftStart(c()), end);
    const stats::TillFigures next = stats::tillFigures(c(), stats::shiftStart(c()), "2024-05-15 23:59:59");
    EXPECT_EQ(next.billCash, 60.0);
    EXPECT_EQ(shift.cash() + next.cash(), text::roundCents(stats::tillFigures(c(), "2024-05-15 08:00:00", "2024-05-15 23:59:59").cash()));
}

TEST_F(TillTest, IdleMembersByDaysAndName)
{
    struct Case {
        int days;
        const char* name;
        QStringList listed;
    };
    // Today 2024-05-15: M1 consumed today, M2 on the 8th (7 days ago, at
    // 23:00), M3 never, M4 is disabled, 00000 the walk-in card.
    const Case cases[] = {
        {7, "", {"M2", "M3"}},      // exactly 7 days ago counts, whatever the hour
        {8, "", {"M3"}},            // one day short
        {0, "", {"M1", "M2", "M3"}}, // today or earlier
        {0, "张三", {"M1", "M3"}},    // name contains the text
        {0, "丰", {"M3"}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(stats::RebuildIdleMemberList(c(), k.days, k.name, QDate(2024, 5, 15)), k.listed.size());
        db::DataSet rows(&c(), "select * from [会员最近消费]");
        rows.open();
        QStringList cards;
        for (rows.first(); !rows.eof(); rows.next()) cards << rows.asString("会员卡号");
        EXPECT_EQ(cards, k.listed) << k.days << " " << k.name;
    }
    // The row carries the member's figures by position.
    db::DataSet one(&c(), "select * from [会员最近消费]");
    one.open();
    EXPECT_EQ(one.fieldNames().mid(0, 2), QStringList({"会员卡号", "会员姓名"}));
    EXPECT_EQ(one.asString("会员类型"), "金卡");
    EXPECT_EQ(one.asString("最后一次消费时间"), "");
}

TEST_F(TillTest, DebtsOfAMemberOverAllDates)
{
    const stats::MemberDebts m2 = stats::memberDebts(c(), "M2");
    EXPECT_EQ(m2.debt, 27.5);   // 30 today, -2.5 the day before
    EXPECT_EQ(stats::memberDebts(c(), "M3").discount, 5.0);
    EXPECT_EQ(stats::memberDebts(c(), "M9").debt, 0.0);
}

} // namespace
