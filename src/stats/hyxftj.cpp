/*
 * Shows members' consumption: bills with their lines, single items, held bills with their lines,
 * members idle for a number of days, and a ranking as grid or chart. Opening the window, period
 * strips and query buttons share one set of open functions over data sets in the common data
 * module. Bill lists drive their line grids through the current row, so the lines are read again
 * whenever that row may have changed. The ranking has to be opened before the chart is built from
 * it, and the idle list is a stored table that is rewritten before it is shown.
 */
#include "stats/hyxftj.h"
#include "ui_hyxftj.h"
#include "stats/barchart.h"
#include "stats/data/idlemembers.h"
#include "stats/data/lists.h"
#include "stats/statskit.h"
#include "stats/statsreports.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/periodbar.h"

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
// The key of a bill that does not exist, so a lines grid opens empty.
const QString NoBill = QStringLiteral("XXXYYYYZZZ");
const QString AllMembers = QStringLiteral("所有会员");
// Shared by the line grids of normal and held bills and applied by position, so both queries must
// keep the same column order; Hidden takes the place of a width for columns that are not shown.
const QList<int> LineWidths{ui::Hidden, ui::Hidden, 100, 100, 120, 75, 75, 75, 75, 75, 90, 90, 90, ui::Hidden, ui::Hidden};

// The search of a tab: the first box through ApplyTextFilter, the other
// conditions as its fixed part.
void search(db::DataSet& ds, const QString& field, const QString& typed, db::RowFilter fixed)
{
    // The previous filter is switched off first, so a new search starts from all rows of the
    // period and does not narrow the last result.
    ds.setFiltered(false);
    ui::ApplyTextFilter(ds, {field}, typed, std::move(fixed));
}
QString period(const QDateEdit* a, const QDateEdit* b) { return stats::periodLine(QStringLiteral("消费日期："), a, b); }
}

ThyxftjForm::ThyxftjForm(QWidget* parent) : QDialog(parent), ui_(new Ui::ThyxftjForm)
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems({QStringLiteral("所有"), QStringLiteral("护理"), QStringLiteral("产品"), QStringLiteral("套餐")});
    // With its tab bar hidden, PageControl2 changes page from code: prepare picks the first page
    // and ShowKindChange follows the radio button.
    ui_->PageControl2->tabBar()->hide();
    ui::installDigitFilter(ui_->Edit7);
    // Each grid is tied once to its data set here; later queries reopen the same data set, so the
    // tie need not be renewed.
    const std::pair<ui::DataGrid*, db::DataSet*> grids[] = {
        {ui_->DBGrid1, &dm().ADOQ_hyxfdj}, {ui_->DBGrid2, &dm().ADOQ_xfmxxfdh}, {ui_->DBGrid3, &dm().ADOQ_hyxfmx},
        {ui_->DBGrid4, &dm().ADOQ_hygzdj}, {ui_->DBGrid5, &dm().ADOQ_hygzmx},  {ui_->DBGrid6, &dm().ADODS_hyzjxf},
        {ui_->DBGrid7, &dm().ADOQ_hyxfph}};
    for (auto [g, ds] : grids) {
        g->setRowSelect(true);
        g->setDataSet(ds);
    }
    ui_->Chart1->setFoot(QStringLiteral("会员"));
    // The numbers 0 to 3 count period strips, matching the cases in bar. The idle list has no
    // strip because it is asked for by a number of days.
    const ui::PeriodStrip* strips[] = {ui_->Image1, ui_->Image2, ui_->Image3, ui_->Image4};
    for (int tab = 0; tab < 4; ++tab)
        connect(strips[tab], &ui::PeriodStrip::pressed, this, [this, tab](int x) {
            if (!ui::PickPeriodFromBar(bar(tab), x, PeriodStart, PeriodEnd)) return;
            ui::guarded([&] {
                if (tab == 0) openBills(PeriodStart, PeriodEnd);
                if (tab == 1) openLines(PeriodStart, PeriodEnd);
                if (tab == 2) openHeld(PeriodStart, PeriodEnd);
                if (tab == 3) {
                    // The ranking is reopened before the chart, which draws from the data sets
                    // that openRanking fills.
                    openRanking(PeriodStart, PeriodEnd);
                    buildChart();
                }
            });
        });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyxftjForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThyxftjForm::BitBtn2Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &ThyxftjForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &ThyxftjForm::BitBtn5Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &ThyxftjForm::BitBtn7Click);
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &ThyxftjForm::BitBtn8Click);
    connect(ui_->BitBtn10, &QPushButton::clicked, this, &ThyxftjForm::BitBtn10Click);
    connect(ui_->BitBtn11, &QPushButton::clicked, this, &ThyxftjForm::BitBtn11Click);
    connect(ui_->BitBtn13, &QPushButton::clicked, this, &ThyxftjForm::BitBtn13Click);
    connect(ui_->BitBtn14, &QPushButton::clicked, this, &ThyxftjForm::BitBtn14Click);
    for (QPushButton* quit : {ui_->BitBtn3, ui_->BitBtn6, ui_->BitBtn9, ui_->BitBtn12, ui_->BitBtn15})
        connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->DBGrid1, &ui::DataGrid::cellClicked, this, &ThyxftjForm::DBGrid1CellClick);
    connect(ui_->DBGrid4, &ui::DataGrid::cellClicked, this, &ThyxftjForm::DBGrid4CellClick);
    // toggled fires when a button is checked and also when it is unchecked, so listening to one
    // button of each group catches a change in either direction.
    connect(ui_->RadioButton1, &QRadioButton::toggled, this, &ThyxftjForm::ShowKindChange);
    connect(ui_->RadioButton3, &QRadioButton::toggled, this, &ThyxftjForm::ValueChange);
}

