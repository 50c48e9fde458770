// The report engine and the preview window.
#include "platform/db/db.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QDir>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>
#include <gtest/gtest.h>

using report::Column;
using report::Document;
using report::Format;
using report::Report;

namespace {

// A service list in a database of its own.
class ReportTest : public ::testing::Test {
protected:
    // Builds a fresh database in a temporary directory for each test. The data set is created here
    // but not opened; serviceList() opens it, so a test adds its rows first and then builds the
    // report.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        conn_.create(dir_.filePath("r.vqd"), "pw");
        conn_.execScript("create table 服务项目 (id integer primary key, 项目编号 text, "
                         "项目名称 text, 单价 real, 登记日期 text)");
        ds_ = std::make_unique<db::DataSet>(&conn_, "select * from 服务项目 order by id");
    }

    // Deletes the previews a test left open and removes the preview hook, because a hook may hold
    // references to locals of the test that has just ended.
    void TearDown() override
    {
        // The previews are collected before the first delete. QPointer turns null if deleting one
        // window takes another with it, and deleting a null pointer does nothing.
        QList<QPointer<TVornPreview>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w))
                open << p;
        for (const QPointer<TVornPreview>& p : open)
            delete p.data();
        report::setPreviewHook({});
    }

    // The default date carries a time of day, so a column in Format::Date has something to cut
    // off: 2024-03-05 10:11:12 must print as 2024-03-05.
    void addRow(const QString& code, const QString& name, double price,
                const QString& date = QStringLiteral("2024-03-05 10:11:12"))
    {
        conn_.exec("insert into 服务项目 (项目编号, 项目名称, 单价, 登记日期) values (:c, :n, :p, :d)",
                   {{"c", code}, {"n", name}, {"p", price}, {"d", date}});
    }

    // Adds n rows in one transaction. Row 7 gets code 0007, name 项目7 and price 10, so the sum of
    // the price column is 10 * n, which the page tests rely on.
    void addRows(int n)
    {
        db::Transaction t(conn_);
        for (int i = 1; i <= n; ++i)
            addRow(QString("%1").arg(i, 4, 10, QChar('0')), QString("项目%1").arg(i), 10);
        t.commit();
    }

    // Opens the data set and lays it out as a four-column list. The last field of a column asks
    // for a sum, set for 单价 alone. The two title slots start without text from here; tests fill
    // them through setText(). The report is given a plain pointer to ds_, so it must not be
    // rendered after the fixture is gone.
    Report serviceList(Format priceFormat = Format::Money)
    {
        ds_->open();
        report::ListOptions o;
        o.titleSlots = {"QRLabel2", "QRLabel3"};
        return Report::makeList("服务项目列表", ds_.get(),
                                {{"项目编号", "项目编号", 30, Qt::AlignLeft, Format::Auto, false},
                                 {"项目名称", "项目名称", 60, Qt::AlignLeft, Format::Auto, false},
                                 {"单价", "单价", 30, Qt::AlignRight, priceFormat, true},
                                 {"登记日期", "登记日期", 30, Qt::AlignLeft, Format::Date, false}},
                                o);
    }

    TVornPreview* preview(int rows)
    {
        addRows(rows);
        return report::ShowReportPreview(serviceList());
    }

    // Declaration order matters: members are destroyed in reverse, so the data set goes before the
    // connection it uses, and the directory is removed last, after the database in it is done
    // with.
    QTemporaryDir dir_;
    db::Connection conn_;
    std::unique_ptr<db::DataSet> ds_;
};

// Returns the first five bytes of a file, enough for the %PDF- signature, and its size. If the
// file cannot be opened the result is empty and *size keeps its former value, so check the bytes
// along with the size.
QByteArray head(const QString& path, qint64* size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    *size = f.size();
    return f.read(5);
}

} // namespace

// Qt's own entry for mouse input from the window system (what QTest uses);
// unlike a sent event it passes the modality check.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace {

// A user's click on a button, through the window system.
void userClick(QWidget* button)
{
    // Static, so the timestamps go on rising from one call to the next. The 10000 ms step is far
    // longer than a double-click interval, while the release follows its press by only 50 ms.
    static int time = 0;
    time += 10000;   // never a double click
    // The events go to the native window of the top-level widget, so the button's centre is mapped
    // into that widget first. The window must have been shown, or windowHandle() may still be
    // null.
    QWidget* top = button->window();
    const QPointF local = button->mapTo(top, button->rect().center());
    const QPointF global = top->mapToGlobal(local);
    qt_handleMouseEvent(top->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, time);
    // The state argument holds the buttons still down after the event: the left one for the press,
    // none for the release.
    qt_handleMouseEvent(top->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, time + 50);
}

} // namespace

