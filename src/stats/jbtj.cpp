/*
 * Counts the takings of a shift, shows them in labels, prints them as a ticket and hands them to
 * the shift change. prepare sets the period from the recorded shift start to now and zeroes the
 * figures. count is the one place that computes takings: it fills the labels for the ticket and
 * the Handover fields for the shift change. counted_ tells SpeedButton4Click whether those fields
 * already hold a count or one must be made first.
 */
#include "stats/jbtj.h"
#include "ui_jbtj.h"
#include "stats/statskit.h"
#include "stats/statsreports.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "core/services.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"

TjbtjForm::TjbtjForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TjbtjForm), ticket_(new TjbtjreportForm)
{
    ui_->setupUi(this);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TjbtjForm::SpeedButton1Click);
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, &TjbtjForm::SpeedButton2Click);
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &TjbtjForm::SpeedButton4Click);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

TjbtjForm::~TjbtjForm() = default;

void TjbtjForm::prepare()
{
    // The clock is read once, so the edits, the label and the hand-over period cannot differ by a
    // second.
    const QDateTime now = text::now();
    shiftStart_ = stats::shiftStart(dorvexDMForm->mainADOC);
    // With no recorded start the shift begins at this moment, so its period has no length yet.
    if (shiftStart_.isEmpty()) shiftStart_ = text::dateTimeText(now);
    const QDateTime start = text::parseDateTime(shiftStart_);
    ui_->DateEdit1->setDate(start.date());
    ui_->MaskEdit1->setText(text::timeText(start.time()));
    ui_->DateEdit2->setDate(now.date());
    ui_->MaskEdit2->setText(text::timeText(now.time()));
    ui_->Label22->setText(shiftStart_ + QStringLiteral(" 至 ") + text::dateTimeText(now));
    ui_->Label23->setText(session::CurrentOperator());
    // This resets Label1 to Label19 only; Label22 and Label23, set just above, lie outside that
    // range.
    stats::showFigures(this, stats::figureTexts({}));
    HandoverCash = HandoverStoredValue = HandoverAlipay = HandoverWeChat = HandoverCreditCard = HandoverVoucher = 0;
    ShiftStart = ShiftEnd = text::dateTimeText(now);
    counted_ = false;
}

// The fields change only after tillFigures has returned, so a query that throws leaves the
// previous hand-over values and counted_ untouched.
void TjbtjForm::count(const QString& from, const QString& to)
{
    // The shift ends where the next one starts, so its last second
    // belongs to the next shift.
    const stats::TillFigures f = stats::tillFigures(dorvexDMForm->mainADOC, from, to, {}, stats::PeriodEnd::Exclusive);
    stats::showFigures(this, stats::figureTexts(f));
    ShiftStart = from;
    ShiftEnd = to;
    HandoverCash = f.cash();
    HandoverStoredValue = f.storedValue();
    HandoverAlipay = f.alipay();
    HandoverWeChat = f.weChat();
    HandoverCreditCard = f.creditCard();
    HandoverVoucher = f.voucher();
    counted_ = true;
}

void TjbtjForm::SpeedButton1Click()
{
    const QString from = stats::dayOf(ui_->DateEdit1) + ' ' + ui_->MaskEdit1->text();
    const QString to = stats::dayOf(ui_->DateEdit2) + ' ' + ui_->MaskEdit2->text();
    ui_->Label22->setText(from + QStringLiteral(" 至 ") + to);
    ui::guarded([&] { count(from, to); });
}

// The figures are read back from the labels and not counted again; before the first count the
// ticket therefore shows the zero amounts set by prepare.
void TjbtjForm::SpeedButton2Click()
{
    report::ShowReportPreview(ticket_->Prepare(
        QStringLiteral("交班小票"), QStringLiteral("操作员：") + session::CurrentOperator(),
        QStringLiteral("开始时间：") + stats::dayOf(ui_->DateEdit1) + ' ' + ui_->MaskEdit1->text()
            + QStringLiteral("    结束时间：") + stats::dayOf(ui_->DateEdit2) + ' ' + ui_->MaskEdit2->text(),
        stats::shownFigures(this)));
}

void TjbtjForm::SpeedButton4Click()
{
    ui::guarded([&] {
        // Without a "统计" the shift is counted now, from its start up to
        // this moment.
        if (!counted_) count(shiftStart_, text::dateTimeText(text::now()));
        // The period and amounts come from the same count, so they belong together even if the
        // date edits were changed afterwards.
        const services::ShiftFigures s{ShiftStart,     ShiftEnd,       HandoverCash,       HandoverStoredValue,
                                       HandoverAlipay, HandoverWeChat, HandoverCreditCard, HandoverVoucher};
        // The sign-in is passed as a callback. It yields false when no openShiftChange entry is
        // installed, which also keeps an empty function from being called.
        stats::changeShift(dorvexDMForm->mainADOC, ShiftEnd, [&] {
            auto& open = services::entries().openShiftChange;
            return open && open(s);
        });
    });
}
