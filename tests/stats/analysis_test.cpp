// The consumption analysis through its window: services and products
// summed per item and charted per name, against the fixture's lines.
#include "statswindowtest.h"
#include "stats/barchart.h"

#include <QComboBox>
#include <QMap>
#include <QRadioButton>

namespace {

// Opens the consumption analysis window for each test and compares its grids, charts and printed
// reports with fixed figures. The checks sit in a handler queued with modals.next before
// registry::open, because they run while the window is open; queued later, they would miss it.
// createForms comes first, as registry::open looks the window up by name. Steps within a handler
// build on each other: a filter or radio button stays as set for the checks after it.
class AnalysisTest : public StatsWindowTest {
protected:
    void SetUp() override
    {
        StatsWindowTest::SetUp();
        stats::createForms();
    }
    // Keyed by label, so the order of the bars does not matter. Two bars with one label would not
    // add up: the later value wins, so 88 and 60 under 足疗 would give 60 and fail against 148.
    static QMap<QString, double> bars(const stats::BarChart* c)
    {
        QMap<QString, double> m;
        for (int i = 0; i < c->labels().size(); ++i) m[c->labels()[i]] = c->values()[i];
        return m;
    }
};

TEST_F(AnalysisTest, ServicesPerItemAndPerName)
{
    modals.next([&](QWidget* w) {
        // Services of today's posted bills: a package use counts its uses
        // and no money; the held bill counts nowhere.
        EXPECT_EQ(column(w, "DBGrid1", "护理编号"), QStringList({"F01", "F02", "F03"}));
        EXPECT_EQ(column(w, "DBGrid1", "销售数量"), QStringList({"1", "3", "1"}));
        EXPECT_EQ(column(w, "DBGrid1", "销售金额"), QStringList({"88", "120", "60"}));
        // Two services named alike: two rows above, one bar here.
        auto* chart = testenv::find<stats::BarChart>(w, "Chart1");
        EXPECT_EQ(chart->foot(), "护理项目");
        // 足疗 is the two like-named services together, 88 + 60 = 148.
        EXPECT_EQ(bars(chart), (QMap<QString, double>{{"足疗", 148}, {"推拿", 120}}));
        // The radio button redraws at once from money to counts, with no query click: 足疗 becomes 1
        // + 1 = 2.
        testenv::find<QRadioButton>(w, "RadioButton2")->click();
        EXPECT_EQ(bars(chart), (QMap<QString, double>{{"足疗", 2}, {"推拿", 3}}));

        auto* kind = testenv::find<QComboBox>(w, "ComboBox1");
        kind->setCurrentIndex(kind->findText("套餐消费"));
        click(w, "BitBtn1");
        EXPECT_EQ(column(w, "DBGrid1", "销售数量"), QStringList({"2"}));
        EXPECT_EQ(column(w, "DBGrid1", "销售金额"), QStringList({"0"}));
        click(w, "BitBtn2");
        const QStringList summary = lastReport("xffx-services");
        // QStringList::contains compares whole entries, so 记录数：1 must be a text of its own and
        // 记录数：10 would not pass.
        EXPECT_TRUE(summary.contains("护理消费汇总表"));
        EXPECT_TRUE(summary.contains("记录数：1"));

        // The chart of one category.
        auto* category = testenv::find<QComboBox>(w, "ComboBox4");
        category->setCurrentIndex(category->findText("按摩"));
        click(w, "BitBtn7");
        // Still counts, since RadioButton2 stays chosen. Only one of the two services named 足疗 is
        // in this category, hence 1 and not 2.
        EXPECT_EQ(bars(chart), (QMap<QString, double>{{"足疗", 1}, {"推拿", 3}}));

        EXPECT_EQ(column(w, "DBGrid2", "项目编号").size(), 4);
        click(w, "BitBtn5");
        EXPECT_TRUE(lastReport("xffx-service-lines").contains("记录数：4"));
        return 0;
    });
    registry::open("TxffxForm");
}

TEST_F(AnalysisTest, ProductsWithTheirProfitAtTheCurrentCost)
{
    modals.next([&](QWidget* w) {
        EXPECT_EQ(column(w, "DBGrid3", "产品编号"), QStringList({"P01", "P02"}));
        EXPECT_EQ(column(w, "DBGrid3", "销售数量"), QStringList({"3", "2"}));
        EXPECT_EQ(column(w, "DBGrid3", "利润"), QStringList({"10.5", "10"}));   // 30 - 3 x 6.50, 50 - 2 x 20
        auto* chart = testenv::find<stats::BarChart>(w, "Chart2");
        testenv::find<QRadioButton>(w, "RadioButton5")->click();
        EXPECT_EQ(bars(chart), (QMap<QString, double>{{"精油", 10.5}, {"面膜", 10}}));

        // The window keeps showing 10.5 until BitBtn10 queries again; then the profit is 30 - 3 x
        // 7 = 9. The sum printed below is 9 + 10.
        exec("update [产品信息] set [成本价]=7 where [产品编号]='P01'");
        click(w, "BitBtn10");
        EXPECT_EQ(column(w, "DBGrid3", "利润"), QStringList({"9", "10"}));
        click(w, "BitBtn11");
        const QStringList page = lastReport("xffx-products");
        EXPECT_TRUE(page.contains("产品销售汇总表"));
        EXPECT_TRUE(page.contains("19.00"));   // the profit's sum

        auto* category = testenv::find<QComboBox>(w, "ComboBox6");
        category->setCurrentIndex(category->findText("面部"));
        click(w, "BitBtn13");
        EXPECT_EQ(column(w, "DBGrid4", "产品名称"), QStringList({"面膜"}));
        click(w, "BitBtn14");
        EXPECT_TRUE(lastReport("xffx-product-lines").contains("记录数：1"));

        // 打印 on a chart tab opens its print preview.
        click(w, "BitBtn17");
        return 0;
    });
    registry::open("TxffxForm");
    EXPECT_TRUE(modals.shown().contains("ChartPreview"));
}

} // namespace