// ---------------------------------------------------------------- layout

TEST_F(ReportTest, ListPrintsTitleRowsInOrderAndMoneySum)
{
    addRow("0001", "足疗", 10.00);
    addRow("0002", "推拿", 10.01);
    addRow("0003", "刮痧", 0.99);
    Report r = serviceList();
    // setText() returns true only when the report has a slot of that name. Summary is not among
    // the titleSlots passed in serviceList(); makeList() supplies it.
    ASSERT_TRUE(r.setText("Summary", "记录数：3"));
    ASSERT_TRUE(r.setText("QRLabel2", "打印日期：2024-03-05"));
    const Document d = render(r);

    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = d.texts();
    EXPECT_EQ(t.value(0), "服务项目列表");
    EXPECT_TRUE(t.contains("打印日期：2024-03-05"));
    EXPECT_TRUE(t.contains("记录数：3"));
    EXPECT_TRUE(t.contains("21.00")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("10.01"));
    // contains() on a string list compares whole entries, so the title line 打印日期：2024-03-05 cannot
    // satisfy this check; a detail cell has to.
    EXPECT_TRUE(t.contains("2024-03-05"));    // the date part only
    EXPECT_TRUE(t.contains("第 1 页 共 1 页"));
    // texts() lists the texts in the order they are drawn, so comparing indexes shows headings
    // first, rows in id order, then the sum 10.00 + 10.01 + 0.99 = 21.00.
    EXPECT_LT(t.indexOf("项目编号"), t.indexOf("足疗"));
    EXPECT_LT(t.indexOf("足疗"), t.indexOf("推拿"));
    EXPECT_LT(t.indexOf("推拿"), t.indexOf("刮痧"));
    EXPECT_LT(t.indexOf("刮痧"), t.indexOf("21.00"));
    EXPECT_FALSE(r.setText("NoSuchSlot", "x"));
}

// Added as doubles, 0.1 + 0.2 gives 0.30000000000000004. Format::Auto must hide such noise and
// also add no padding zeros, so the sum prints as 12.3 and the row value 12 stays 12.
TEST_F(ReportTest, SumInDefaultFormatIsShortestDecimal)
{
    addRow("0001", "甲", 0.1);
    addRow("0002", "乙", 0.2);
    addRow("0003", "丙", 12);
    const QStringList t = render(serviceList(Format::Auto)).texts();
    EXPECT_TRUE(t.contains("12.3")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("0.1"));
    EXPECT_TRUE(t.contains("12"));
}