// Must stand where the generated Ui class is complete, as the unique_ptr deletes it.
ThyxftjForm::~ThyxftjForm() = default;

ui::PeriodBar ThyxftjForm::bar(int tab) const
{
    switch (tab) {
    case 0: return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1};
    case 1: return {ui_->Image2, ui_->DateEdit3, ui_->DateEdit4, ui_->Label2};
    case 2: return {ui_->Image3, ui_->DateEdit5, ui_->DateEdit6, ui_->Label3};
    default: return {ui_->Image4, ui_->DateEdit7, ui_->DateEdit8, ui_->Label4};
    }
}

void ThyxftjForm::prepare()
{
    // The card types are filled in before the ranking opens, because typeChosen reads this box.
    stats::fillChoices(ui_->ComboBox2, AllMembers, stats::cardTypeNames(dm().mainADOC));
    ui_->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Edit5, ui_->Edit6, ui_->Edit8, ui_->Edit9})
        e->clear();
    // rebuildIdle below reads this box, so the window opens with members whose last visit was 7 or
    // more days ago, or who have none.
    ui_->Edit7->setText(QStringLiteral("7"));
    ui_->Label11->clear();
    ui_->Label12->clear();
    {
        // Without the blockers, checking RadioButton3 could run buildChart before the ranking is
        // open. They also hold back ShowKindChange, which is why the page of PageControl2 is set
        // by hand at the end. The block ends with these braces.
        const QSignalBlocker a(ui_->RadioButton1), b(ui_->RadioButton3);
        ui_->RadioButton1->setChecked(true);
        ui_->RadioButton3->setChecked(true);
    }
    for (db::DataSet* ds : {&dm().ADOQ_hyxfdj, &dm().ADOQ_hyxfmx, &dm().ADOQ_hygzdj, &dm().ADOQ_hyxfph})
        ds->setFiltered(false);
    const QString today = text::dateText(text::today());
    openBills(today, today);
    openLines(today, today);
    openHeld(today, today);
    rebuildIdle();
    openRanking(today, today);
    buildChart();
    for (int tab = 0; tab < 4; ++tab) ui::SetPeriodToday(bar(tab), PeriodStart, PeriodEnd);
    ui_->PageControl1->setCurrentIndex(0);
    ui_->PageControl2->setCurrentIndex(0);
}

// Makes the lines grid follow the current bill. The label shows the bill number and also supplies
// the query parameter, so the caption and the lines belong to the same bill.
void ThyxftjForm::billLines()
{
    db::DataSet& bills = dm().ADOQ_hyxfdj;
    db::DataSet& lines = dm().ADOQ_xfmxxfdh;
    // Rows alone are not enough: there must also be a current position before the bill number can
    // be read.
    const bool any = ui::hasRows(bills) && bills.recNo() >= 0;
    ui_->Label11->setText(any ? bills.asString(QStringLiteral("消费单号")) : QString());
    // The query is closed before the parameter changes and then opened again, so that it runs with
    // the new bill number. Without a current bill, NoBill leads to an empty grid in place of the
    // last bill's lines.
    lines.close();
    lines.setParam(QStringLiteral("xfdh"), any ? ui_->Label11->text() : NoBill);
    lines.open();
    ui::LayoutGridColumns(ui_->DBGrid2, LineWidths);
}

