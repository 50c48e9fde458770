// Stock notes booked at weighted average cost, their numbers, and the
// change log built from them.
#include "platform/text/clock.h"
#include "stock/data/changelog.h"
#include "stock/data/notes.h"
#include "stock/data/refusal.h"
#include "support/data/dataenv.h"

namespace {
using stock::NoteKind;

// A test puts lines into 临时货单 with line(), books them with save() and reads the outcome with
// figures(). Both products start with no stock and with a cost already set, so the first note in
// shows the cost being replaced.
class StockNoteTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        text::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(9, 30, 0)));
        exec("insert into [产品信息]([产品编号],[产品名称],[单位],[进价],[成本价]) values"
             "('P01','精油','瓶',8,8),('P02','面膜','片',2,2)");
    }
    db::Connection& c() { return dm_->mainADOC; }
    // A negative amount means price times quantity through lineAmount; 0 is therefore a real
    // amount and can be passed. The name is looked up by code, so the product must exist when the
    // line is added.
    void line(const QString& code, double price, double qty, double amount = -1)
    {
        c().exec("insert into [临时货单]([序号],[产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注]) "
                 "values(1,:c,(select [产品名称] from [产品信息] where [产品编号]=:c),'瓶','',:p,:q,:a,'')",
                 {{"c", code}, {"p", price}, {"q", qty}, {"a", amount < 0 ? stock::lineAmount(price, qty) : amount}});
    }
    QString save(NoteKind k, double amount, const QString& type = QStringLiteral("产品进货"))
    {
        return stock::SaveStockNote(c(), {k, type, QStringLiteral("月初"), amount, QStringLiteral("店长")});
    }
    struct Figures { double qty, value, cost; };
    Figures figures(const QString& code)
    {
        db::DataSet q(&c(), "select [库存数量],[库存总价],[成本价] from [产品信息] where [产品编号]=:c");
        q.setParam("c", code);
        q.open();
        return {q.asFloat("库存数量"), q.asFloat("库存总价"), q.asFloat("成本价")};
    }
};

// The worked examples of the average cost, one after the other on P01,
// and a sale that lowered the quantity alone in between.
TEST_F(StockNoteTest, AverageCostFollowsTheNotesInOrder)
{
    // amount is booked into the stock value, while qty2, value2 and cost2 are the figures expected
    // after the step and its sale. The steps build on each other, so their order matters.
    struct Step { const char* what; NoteKind kind; double price, qty, amount; double qty2, value2, cost2; bool sale; };
    const Step steps[] = {
        {"10 in for 100", NoteKind::In, 10, 10, 100, 10, 100, 10, false},
        {"5 in for 80", NoteKind::In, 16, 5, 80, 15, 180, 12, false},
        {"15 out at 10: the cost stays at quantity 0", NoteKind::Out, 10, 15, 150, 0, 30, 12, false},
        {"sale of 4 after 10 in for 70 (value 100)", NoteKind::In, 7, 10, 70, 6, 100, 10, true},
        {"4 in for 40 after the sale", NoteKind::In, 10, 4, 40, 10, 140, 14, false},
    };
    // Cost is value divided by quantity after a note: 100 / 10 = 10, then 180 / 15 = 12. The note
    // out takes 150 from the value, which leaves 30 at quantity 0 and the cost at 12. Then (30 +
    // 70) / 10 = 10, and after the sale (100 + 40) / 10 = 14.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        line("P01", s.price, s.qty, s.amount);
        save(s.kind, s.amount);
        // A sale changes the quantity and not the value, so 6 pieces keep the value of 100. That
        // is why the last step gives 14 and not 10.
        if (s.sale) exec("update [产品信息] set [库存数量]=[库存数量]-4 where [产品编号]='P01'");
        const Figures f = figures("P01");
        EXPECT_DOUBLE_EQ(f.qty, s.qty2);
        EXPECT_DOUBLE_EQ(f.value, s.value2);
        EXPECT_DOUBLE_EQ(f.cost, s.cost2);
    }
}

