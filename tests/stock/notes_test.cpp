// Stock notes through their windows: lines picked, changed and dropped,
// the save at average cost, the refusals.
#include "platform/ui/msgbox.h"
#include "stockenv.h"

#include <QLabel>
#include <QLineEdit>

namespace {
using namespace testenv;
using stocktest::Script;

// Takes stock notes through the note window, the product picker and the line dialog, and checks
// what a save books to products, note heads and note lines. The helpers nest like the dialogs:
// add() opens the picker and runs its picks, pick() selects a product there and queues line(), and
// line() fills in price and quantity. Picked lines wait in ADODS_tmphd until the note is saved.
class NoteWindowTest : public stocktest::StockWindowTest {
protected:
    // The cost prices 8, 2 and 20 are starting points; stock begins at zero. K01 is marked as a
    // kit, which keeps it out of the picker's list.
    void SetUp() override
    {
        StockWindowTest::SetUp();
        exec("insert into [产品信息]([产品编号],[产品名称],[条码],[单位],[进价],[成本价],[套装组合]) values"
             "('P01','精油','690001','瓶',8,8,0),('P02','面膜','690002','片',2,2,0),('K01','护理套装','690009','套',20,20,1)");
    }
    // In the picker: the product of that code, its line dialog filled.
    Script pick(const QString& code, const QString& price, const QString& qty)
    {
        // The line script is queued inside the picker script, right before the click that opens
        // the line dialog, so several picks in a row each get their own values.
        return [this, code, price, qty](QWidget* picker) {
            ASSERT_TRUE(dm_->ADODS_cpjckxx.locate("产品编号", code));
            then(line(price, qty));
            click(picker, "BitBtn1");
        };
    }
    static Script line(const QString& price, const QString& qty)
    {
        return [price, qty](QWidget* d) {
            type(d, "CurrencyEdit1", price);
            type(d, "Edit1", qty);
            click(d, "BitBtn1");
        };
    }
    // Adds the picks in one use of the picker and saves them onto the note.
    void add(QWidget* note, std::vector<Script> picks)
    {
        then([picks](QWidget* picker) {
            for (const Script& p : picks) p(picker);
            click(picker, "BitBtn2");
        });
        click(note, "BitBtn1");
    }
    // Stock quantity, stock value and cost price, as in 10.0/100.0/10.0.
    QString figures(const QString& code)
    {
        return row("select [库存数量]||'/'||[库存总价]||'/'||[成本价] from [产品信息] where [产品编号]='" + code + "'");
    }
    static QString amount(QWidget* note) { return find<QLineEdit>(note, "CurrencyEdit1")->text(); }
};

TEST_F(NoteWindowTest, StockInAndOutBookTheAverageCost)
{
    open("TcprkForm", [&](QWidget* note) {
        EXPECT_EQ(find<QLabel>(note, "Label3")->text(), "RK202612150001");
        add(note, {pick("P01", "10", "10")});
        EXPECT_EQ(amount(note), "100.00");
        type(note, "Edit1", " 首批 ");
        click(note, "BitBtn4");
        // With no stock before, the cost becomes the price paid, 100 / 10 = 10, and the old cost
        // of 8 has no weight.
        EXPECT_EQ(figures("P01"), "10.0/100.0/10.0");
        // After a save the window stays open as an empty note with the next number.
        EXPECT_EQ(find<QLabel>(note, "Label3")->text(), "RK202612150002");
        EXPECT_EQ(amount(note), "0.00");
        add(note, {pick("P01", "16", "5")});
        click(note, "BitBtn4");
        // 100 + 16 x 5 = 180 over 15 pieces gives the average cost 12.
        EXPECT_EQ(figures("P01"), "15.0/180.0/12.0");
    });
    EXPECT_EQ(messages.texts(), (QStringList{"单据保存后不能再修改，确认保存吗？", "数据保存成功！",
                                             "单据保存后不能再修改，确认保存吗？", "数据保存成功！"}));
    // The second note has no remark, so the text of the first was not carried over. The blanks
    // around 首批 are trimmed.
    EXPECT_EQ(row("select group_concat([单据号]||[出入类型]||[应付金额]||[操作员]||[备注],',') from [单据汇总]"),
              "RK202612150001产品进货100.0店长首批,RK202612150002产品进货80.0店长");

    messages.clear();
    open("TcpckForm", [&](QWidget* note) {
        EXPECT_EQ(note->windowTitle(), "库存减少");
        EXPECT_EQ(find<QLabel>(note, "Label3")->text(), "CK202612150001");
        choose(note, "ComboBox1", "产品报损");
        // Priced at 10, below the cost of 12: 15 x 10 = 150 leaves the stock value, and 180 - 150
        // = 30 remains with quantity 0.
        add(note, {pick("P01", "10", "15")});
        click(note, "BitBtn4");
    });
    // Quantity 0, the value of the sales price difference left, the cost kept.
    EXPECT_EQ(figures("P01"), "0.0/30.0/12.0");
    EXPECT_EQ(row("select [出入类型]||[业务类型]||[实付金额] from [单据汇总] where [单据号] like 'CK%'"), "产品报损产品出库150.0");
}

TEST_F(NoteWindowTest, LinesAreChangedAndDroppedWithTheirAmount)
{
    open("TcprkForm", [&](QWidget* note) {
        // 2 x 5 = 10 plus 0.25 x 0.5 = 0.125, shown with two decimals as 10.12.
        add(note, {pick("P01", "5", "2"), pick("P02", "0.25", "0.5")});
        EXPECT_EQ(amount(note), "10.12");
        // 2 x 5.00 becomes 3 x 5.00.
        ASSERT_TRUE(dm_->ADODS_tmphd.locate("产品编号", "P01"));
        then([](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "修改产品");
            // The dialog opens with the quantity of the line, and the price 5 is left as it is.
            EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "2");
            type(d, "Edit1", "3");
            click(d, "BitBtn1");
        });
        click(note, "BitBtn2");
        EXPECT_EQ(amount(note), "15.12");
        ASSERT_TRUE(dm_->ADODS_tmphd.locate("产品编号", "P02"));
        // Dropping the line takes its whole amount off, leaving 15.00 with no stray cent.
        click(note, "BitBtn3");
        EXPECT_EQ(amount(note), "15.00");
        // A kit is not listed, but its barcode adds it.
        then([this](QWidget* picker) {
            EXPECT_FALSE(dm_->ADODS_cpjckxx.locate("产品编号", "K01"));
            type(picker, "Edit2", "690009");
            // Queued before Enter is signalled, because a matching barcode opens the line dialog
            // at once. The unknown code 000 opens none and gives a message.
            then(line("20", "1"));
            find<QLineEdit>(picker, "Edit2")->returnPressed();
            type(picker, "Edit2", "000");
            find<QLineEdit>(picker, "Edit2")->returnPressed();
            click(picker, "BitBtn2");
        });
        click(note, "BitBtn1");
        // 15 for P01 plus 20 x 1 for the kit.
        EXPECT_EQ(amount(note), "35.00");
        click(note, "BitBtn4");
    });
    EXPECT_TRUE(messages.texts().contains("没有找到与该条码相匹配的产品，请检查！"));
    EXPECT_EQ(row("select group_concat([产品编号]||'x'||[数量]||'='||[金额],',') from [单据明细]"), "P01x3.0=15.0,K01x1.0=20.0");
    EXPECT_DOUBLE_EQ(scalar("select [应付金额] from [单据汇总]").toDouble(), 35);
    // The kit gets stock figures of its own from the note.
    EXPECT_EQ(figures("K01"), "1.0/20.0/20.0");
}

