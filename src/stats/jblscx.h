#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TjblscxForm; }
namespace ui { struct PeriodBar; }

// "交班历史查询": the recorded shifts of a period, for every operator or one.
class TjblscxForm : public QDialog {
    Q_OBJECT
public:
    explicit TjblscxForm(QWidget* parent = nullptr);
    ~TjblscxForm() override;

    QString PeriodStart, PeriodEnd;

    // The opening: every operator, today's shifts. Throws db::Error.
    void prepare();
    void BitBtn1Click();        // 查询
    void SpeedButton1Click();   // 打印
    void ComboBox1Change();
    ui::PeriodBar bar() const;

protected:
    void done(int r) override;

private:
    void open(const QString& fromDay, const QString& toDay);
    void applyOperator();
    std::unique_ptr<Ui::TjblscxForm> ui_;
};
