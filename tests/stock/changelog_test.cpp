// The change log of the products window and the change detail of the
// stock list: periods, the change type, the name, the report.
#include "platform/ui/grid.h"
#include "platform/ui/periodbar.h"
#include "stock/data/notes.h"
#include "stockenv.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

namespace {
using namespace testenv;

// Three notes are booked through the same SaveStockNote the program uses, each at its own fixed
// time, so the stock before a change is worked out and not typed in. P01 goes 0, 10, 13, 9. P01
// and P03 share the name 精油, which separates a search by code from one by name.
class ChangeLogWindowTest : public stocktest::StockWindowTest {
protected:
    void SetUp() override
    {
        StockWindowTest::SetUp();
        exec("insert into [产品信息]([产品编号],[产品名称],[单位]) values('P01','精油','瓶'),('P02','面膜','片'),('P03','精油','瓶')");
        note(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), stock::NoteKind::In, {{"P02", 5}, {"P01", 10}});
        note(QDateTime(QDate(2026, 12, 15), QTime(8, 0)), stock::NoteKind::In, {{"P01", 3}, {"P03", 2}});
        note(QDateTime(QDate(2026, 12, 15), QTime(9, 0)), stock::NoteKind::Out, {{"P01", 4}});
        // Comes after the notes because note() moves the clock; it makes 2026-12-15 the day the
        // windows open on.
        text::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(9, 30, 0)));
    }
    void note(const QDateTime& at, stock::NoteKind kind, std::vector<std::pair<QString, double>> lines)
    {
        text::setFixedNow(at);
        // The lines go into 临时货单, from which SaveStockNote takes them. The unit price is 1, so %1
        // serves as quantity and as amount.
        for (const auto& [code, qty] : lines)
            exec(QString("insert into [临时货单]([产品编号],[产品名称],[单价],[数量],[金额]) "
                         "select [产品编号],[产品名称],1,%1,%1 from [产品信息] where [产品编号]='%2'").arg(qty).arg(code));
        stock::SaveStockNote(dm_->mainADOC, {kind, kind == stock::NoteKind::In ? "产品进货" : "产品借货", "", 0, "店长"});
    }
    // Packs a row into code+in-out@before, so P01+3-0@10 means 3 came in on a stock of 10.
    static QStringList shown(QWidget* w, const char* grid)
    {
        auto* g = find<ui::DataGrid>(w, grid);
        QStringList out;
        const QStringList codes = shownColumn(g, "产品编号"), in = shownColumn(g, "增加库存"),
                          out_ = shownColumn(g, "减少库存"), before = shownColumn(g, "变动前库存");
        for (int i = 0; i < codes.size(); ++i) out << codes[i] + "+" + in[i] + "-" + out_[i] + "@" + before[i];
        return out;
    }
};

TEST_F(ChangeLogWindowTest, TheProductsWindowShowsTodayThenThePeriodAsked)
{
    open("TcpglForm", [&](QWidget* w) {
        EXPECT_EQ(find<QTabWidget>(w, "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(shown(w, "DBGrid2"), (QStringList{"P01+3-0@10", "P03+2-0@0", "P01+0-4@13"}));
        find<QDateEdit>(w, "DateEdit1")->setDate(QDate(2026, 12, 1));
        find<QDateEdit>(w, "DateEdit2")->setDate(QDate(2026, 12, 14));
        click(w, "BitBtn2");
        // The note listed P02 first, yet P01 is shown first: changes of the same moment are
        // ordered by product code.
        EXPECT_EQ(shown(w, "DBGrid2"), (QStringList{"P01+10-0@0", "P02+5-0@0"}));
        // The last 30 days, stock-out only, then the name on the next query.
        auto* strip = find<ui::PeriodStrip>(w, "Image1");
        // Looks for the first x that belongs to zone 4 instead of fixing a pixel; the limit of 410
        // ends the search if there is none.
        int x = 0;
        while (x < 410 && ui::periodZoneAt(x) != 4) ++x;
        clickAt(strip, QPoint(x, 10));
        // The press on the strip queries at once: 2 + 2 + 1 lines of the three notes.
        EXPECT_EQ(shown(w, "DBGrid2").size(), 5);
        choose(w, "ComboBox2", "产品入库");
        type(w, "Edit2", "面");
        // Typing a name alone does not query, so the four stock-in lines stay.
        EXPECT_EQ(shown(w, "DBGrid2").size(), 4);
        click(w, "BitBtn2");
        EXPECT_EQ(shown(w, "DBGrid2"), (QStringList{"P02+5-0@0"}));
        choose(w, "ComboBox2", "产品出库");   // the name waits for 查询
        // Edit2 still holds 面, which P01 does not match; its row shows that a change of type runs
        // without the name.
        EXPECT_EQ(shown(w, "DBGrid2"), (QStringList{"P01+0-4@13"}));
        click(w, "SpeedButton8");
    });
    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(previews.size(), 1u);
    const QStringList texts = previews[0]->texts();
    EXPECT_TRUE(texts.contains("库存变动明细"));
    EXPECT_TRUE(texts.contains("记录数：1"));
    EXPECT_TRUE(texts.contains("当前库存"));
    EXPECT_TRUE(texts.contains("查询日期：2026-11-15 至 2026-12-15")) << texts.join('|').toStdString();
}

TEST_F(ChangeLogWindowTest, TheDetailOfTheStockListFollowsTheProductCode)
{
    open("TkctjForm", [&](QWidget* list) {
        // The detail window takes its product from the current row of this dataset, so the row is
        // set before the click.
        ASSERT_TRUE(dm_->ADODS_cpxx.locate("产品编号", "P03"));
        // Queued before the click on SpeedButton1 below, which opens the detail window.
        then([&](QWidget* d) {
            // P01 is also called 精油; only P03's change shows.
            EXPECT_EQ(shown(d, "DBGrid1"), (QStringList{"P03+2-0@0"}));
            EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "精油");
            click(d, "BitBtn2");   // 查询 widens to any name containing it
            EXPECT_EQ(shown(d, "DBGrid1"), (QStringList{"P01+3-0@10", "P03+2-0@0", "P01+0-4@13"}));
        });
        click(list, "SpeedButton1");
    });
}
}