// Text that holds a number is formatted like one, so "7" becomes 7.00 as money, but text that is
// no number passes through unchanged. A null value prints as nothing rather than 0.00, Integer
// rounds 2.6 to 3, and a date without a time gets midnight under DateTime.
TEST(ReportFormat, Values)
{
    struct Case { QVariant v; Format f; QString want; };
    const Case cases[] = {
        {12.5, Format::Money, "12.50"},
        {QString("7"), Format::Money, "7.00"},
        {12.50, Format::Number, "12.5"},
        {12.0, Format::Auto, "12"},
        {qlonglong(3), Format::Auto, "3"},
        {2.6, Format::Integer, "3"},
        {QString("2024-01-05 10:11:12"), Format::Date, "2024-01-05"},
        {QString("2024-01-05"), Format::DateTime, "2024-01-05 00:00:00"},
        {QString("abc"), Format::Money, "abc"},
        {QVariant(), Format::Money, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::formatValue(c.v, c.f), c.want) << c.want.toStdString();
}

TEST_F(ReportTest, DetailFollowsFilterAndLeavesCursor)
{
    addRow("0001", "足疗", 30);
    addRow("0002", "推拿", 5);
    addRow("0003", "刮痧", 40);
    Report r = serviceList();
    const int price = ds_->fieldIndex("单价");
    // The filter is set after the report was built and still applies, because render() reads the
    // rows through the data set at that moment. It drops the row priced 5, leaving 30 + 40 =
    // 70.00; a sum over all rows would print 75.00.
    ds_->setFilter([price](const db::DataSet&, const db::Row& row) { return row[price].toDouble() > 10; });
    ds_->setFiltered(true);
    ds_->setRecNo(1);

    const QStringList t = render(r).texts();
    EXPECT_TRUE(t.contains("足疗"));
    EXPECT_TRUE(t.contains("刮痧"));
    EXPECT_FALSE(t.contains("推拿"));
    EXPECT_TRUE(t.contains("70.00"));  // the sum over the printed rows only
    // Rendering has to walk the rows, so this checks that the data set is back on the record it
    // stood on before, which matters to a grid showing the same data.
    EXPECT_EQ(ds_->recNo(), 1);
}

// With no rows there is still one page, and the price column prints a sum of 0.00 instead of
// leaving the cell blank.
TEST_F(ReportTest, EmptyListStillPrintsHeadingsAndSummary)
{
    Report r = serviceList();
    r.setText("Summary", "记录数：0");
    const Document d = render(r);
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = d.texts();
    EXPECT_TRUE(t.contains("项目名称"));
    EXPECT_TRUE(t.contains("记录数：0"));
    EXPECT_TRUE(t.contains("0.00"));
}

TEST_F(ReportTest, LongListBreaksPagesWithHeadingsOnEachAndTitleOnce)
{
    addRows(90);
    const Document d = render(serviceList());
    ASSERT_EQ(d.pageCount(), 3);
    int rows = 0;
    for (int p = 0; p < 3; ++p) {
        const QStringList t = d.pageTexts(p);
        EXPECT_EQ(t.contains("服务项目列表"), p == 0);
        EXPECT_TRUE(t.contains("项目名称")) << p;
        EXPECT_TRUE(t.contains(QString("第 %1 页 共 3 页").arg(p + 1)));
        // Adds one for each detail row. The generated names begin with 项目, but so do two column
        // headings, which are repeated on each page and must be left out for the total to be 90.
        for (const QString& s : t)
            rows += s.startsWith("项目") && s != "项目名称" && s != "项目编号";
        // Nothing is drawn below the bottom margin.
        for (const Document::Op& op : d.page(p))
            EXPECT_LE(op.rect.bottom(), 297 - 10 + 1e-6);
    }
    EXPECT_EQ(rows, 90);
    // The sum belongs to the end of the list, so it is looked for on the last page: 90 rows at 10
    // each.
    EXPECT_TRUE(d.pageTexts(2).contains("900.00"));
}

// The title band holds a wrapped note of 140 characters in a cell 60 mm wide, far more than its 6
// mm height can take. The band has to grow with the note, and the summary has to start below the
// grown band rather than at the declared 10 mm.
TEST_F(ReportTest, WrappedTextGrowsItsBand)
{
    Report r;
    r.setPageSize(QPageSize::A5);
    report::Band& title = r.band(report::BandType::Title);
    title.height = 10;
    title.add(report::Item::slot("Note", 0, 0, 60, 6)).wrapped();
    r.band(report::BandType::Summary).height = 6;
    r.band(report::BandType::Summary).add(report::Item::label(0, 0, 60, 6, "结束"));
    r.setText("Note", QString("很长的备注文字").repeated(20));

    const Document d = render(r);
    // Both stay 0 when their text is not drawn, and then a missing note fails the check against 30
    // mm below.
    double noteBottom = 0, endTop = 0;
    for (const Document::Op& op : d.page(0)) {
        if (op.text.startsWith("很长"))
            noteBottom = op.rect.bottom();
        if (op.text == "结束")
            endTop = op.rect.top();
    }
    EXPECT_GT(noteBottom, 10 + 10 + 10);   // several lines, beyond the band's own 10 mm
    EXPECT_GE(endTop, noteBottom - 1e-6);
    EXPECT_NEAR(d.pageSizeMm().width(), 148, 0.5);
}

// A word too long for its cell (no blank to break at) wraps inside the
// word and never prints beyond the cell's right edge.
TEST_F(ReportTest, AWordTooLongForItsCellWrapsInsideTheCell)
{
    Report r;
    r.setPageSize(QPageSize::A5);
    report::Band& title = r.band(report::BandType::Title);
    title.height = 6;
    title.add(report::Item::slot("Name", 10, 0, 30, 6)).wrapped();
    // Eighty letters without a blank, for a cell 30 mm wide. Breaking at blanks alone would leave
    // one long line running out of the cell.
    const QString word = QString("ABCDEFGHIJ").repeated(8);
    r.setText("Name", word);

    const Document d = render(r);
    QRectF cell;
    for (const Document::Op& op : d.page(0))
        if (op.text == word) cell = op.rect;
    // Without this a word that was not drawn as one text would leave a null rectangle, and the
    // pixel scan below would cover no rows.
    ASSERT_FALSE(cell.isNull());
    EXPECT_GT(cell.height(), 3 * 6.0) << "the long word was not wrapped";

    // Operations are measured in millimetres and the image in pixels; at 150 dpi one millimetre is
    // about 5.9 pixels.
    const double dpi = 150, pxPerMm = dpi / 25.4;
    const QImage page = d.pageImage(0, dpi);
    int inside = 0, outside = 0;
    for (int y = int(cell.top() * pxPerMm); y < int(cell.bottom() * pxPerMm) && y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // Gray values above 160 count as paper, which also skips the pale edges of smoothed
            // glyphs. The 0.3 mm allowance on either side is a little under two pixels.
            if (qGray(page.pixel(x, y)) > 160) continue;
            const double mm = x / pxPerMm;
            if (mm > cell.right() + 0.3 || mm < cell.left() - 0.3) ++outside;
            else ++inside;
        }
    // Some ink must lie inside the cell, since a blank page would also have no ink outside it.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// Whether or not the wanted family is installed, the resolved one must be, and it must cover
// Simplified Chinese; otherwise the texts of a report could print as empty boxes.
TEST(ReportFonts, MissingFamilyFallsBackToChineseFont)
{
    for (const QString& wanted : {QString("宋体"), QString("华文中宋"), QString("黑体")}) {
        const QString f = report::resolveFamily(wanted);
        EXPECT_TRUE(QFontDatabase::families().contains(f)) << f.toStdString();
        EXPECT_TRUE(QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese))
            << f.toStdString();
    }
}

TEST_F(ReportTest, PdfAndPrintedOutput)
{
    addRows(40);
    Report r = serviceList();
    const QString pdf = dir_.filePath("list.pdf");
    ASSERT_TRUE(report::renderToPdf(r, pdf));
    qint64 size = 0;
    EXPECT_EQ(head(pdf, &size), "%PDF-");
    EXPECT_GT(size, 5000);

    // "打印" goes through the window's printer and leaves the window open.
    TVornPreview* w = report::ShowReportPreview(r);
    const QString printed = dir_.filePath("printed.pdf");
    // The window's own printer is pointed at a PDF file, so the Print button can run its real path
    // without a device. The file is read right after click() returns, so printing has to finish
    // within the click.
    w->printer()->setOutputFormat(QPrinter::PdfFormat);
    w->printer()->setOutputFileName(printed);
    w->Print->click();
    EXPECT_EQ(head(printed, &size), "%PDF-");
    EXPECT_GT(size, 5000);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ReportTest, PrinterSetupWorksOnTheWindowsPrinter)
{
    TVornPreview* w = preview(3);
    // Stays null unless the hook is handed a QPrintDialog, and then the comparison with the
    // window's printer fails.
    QPrinter* shownFor = nullptr;
    ui::setModalHook([&](QWidget* dialog) {
        if (auto* d = qobject_cast<QPrintDialog*>(dialog))
            shownFor = d->printer();
        return 0;
    });
    w->PrinterSetup->click();
    // The hook refers to a local of this test and TearDown() clears only the preview hook, so it
    // has to be removed here.
    ui::setModalHook({});
    EXPECT_EQ(shownFor, w->printer());
    // The window's printer starts on the report's paper.
    EXPECT_EQ(w->printer()->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(w->printer()->pageLayout().orientation(), QPageLayout::Portrait);
}

// ---------------------------------------------------------------- preview window

TEST_F(ReportTest, PreviewWindowControls)
{
    TVornPreview* w = preview(3);
    EXPECT_EQ(w->windowTitle(), "打印预览");
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // The window deletes itself when closed, so whoever opened it must not keep a plain pointer
    // past that.
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->isModal());

    // The tool bar, left to right.
    QStringList bar;
    // Spells the tool bar as a list: a bar for a separator, the caption for a tool button that has
    // text and no tooltip, and the tooltip for anything else. For a widget that is no QToolButton
    // the cast gives null, and the tooltip is used as well.
    for (QAction* a : w->ToolBar1->actions()) {
        if (a->isSeparator()) {
            bar << "|";
            continue;
        }
        QWidget* c = w->ToolBar1->widgetForAction(a);
        auto* b = qobject_cast<QToolButton*>(c);
        bar << ((b && !b->text().isEmpty() && b->toolTip().isEmpty()) ? b->text() : c->toolTip());
    }
    EXPECT_EQ(bar, QStringList({"按页面高度显示", "按页面宽度显示", "按实际大小显示", "任意比例调节", "|",
                                "第一页", "前一页", "后一页", "最后一页", "|", "打印机和页面设置", "打印",
                                "|", "关闭"}));
    for (QToolButton* b : {w->ZoomFitHeight, w->ZoomFitWidth, w->ZoomActual, w->FirstPage,
                           w->PriorPage, w->NextPage, w->LastPage, w->PrinterSetup, w->Print})
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();

    auto* area = w->findChild<QScrollArea*>("QRPreview1");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->viewport()->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(w->currentPage(), 1);
}

TEST_F(ReportTest, OnePageReportStaysOnPageOne)
{
    TVornPreview* w = preview(3);
    ASSERT_EQ(w->pageCount(), 1);
    for (QToolButton* b : {w->PriorPage, w->NextPage, w->FirstPage, w->LastPage}) {
        b->click();
        EXPECT_EQ(w->currentPage(), 1) << b->toolTip().toStdString();
    }
}

// Next and prior stop at the ends instead of wrapping around. From page 1, three steps forward
// give 2, 3, 3 and three back give 2, 1, 1; last and first then give 3 and 1.
TEST_F(ReportTest, ThreePagesForwardAndBack)
{
    TVornPreview* w = preview(90);
    ASSERT_EQ(w->pageCount(), 3);
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        w->NextPage->click();
        seen << w->currentPage();
    }
    for (int i = 0; i < 3; ++i) {
        w->PriorPage->click();
        seen << w->currentPage();
    }
    w->LastPage->click();
    seen << w->currentPage();
    w->FirstPage->click();
    seen << w->currentPage();
    EXPECT_EQ(seen, QList<int>({2, 3, 3, 2, 1, 1, 3, 1}));
}

