#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TzhtjForm; }
namespace ui { struct PeriodBar; }
class TjbtjreportForm;

// "综合统计": the takings of whole days by means of payment, for every
// operator or one, and their ticket.
class TzhtjForm : public QDialog {
    Q_OBJECT
public:
    explicit TzhtjForm(QWidget* parent = nullptr);
    ~TzhtjForm() override;

    QString PeriodStart, PeriodEnd;

    // The opening: today, every operator, every figure 0. Throws db::Error.
    void prepare();
    void SpeedButton1Click();   // 统计
    void SpeedButton2Click();   // 打印
    void ComboBox1Change();
    ui::PeriodBar bar() const;

private:
    void count(const QString& fromDay, const QString& toDay);
    std::unique_ptr<Ui::TzhtjForm> ui_;
    std::unique_ptr<TjbtjreportForm> ticket_;
};