TEST_F(StockNoteTest, CostKeepsThreeDecimalsAndAmountsRoundHalfToEven)
{
    // 0.25 * 0.5 is exactly 0.125, halfway between two cents, and goes to the even 0.12.
    EXPECT_DOUBLE_EQ(stock::lineAmount(0.25, 0.5), 0.12);
    EXPECT_DOUBLE_EQ(stock::lineAmount(5, 3), 15);
    line("P02", 10.0 / 3, 3, 10);
    save(NoteKind::In, 10);
    // 10 / 3 is cut to three decimals for the cost, while the value stays at 10.
    EXPECT_DOUBLE_EQ(figures("P02").cost, 3.333);
    // Decimal quantities that come back to 0 (3 + 0.1 + 0.2 - 3.3 is not 0
    // in binary) leave exactly 0 and the cost as it was, not a cost of
    // 7 / 4e-16.
    line("P02", 1, 0.1, 0.1);
    line("P02", 1, 0.2, 0.2);
    save(NoteKind::In, 0.3);
    // The value is 10 + 0.3 = 10.3 and the quantity 3.3, and 10.3 / 3.3 = 3.1212 becomes 3.121.
    EXPECT_DOUBLE_EQ(figures("P02").cost, 3.121);
    line("P02", 1, 3.3, 3.3);
    save(NoteKind::Out, 3.3, QStringLiteral("产品退货"));
    const Figures f = figures("P02");
    // Compared exactly, because a tiny remainder would count as stock and the next cost would be
    // divided by it.
    EXPECT_EQ(f.qty, 0.0);
    EXPECT_DOUBLE_EQ(f.value, 7);
    EXPECT_DOUBLE_EQ(f.cost, 3.121);
}

TEST_F(StockNoteTest, SaveWritesCounterHeaderAndLinesWithTheStockBefore)
{
    // One piece in stock against 2 + 3 going out, so the first line already takes the stock below
    // 0.
    exec("update [产品信息] set [库存数量]=1 where [产品编号]='P01'");
    line("P01", 8, 2);
    line("P01", 8, 3);
    EXPECT_EQ(save(NoteKind::Out, 40, QStringLiteral("产品报损")), "CK202612150001");
    // The counter row holds the day without the time, although the clock stands at 09:30.
    EXPECT_EQ(scalar("select [日期] from [出库单号]").toString(), "2026-12-15 00:00:00");
    EXPECT_EQ(scalar("select [出入类型]||'/'||[业务类型]||'/'||[应付金额]||'/'||[实付金额]||'/'||[操作员]||'/'||[备注] "
                     "from [单据汇总]").toString(),
              "产品报损/产品出库/40.0/40.0/店长/月初");
    // The second line starts from the first one's result; stock may go below 0.
    EXPECT_EQ(scalar("select group_concat([变动前库存],',') from (select [变动前库存] from [单据明细] order by [编号])").toString(),
              "1.0,-1.0");
    // 1 - 2 - 3 = -4; both lines of the same product take effect.
    EXPECT_DOUBLE_EQ(figures("P01").qty, -4);
    EXPECT_EQ(scalar("select count(*) from [临时货单]").toInt(), 0);
    // In and out count apart; the next of a day continues.
    line("P01", 8, 1);
    // Starts at 0001 although CK202612150001 was given out the same day.
    EXPECT_EQ(save(NoteKind::In, 8), "RK202612150001");
    line("P01", 8, 1);
    EXPECT_EQ(save(NoteKind::In, 8), "RK202612150002");
}