// The slider counts in steps of two percent: 33 stands for 66 % and 80 for 160 %. The zoom buttons
// change the page but leave the slider where it was, and a second window on the same document
// starts at 66 % without touching the first.
TEST_F(ReportTest, ZoomButtonsLeaveSliderAndNewPreviewStartsAt66)
{
    TVornPreview* first = preview(3);
    EXPECT_EQ(first->zoomPercent(), 66);
    EXPECT_EQ(first->ZoomSlider->value(), 33);

    first->ZoomActual->click();
    EXPECT_EQ(first->zoomPercent(), 100);
    first->ZoomFitWidth->click();
    const int fitWidth = first->zoomPercent();
    first->ZoomFitHeight->click();
    const int fitHeight = first->zoomPercent();
    EXPECT_GT(fitWidth, 0);
    EXPECT_GT(fitHeight, 0);
    EXPECT_NE(fitWidth, fitHeight);   // a portrait page in a wide window
    EXPECT_EQ(first->ZoomSlider->value(), 33);

    first->ZoomSlider->setValue(80);
    EXPECT_EQ(first->zoomPercent(), 160);

    TVornPreview* second = report::ShowReportPreview(first->document());
    EXPECT_NE(second, first);
    EXPECT_EQ(second->zoomPercent(), 66);
    EXPECT_EQ(second->ZoomSlider->value(), 33);
    EXPECT_EQ(first->zoomPercent(), 160);
}

