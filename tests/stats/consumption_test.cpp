// The member consumption statistics through their window: bills with
// their lines, all lines, held bills, idle members and the ranking with
// its chart, against sums made again from the fixture rows.
#include "statswindowtest.h"
#include "stats/barchart.h"
#include "platform/ui/periodbar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class ConsumptionStatsTest : public StatsWindowTest {
protected:
    void SetUp() override
    {
        StatsWindowTest::SetUp();
        stats::createForms();
    }
    // Clicks the row's cell in the grid, as a hand would.
    static void clickRow(QWidget* w, const char* grid, int row)
    {
        auto* g = testenv::find<ui::DataGrid>(w, grid);
        testenv::clickAt(g->viewport(), g->visualRect(g->model()->index(row, 0)).center());
    }
    // The posted bills of the day per card, by hand: amount and count.
    static QMap<QString, QPair<double, int>> rankingByHand()
    {
        QMap<QString, QPair<double, int>> r;
        for (const auto& b : statsfixture::bills())
            if (!b.held && QString::fromUtf8(b.date).startsWith("2024-05-15")) {
                r[b.card].first += b.due;
                r[b.card].second += 1;
            }
        return r;
    }
};

TEST_F(ConsumptionStatsTest, BillsLinesAndHeldBillsOfThePeriod)
{
    modals.next([&](QWidget* w) {
        // Posted bills of today in date order; the held bill and
        // tomorrow's are not among them.
        EXPECT_EQ(column(w, "DBGrid1", "消费单号"),
                  QStringList({"XF202405150001", "XF202405150002", "XF202405150005", "XF202405150004"}));
        EXPECT_EQ(label(w, "Label11"), "XF202405150001");
        EXPECT_EQ(column(w, "DBGrid2", "项目编号"), QStringList({"F01", "P01"}));
        clickRow(w, "DBGrid1", 2);
        EXPECT_EQ(label(w, "Label11"), "XF202405150005");
        EXPECT_EQ(column(w, "DBGrid2", "项目名称"), QStringList({"推拿", "面膜"}));

        // A name narrows the bills; the strip keeps the search.
        testenv::type(w, "Edit1", "张三");
        click(w, "BitBtn1");
        EXPECT_EQ(column(w, "DBGrid1", "会员卡号"), QStringList({"M1", "M1"}));
        emit testenv::find<ui::PeriodStrip>(w, "Image1")->pressed(50);
        EXPECT_EQ(column(w, "DBGrid1", "消费单号"), QStringList({"XF202405150001", "XF202405150005"}));
        testenv::type(w, "Edit1", "");
        testenv::type(w, "Edit2", "*");   // taken literally
        click(w, "BitBtn1");
        EXPECT_TRUE(column(w, "DBGrid1", "消费单号").isEmpty());
        EXPECT_EQ(label(w, "Label11"), "");
        EXPECT_TRUE(column(w, "DBGrid2", "项目编号").isEmpty());
        testenv::type(w, "Edit2", "");
        click(w, "BitBtn1");
        click(w, "BitBtn2");
        const QStringList bills = lastReport("hyxftj-bills");
        EXPECT_TRUE(bills.contains("会员消费记录"));
        EXPECT_TRUE(bills.contains("记录数：4"));
        EXPECT_TRUE(bills.contains("168.05"));   // 75.50 + 0.30 + 12.25 + 80.00

        // All lines of posted bills, then the products alone.
        EXPECT_EQ(column(w, "DBGrid3", "消费单号").size(), 6);
        auto* kinds = testenv::find<QComboBox>(w, "ComboBox1");
        kinds->setCurrentIndex(kinds->findText("产品"));
        click(w, "BitBtn4");
        EXPECT_EQ(column(w, "DBGrid3", "项目编号"), QStringList({"P01", "P02"}));
        EXPECT_EQ(column(w, "DBGrid3", "金额"), QStringList({"30", "50"}));
        click(w, "BitBtn5");
        EXPECT_TRUE(lastReport("hyxftj-lines").contains("记录数：2"));

        // The held bill only on its own tab.
        EXPECT_EQ(column(w, "DBGrid4", "消费单号"), QStringList({"XF202405150003"}));
        EXPECT_EQ(column(w, "DBGrid4", "挂账金额"), QStringList({"50"}));
        EXPECT_EQ(label(w, "Label12"), "XF202405150003");
        EXPECT_EQ(column(w, "DBGrid5", "项目编号"), QStringList({"F02"}));
        click(w, "BitBtn8");
        EXPECT_TRUE(lastReport("hyxftj-held").contains("会员挂账统计"));
        return 0;
    });
    registry::open("ThyxftjForm");
}

