/*
 * Draws one coloured bar per data row and keeps the plotted labels and values for callers to read
 * back. Each rebuild reads the data set, throws away the old series and fits both axes to the new
 * figures; clearing is a rebuild without data. Title, foot and axes belong to the chart rather
 * than the series, so they survive a rebuild. Printing renders the same view onto the printer's
 * page.
 */
#include "stats/barchart.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "platform/ui/modal.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

namespace stats {

// Keeps the Qt Charts types out of the header, so users of the widget need not include them.
struct BarChart::Impl {
    QChart* chart = nullptr;
    QChartView* view = nullptr;
    // The axes stay; each build attaches its new series to them.
    QBarCategoryAxis* x = nullptr;
    QValueAxis* y = nullptr;
};

BarChart::BarChart(QWidget* parent) : QWidget(parent), p_(new Impl)
{
    p_->chart = new QChart;
    p_->chart->legend()->hide();
    p_->chart->setBackgroundRoundness(0);
    p_->x = new QBarCategoryAxis;
    p_->y = new QValueAxis;
    p_->y->setLabelFormat(QStringLiteral("%g"));
    // addAxis hands the axis to the chart, and the view below takes over the chart.
    p_->chart->addAxis(p_->x, Qt::AlignBottom);
    p_->chart->addAxis(p_->y, Qt::AlignLeft);
    p_->view = new QChartView(p_->chart, this);
    p_->view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(p_->view);
    setMinimumSize(400, 260);
    clear();
}

// Frees the struct of pointers alone; the view goes with this widget as its child and takes the
// chart and axes along.
BarChart::~BarChart() { delete p_; }

void BarChart::clear()
{
    rebuild(nullptr, {}, {});
}

void BarChart::rebuild(const db::DataSet* ds, const QString& labelField, const QString& valueField)
{
    QChart* chart = p_->chart;
    // Also deletes the old series and their bar sets, so no pointer to them may be kept between
    // builds.
    chart->removeAllSeries();
    labels_.clear();
    values_.clear();
    if (ds && ds->isOpen()) {
        const int label = ds->fieldIndex(labelField), value = ds->fieldIndex(valueField);
        // A field name that is not found gives a negative index; the loop then does not run and
        // the chart comes out empty.
        for (int i = 0; label >= 0 && value >= 0 && i < ds->recordCount(); ++i) {
            labels_ << db::asText(ds->valueAt(i, label));
            // Rounded here, so the bar, its label and values() agree on the same figure.
            values_ << text::roundCents(ds->valueAt(i, value).toDouble());
        }
    }
    // A stacked series with one set per bar, each holding its value at its
    // own place only, gives every bar a colour of its own.
    auto* series = new QStackedBarSeries;
    // Both start at 0, so the axis includes the zero line even when all values are positive or all
    // are negative.
    double top = 0, bottom = 0;
    for (int i = 0; i < labels_.size(); ++i) {
        auto* set = new QBarSet(labels_[i]);
        // Values 5 and 8 give the sets {5, 0} and {0, 8}: stacked, each place shows one bar. The
        // work grows with the square of the row count.
        for (int j = 0; j < labels_.size(); ++j) *set << (i == j ? values_[i] : 0.0);
        // Steps of 47 degrees keep neighbours apart in hue: 0, 47, 94 and so on, wrapping at the
        // ninth bar to 376 - 360 = 16.
        set->setColor(QColor::fromHsv((i * 47) % 360, 170, 230));
        set->setLabelColor(Qt::black);
        series->append(set);
        top = std::max(top, values_[i]);
        bottom = std::min(bottom, values_[i]);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);
    p_->x->clear();
    // With no rows a single blank category stands in, so the axis is not left without any.
    p_->x->append(labels_.isEmpty() ? QStringList{QString()} : labels_);
    series->attachAxis(p_->x);
    // The extra 15% leaves room for the value above the tallest bar: a top of 200 gives 230. With
    // nothing above zero the upper end is 1, so the range never collapses to zero height.
    // applyNiceNumbers then moves the ends to round figures.
    p_->y->setRange(bottom, top > 0 ? top * 1.15 : 1);
    p_->y->applyNiceNumbers();
    series->attachAxis(p_->y);
}

void BarChart::setTitle(const QString& title) { p_->chart->setTitle(title); }
QString BarChart::title() const { return p_->chart->title(); }

// The foot is the title of the horizontal axis, which is why it appears under the bars.
void BarChart::setFoot(const QString& foot) { p_->x->setTitleText(foot); }
QString BarChart::foot() const { return p_->x->titleText(); }

void BarChart::printPreview()
{
    // Declared before the preview that uses it, so it is destroyed after it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, window());
    preview.setObjectName(QStringLiteral("ChartPreview"));
    preview.setWindowTitle(QStringLiteral("打印预览"));
    // The preview asks for painting again when the page set-up changes, so the view is rendered
    // afresh each time, scaled to the page with its proportions kept.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        p_->view->render(&painter);
    });
    ui::showModal(&preview);
}

} // namespace stats