TEST_F(ReportTest, EachRequestOpensItsOwnWindowFreedOnClose)
{
    addRows(3);
    Report r = serviceList();
    QList<TVornPreview*> hooked;
    report::setPreviewHook([&](TVornPreview* p) { hooked << p; });

    QPointer<TVornPreview> a = report::ShowReportPreview(r);
    QPointer<TVornPreview> b = report::ShowReportPreview(r);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(hooked, QList<TVornPreview*>({a.data(), b.data()}));
    EXPECT_TRUE(hooked.at(0)->document()->texts().contains("服务项目列表"));

    a->CloseButton->click();
    // Delete-on-close only posts a deferred delete, and no event loop runs here to handle it.
    // Delivering those events by hand frees the window, and only then does the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_TRUE(b->isVisible());
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
}

TEST_F(ReportTest, PagesDoNotChangeWithLaterData)
{
    addRows(3);
    TVornPreview* w = report::ShowReportPreview(serviceList());
    addRow("0099", "新项目", 1);
    // Reopening makes the new row part of the data set, so its absence shows that the preview kept
    // the pages drawn when it was opened.
    ds_->close();
    ds_->open();
    EXPECT_FALSE(w->document()->texts().contains("新项目"));
}

TEST_F(ReportTest, PreviewFromModalDialogTakesInput)
{
    // 45 rows fill two pages, so the click on NextPage has somewhere to go.
    addRows(45);
    Report r = serviceList();
    ASSERT_EQ(render(r).pageCount(), 2);

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    // An ordinary window is blocked by the dialog: the check below is real.
    QWidget other;
    auto* button = new QPushButton("x", &other);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    other.show();
    // The click goes through the window system because a call to click() would reach the button in
    // spite of the modal dialog.
    userClick(button);
    EXPECT_EQ(clicks, 0);

    TVornPreview* w = report::ShowReportPreview(r);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->isModal());
    // The same kind of click that the ordinary window did not receive must arrive here while the
    // dialog is still modal and the preview itself is not.
    userClick(w->NextPage);
    EXPECT_EQ(w->currentPage(), 2);

    // The preview outlives the dialog that asked for it.
    dialog.hide();
    EXPECT_TRUE(w->isVisible());
}

