/*
 * Lists the shifts recorded between two days, narrows them to one operator on request and prints
 * the result. prepare puts operator and period back to their defaults; after that the period strip
 * and BitBtn1 fetch rows again, while the combo box only filters rows already fetched. Grid,
 * filter and report all work on one data set of the shared data module, so done has to switch its
 * filter off and close it for the next user.
 */
#include "stats/jblscx.h"
#include "ui_jblscx.h"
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
db::DataSet& shifts() { return dorvexDMForm->ADOQ_jblscx; }
}

TjblscxForm::TjblscxForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TjblscxForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setDataSet(&shifts());
    connect(ui_->Image1, &ui::PeriodStrip::pressed, this, [this](int x) {
        if (ui::PickPeriodFromBar(bar(), x, PeriodStart, PeriodEnd)) ui::guarded([&] { open(PeriodStart, PeriodEnd); });
    });
    // activated is emitted for a user's pick only, so refilling the box in prepare does not run
    // ComboBox1Change.
    connect(ui_->ComboBox1, &QComboBox::activated, this, &TjblscxForm::ComboBox1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TjblscxForm::BitBtn1Click);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TjblscxForm::SpeedButton1Click);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

TjblscxForm::~TjblscxForm() = default;

ui::PeriodBar TjblscxForm::bar() const { return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1}; }

void TjblscxForm::prepare()
{
    stats::fillChoices(ui_->ComboBox1, QStringLiteral("所有"), stats::operatorNames(dorvexDMForm->mainADOC));
    // A filter outlives the reopening of the query, so one left from an earlier operator has to go
    // before today's rows are fetched.
    shifts().setFiltered(false);
    const QString today = text::dateText(text::today());
    open(today, today);
    ui::SetPeriodToday(bar(), PeriodStart, PeriodEnd);
}

void TjblscxForm::open(const QString& fromDay, const QString& toDay)
{
    stats::reopenDays(shifts(), fromDay, toDay);
    // Widths go by column position: the first column is hidden and the nine after it are shown.
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{ui::Hidden, 120, 120, 70, 70, 70, 70, 70, 70, 70});
}

void TjblscxForm::applyOperator()
{
    shifts().setFiltered(false);
    // Index 0 is the entry for all operators and -1 an empty box; both leave the filter off.
    if (ui_->ComboBox1->currentIndex() <= 0) return;
    // The name compared whole, as picked.
    shifts().setFilter(stats::fieldEquals(QStringLiteral("操作员"), ui_->ComboBox1->currentText()));
    shifts().setFiltered(true);
}

void TjblscxForm::BitBtn1Click()
{
    ui::guarded([&] {
        // The rows are fetched before the filter is set; if the query throws, applyOperator is
        // skipped.
        open(stats::dayOf(ui_->DateEdit1), stats::dayOf(ui_->DateEdit2));
        applyOperator();
    });
}

void TjblscxForm::ComboBox1Change()
{
    applyOperator();
}

void TjblscxForm::SpeedButton1Click()
{
    using namespace stats;
    const report::Report r = listReport(
        QStringLiteral("交班历史查询"), &shifts(),
        {textColumn("开始时间", 35), textColumn("结束时间", 35), moneyColumn("现金", true, 15), moneyColumn("储值卡", true, 15),
         moneyColumn("支付宝", true, 15), moneyColumn("微信", true, 15), moneyColumn("信用卡", true, 15),
         moneyColumn("代金券", true, 15),
         textColumn("操作员", 0)},
        periodLine(QStringLiteral("统计时间："), ui_->DateEdit1, ui_->DateEdit2),
        printTimeLine());
    report::ShowReportPreview(r);
}

void TjblscxForm::done(int r)
{
    shifts().setFiltered(false);
    shifts().close();
    QDialog::done(r);
}