// Does for held bills what billLines does for the others, with its own label and data sets, so a
// change to one usually belongs in the other too.
void ThyxftjForm::heldLines()
{
    db::DataSet& bills = dm().ADOQ_hygzdj;
    db::DataSet& lines = dm().ADOQ_hygzmx;
    const bool any = ui::hasRows(bills) && bills.recNo() >= 0;
    ui_->Label12->setText(any ? bills.asString(QStringLiteral("消费单号")) : QString());
    lines.close();
    lines.setParam(QStringLiteral("xfdh"), any ? ui_->Label12->text() : NoBill);
    lines.open();
    ui::LayoutGridColumns(ui_->DBGrid5, LineWidths);
}

void ThyxftjForm::openBills(const QString& from, const QString& to)
{
    stats::reopenDays(dm().ADOQ_hyxfdj, from, to);
    // Moving to the first bill gives billLines a defined row, so the lines shown after opening are
    // those of the top bill.
    dm().ADOQ_hyxfdj.first();
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{100, 70, 70, 90, 86, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65,
                                                   65, 65, 65, 65, 200});
    billLines();
}

void ThyxftjForm::openLines(const QString& from, const QString& to)
{
    stats::reopenDays(dm().ADOQ_hyxfmx, from, to);
    ui::LayoutGridColumns(ui_->DBGrid3, QList<int>{80, 80, 120, 80, 80, 100, 80, 80, 80, 80, 90});
}

void ThyxftjForm::openHeld(const QString& from, const QString& to)
{
    stats::reopenDays(dm().ADOQ_hygzdj, from, to);
    // The cursor goes to the top row before heldLines reads it, as in openBills.
    dm().ADOQ_hygzdj.first();
    ui::LayoutGridColumns(ui_->DBGrid4, QList<int>{100, 70, 70, 90, 65, 86, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 200});
    heldLines();
}

// Entry 0 is 所有会员; an empty box gives -1 and also means that no type is chosen.
bool ThyxftjForm::typeChosen() const { return ui_->ComboBox2->currentIndex() > 0; }

void ThyxftjForm::openRanking(const QString& from, const QString& to)
{
    // The general ranking is reopened in both cases because the grid and the printout use it. The
    // query by card type is an extra one that feeds the chart, and it runs just when a type is
    // chosen.
    stats::reopenDays(dm().ADOQ_hyxfph, from, to);
    ui::LayoutGridColumns(ui_->DBGrid7, QList<int>{120, 120, 120, 80, 144, 120, 120, 120});
    if (typeChosen())
        stats::reopenDays(dm().ADOQ_hyxfphX, from, to, {{QStringLiteral("hylx"), ui_->ComboBox2->currentText()}});
}

void ThyxftjForm::buildChart()
{
    // One flag selects both the title and the value field, so the caption matches the bars.
    const bool amount = ui_->RadioButton3->isChecked();
    ui_->Chart1->setTitle(amount ? QStringLiteral("按消费金额统计") : QStringLiteral("按消费次数统计"));
    // A chosen card type charts its own query, which the name box does
    // not narrow.
    db::DataSet& ds = typeChosen() ? dm().ADOQ_hyxfphX : dm().ADOQ_hyxfph;
    ui_->Chart1->rebuild(&ds, QStringLiteral("会员姓名"), amount ? QStringLiteral("消费金额") : QStringLiteral("消费次数"));
}

void ThyxftjForm::rebuildIdle()
{
    db::DataSet& idle = dm().ADODS_hyzjxf;
    // The grid's data set is closed while its table is emptied and refilled, and opened afterwards
    // to read the new rows. If the rebuild throws, open is not reached and the list stays closed.
    idle.close();
    // This writes to the database, so opening the window already replaces the stored list.
    stats::RebuildIdleMemberList(dm().mainADOC, int(ui::boxInt(ui_->Edit7)), text::trimmed(ui_->Edit8->text()),
                                 text::today());
    idle.open();
    ui::LayoutGridColumns(ui_->DBGrid6, QList<int>{90, 90, 90, 60, 110, 90, 110, 90, 90, 130});
}

