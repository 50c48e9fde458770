/*
 * Lists the points redeemed between two days, searches them by card number or member name and
 * prints them. The strip and BitBtn1 both go through open, which reruns the query, but only
 * BitBtn1 reads the search text and sets the filter anew. The data set belongs to the shared data
 * module, so prepare and done both clear the filter on it.
 */
#include "stats/jfdhtj.h"
#include "ui_jfdhtj.h"
#include "stats/statskit.h"
#include "stats/statsreports.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/periodbar.h"

namespace {
db::DataSet& redemptions() { return dorvexDMForm->ADOQ_jfdhtj; }
}

TjfdhtjForm::TjfdhtjForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TjfdhtjForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setDataSet(&redemptions());
    connect(ui_->Image1, &ui::PeriodStrip::pressed, this, [this](int x) {
        // Picking a period here keeps the filter of the last search, because reopening the query
        // does not remove it.
        if (ui::PickPeriodFromBar(bar(), x, PeriodStart, PeriodEnd)) ui::guarded([&] { open(PeriodStart, PeriodEnd); });
    });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TjfdhtjForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TjfdhtjForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

TjfdhtjForm::~TjfdhtjForm() = default;

ui::PeriodBar TjfdhtjForm::bar() const { return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1}; }

void TjfdhtjForm::prepare()
{
    ui_->Edit1->clear();
    redemptions().setFiltered(false);
    const QString today = text::dateText(text::today());
    open(today, today);
    // The strip and date edits are set to today after the query has opened; if open throws, they
    // keep their former state.
    ui::SetPeriodToday(bar(), PeriodStart, PeriodEnd);
}

void TjfdhtjForm::open(const QString& from, const QString& to)
{
    stats::reopenDays(redemptions(), from, to);
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{70, 70, 70, 100, 70, 70, 70, 200});
}

void TjfdhtjForm::BitBtn1Click()
{
    ui::guarded([&] {
        open(stats::dayOf(ui_->DateEdit1), stats::dayOf(ui_->DateEdit2));
        // The old filter is dropped first so that the new search starts from all fetched rows.
        // Trimming makes a text of blanks count as empty.
        redemptions().setFiltered(false);
        ui::ApplyTextFilter(redemptions(), {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")},
                            text::trimmed(ui_->Edit1->text()));
    });
}

void TjfdhtjForm::BitBtn2Click()
{
    using namespace stats;
    // Two columns print under a heading other than their field name. Redeemed points are summed in
    // the summary, remaining points are not.
    report::ShowReportPreview(listReport(
        QStringLiteral("会员兑换积分统计"), &redemptions(),
        {textColumn("会员卡号", 20), textColumn("会员姓名", 20), textColumn("会员类型", 20),
         textColumn("日期", 35, "兑换日期"), countColumn("兑换积分", true, 18), countColumn("剩余积分", false, 18),
         textColumn("操作员", 18), textColumn("备注", 0, "备    注")},
        periodLine(QStringLiteral("兑换日期："), ui_->DateEdit1, ui_->DateEdit2),
        printDateLine()));
}

void TjfdhtjForm::done(int r)
{
    redemptions().setFiltered(false);
    redemptions().close();
    QDialog::done(r);
}