TEST_F(NoteWindowTest, RefusalsLoseNothing)
{
    open("TcprkForm", [&](QWidget* note) {
        click(note, "BitBtn4");   // no lines
        // A zero or empty quantity keeps the line dialog open.
        then([this](QWidget* picker) {
            ASSERT_TRUE(dm_->ADODS_cpjckxx.locate("产品编号", "P02"));
            then([](QWidget* d) {
                // The zero is refused in the open dialog, which then accepts 4.
                type(d, "Edit1", "0");
                click(d, "BitBtn1");
                type(d, "Edit1", "4");
                click(d, "BitBtn1");
            });
            click(picker, "BitBtn1");
            // Cancelling the picker after a pick, and saying OK, loses the pick.
            click(picker, "BitBtn3");
        });
        click(note, "BitBtn1");
        // The accepted pick never reached the note, because the picker was cancelled.
        EXPECT_EQ(dm_->ADODS_tmphd.recordCount(), 0);
        add(note, {pick("P02", "2", "4")});
        // The product went while the note was open: refused, the line kept.
        exec("delete from [产品信息] where [产品编号]='P02'");
        click(note, "BitBtn4");
        EXPECT_EQ(dm_->ADODS_tmphd.recordCount(), 1);
        // The answer must be set before the click that raises the question.
        messages.answerNext(ui::ID_CANCEL);
        click(note, "BitBtn5");   // asks, Cancel keeps the window
        EXPECT_EQ(dm_->ADODS_tmphd.recordCount(), 1);
    });
    EXPECT_EQ(messages.texts(),
              (QStringList{"单据中没有业务发生不能保存！", "请输入正确的产品数量！", "取消后您添加的商品将删除，确定吗？",
                           "单据保存后不能再修改，确认保存吗？", "产品编号为“P02”的产品已不存在，不能保存！",
                           "列表中有入库明细，退出将删除明细，确定吗？"}));
    EXPECT_EQ(row("select count(*) from [单据汇总]"), "0");
    // A refused save uses up no note number, so no gap appears in the numbering.
    EXPECT_EQ(row("select count(*) from [已发单号]"), "0");
}
}
