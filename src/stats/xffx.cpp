/*
 * Shows what was sold in a period on six tabs: 0 to 2 cover services as summary, lines and chart,
 * 3 to 5 cover products in the same order. The tab number drives everything: bar finds its date
 * edits, open runs its query, query adds the search filter and print makes its report or chart
 * print. Where a choice in a combo box needs another SQL query, small selector methods return the
 * data set that fits the current choice. The data sets are shared through the data module, so
 * prepare and done reset those that carry filters.
 */
#include "stats/xffx.h"
#include "ui_xffx.h"
#include "stats/barchart.h"
#include "stats/data/lists.h"
#include "stats/statskit.h"
#include "stats/statsreports.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/periodbar.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
// Entry 0 of the kind boxes. The code tests the index, not this text, to see whether a kind was
// chosen.
const QString AllKinds = QStringLiteral("所有消费");
const QString AllCategories = QStringLiteral("所有类别");
const QString PeriodCaption = QStringLiteral("消费日期：");
}

TxffxForm::TxffxForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TxffxForm)
{
    ui_->setupUi(this);
    // The kinds are fixed and filled once here; the category lists come from the database and are
    // refilled by prepare.
    for (QComboBox* kinds : {ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3})
        kinds->addItems({AllKinds, QStringLiteral("护理消费"), QStringLiteral("套餐消费")});
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3, ui_->DBGrid4}) g->setRowSelect(true);
    // Only a starting value: open points DBGrid1 at whichever of the two service summaries fits
    // the chosen kind.
    ui_->DBGrid1->setDataSet(&dm().ADOQ_hlxfhz);
    ui_->DBGrid2->setDataSet(&dm().ADOQ_hlxfmx);
    ui_->DBGrid3->setDataSet(&dm().ADOQ_cpxfhz);
    ui_->DBGrid4->setDataSet(&dm().ADOQ_cpxfmx);
    ui_->Chart1->setFoot(QStringLiteral("护理项目"));
    ui_->Chart2->setFoot(QStringLiteral("产品"));
    // The order of this array is the tab numbering used by bar, open, query and print.
    const ui::PeriodStrip* strips[] = {ui_->Image1, ui_->Image2, ui_->Image3, ui_->Image4, ui_->Image5, ui_->Image6};
    for (int tab = 0; tab < 6; ++tab)
        connect(strips[tab], &ui::PeriodStrip::pressed, this, [this, tab](int x) {
            // tab is captured by value, so each strip keeps its own number after the loop has
            // ended. A press that picks no period runs no query.
            if (ui::PickPeriodFromBar(bar(tab), x, PeriodStart, PeriodEnd))
                ui::guarded([&] { open(tab, PeriodStart, PeriodEnd); });
        });
    // The buttons come in threes per tab: find, print, close. Tab 4, for instance, has BitBtn13,
    // BitBtn14 and BitBtn15. A button in the wrong place here would act on another tab.
    QPushButton* finds[] = {ui_->BitBtn1, ui_->BitBtn4, ui_->BitBtn7, ui_->BitBtn10, ui_->BitBtn13, ui_->BitBtn16};
    QPushButton* prints[] = {ui_->BitBtn2, ui_->BitBtn5, ui_->BitBtn8, ui_->BitBtn11, ui_->BitBtn14, ui_->BitBtn17};
    QPushButton* quits[] = {ui_->BitBtn3, ui_->BitBtn6, ui_->BitBtn9, ui_->BitBtn12, ui_->BitBtn15, ui_->BitBtn18};
    for (int tab = 0; tab < 6; ++tab) {
        connect(finds[tab], &QPushButton::clicked, this, [this, tab] { query(tab); });
        connect(prints[tab], &QPushButton::clicked, this, [this, tab] { print(tab); });
        connect(quits[tab], &QPushButton::clicked, this, &QDialog::reject);
    }
    // toggled is emitted when the button goes on and when it goes off, so this one connection
    // covers both measures of the service chart.
    connect(ui_->RadioButton1, &QRadioButton::toggled, this, &TxffxForm::ServiceValueChange);
    // A change among these three buttons emits two signals, one for the button going off and one
    // for the button going on. Reacting to the second alone rebuilds the chart once.
    for (QRadioButton* r : {ui_->RadioButton3, ui_->RadioButton4, ui_->RadioButton5})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ProductValueChange();
        });
}