namespace {
// A page of a PDF as an image, read back by poppler's pdftoppm (installed
// with the project's packages); null when it cannot be read.
QImage pdfPage(const QString& pdf, int page, const QString& dir)
{
    const QString stem = QDir(dir).filePath(QStringLiteral("page%1").arg(page));
    QProcess p;
    // -singlefile makes the output name exactly stem.png, with no page number added by the tool;
    // -f and -l name the same page, and -r renders it at 100 dpi.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-l"), QString::number(page), pdf, stem});
    // waitForFinished() is also false when the program could not be started, so a missing tool
    // gives a null image as well.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}
}

// A list of several thousand pages goes to PDF page after page; its first
// and last pages look exactly as the engine drew them when it still held
// every page at once (the reference images were made by that engine).
TEST_F(ReportTest, ALongListRendersToPdfWithTheSamePagesAsBefore)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    {
        db::Transaction t(conn_);
        // Code, price and month depend on i alone, so each run draws the same pages. Row 100 has
        // code 000100, price 10 + 3 * 0.25 = 10.75 and month 05.
        for (int i = 1; i <= 114000; ++i)
            addRow(QString("%1").arg(i, 6, 10, QChar('0')), QString("项目%1").arg(i), 10 + i % 97 * 0.25,
                   QString("2024-%1-05 10:11:12").arg(i % 12 + 1, 2, 10, QChar('0')));
        t.commit();
    }
    Report r = serviceList();
    r.setText("QRLabel2", "打印人：超级用户");
    r.setText("QRLabel3", "打印日期：2024-03-05");
    const Document d = render(r);
    ASSERT_GT(d.pageCount(), 3000);
    const QString pdf = dir_.filePath("long.pdf");
    ASSERT_TRUE(report::renderToPdf(d, pdf));
    const QString refDir = QStringLiteral(SORVIK_REPORT_REFERENCE_DIR);
    // The page number is part of the reference file's name. If a layout change alters the page
    // count, the last page finds no reference under its new number and fails on the null image.
    for (int page : {1, d.pageCount()}) {
        const QImage now = pdfPage(pdf, page, dir_.path());
        ASSERT_FALSE(now.isNull()) << page;
        const QString ref = QDir(refDir).filePath(QStringLiteral("longlist-%1.png").arg(page));
        // With this variable set the test writes new references and compares nothing, so such a
        // run proves nothing about the pages.
        if (qEnvironmentVariableIsSet("SORVIK_WRITE_REPORT_REFERENCE")) {
            now.save(ref);
            continue;
        }
        const QImage before = QImage(ref).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(before.isNull()) << ref.toStdString();
        // Image equality is exact, pixel by pixel, with no tolerance. Both images were converted
        // to RGB32 first, so a difference in stored format does not count.
        EXPECT_TRUE(now == before) << "page " << page << " differs from " << ref.toStdString();
    }
}
