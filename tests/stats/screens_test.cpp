// Pictures of the statistics windows and charts with the fixture day in
// them, for looking at; runs only when STATS_SHOTS names a folder.
#include "statswindowtest.h"
#include "stats/hyjftj.h"
#include "stats/hyxftj.h"
#include "stats/jblscx.h"
#include "stats/jbtj.h"
#include "stats/jfdhtj.h"
#include "stats/xffx.h"
#include "stats/ygtctj.h"
#include "stats/zhtj.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Each picture is made in the same steps: open() shows a registered window at a fixed size, the
// test brings it to the wanted page, and shoot() writes it as a PNG into the folder kept in out.
// Nothing is compared, so the test is only a way to get the pictures.
class StatsScreens : public StatsWindowTest {
protected:
    void SetUp() override
    {
        out = qEnvironmentVariable("STATS_SHOTS");
        // GTEST_SKIP returns from SetUp here, before the base class has set anything up. TearDown
        // still runs after a skip, so it tests out in the same way and leaves the base alone.
        if (out.isEmpty()) GTEST_SKIP() << "STATS_SHOTS not set";
        StatsWindowTest::SetUp();
        QDir().mkpath(out);
        // The shift start has to lie before the fixed time of 16:00 for the shift window to have a
        // period to count.
        exec("update [当前时间] set [当前时间]='2024-05-15 08:00:00'");
        exec("insert into [交班信息]([开始时间],[结束时间],[现金],[储值卡],[微信],[操作员]) values"
             "('2024-05-15 08:00:00','2024-05-15 12:00:00',100,45.5,1,'甲'),"
             "('2024-05-15 12:00:00','2024-05-15 16:00:00',50.5,0,2,'乙')");
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型]) values('E1','王师傅','技师')");
        exec("insert into [提成明细]([员工编号],[日期],[提成类型],[项目名称],[业绩],[提成金额]) values"
             "('E1','2024-05-15 09:00:00','项目服务提成','足疗',88,8),('E1','2024-05-15 15:00:00','产品销售提成','面膜',50,5)");
        exec("insert into [会员积分管理]([会员卡号],[变动日期],[变动类型],[积分减少],[剩余积分],[操作员]) values"
             "('M1','2024-05-15 11:00:00','积分兑换',50,70,'甲')");
        stats::createForms();
    }
    void TearDown() override
    {
        if (!out.isEmpty()) StatsWindowTest::TearDown();
    }
    // Shows the window with show(), which returns at once, so the test can go on working it
    // without a modal script.
    template <class W> W* open(const char* name)
    {
        auto* w = registry::form<W>(name);
        w->prepare();
        w->resize(1280, 720);
        w->show();
        return w;
    }
    void shoot(QWidget* w, const QString& name)
    {
        // Lets pending layout and paint events run first; otherwise the picture could show the
        // state before the last click or page change.
        QApplication::processEvents();
        w->grab().save(out + "/" + name + ".png");
    }
    QString out;
};

TEST_F(StatsScreens, Windows)
{
    auto* jbtj = open<TjbtjForm>("TjbtjForm");
    // The figures stay at 0.00 until this button counts them, so it is pressed before the picture.
    jbtj->SpeedButton1Click();
    shoot(jbtj, "jbtj");
    jbtj->hide();
    auto* zhtj = open<TzhtjForm>("TzhtjForm");
    zhtj->SpeedButton1Click();
    shoot(zhtj, "zhtj");
    zhtj->hide();
    shoot(open<TjblscxForm>("TjblscxForm"), "jblscx");
    registry::form("TjblscxForm")->hide();

    auto* hyxftj = open<ThyxftjForm>("ThyxftjForm");
    auto* pages = testenv::find<QTabWidget>(hyxftj, "PageControl1");
    // The names follow the page order of PageControl1; the loop index picks both the page and its
    // name.
    const char* names[] = {"hyxftj-bills", "hyxftj-lines", "hyxftj-held", "hyxftj-idle", "hyxftj-ranking"};
    for (int i = 0; i < 5; ++i) {
        pages->setCurrentIndex(i);
        shoot(hyxftj, names[i]);
    }
    // The loop has left the fifth page current, and the chart is switched on from there.
    testenv::find<QRadioButton>(hyxftj, "RadioButton2")->click();
    shoot(hyxftj, "hyxftj-chart");
    hyxftj->hide();

    auto* xffx = open<TxffxForm>("TxffxForm");
    auto* outer = testenv::find<QTabWidget>(xffx, "PageControl1");
    auto* services = testenv::find<QTabWidget>(xffx, "PageControl2");
    auto* products = testenv::find<QTabWidget>(xffx, "PageControl3");
    // No page of the outer control is chosen first, so these three pictures rely on the page the
    // window opens with.
    for (int i = 0; i < 3; ++i) {
        services->setCurrentIndex(i);
        shoot(xffx, QStringLiteral("xffx-services-%1").arg(i));
    }
    // The product pages sit on the second outer page, which must be current before they can be
    // seen.
    outer->setCurrentIndex(1);
    for (int i = 0; i < 3; ++i) {
        products->setCurrentIndex(i);
        shoot(xffx, QStringLiteral("xffx-products-%1").arg(i));
    }
    testenv::find<QRadioButton>(xffx, "RadioButton5")->click();
    shoot(xffx, "xffx-products-profit");
    xffx->hide();

    auto* hyjftj = open<ThyjftjForm>("ThyjftjForm");
    auto* tabs = testenv::find<QTabWidget>(hyjftj, "PageControl1");
    for (int i = 0; i < 3; ++i) {
        tabs->setCurrentIndex(i);
        shoot(hyjftj, QStringLiteral("hyjftj-%1").arg(i));
    }
    hyjftj->hide();
    auto* ygtctj = open<TygtctjForm>("TygtctjForm");
    shoot(ygtctj, "ygtctj-0");
    testenv::find<QTabWidget>(ygtctj, "PageControl1")->setCurrentIndex(1);
    shoot(ygtctj, "ygtctj-1");
    ygtctj->hide();
    shoot(open<TjfdhtjForm>("TjfdhtjForm"), "jfdhtj");
}

} // namespace
