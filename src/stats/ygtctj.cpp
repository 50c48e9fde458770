/*
 * Fills two tabs from queries in the shared data module, one with commission totals per employee
 * and one with the single rows, and prints both. Each tab has its own period strip, date edits and
 * kind box, while PeriodStart and PeriodEnd are shared by both strips. A strip click or a query
 * button leads to openSummary or openRows, which reopen the data for whole days and lay out the
 * grid; the query buttons then apply the name filters. Call prepare before showing the dialog,
 * since it resets the filters and loads today. Closing passes through done, which releases the
 * data sets.
 */
#include "stats/ygtctj.h"
#include "ui_ygtctj.h"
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
// The order matters: entry 0 stands for no restriction, and the code tests currentIndex() > 0 for
// a real kind. The texts matter too, because the chosen one goes unchanged to the summary query as
// tclx and is compared with the field 提成类型 of the rows.
const QStringList Kinds{QStringLiteral("所有提成项目"), QStringLiteral("项目服务提成"),   QStringLiteral("产品销售提成"),
                        QStringLiteral("会员卡销售提成"), QStringLiteral("套餐销售提成"), QStringLiteral("储值卡充值提成"),
                        QStringLiteral("套餐续费提成"),   QStringLiteral("套餐服务提成")};
}

TygtctjForm::TygtctjForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TygtctjForm)
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems(Kinds);
    ui_->ComboBox2->addItems(Kinds);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid2->setRowSelect(true);
    ui_->DBGrid1->setDataSet(&dm().ADOQ_ygtchz);
    ui_->DBGrid2->setDataSet(&dm().ADOQ_ygtcmx);
    connect(ui_->Image1, &ui::PeriodStrip::pressed, this, [this](int x) {
        if (ui::PickPeriodFromBar(bar(0), x, PeriodStart, PeriodEnd)) ui::guarded([&] { openSummary(PeriodStart, PeriodEnd); });
    });
    connect(ui_->Image2, &ui::PeriodStrip::pressed, this, [this](int x) {
        if (ui::PickPeriodFromBar(bar(1), x, PeriodStart, PeriodEnd)) ui::guarded([&] { openRows(PeriodStart, PeriodEnd); });
    });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TygtctjForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TygtctjForm::BitBtn2Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TygtctjForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TygtctjForm::BitBtn5Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TygtctjForm::~TygtctjForm() = default;

ui::PeriodBar TygtctjForm::bar(int tab) const
{
    if (tab == 0) return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1};
    return {ui_->Image2, ui_->DateEdit3, ui_->DateEdit4, ui_->Label2};
}

// Picks the query by the kind box: index 0 gives ADOQ_ygtchz, while index 1, 项目服务提成, gives
// ADOQ_ygtchzX. The box is read anew on each call, so the result follows the current selection.
db::DataSet& TygtctjForm::summary() const
{
    return ui_->ComboBox1->currentIndex() > 0 ? dm().ADOQ_ygtchzX : dm().ADOQ_ygtchz;
}

void TygtctjForm::prepare()
{
    // The boxes go back to entry 0 before anything is opened, because summary() reads ComboBox1 to
    // choose its query.
    ui_->ComboBox1->setCurrentIndex(0);
    ui_->ComboBox2->setCurrentIndex(0);
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) e->clear();
    // The data sets belong to the data module and not to this dialog, so a filter could still be
    // on from earlier use.
    for (db::DataSet* ds : {&dm().ADOQ_ygtchz, &dm().ADOQ_ygtchzX, &dm().ADOQ_ygtcmx}) ds->setFiltered(false);
    const QString today = text::dateText(text::today());
    openSummary(today, today);
    openRows(today, today);
    ui::SetPeriodToday(bar(0), PeriodStart, PeriodEnd);
    ui::SetPeriodToday(bar(1), PeriodStart, PeriodEnd);
    ui_->PageControl1->setCurrentIndex(0);
}

