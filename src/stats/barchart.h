#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace db { class DataSet; }

namespace stats {

// The bar chart of the statistics windows: one bar per row of a data set,
// each in its own colour and marked with its value. Every build replaces
// the series whole; the chart holds no data set of its own.
class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);
    ~BarChart() override;

    // One bar per visible row of ds: label from labelField, value from
    // valueField. A closed or empty data set leaves the chart empty.
    void rebuild(const db::DataSet* ds, const QString& labelField, const QString& valueField);
    void clear();
    // The line above the chart (hidden when empty) and the caption under
    // its bars.
    void setTitle(const QString& title);
    void setFoot(const QString& foot);
    QString title() const;
    QString foot() const;

    // What the bars show, in order.
    QStringList labels() const { return labels_; }
    QList<double> values() const { return values_; }

    // "打印": the chart's print preview.
    void printPreview();

private:
    struct Impl;
    Impl* p_;
    QStringList labels_;
    QList<double> values_;
};

} // namespace stats
