#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TygtctjForm; }
namespace ui { struct PeriodBar; }
namespace db { class DataSet; }

// "员工提成统计": the commission employees earned in a period, per employee
// and as single rows.
class TygtctjForm : public QDialog {
    Q_OBJECT
public:
    explicit TygtctjForm(QWidget* parent = nullptr);
    ~TygtctjForm() override;

    QString PeriodStart, PeriodEnd;

    // The opening: today, every commission kind. Throws db::Error.
    void prepare();
    void BitBtn1Click();   // 查询 summary
    void BitBtn2Click();   // 打印 summary
    void BitBtn4Click();   // 查询 rows
    void BitBtn5Click();   // 打印 rows

    ui::PeriodBar bar(int tab) const;

protected:
    void done(int r) override;

private:
    db::DataSet& summary() const;
    void openSummary(const QString& from, const QString& to);
    void openRows(const QString& from, const QString& to);
    std::unique_ptr<Ui::TygtctjForm> ui_;
};