TxffxForm::~TxffxForm() = default;

// Tab n owns the date edits 2n+1 and 2n+2, so tab 3 uses DateEdit7 and DateEdit8. The default
// branch serves tab 5.
ui::PeriodBar TxffxForm::bar(int tab) const
{
    switch (tab) {
    case 0: return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1};
    case 1: return {ui_->Image2, ui_->DateEdit3, ui_->DateEdit4, ui_->Label2};
    case 2: return {ui_->Image3, ui_->DateEdit5, ui_->DateEdit6, ui_->Label3};
    case 3: return {ui_->Image4, ui_->DateEdit7, ui_->DateEdit8, ui_->Label4};
    case 4: return {ui_->Image5, ui_->DateEdit9, ui_->DateEdit10, ui_->Label5};
    default: return {ui_->Image6, ui_->DateEdit11, ui_->DateEdit12, ui_->Label6};
    }
}

// The boxes are reset before the queries run, because open reads them to choose data sets and
// parameters. The two category calls and the six opens use the database and may throw.
void TxffxForm::prepare()
{
    stats::fillChoices(ui_->ComboBox4, AllCategories, stats::serviceCategoryNames(dm().mainADOC));
    const QStringList products = stats::productCategoryNames(dm().mainADOC);
    for (QComboBox* b : {ui_->ComboBox5, ui_->ComboBox6, ui_->ComboBox7}) stats::fillChoices(b, AllCategories, products);
    for (QComboBox* b : {ui_->ComboBox1, ui_->ComboBox2, ui_->ComboBox3}) b->setCurrentIndex(0);
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}) e->clear();
    {
        // Without the blockers, checking these buttons would rebuild charts before their queries
        // have been run for today. The inner braces end the blocking before the rest of the
        // method.
        const QSignalBlocker a(ui_->RadioButton1), b(ui_->RadioButton3);
        ui_->RadioButton1->setChecked(true);
        ui_->RadioButton3->setChecked(true);
    }
    // Both service summaries are listed, since either one may hold the filter of an earlier
    // search.
    for (db::DataSet* ds : {&dm().ADOQ_hlxfhz, &dm().ADOQ_hlxfhzX, &dm().ADOQ_hlxfmx, &dm().ADOQ_cpxfhz, &dm().ADOQ_cpxfmx})
        ds->setFiltered(false);
    ui_->DBGrid1->setDataSet(&dm().ADOQ_hlxfhz);
    const QString today = text::dateText(text::today());
    // All six tabs are loaded at once, so switching tabs afterwards needs no query.
    for (int tab = 0; tab < 6; ++tab) open(tab, today, today);
    // The strips change only after every query has succeeded. All tabs write to the same
    // PeriodStart and PeriodEnd, which therefore hold the last period picked on any of them.
    for (int tab = 0; tab < 6; ++tab) ui::SetPeriodToday(bar(tab), PeriodStart, PeriodEnd);
    ui_->PageControl1->setCurrentIndex(0);
    ui_->PageControl2->setCurrentIndex(0);
    ui_->PageControl3->setCurrentIndex(0);
}

// Index 0 takes the summary over all kinds; a chosen kind takes the query whose xflx parameter
// open fills.
db::DataSet& TxffxForm::serviceSummary() const
{
    return ui_->ComboBox1->currentIndex() > 0 ? dm().ADOQ_hlxfhzX : dm().ADOQ_hlxfhz;
}

// Kind and category are independent, which gives four queries. With a kind chosen and the category
// left at 所有类别, the result is ADOQ_hlxffxlx.
db::DataSet& TxffxForm::serviceChartQuery() const
{
    const bool kind = ui_->ComboBox3->currentIndex() > 0, category = ui_->ComboBox4->currentIndex() > 0;
    if (kind && category) return dm().ADOQ_hlxffxlxlb;
    if (kind) return dm().ADOQ_hlxffxlx;
    if (category) return dm().ADOQ_hlxffxlb;
    return dm().ADOQ_hlxffx;
}

db::DataSet& TxffxForm::productChartQuery() const
{
    return ui_->ComboBox7->currentIndex() > 0 ? dm().ADOQ_cpxffxlb : dm().ADOQ_cpxffx;
}

