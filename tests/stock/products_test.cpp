// The products window and editor: kits made of parts and what the sale
// then lowers, the refusals of the editor and of the delete, the list's
// filters and report.
#include "checkout/data/posting.h"
#include "platform/ui/grid.h"
#include "stockenv.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {
using namespace testenv;
using stocktest::Script;

// Works the products window, the product editor with its kit parts, and the stock list, and posts
// a sale to see which stock a kit lowers. The helpers follow the dialogs: addProduct() queues the
// editor's steps and opens the editor, fill() types the basic fields, and addPart() goes through
// the part picker. Results are read from the grids, the messages and the tables.
class ProductWindowTest : public stocktest::StockWindowTest {
protected:
    // Sale prices 10 and 5.5 make the kit sums easy to follow, and 20 pieces of each part are
    // enough for the sale.
    void SetUp() override
    {
        StockWindowTest::SetUp();
        exec("insert into [产品类别]([类别名称]) values('精油类'),('护肤类')");
        exec("insert into [单位]([单位名称]) values('瓶'),('套')");
        exec("insert into [产品信息]([产品编号],[产品名称],[类别],[单位],[进价],[售价],[成本价],[库存数量]) values"
             "('A','玫瑰精油','精油类','瓶',6,10,6,20),('B','保湿面膜','护肤类','瓶',3,5.5,3,20)");
    }
    // "添加" in the products window, then the editor's steps.
    void addProduct(QWidget* products, const Script& inEditor)
    {
        then(inEditor);
        click(products, "SpeedButton1");
    }
    // Does not save. The purchase price is fixed at 12, which later turns up as the cost price of
    // the new kit.
    void fill(QWidget* e, const QString& code, const QString& name, const QString& sale)
    {
        type(e, "Edit1", code);
        type(e, "Edit2", name);
        type(e, "CurrencyEdit1", "12");
        type(e, "CurrencyEdit2", sale);
    }
    // A part picked in the kit part picker.
    void addPart(QWidget* editor, const QString& code, const QString& qty)
    {
        then([this, code, qty](QWidget* picker) {
            ASSERT_TRUE(dm_->ADOQ_tzzhcp.locate("产品编号", code));
            type(picker, "Edit2", qty);
            click(picker, "BitBtn1");
        });
        click(editor, "SpeedButton1");
    }
    QString panel(QWidget* editor) { return find<QLabel>(editor, "Panel1")->text(); }
};