TEST_F(ConsumptionStatsTest, IdleMembersAndTheRankingWithItsChart)
{
    modals.next([&](QWidget* w) {
        // The opening rebuilt the idle list for 7 days.
        EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit7")->text(), "7");
        EXPECT_EQ(column(w, "DBGrid6", "会员卡号"), QStringList({"M2", "M3"}));
        testenv::type(w, "Edit7", "");
        testenv::type(w, "Edit8", "张");
        click(w, "BitBtn10");
        EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit7")->text(), "0");
        EXPECT_EQ(column(w, "DBGrid6", "会员卡号"), QStringList({"M1", "M3"}));
        click(w, "BitBtn11");
        const QStringList idle = lastReport("hyxftj-idle");
        EXPECT_TRUE(idle.contains("超过0天没有消费的会员"));
        EXPECT_TRUE(idle.contains("记录数：2"));

        // One ranking row per member with posted bills, by card number.
        const auto byHand = rankingByHand();
        EXPECT_EQ(column(w, "DBGrid7", "会员卡号"), QStringList(byHand.keys()));
        QStringList amounts, counts;
        QList<double> bars;
        for (const auto& v : byHand) {
            amounts << ui::cellText(text::roundCents(v.first));
            counts << QString::number(v.second);
            bars << text::roundCents(v.first);
        }
        EXPECT_EQ(column(w, "DBGrid7", "消费金额"), amounts);
        EXPECT_EQ(column(w, "DBGrid7", "消费次数"), counts);
        auto* chart = testenv::find<stats::BarChart>(w, "Chart1");
        EXPECT_EQ(chart->title(), "按消费金额统计");
        EXPECT_EQ(chart->labels(), QStringList({"散客", "张三", "李四"}));
        EXPECT_EQ(chart->values(), bars);

        // 按消费次数统计 rebuilds the bars on the same rows.
        testenv::find<QRadioButton>(w, "RadioButton4")->click();
        EXPECT_EQ(chart->title(), "按消费次数统计");
        EXPECT_EQ(chart->values(), QList<double>({1, 2, 1}));

        // A card type and a name: the list both, the chart the type alone.
        auto* types = testenv::find<QComboBox>(w, "ComboBox2");
        EXPECT_EQ(types->itemText(0), "所有会员");
        EXPECT_EQ(types->findText("意向会员"), -1);
        types->setCurrentIndex(types->findText("银卡"));
        testenv::type(w, "Edit9", "王");
        click(w, "BitBtn13");
        EXPECT_TRUE(column(w, "DBGrid7", "会员卡号").isEmpty());
        EXPECT_EQ(chart->labels(), QStringList({"李四"}));
        testenv::find<QRadioButton>(w, "RadioButton2")->click();
        EXPECT_EQ(testenv::find<QTabWidget>(w, "PageControl2")->currentIndex(), 1);
        click(w, "BitBtn14");
        EXPECT_TRUE(lastReport("hyxftj-ranking").contains("会员消费排行"));
        return 0;
    });
    registry::open("ThyxftjForm");
    // The idle list stays as last rebuilt.
    EXPECT_EQ(scalar("select count(*) from [会员最近消费]").toInt(), 2);
}

} // namespace