void TygtctjForm::openSummary(const QString& from, const QString& to)
{
    // One reference is kept for opening and for the grid, so the grid is bound to the very query
    // that was just opened.
    db::DataSet& ds = summary();
    stats::reopenDays(ds, from, to, {{QStringLiteral("tclx"), ui_->ComboBox1->currentText()}});
    ui_->DBGrid1->setDataSet(&ds);
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{190, 190, 190, 190, 190});
}

void TygtctjForm::openRows(const QString& from, const QString& to)
{
    stats::reopenDays(dm().ADOQ_ygtcmx, from, to);
    ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{70, 70, 100, 90, 70, 100, 70, 70, 90, 70, 70, 70, 380});
}

void TygtctjForm::BitBtn1Click()
{
    ui::guarded([&] {
        openSummary(stats::dayOf(ui_->DateEdit1), stats::dayOf(ui_->DateEdit2));
        // The old filter is switched off before the new one is set, so a name from the last query
        // cannot linger when Edit1 is now empty.
        summary().setFiltered(false);
        ui::ApplyTextFilter(summary(), {QStringLiteral("员工姓名")}, text::trimmed(ui_->Edit1->text()));
    });
}

void TygtctjForm::BitBtn4Click()
{
    ui::guarded([&] {
        openRows(stats::dayOf(ui_->DateEdit3), stats::dayOf(ui_->DateEdit4));
        db::DataSet& ds = dm().ADOQ_ygtcmx;
        ds.setFiltered(false);
        // Entry 0 leaves the row filter empty. With 产品销售提成 chosen, only rows whose 提成类型 equals
        // that text match. Here the kind is filtered on the opened rows, whereas the summary
        // passes it to its query.
        const db::RowFilter kind = ui_->ComboBox2->currentIndex() > 0
                                       ? stats::fieldEquals(QStringLiteral("提成类型"), ui_->ComboBox2->currentText())
                                       : db::RowFilter{};
        // The employee name from Edit3 is the text filter; the kind and the item name from Edit2
        // are combined into the additional condition.
        ui::ApplyTextFilter(ds, {QStringLiteral("员工姓名")}, text::trimmed(ui_->Edit3->text()),
                            stats::bothFilters(kind, stats::fieldContains(QStringLiteral("项目名称"),
                                                                          text::trimmed(ui_->Edit2->text()))));
    });
}

void TygtctjForm::BitBtn2Click()
{
    using namespace stats;
    report::ShowReportPreview(listReport(
        QStringLiteral("员工提成汇总表"), &summary(),
        {textColumn("员工编号", 34), textColumn("员工姓名", 0), textColumn("员工类型", 34), moneyColumn("业绩", true, 34),
         moneyColumn("提成金额", true, 34)},
        QStringLiteral("提成类型：") + ui_->ComboBox1->currentText()
            + periodLine(QStringLiteral("    统计日期："), ui_->DateEdit1, ui_->DateEdit2),
        QString()));
}

void TygtctjForm::BitBtn5Click()
{
    using namespace stats;
    report::ShowReportPreview(listReport(
        QStringLiteral("员工提成明细表"), &dm().ADOQ_ygtcmx,
        {textColumn("员工编号", 16), textColumn("员工姓名", 16), textColumn("日期", 35), textColumn("提成类型", 24),
         textColumn("项目编号", 16), textColumn("项目名称", 0), moneyColumn("业绩", false, 16),
         countColumn("次数/数量", true, 16), moneyColumn("提成金额", true, 18)},
        periodLine(QStringLiteral("统计日期："), ui_->DateEdit3, ui_->DateEdit4),
        printDateLine()));
}

void TygtctjForm::done(int r)
{
    // Both close buttons call reject, and QDialog::reject ends in done, so the clean-up is placed
    // here. Both summary queries are closed, as either may have been opened since prepare.
    for (db::DataSet* ds : {&dm().ADOQ_ygtchz, &dm().ADOQ_ygtchzX, &dm().ADOQ_ygtcmx}) {
        ds->setFiltered(false);
        ds->close();
    }
    // Puts the grid back on the query it was given in the constructor, in case ADOQ_ygtchzX was
    // bound last.
    ui_->DBGrid1->setDataSet(&dm().ADOQ_ygtchz);
    QDialog::done(r);
}
