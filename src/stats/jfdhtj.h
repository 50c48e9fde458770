/*
 * Declares the dialog that lists points redemptions by period and text search.
 */
#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TjfdhtjForm; }
namespace ui { struct PeriodBar; }

// "会员积分兑换统计": the points redemptions of a period.
class TjfdhtjForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfdhtjForm(QWidget* parent = nullptr);
    ~TjfdhtjForm() override;

    // Filled from the period strip; BitBtn1Click reads the date edits instead.
    QString PeriodStart, PeriodEnd;

    // Clears the search and loads today.
    void prepare();
    void BitBtn1Click();   // 查询
    void BitBtn2Click();   // 打印
    ui::PeriodBar bar() const;

protected:
    void done(int r) override;

private:
    void open(const QString& from, const QString& to);
    std::unique_ptr<Ui::TjfdhtjForm> ui_;
};
