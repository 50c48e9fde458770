/*
 * Drives a change-log grid on behalf of the window that owns the widgets. Each way of showing rows
 * closes the shared log data set, rebuilds the log for a period, and reopens it in the grid with
 * its column layout. A change of type only sets a new filter on the rows and rebuilds nothing. All
 * views work on the same data set, so filter and open state are shared between them.
 */
#include "stock/changelogview.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "stock/data/changelog.h"
#include "stock/stocklists.h"
#include "stock/stockreports.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

namespace stock {
namespace {
db::DataSet& log() { return dorvexDMForm->ADODS_kcbdmx; }

// The hourglass from the rebuild until the grid is laid out.
struct BusyCursor {
    // The destructor takes the cursor back even when the rebuild throws, so the hourglass cannot
    // stay on after an error.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
}

// Keeps the widget pointers without owning them; the window must keep the widgets alive as long as
// this object is used.
ChangeLogView::ChangeLogView(ui::PeriodBar bar, QComboBox* type, QLineEdit* name, ui::DataGrid* grid)
    : bar_(bar), type_(type), name_(name), grid_(grid)
{
}

void ChangeLogView::fillTypes()
{
    // Filling the list changes the current index, which would otherwise signal a type change and
    // filter the log before it is ready.
    const QSignalBlocker quiet(type_);
    type_->clear();
    type_->addItems({AllTypes, QStringLiteral("产品入库"), QStringLiteral("产品出库")});
}

void ChangeLogView::layout()
{
    const int H = ui::Hidden;
    // 业务类型 is hidden from the user, yet the type filter in applyFilter compares against this
    // field.
    ui::LayoutGridColumns(grid_, QList<QPair<QString, int>>{
        {"日期", 130}, {"产品编号", 70}, {"产品名称", 90}, {"单位", 40}, {"规格", 70}, {"变动说明", 70},
        {"业务类型", H}, {"增加库存", 65}, {"减少库存", 65}, {"变动前库存", 75}, {"备注", 150}});
}

void ChangeLogView::applyFilter(bool withName)
{
    const QString type = type_->currentText();
    // AllTypes yields an empty row filter. With 产品入库 chosen and a name given, the rows are
    // narrowed by both the type and the name.
    const db::RowFilter byType = type == AllTypes ? db::RowFilter() : fieldIs(QStringLiteral("业务类型"), type);
    const QString name = withName ? text::trimmed(name_->text()) : QString();
    ui::ApplyTextFilter(log(), {QStringLiteral("产品名称")}, name, byType);
}

void ChangeLogView::query(const QString& from, const QString& to)
{
    BusyCursor busy;
    // Closed before the rebuild and opened after it, so the grid reads the new rows. The filter is
    // set in between, so it is already in place when the rows appear.
    log().close();
    RebuildStockChangeLog(dorvexDMForm->mainADOC, from, to);
    applyFilter(true);
    ui::reopenInGrid(grid_, log());
    layout();
}

void ChangeLogView::showToday(QString& periodStart, QString& periodEnd)
{
    const QString today = text::dateText(text::today());
    // Only the filter is reset here; the type and name boxes are left to the caller, which should
    // have reset them so that they match the rows.
    log().setFiltered(false);
    log().close();
    RebuildStockChangeLog(dorvexDMForm->mainADOC, today, today);
    ui::reopenInGrid(grid_, log());
    layout();
    ui::SetPeriodToday(bar_, periodStart, periodEnd);
}

void ChangeLogView::showTodayFor(const QString& productCode, const QString& productName, QString& periodStart,
                                 QString& periodEnd)
{
    const QString today = text::dateText(text::today());
    log().close();
    RebuildStockChangeLog(dorvexDMForm->mainADOC, today, today);
    log().setFilter(fieldIs(QStringLiteral("产品编号"), productCode));
    log().setFiltered(true);
    ui::reopenInGrid(grid_, log());
    layout();
    ui::SetPeriodToday(bar_, periodStart, periodEnd);
    // Without the blocker, going back to entry 0 could run typeChanged, whose filter would replace
    // the product code filter set above and show the other products too.
    const QSignalBlocker quiet(type_);
    type_->setCurrentIndex(0);
    name_->setText(productName);
}

void ChangeLogView::barPressed(int x, QString& periodStart, QString& periodEnd)
{
    if (ui::PickPeriodFromBar(bar_, x, periodStart, periodEnd)) query(periodStart, periodEnd);
}

void ChangeLogView::queryEdits()
{
    query(text::dateText(bar_.from->date()), text::dateText(bar_.to->date()));
}

void ChangeLogView::typeChanged()
{
    applyFilter(false);
}

void ChangeLogView::print(TkcbdmxreportForm& report)
{
    report::ShowReportPreview(report.Prepare(&log(), text::dateText(bar_.from->date()),
                                             text::dateText(bar_.to->date())));
}

void ChangeLogView::close()
{
    log().setFiltered(false);
    log().close();
}

} // namespace stock
