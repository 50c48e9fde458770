#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TxffxForm; }
namespace ui { struct PeriodBar; }
namespace db { class DataSet; }

// "消费分析": what was sold in a period, per service and per product - a
// summary per item, the single lines and a bar chart per item name.
class TxffxForm : public QDialog {
    Q_OBJECT
public:
    explicit TxffxForm(QWidget* parent = nullptr);
    ~TxffxForm() override;

    QString PeriodStart, PeriodEnd;

    // The opening: today on every tab, every list on its first entry, the
    // charts by amount. Throws db::Error.
    void prepare();

    // 查询 of the six tabs, in tab order (0 to 5), and their 打印.
    void query(int tab);
    void print(int tab);
    void ServiceValueChange();
    void ProductValueChange();

    ui::PeriodBar bar(int tab) const;

protected:
    void done(int r) override;

private:
    void open(int tab, const QString& from, const QString& to);
    db::DataSet& serviceSummary() const;
    db::DataSet& serviceChartQuery() const;
    db::DataSet& productChartQuery() const;
    void buildServiceChart();
    void buildProductChart();
    std::unique_ptr<Ui::TxffxForm> ui_;
};
