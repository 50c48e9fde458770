// The member payment statistics through their window: the filters of the
// payment list, the collection hand-off and the renewal ranking.
#include "statswindowtest.h"
#include "stats/barchart.h"
#include "platform/ui/periodbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// Drives the member payment window: the filters of its lists, the button that hands a card to the
// collection window, and the renewal chart. Some filters act at once and others wait for the query
// button, and the tests check the grid between steps to tell them apart. Whether the collection
// button is enabled depends on what the registry holds, so openers are set or cleared before
// registry::open.
class PaymentStatsTest : public StatsWindowTest {
protected:
    void SetUp() override
    {
        StatsWindowTest::SetUp();
        stats::createForms();
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted here by hand. A text not in the box gives index -1 and clears the choice.
    static void pick(QWidget* w, const char* box, const QString& text)
    {
        auto* b = testenv::find<QComboBox>(w, box);
        b->setCurrentIndex(b->findText(text));
        emit b->activated(b->currentIndex());
    }
};

TEST_F(PaymentStatsTest, PaymentsFilteredAndPrinted)
{
    modals.next([&](QWidget* w) {
        // Newest first; yesterday's row is not listed.
        EXPECT_EQ(column(w, "DBGrid1", "交费日期"),
                  QStringList({"2024-05-15 23:59:59", "2024-05-15 13:00:00", "2024-05-15 12:30:00", "2024-05-15 09:30:00",
                               "2024-05-15 08:00:00"}));
        pick(w, "ComboBox1", "套餐续费");
        EXPECT_EQ(column(w, "DBGrid1", "会员卡号"), QStringList({"M3", "M4"}));
        testenv::find<QCheckBox>(w, "CheckBox1")->click();
        EXPECT_TRUE(column(w, "DBGrid1", "会员卡号").isEmpty());
        // The check box is still on, so M1 is held back here and returns once it is clicked off.
        pick(w, "ComboBox1", "储值卡交费");
        EXPECT_EQ(column(w, "DBGrid1", "会员卡号"), QStringList({"M2"}));

        // The employee box counts at 查询 only.
        testenv::find<QCheckBox>(w, "CheckBox1")->click();
        testenv::type(w, "Edit1", "王");
        EXPECT_EQ(column(w, "DBGrid1", "会员卡号"), QStringList({"M2", "M1"}));
        click(w, "BitBtn3");
        EXPECT_EQ(column(w, "DBGrid1", "会员卡号"), QStringList({"M1"}));
        click(w, "BitBtn1");
        const QStringList page = lastReport("hyjftj");
        EXPECT_TRUE(page.contains("会员交费统计"));
        EXPECT_TRUE(page.contains("查询日期：2024-05-15 至 2024-05-15"));
        EXPECT_TRUE(page.contains("记录数：1"));

        testenv::type(w, "Edit3", "张三");
        click(w, "BitBtn7");
        // The filters set on DBGrid1 do not reach this grid: M1 shows twice although the first
        // list is down to one row. 张三 matches 张三丰 as well.
        EXPECT_EQ(column(w, "DBGrid2", "会员卡号"), QStringList({"M3", "M1", "M1"}));
        return 0;
    });
    registry::open("ThyjftjForm");
}

TEST_F(PaymentStatsTest, CollectionHandsTheCardOnOnlyWithADebt)
{
    QStringList collected;
    // Registered before the window opens, which is what enables BitBtn4. The lambda holds
    // collected by reference, so the list must outlive the opening.
    registry::setMemberOpener("TskForm", [&](const QString& card) { collected << card; });
    modals.next([&](QWidget* w) {
        auto* grid = testenv::find<ui::DataGrid>(w, "DBGrid1");
        EXPECT_TRUE(testenv::find<QPushButton>(w, "BitBtn4")->isEnabled());
        // Record numbers start at 1, and the list is newest first.
        grid->dataSet()->setRecNo(1);   // M1: no debt on any date
        click(w, "BitBtn4");
        EXPECT_EQ(messages.texts(), QStringList{"该会员没有欠款，不需要进行收款！"});
        // 30 - 2.5 leaves 27.5 owing, so this click passes the card on.
        grid->dataSet()->setRecNo(2);   // M2: 30 today, -2.5 the day before
        click(w, "BitBtn4");
        return 0;
    });
    registry::open("ThyjftjForm");
    EXPECT_EQ(collected, QStringList{"M2"});
}

TEST_F(PaymentStatsTest, RenewalRankingPerMemberName)
{
    // Clearing also drops the openers from SetUp, so the statistics windows have to be registered
    // again before one can be opened.
    registry::clear();
    stats::createForms();   // the collection is not there: its button is off
    modals.next([&](QWidget* w) {
        EXPECT_FALSE(testenv::find<QPushButton>(w, "BitBtn4")->isEnabled());
        auto* chart = testenv::find<stats::BarChart>(w, "Chart1");
        EXPECT_EQ(chart->labels(), QStringList({"张三丰", "王五"}));
        EXPECT_EQ(chart->values(), QList<double>({215, 66.6}));
        pick(w, "ComboBox2", "金卡");
        click(w, "BitBtn10");
        EXPECT_EQ(chart->labels(), QStringList({"张三丰"}));
        emit testenv::find<ui::PeriodStrip>(w, "Image3")->pressed(270);   // 昨天
        // The card type 金卡 still applies. With no matching renewals the chart must empty itself
        // and not keep the bars of today.
        EXPECT_TRUE(chart->labels().isEmpty());
        return 0;
    });
    registry::open("ThyjftjForm");
}

} // namespace