TEST_F(ProductWindowTest, AKitIsSavedWithItsPartsAndTheSaleLowersStockBothWays)
{
    open("TcpglForm", [&](QWidget* products) {
        addProduct(products, [&](QWidget* e) {
            fill(e, "K", "护理套装", "30");
            find<QCheckBox>(e, "CheckBox1")->click();
            // Refused, and the editor stays open with the entries, so the parts can be added next.
            click(e, "BitBtn1");   // a kit without parts
            addPart(e, "A", "2");
            addPart(e, "B", "1");
            addPart(e, "A", "1");  // twice
            // The repeated A changed nothing: 2 x 10 + 1 x 5.5 = 25.5 for 3 pieces.
            EXPECT_EQ(panel(e), "  由 3 件产品组成套装，总价值 25.5 元");
            // Left ticked, the editor would stay open after the save for another product, as it
            // does in the test of the refusals.
            find<QCheckBox>(e, "CheckBox2")->setChecked(false);
            click(e, "BitBtn1");
        });
        EXPECT_EQ(shownColumn(find<ui::DataGrid>(products, "DBGrid1"), "产品编号"), (QStringList{"A", "B", "K"}));
        // Modifying it shows the parts; changing a part's quantity revalues it.
        ASSERT_TRUE(dm_->ADODS_cpxx.locate("产品编号", "K"));
        // The kit must be the current row before SpeedButton2 is clicked, since the editor opens
        // on that row.
        then([&](QWidget* e) {
            EXPECT_EQ(e->windowTitle(), "修改产品");
            EXPECT_FALSE(find<QLineEdit>(e, "Edit1")->isEnabled());
            EXPECT_EQ(panel(e), "  由 3 件产品组成套装，总价值 25.5 元");
            ASSERT_TRUE(dm_->ADODS_tmptzcp.locate("产品编号", "B"));
            then([](QWidget* q) {
                type(q, "Edit1", "2");
                click(q, "BitBtn1");
            });
            click(e, "SpeedButton2");
            // B goes from 1 to 2 pieces: 20 + 2 x 5.5 = 31 for 4 pieces.
            EXPECT_EQ(panel(e), "  由 4 件产品组成套装，总价值 31 元");
            click(e, "BitBtn1");
        });
        click(products, "SpeedButton2");
    });
    EXPECT_EQ(messages.texts(), (QStringList{"您勾选了套装组合，请添加套装组合产品！", "该产品已存在！"}));
    EXPECT_EQ(row("select group_concat([产品编号]||'x'||[数量]||'='||[价值],',') from [套装产品] where [套装编号]='K'"),
              "Ax2.0=20.0,Bx2.0=11.0");
    // The kit's cost is its purchase price 12, not the 31 its parts add up to.
    EXPECT_EQ(row("select [库存数量]||'/'||[成本价]||'/'||[套装组合] from [产品信息] where [产品编号]='K'"), "0.0/12.0/1");

    // The sale of 2 kits: parts lowered unless the kit keeps its own stock.
    struct Case { bool kitKeepsStock; const char* after; };
    // Two kits use 2 x 2 of A and 2 x 2 of B, so each part falls from 20 to 16. When the kit keeps
    // its own stock, the parts stay at 20 and K goes from 0 to -2.
    const Case cases[] = {{false, "A16.0,B16.0,K0.0"}, {true, "A20.0,B20.0,K-2.0"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kitKeepsStock);
        // The previous case has moved the stock, so each round starts again from 20 and 0.
        exec("update [产品信息] set [库存数量]=20 where [产品编号]<>'K'");
        exec("update [产品信息] set [库存数量]=0 where [产品编号]='K'");
        // Negative stock is allowed because the second case takes the kit to -2. The bool is
        // inserted as 0 or 1.
        exec(QString("update [系统参数] set [套装计算库存]=%1,[允许负库存]=1").arg(k.kitKeepsStock));
        exec("delete from [临时消费产品]");
        exec("insert into [临时消费产品]([产品编号],[产品名称],[原价],[折扣],[优惠价],[数量],[合计],[积分],[套装],"
             "[促销方案],[启用积分],[单位积分],[员工],[库存数量],[原编号],[底价]) "
             "values('K','护理套装',30,1,30,2,60,0,1,'无',0,0,'',0,0,0)");
        checkout::SaleBill b;
        b.cardNo = "00000";
        // The bill agrees with its line, 2 x 30 = 60, and is paid wholly in cash.
        b.grandTotal = b.amountDue = b.toCollect = 60;
        b.paid.cash = 60;
        checkout::PostSale(dm_->mainADOC, b);
        // The inner ordering puts the codes in a fixed order for the comparison.
        EXPECT_EQ(row("select group_concat([产品编号]||[库存数量],',') from (select * from [产品信息] order by [产品编号])"),
                  k.after);
    }
}

TEST_F(ProductWindowTest, EditorAndDeleteRefuseWhatWouldBreak)
{
    // A row in the parts table is enough to block the delete; no product K9 exists.
    exec("insert into [套装产品]([套装编号],[产品编号]) values('K9','A')");
    open("TcpglForm", [&](QWidget* products) {
        addProduct(products, [&](QWidget* e) {
            EXPECT_EQ(e->windowTitle(), "添加产品");
            click(e, "BitBtn1");
            // With the code filled in, the check reaches the empty name.
            fill(e, "a", "", "10");
            click(e, "BitBtn1");
            // Both fields are filled now, and "a" clashes with the existing A despite its case.
            fill(e, "a", "玫瑰精油", "10");
            click(e, "BitBtn1");
            fill(e, "C", "玫瑰精油", "10");   // names may repeat
            click(e, "BitBtn1");
            // "保存后继续添加": the editor stays with empty boxes.
            EXPECT_EQ(find<QLineEdit>(e, "Edit2")->text(), "");
        });
        ASSERT_TRUE(dm_->ADODS_cpxx.locate("产品编号", "A"));
        // A is refused straight away. The single question in the message list below belongs to C.
        click(products, "SpeedButton3");
        ASSERT_TRUE(dm_->ADODS_cpxx.locate("产品编号", "C"));
        click(products, "SpeedButton3");
        EXPECT_EQ(shownColumn(find<ui::DataGrid>(products, "DBGrid1"), "产品编号"), (QStringList{"A", "B"}));
    });
    EXPECT_EQ(messages.texts(), (QStringList{"产品编号不能为空！", "产品名称不能为空！", "重复的产品编号！",
                                             "该产品是套装组合产品的组成部分，不能删除，可以将其禁用！",
                                             "是否要删除该产品？"}));
    EXPECT_EQ(messages.all()[0].flags, 16);
    // The refused save under "a" and the refused delete left the row of A as it was.
    EXPECT_EQ(row("select [库存数量]||'/'||[库存总价]||'/'||[成本价]||'/'||[禁用] from [产品信息] where [产品编号]='A'"),
              "20.0/0.0/6.0/0");
}

