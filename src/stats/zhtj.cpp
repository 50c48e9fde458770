/*
 * Counts the takings between two days for one operator or all of them, shows the figures on the
 * form and prints them as a ticket. A strip click and the count button both end in count, which
 * asks the database and then writes the period and the figures. prepare only fills the operator
 * list and shows empty figures; it does no counting.
 */
#include "stats/zhtj.h"
#include "ui_zhtj.h"
#include "stats/data/lists.h"
#include "stats/statskit.h"
#include "stats/statsreports.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/periodbar.h"

namespace {
const QString AllOperators = QStringLiteral("所有操作员");
}

TzhtjForm::TzhtjForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TzhtjForm), ticket_(new TjbtjreportForm)
{
    ui_->setupUi(this);
    connect(ui_->Image1, &ui::PeriodStrip::pressed, this, [this](int x) {
        if (ui::PickPeriodFromBar(bar(), x, PeriodStart, PeriodEnd)) ui::guarded([&] { count(PeriodStart, PeriodEnd); });
    });
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TzhtjForm::ComboBox1Change);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TzhtjForm::SpeedButton1Click);
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, &TzhtjForm::SpeedButton2Click);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

// Needs the complete Ui and ticket classes, which the header only forward-declares.
TzhtjForm::~TzhtjForm() = default;

ui::PeriodBar TzhtjForm::bar() const { return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label24}; }

void TzhtjForm::prepare()
{
    // AllOperators is the lead entry of the list, which is why count treats index 0 as no choice
    // of operator.
    stats::fillChoices(ui_->ComboBox1, AllOperators, stats::operatorNames(dorvexDMForm->mainADOC));
    const QString today = text::dateText(text::today());
    ui_->Label22->setText(today + QStringLiteral(" 至 ") + today);
    ui_->Label23->setText(AllOperators);
    stats::showFigures(this, stats::figureTexts({}));
    ui::SetPeriodToday(bar(), PeriodStart, PeriodEnd);
}

void TzhtjForm::ComboBox1Change()
{
    ui_->Label23->setText(ui_->ComboBox1->currentText());
}

void TzhtjForm::count(const QString& fromDay, const QString& toDay)
{
    // An empty name stands for all operators, so the display text 所有操作员 is never passed on as if
    // it were a person's name.
    const QString op = ui_->ComboBox1->currentIndex() > 0 ? ui_->ComboBox1->currentText() : QString();
    // The time parts stretch the days to their full length: a period from one day to the same day
    // runs from 00:00:00 to 23:59:59. If this call throws, neither label nor figures have changed
    // yet, and the old period still heads the old figures.
    const stats::TillFigures f = stats::tillFigures(dorvexDMForm->mainADOC, fromDay + QStringLiteral(" 00:00:00"),
                                                    toDay + QStringLiteral(" 23:59:59"), op);
    // The period line follows the figures it heads.
    ui_->Label22->setText(fromDay + QStringLiteral(" 至 ") + toDay);
    stats::showFigures(this, stats::figureTexts(f));
}

void TzhtjForm::SpeedButton1Click()
{
    ui::guarded([&] { count(stats::dayOf(ui_->DateEdit1), stats::dayOf(ui_->DateEdit2)); });
}

void TzhtjForm::SpeedButton2Click()
{
    // The ticket gets the figures read back from the form, without a new count. The form owns the
    // ticket object and uses it again for each print.
    report::ShowReportPreview(ticket_->Prepare(
        QStringLiteral("综合统计小票"), QStringLiteral("操作员：") + ui_->ComboBox1->currentText(),
        QStringLiteral("开始时间：") + stats::dayOf(ui_->DateEdit1) + QStringLiteral("    结束时间：")
            + stats::dayOf(ui_->DateEdit2),
        stats::shownFigures(this)));
}
