#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class ThyxftjForm; }
namespace ui { struct PeriodBar; }

// "会员消费统计": what members consumed in a period - the posted bills with
// their lines, all lines, the held bills, the idle members and the
// consumption per member as a list or a bar chart.
class ThyxftjForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyxftjForm(QWidget* parent = nullptr);
    ~ThyxftjForm() override;

    QString PeriodStart, PeriodEnd;

    // The opening: today on every tab, the idle members of 7 days rebuilt,
    // the list view. Throws db::Error.
    void prepare();

    void BitBtn1Click();    // 查询 bills
    void BitBtn2Click();    // 打印 bills
    void BitBtn4Click();    // 查询 lines
    void BitBtn5Click();    // 打印 lines
    void BitBtn7Click();    // 查询 held bills
    void BitBtn8Click();    // 打印 held bills
    void BitBtn10Click();   // 查询 idle members
    void BitBtn11Click();   // 打印 idle members
    void BitBtn13Click();   // 查询 ranking
    void BitBtn14Click();   // 打印 ranking
    void DBGrid1CellClick();
    void DBGrid4CellClick();
    void ShowKindChange();   // 列表显示 / 图表显示
    void ValueChange();      // 按消费金额统计 / 按消费次数统计

    ui::PeriodBar bar(int tab) const;

protected:
    void done(int r) override;

private:
    void openBills(const QString& from, const QString& to);
    void openLines(const QString& from, const QString& to);
    void openHeld(const QString& from, const QString& to);
    void openRanking(const QString& from, const QString& to);
    void billLines();
    void heldLines();
    void rebuildIdle();
    void buildChart();
    bool typeChosen() const;
    std::unique_ptr<Ui::ThyxftjForm> ui_;
};
