// Deposit tickets, take-outs and deletes.
#include "platform/text/clock.h"
#include "stock/data/deposits.h"
#include "stock/data/refusal.h"
#include "support/data/dataenv.h"

namespace {
// Works on the data functions without windows. An item is first added to a pending list and then
// saved as a ticket; ticket() does both, and refusal() turns a refused call into its message.
class DepositTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The date becomes part of the ticket numbers, as in JC202603080001.
        text::setFixedNow(QDateTime(QDate(2026, 3, 8), QTime(11, 0, 0)));
    }
    db::Connection& c() { return dm_->mainADOC; }
    QString ticket(int items)
    {
        // Clears leftovers first, so the ticket holds exactly the items asked for, 3 pieces of
        // each.
        stock::ClearDepositItems(c());
        for (int i = 0; i < items; ++i) stock::AddDepositItem(c(), QString("商品%1").arg(i), "瓶", 3, stock::NoValidity);
        return stock::SaveDeposit(c(), {"A001", "王芳", "138", "柜2", "前台"});
    }
    QString refusal(const std::function<void()>& f)
    {
        // An empty result means the call was accepted. Other exceptions pass through and fail the
        // test.
        try {
            f();
        } catch (const stock::Refused& r) {
            return r.text();
        }
        return {};
    }
};

TEST_F(DepositTest, ATicketNumbersAllItsItemsAlike)
{
    EXPECT_EQ(ticket(3), "JC202603080001");
    EXPECT_EQ(ticket(1), "JC202603080002");
    // The %1 is no placeholder here but an SQL pattern for numbers ending in 1, which leaves out
    // ticket 0002. In each part, 商品033无 reads as item 商品0, 3 deposited, 3 left, no validity date.
    EXPECT_EQ(scalar("select group_concat([寄存单号]||[商品名称]||[数量]||[剩余数量]||[有效期]||[操作员]||[备注],',') "
                     "from [商品寄存] where [寄存单号] like '%1'").toString(),
              "JC202603080001商品033无前台柜2,JC202603080001商品133无前台柜2,JC202603080001商品233无前台柜2");
    stock::ClearDepositItems(c());
    EXPECT_EQ(refusal([this] { stock::SaveDeposit(c(), {"A001", "", "", "", ""}); }), "请添加要寄存的商品！");
    // Member and items are both missing, and the member is reported first.
    EXPECT_EQ(refusal([this] { stock::SaveDeposit(c(), {"", "", "", "", ""}); }), "请选择寄存商品会员！");
    // A deleted ticket's number is not given again the same day.
    exec("delete from [商品寄存] where [寄存单号]='JC202603080002'");
    // The highest number left in the table is 0001, so the next one cannot come from the rows that
    // remain.
    EXPECT_EQ(ticket(1), "JC202603080003");
}

TEST_F(DepositTest, TakeOutsNeverExceedWhatIsLeft)
{
    ticket(1);
    const qint64 key = scalar("select [编号] from [商品寄存]").toLongLong();
    // Leaves 3 - 2 = 1, so taking 2 more is refused while taking 1 still works.
    stock::TakeOutDeposit(c(), key, 2, "先取两瓶", "小李");
    EXPECT_EQ(refusal([&] { stock::TakeOutDeposit(c(), key, 2, "", "小李"); }), "取出数量不能大于剩余数量！");
    EXPECT_EQ(refusal([&] { stock::TakeOutDeposit(c(), key, 0, "", "小李"); }), "请输入取出数量！");
    stock::TakeOutDeposit(c(), key, 1, "", "小李");
    EXPECT_EQ(refusal([&] { stock::TakeOutDeposit(c(), key, 1, "", "小李"); }), "该寄存商品已全部取出！");
    // Two rows for five attempts: a refused take-out leaves no record.
    EXPECT_EQ(scalar("select group_concat([取出数量]||'/'||[剩余数量]||'/'||[原编号]||'/'||[寄存单号],',') from [商品取出]").toString(),
              QString("2/1/%1/JC202603080001,1/0/%1/JC202603080001").arg(key));
    EXPECT_EQ(scalar("select [剩余数量] from [商品寄存]").toInt(), 0);
    stock::DeleteDeposit(c(), key);
    // A deleted item gets its own message, different from that of an item with nothing left.
    EXPECT_EQ(refusal([&] { stock::TakeOutDeposit(c(), key, 1, "", "小李"); }), "该寄存商品已被删除！");
}

TEST_F(DepositTest, DeleteTakesOneItemWithItsTakeOuts)
{
    ticket(2);
    const qint64 first = scalar("select min([编号]) from [商品寄存]").toLongLong();
    const qint64 second = scalar("select max([编号]) from [商品寄存]").toLongLong();
    stock::TakeOutDeposit(c(), first, 1, "", "");
    stock::TakeOutDeposit(c(), second, 1, "", "");
    stock::DeleteDeposit(c(), first);
    // With both items left the text would be a list of two keys, which does not convert to the
    // second key, so this also proves that one row remains.
    EXPECT_EQ(scalar("select group_concat([编号]) from [商品寄存]").toLongLong(), second);
    EXPECT_EQ(scalar("select group_concat([原编号]) from [商品取出]").toLongLong(), second);
}
}
