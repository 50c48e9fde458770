// The stock-in and stock-out queries: today's notes at opening, the
// period, the type and number filters, the lines of the note clicked.
#include "platform/ui/grid.h"
#include "stock/data/notes.h"
#include "stockenv.h"

#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

namespace {
using namespace testenv;

// Opens the stock-in and stock-out queries on four notes saved through SaveStockNote and checks
// which notes and lines each filter leaves. The fixture moves the fixed clock for each note,
// because the note number and the default period both depend on the date. A query window has three
// grids: the notes, the lines of the selected note, and the lines of all notes found.
class QueryWindowTest : public stocktest::StockWindowTest {
protected:
    void SetUp() override
    {
        StockWindowTest::SetUp();
        exec("insert into [产品信息]([产品编号],[产品名称]) values('P01','精油'),('P02','面膜')");
        // The counter runs per day and kind: the second stock-in of the 15th gets 0002, while the
        // stock-out starts at 0001.
        const struct { QDate day; int hour; stock::NoteKind kind; const char* type; } notes[] = {
            {QDate(2026, 12, 14), 9, stock::NoteKind::In, "产品报溢"},    // RK202612140001
            {QDate(2026, 12, 15), 8, stock::NoteKind::In, "产品进货"},    // RK202612150001
            {QDate(2026, 12, 15), 9, stock::NoteKind::In, "产品报溢"},    // RK202612150002
            {QDate(2026, 12, 15), 9, stock::NoteKind::Out, "产品报损"},   // CK202612150001
        };
        for (const auto& n : notes) {
            text::setFixedNow(QDateTime(n.day, QTime(n.hour, 0)));
            // Each save uses up the draft lines, so they are inserted anew for every note. They
            // add up to 2 x 1 + 5 x 2 = 12, the amount passed below.
            exec("insert into [临时货单]([产品编号],[产品名称],[单价],[数量],[金额]) values('P02','面膜',2,1,2),('P01','精油',5,2,10)");
            stock::SaveStockNote(dm_->mainADOC, {n.kind, n.type, "", 12, "店长"});
        }
        // Back to the 15th, so the windows open on that day and leave out the note of the 14th.
        text::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    }
};

TEST_F(QueryWindowTest, StockInNotesByPeriodTypeAndNumber)
{
    open("TrkcxForm", [&](QWidget* w) {
        auto* notes = find<ui::DataGrid>(w, "DBGrid1");
        auto* noteLines = find<ui::DataGrid>(w, "DBGrid2");
        auto* lines = find<ui::DataGrid>(w, "DBGrid3");
        EXPECT_EQ(shownColumn(notes, "入库单号"), (QStringList{"RK202612150001", "RK202612150002"}));
        EXPECT_EQ(find<QLabel>(w, "Label3")->text(), "RK202612150001");
        // The lines come out by product code although P02 was inserted first.
        EXPECT_EQ(shownColumn(noteLines, "产品编号"), (QStringList{"P01", "P02"}));
        // Two notes of the day with two lines each.
        EXPECT_EQ(shownColumn(lines, "单据号").size(), 4);
        // Keyboard moves leave the lines; a click shows the note's.
        dm_->ADOQ_rkdjhz.last();
        EXPECT_EQ(find<QLabel>(w, "Label3")->text(), "RK202612150001");
        emit notes->cellClicked(1, "入库单号");
        EXPECT_EQ(find<QLabel>(w, "Label3")->text(), "RK202612150002");

        find<QDateEdit>(w, "DateEdit1")->setDate(QDate(2026, 12, 1));
        choose(w, "ComboBox1", "产品报溢");
        // Part of a number is enough to find the note.
        type(w, "Edit1", "150002");
        click(w, "BitBtn1");
        EXPECT_EQ(shownColumn(notes, "入库单号"), (QStringList{"RK202612150002"}));
        EXPECT_EQ(shownColumn(lines, "单据号"), (QStringList{"RK202612150002", "RK202612150002"}));
        // A type change drops the number until the next 查询.
        choose(w, "ComboBox1", "所有类型");
        choose(w, "ComboBox1", "产品报溢");
        EXPECT_EQ(shownColumn(notes, "入库单号"), (QStringList{"RK202612140001", "RK202612150002"}));
        EXPECT_EQ(find<QLabel>(w, "Label3")->text(), "RK202612140001");
        // Prints the notes, while RadioButton2 switches the next print to their lines.
        click(w, "SpeedButton1");
        find<QRadioButton>(w, "RadioButton2")->click();
        click(w, "SpeedButton1");
    });
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_TRUE(previews[0]->texts().contains("入库单据"));
    EXPECT_TRUE(previews[0]->texts().contains("记录数：2"));
    // Two notes of 12 each.
    EXPECT_TRUE(previews[0]->texts().contains("24.00"));
    EXPECT_TRUE(previews[1]->texts().contains("入库单明细查询表"));
    EXPECT_TRUE(previews[1]->texts().contains("记录数：4"));
}

TEST_F(QueryWindowTest, EachQueryKeepsToItsOwnKind)
{
    open("TckcxForm", [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "出库查询");
        EXPECT_EQ(shownColumn(find<ui::DataGrid>(w, "DBGrid1"), "出库单号"), (QStringList{"CK202612150001"}));
        EXPECT_EQ(shownColumn(find<ui::DataGrid>(w, "DBGrid3"), "出库类型"), (QStringList{"产品报损", "产品报损"}));
    });
    text::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    open("TrkcxForm", [&](QWidget* w) {
        // No note exists on the 16th, so the label shows 无 and the line grid is empty instead of
        // keeping older lines.
        EXPECT_EQ(find<QLabel>(w, "Label3")->text(), "无");
        EXPECT_EQ(find<ui::DataGrid>(w, "DBGrid2")->dataSet()->recordCount(), 0);
    });
}
}