// Runs the query of one tab for whole days and refreshes its grid or chart. It sets no row filter,
// so a period picked on the strip keeps the filter from the last search on that data set; query
// replaces it afterwards.
void TxffxForm::open(int tab, const QString& from, const QString& to)
{
    switch (tab) {
    case 0: {
        db::DataSet& ds = serviceSummary();
        // The kind is part of the query here, while on tab 1 it is a filter on rows already
        // fetched.
        stats::reopenDays(ds, from, to, {{QStringLiteral("xflx"), ui_->ComboBox1->currentText()}});
        // The chosen kind may have switched to the other summary, so the grid has to follow before
        // its columns are laid out.
        ui_->DBGrid1->setDataSet(&ds);
        ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{130, 200, 130, 90, 108, 108});
        break;
    }
    case 1:
        stats::reopenDays(dm().ADOQ_hlxfmx, from, to);
        ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{70, 70, 100, 70, 92, 100, 70, 70, 60, 70, 70});
        break;
    case 2:
        // Both texts are passed for every combination, also when a box stands at its first entry
        // and the query for all was selected.
        stats::reopenDays(serviceChartQuery(), from, to,
                          {{QStringLiteral("xflx"), ui_->ComboBox3->currentText()},
                           {QStringLiteral("sslb"), ui_->ComboBox4->currentText()}});
        buildServiceChart();
        break;
    case 3:
        stats::reopenDays(dm().ADOQ_cpxfhz, from, to);
        ui::LayoutGridColumns(ui_->DBGrid3, QList<int>{100, 185, 100, 90, 100, 100, 90});
        break;
    case 4:
        stats::reopenDays(dm().ADOQ_cpxfmx, from, to);
        ui::LayoutGridColumns(ui_->DBGrid4, QList<int>{70, 100, 70, 92, 100, 70, 70, 60, 60, 70});
        break;
    default:
        stats::reopenDays(productChartQuery(), from, to, {{QStringLiteral("lb"), ui_->ComboBox7->currentText()}});
        buildProductChart();
        break;
    }
}

// Draws from rows already fetched, so changing the measure needs no new query.
void TxffxForm::buildServiceChart()
{
    ui_->Chart1->rebuild(&serviceChartQuery(), QStringLiteral("项目名称"),
                         ui_->RadioButton1->isChecked() ? QStringLiteral("消费金额") : QStringLiteral("消费次数"));
}

void TxffxForm::buildProductChart()
{
    // Amount is the default; RadioButton4 changes it to quantity and RadioButton5 to profit.
    QString value = QStringLiteral("消费金额");
    if (ui_->RadioButton4->isChecked()) value = QStringLiteral("消费数量");
    if (ui_->RadioButton5->isChecked()) value = QStringLiteral("利润");
    ui_->Chart2->rebuild(&productChartQuery(), QStringLiteral("项目名称"), value);
}

void TxffxForm::ServiceValueChange() { buildServiceChart(); }
void TxffxForm::ProductValueChange() { buildProductChart(); }

// Searches by the dates in the edits, which the user may have typed, and not by PeriodStart and
// PeriodEnd. An error while opening leaves the lambda before any filter is touched.
void TxffxForm::query(int tab)
{
    const ui::PeriodBar b = bar(tab);
    ui::guarded([&] {
        open(tab, stats::dayOf(b.from), stats::dayOf(b.to));
        switch (tab) {
        case 0:
            // open has just used the same box, so serviceSummary returns the data set now shown in
            // the grid.
            serviceSummary().setFiltered(false);
            ui::ApplyTextFilter(serviceSummary(), {QStringLiteral("护理名称")}, text::trimmed(ui_->Edit1->text()));
            break;
        case 1: {
            dm().ADOQ_hlxfmx.setFiltered(false);
            const int k = ui_->ComboBox2->currentIndex();
            // The name search and the kind filter are handed over together; at index 0 the second
            // one is empty and restricts nothing.
            ui::ApplyTextFilter(dm().ADOQ_hlxfmx, {QStringLiteral("项目名称")}, text::trimmed(ui_->Edit2->text()),
                                k > 0 ? stats::fieldEquals(QStringLiteral("消费类型"), ui_->ComboBox2->currentText()) : db::RowFilter{});
            break;
        }
        case 3:
        case 4: {
            // Both product tabs search the same two fields, so they differ only in data set and
            // input controls.
            db::DataSet& ds = tab == 3 ? dm().ADOQ_cpxfhz : dm().ADOQ_cpxfmx;
            QComboBox* category = tab == 3 ? ui_->ComboBox5 : ui_->ComboBox6;
            QLineEdit* name = tab == 3 ? ui_->Edit3 : ui_->Edit4;
            ds.setFiltered(false);
            ui::ApplyTextFilter(ds, {QStringLiteral("产品名称")}, text::trimmed(name->text()),
                                category->currentIndex() > 0 ? stats::fieldEquals(QStringLiteral("产品类别"), category->currentText())
                                                             : db::RowFilter{});
            break;
        }
        // The chart tabs have no text search; their choices already went into the query through
        // open.
        default:
            break;
        }
    });
}