TEST_F(StockNoteTest, RefusedNotesWriteNothing)
{
    // fill prepares the lines that save() must refuse, and message is the exact text expected.
    struct Case { const char* what; std::function<void()> fill; QString message; };
    // The last two cases also hold a good line for P01, which must not be booked when its
    // neighbour is refused. A quantity of 1e-12 is above 0 but still counts as 0.
    const Case cases[] = {
        {"no lines", [] {}, "单据中没有业务发生不能保存！"},
        {"a quantity of 0", [this] { line("P01", 8, 2); line("P02", 2, 1e-12, 0); }, "产品“面膜”的数量为0，不能保存！"},
        {"a product deleted meanwhile",
         [this] {
             line("P01", 8, 2);
             line("P02", 2, 1);
             exec("delete from [产品信息] where [产品编号]='P02'");
         },
         "产品编号为“P02”的产品已不存在，不能保存！"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Lines from the case before could otherwise join this one and change its message.
        exec("delete from [临时货单]");
        k.fill();
        try {
            save(NoteKind::In, 18);
            // Reached only if save() did not throw.
            ADD_FAILURE() << "saved";
        } catch (const stock::Refused& r) {
            EXPECT_EQ(r.text(), k.message);
        }
        // The number tables are checked too: a refused note uses up no number.
        for (const char* table : {"单据汇总", "单据明细", "入库单号", "已发单号"})
            EXPECT_EQ(scalar(QString("select count(*) from [%1]").arg(table)).toInt(), 0) << table;
        EXPECT_DOUBLE_EQ(figures("P01").qty, 0);
    }
}

TEST_F(StockNoteTest, PickedLinesJoinTheNoteNumberedAfterIt)
{
    line("P01", 8, 1);
    c().exec("insert into [临时新增货单] values(1,'P02','面膜','片','',2,3,6,'a'),(2,'P01','精油','瓶','',8,1,8,'b')");
    // Returns the sum of the picked lines, 6 + 8 = 14, without the 8 already on the note.
    EXPECT_DOUBLE_EQ(stock::AddPickedLinesToNote(c()), 14);
    EXPECT_EQ(scalar("select group_concat([序号]||[产品编号],',') from [临时货单]").toString(), "1P01,2P02,3P01");
}

TEST_F(StockNoteTest, ChangeLogListsTheLinesOfThePeriodOnly)
{
    // P02 is entered first but the log lists P01 first, so lines of one moment are ordered by
    // code.
    line("P02", 2, 10);
    line("P01", 8, 10);
    save(NoteKind::In, 100);
    text::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(15, 0, 0)));
    line("P01", 8, 4);
    save(NoteKind::Out, 32, QStringLiteral("产品借货"));
    // Only the quantity changes and no note is written, so the log, which is built from notes, has
    // nothing to show for it.
    exec("update [产品信息] set [库存数量]=[库存数量]-1");   // a sale: no row
    text::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(8, 0, 0)));
    line("P01", 8, 1);
    save(NoteKind::In, 8);

    // Both ends are the same day, which takes in the notes of 09:30 and 15:00 and leaves out the
    // one of the next morning.
    stock::RebuildStockChangeLog(c(), "2026-12-15", "2026-12-15");
    db::DataSet log(&c(), "select * from [库存变动明细]");
    log.open();
    QStringList rows;
    for (log.first(); !log.eof(); log.next())
        rows << QStringList{log.asString("日期"), log.asString("产品编号"), log.asString("变动说明"),
                            log.asString("业务类型"), QString::number(log.asFloat("增加库存")),
                            QString::number(log.asFloat("减少库存")), QString::number(log.asFloat("变动前库存"))}
                    .join('|');
    EXPECT_EQ(rows, (QStringList{"2026-12-15 09:30:00|P01|产品进货|产品入库|10|0|0",
                                 "2026-12-15 09:30:00|P02|产品进货|产品入库|10|0|0",
                                 "2026-12-15 15:00:00|P01|产品借货|产品出库|0|4|10"}));
    // A rebuild replaces the earlier contents: for a period without notes the three rows from
    // before are gone.
    stock::RebuildStockChangeLog(c(), "2026-12-17", "2026-12-31");
    EXPECT_EQ(scalar("select count(*) from [库存变动明细]").toInt(), 0);
}
}