TEST_F(ProductWindowTest, ListFiltersAndItsReportShowTheSameRows)
{
    // D is disabled and shares 玫瑰 with A and its category with B, so each filter gives a different
    // set of rows.
    exec("insert into [产品信息]([产品编号],[产品名称],[类别],[禁用],[库存数量],[库存总价]) values('D','玫瑰香皂','护肤类',1,4,8)");
    exec("update [产品信息] set [库存总价]=100 where [产品编号]='A'");
    open("TkctjForm", [&](QWidget* list) {
        auto* grid = find<ui::DataGrid>(list, "DBGrid1");
        EXPECT_EQ(shownColumn(grid, "产品编号"), (QStringList{"A", "B"}));
        // The box for disabled products and the category act at once; a typed name waits for the
        // query button.
        find<QCheckBox>(list, "CheckBox1")->click();
        EXPECT_EQ(shownColumn(grid, "产品编号"), (QStringList{"A", "B", "D"}));
        choose(list, "ComboBox1", "护肤类");
        EXPECT_EQ(shownColumn(grid, "产品编号"), (QStringList{"B", "D"}));
        type(list, "Edit1", "香皂");
        click(list, "BitBtn1");
        EXPECT_EQ(shownColumn(grid, "产品编号"), (QStringList{"D"}));
        // Changing the category also drops the name filter in force, so all three rows return
        // although 香皂 is still in the box.
        choose(list, "ComboBox1", "所有类别");   // the name waits for 查询
        EXPECT_EQ(shownColumn(grid, "产品编号"), (QStringList{"A", "B", "D"}));
        type(list, "Edit1", "玫瑰");
        click(list, "BitBtn1");
        click(list, "SpeedButton2");
    });
    ASSERT_EQ(previews.size(), 1u);
    const QStringList texts = previews[0]->texts();
    EXPECT_TRUE(texts.contains("产品基本信息"));
    EXPECT_TRUE(texts.contains("记录数：2"));
    EXPECT_TRUE(texts.contains("玫瑰香皂"));
    EXPECT_FALSE(texts.contains("保湿面膜"));
    // The stock values of the two listed rows, 100 + 8.
    EXPECT_TRUE(texts.contains("108.00")) << texts.join('|').toStdString();
}
}

namespace {
// A refused "禁用" shows the database's refusal once and leaves the row as
// it was, not half-edited for the next filter or close to post again.
TEST_F(ProductWindowTest, ARefusedDisableLeavesTheRowUnedited)
{
    // Makes the database reject any update of a product, so the refusal comes from the write
    // itself.
    exec("create trigger refuse before update on [产品信息] begin select raise(abort, '写入被拒绝'); end");
    open("TcpglForm", [&](QWidget* list) {
        find<QAction>(list, "N4")->trigger();
        // Refreshes the list after the refusal. A row still in edit would be posted again here and
        // raise a second message.
        find<QCheckBox>(list, "CheckBox1")->click();
        click(list, "SpeedButton10");
    });
    // Exactly one message; the texts are printed when the count differs.
    ASSERT_EQ(messages.all().size(), 1u) << messages.texts().join('|').toStdString();
    EXPECT_EQ(messages.last().flags, 16);
    EXPECT_EQ(scalar("select count(*) from [产品信息] where [禁用]<>0").toInt(), 0);
}
}