// Prints the rows as the tab holds them, without running the query again. Quantities and amounts
// are summed in the summary; unit prices and cost prices are not, since adding them up says
// nothing.
void TxffxForm::print(int tab)
{
    using namespace stats;
    const ui::PeriodBar b = bar(tab);
    const QString line = periodLine(PeriodCaption, b.from, b.to);
    switch (tab) {
    case 0:
        // The selector is asked again because the grid may show either of the two summaries.
        report::ShowReportPreview(listReport(QStringLiteral("护理消费汇总表"), &serviceSummary(),
                                             {textColumn("护理编号", 28), textColumn("护理名称", 0), textColumn("护理类别", 28),
                                              moneyColumn("单价", false, 22), countColumn("销售数量", true, 24),
                                              moneyColumn("销售金额", true, 26)},
                                             line, printDateLine()));
        break;
    case 1:
        // Two fields print under a shorter or different heading: 消费时间 as 消费日期 and 数量/次数 as 数量.
        report::ShowReportPreview(listReport(QStringLiteral("护理消费明细表"), &dm().ADOQ_hlxfmx,
                                             {textColumn("消费类型", 17), textColumn("项目编号", 16), textColumn("项目名称", 0),
                                              textColumn("消费单号", 30), textColumn("消费时间", 35, "消费日期"),
                                              textColumn("会员卡号", 16), textColumn("会员姓名", 16),
                                              moneyColumn("单价", false, 14), countColumn("数量/次数", true, 12, "数量"),
                                              moneyColumn("金额", true, 15)},
                                             line, printDateLine()));
        break;
    case 3:
        report::ShowReportPreview(listReport(QStringLiteral("产品销售汇总表"), &dm().ADOQ_cpxfhz,
                                             {textColumn("产品编号", 26), textColumn("产品名称", 0), textColumn("产品类别", 24),
                                              moneyColumn("成本价", false, 20), countColumn("销售数量", true, 22),
                                              moneyColumn("销售金额", true, 24), moneyColumn("利润", true, 22)},
                                             line, printDateLine()));
        break;
    case 4:
        report::ShowReportPreview(listReport(QStringLiteral("产品销售明细表"), &dm().ADOQ_cpxfmx,
                                             {textColumn("产品编号", 16), textColumn("产品名称", 0), textColumn("产品类别", 16),
                                              textColumn("消费单号", 30), textColumn("消费时间", 35, "消费日期"),
                                              textColumn("会员卡号", 16), textColumn("会员姓名", 16),
                                              moneyColumn("单价", false, 14), countColumn("数量", true, 12),
                                              moneyColumn("金额", true, 15)},
                                             line, printDateLine()));
        break;
    // Charts print themselves and do not use the period line built above.
    case 2: ui_->Chart1->printPreview(); break;
    default: ui_->Chart2->printPreview(); break;
    }
}

// Runs for every way of closing through accept or reject. The filters go off before the shared
// data sets are closed, so none is left for the next opening.
void TxffxForm::done(int r)
{
    for (db::DataSet* ds : {&dm().ADOQ_hlxfhz, &dm().ADOQ_hlxfhzX, &dm().ADOQ_hlxfmx, &dm().ADOQ_cpxfhz, &dm().ADOQ_cpxfmx}) {
        ds->setFiltered(false);
        ds->close();
    }
    ui_->Chart1->clear();
    ui_->Chart2->clear();
    QDialog::done(r);
}