void ThyxftjForm::BitBtn1Click()
{
    ui::guarded([&] {
        openBills(stats::dayOf(ui_->DateEdit1), stats::dayOf(ui_->DateEdit2));
        search(dm().ADOQ_hyxfdj, QStringLiteral("会员姓名"), text::trimmed(ui_->Edit1->text()),
               stats::fieldContains(QStringLiteral("消费单号"), text::trimmed(ui_->Edit2->text())));
        // openBills has already shown lines for the unfiltered list, but the search may have
        // hidden that bill. The cursor is therefore moved to the first match and the lines are
        // read again.
        dm().ADOQ_hyxfdj.first();
        billLines();
    });
}

void ThyxftjForm::BitBtn4Click()
{
    // The keys are positions in ComboBox1 as filled by the constructor, so both must change
    // together. Position 1, 护理, becomes 护理消费; position 0, 所有, has no entry and so gives an empty
    // filter, meaning no limit on the kind.
    static const QHash<int, QString> kinds{{1, QStringLiteral("护理消费")}, {2, QStringLiteral("产品消费")},
                                           {3, QStringLiteral("套餐消费")}};
    ui::guarded([&] {
        openLines(stats::dayOf(ui_->DateEdit3), stats::dayOf(ui_->DateEdit4));
        const int k = ui_->ComboBox1->currentIndex();
        db::RowFilter kind = kinds.contains(k) ? stats::fieldEquals(QStringLiteral("消费类型"), kinds[k]) : db::RowFilter{};
        search(dm().ADOQ_hyxfmx, QStringLiteral("会员姓名"), text::trimmed(ui_->Edit3->text()),
               stats::bothFilters(kind, stats::fieldContains(QStringLiteral("项目名称"), text::trimmed(ui_->Edit4->text()))));
    });
}

void ThyxftjForm::BitBtn7Click()
{
    ui::guarded([&] {
        openHeld(stats::dayOf(ui_->DateEdit5), stats::dayOf(ui_->DateEdit6));
        search(dm().ADOQ_hygzdj, QStringLiteral("会员姓名"), text::trimmed(ui_->Edit5->text()),
               stats::fieldContains(QStringLiteral("消费单号"), text::trimmed(ui_->Edit6->text())));
        // As for normal bills, the search may have hidden the bill whose lines are showing, so the
        // first match is selected and its lines are loaded.
        dm().ADOQ_hygzdj.first();
        heldLines();
    });
}

void ThyxftjForm::BitBtn10Click()
{
    // An empty box becomes a visible 0, which the printed caption also reads. With 0 days even a
    // member who consumed today is listed, because today plus 0 is not later than today.
    if (ui_->Edit7->text().trimmed().isEmpty()) ui_->Edit7->setText(QStringLiteral("0"));
    ui::guarded([&] { rebuildIdle(); });
}

void ThyxftjForm::BitBtn13Click()
{
    ui::guarded([&] {
        openRanking(stats::dayOf(ui_->DateEdit7), stats::dayOf(ui_->DateEdit8));
        // The chosen type filters the grid's general ranking here, while the chart gets its rows
        // from the separate query by type.
        search(dm().ADOQ_hyxfph, QStringLiteral("会员姓名"), text::trimmed(ui_->Edit9->text()),
               typeChosen() ? stats::fieldEquals(QStringLiteral("会员类型"), ui_->ComboBox2->currentText()) : db::RowFilter{});
        buildChart();
    });
}

void ThyxftjForm::DBGrid1CellClick()
{
    // Opening the lines can throw a database error, so the slot runs it inside guarded, like the
    // query buttons.
    ui::guarded([&] { billLines(); });
}

void ThyxftjForm::DBGrid4CellClick()
{
    ui::guarded([&] { heldLines(); });
}

void ThyxftjForm::ShowKindChange()
{
    // Called on both checking and unchecking, so the button's present state decides: page 0 when
    // checked, page 1 otherwise.
    ui_->PageControl2->setCurrentIndex(ui_->RadioButton1->isChecked() ? 0 : 1);
}

void ThyxftjForm::ValueChange()
{
    // Switching between amount and count redraws from the ranking already open; no query runs.
    buildChart();
}

void ThyxftjForm::BitBtn2Click()
{
    using namespace stats;
    // The report takes the grid's own data set, so the search filter in force applies to the
    // printout too.
    report::ShowReportPreview(listReport(
        QStringLiteral("会员消费记录"), &dm().ADOQ_hyxfdj,
        {textColumn("消费单号", 30), textColumn("会员卡号", 13), textColumn("会员姓名", 14), textColumn("消费日期", 35),
         moneyColumn("应收金额", true, 14), moneyColumn("签单金额", true, 14), moneyColumn("实收金额", true, 14),
         moneyColumn("现金", true, 14), moneyColumn("储值卡", true, 14), moneyColumn("支付宝", true, 14),
         moneyColumn("微信", true, 14)},
        period(ui_->DateEdit1, ui_->DateEdit2), printDateLine()));
}

void ThyxftjForm::BitBtn5Click()
{
    using namespace stats;
    report::ShowReportPreview(listReport(
        QStringLiteral("会员消费明细"), &dm().ADOQ_hyxfmx,
        {textColumn("消费类型", 18), textColumn("项目编号", 20, "产品/护理编号"), textColumn("项目名称", 0, "产品/护理名称"),
         textColumn("会员卡号", 13), textColumn("会员姓名", 14), textColumn("消费单号", 30), moneyColumn("单价", false, 15),
         countColumn("数量", true, 12), moneyColumn("金额", true, 16)},
        period(ui_->DateEdit3, ui_->DateEdit4), printDateLine()));
}

void ThyxftjForm::BitBtn8Click()
{
    using namespace stats;
    report::ShowReportPreview(listReport(
        QStringLiteral("会员挂账统计"), &dm().ADOQ_hygzdj,
        {textColumn("消费单号", 30), textColumn("会员卡号", 13), textColumn("会员姓名", 14), textColumn("消费日期", 35),
         moneyColumn("挂账金额", true, 14), moneyColumn("应收金额", true, 14), moneyColumn("签单金额", true, 14),
         moneyColumn("现金", true, 14), moneyColumn("储值卡", true, 14), moneyColumn("支付宝", true, 14),
         moneyColumn("微信", true, 14)},
        period(ui_->DateEdit5, ui_->DateEdit6), printDateLine()));
}

void ThyxftjForm::BitBtn11Click()
{
    using namespace stats;
    report::ShowReportPreview(listReport(
        QStringLiteral("会员最后消费时间"), &dm().ADODS_hyzjxf,
        {textColumn("会员卡号", 18), textColumn("会员姓名", 18), textColumn("会员类型", 18), textColumn("性别", 10),
         textColumn("联系电话", 24), moneyColumn("已消费金额", true, 20), moneyColumn("卡内余额", true, 20),
         textColumn("最后一次消费时间", 0, "最后消费时间")},
        QStringLiteral("超过") + text::trimmed(ui_->Edit7->text()) + QStringLiteral("天没有消费的会员"), printDateLine()));
}

void ThyxftjForm::BitBtn14Click()
{
    using namespace stats;
    report::ShowReportPreview(listReport(
        QStringLiteral("会员消费排行"), &dm().ADOQ_hyxfph,
        {textColumn("会员卡号", 20), textColumn("会员姓名", 20), textColumn("会员类型", 20), textColumn("性别", 10),
         textColumn("联系电话", 0), countColumn("会员积分", true, 18), moneyColumn("消费金额", true, 22),
         countColumn("消费次数", true, 18)},
        period(ui_->DateEdit7, ui_->DateEdit8), printDateLine()));
}

void ThyxftjForm::done(int r)
{
    for (db::DataSet* ds : {&dm().ADOQ_hyxfdj, &dm().ADOQ_hyxfmx, &dm().ADOQ_hygzdj, &dm().ADOQ_hyxfph})
        ds->setFiltered(false);
    // Besides the filtered lists, this closes both line queries, the idle list and the ranking by
    // type. All belong to the shared data module and would otherwise stay open after the window is
    // gone.
    for (db::DataSet* ds : {&dm().ADOQ_hyxfdj, &dm().ADOQ_hyxfmx, &dm().ADOQ_hygzdj, &dm().ADOQ_hyxfph,
                            &dm().ADOQ_xfmxxfdh, &dm().ADOQ_hygzmx, &dm().ADODS_hyzjxf, &dm().ADOQ_hyxfphX})
        ds->close();
    ui_->Chart1->clear();
    QDialog::done(r);
}
