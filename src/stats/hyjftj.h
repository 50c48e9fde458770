#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class ThyjftjForm; }
namespace ui { struct PeriodBar; }

// "会员交费统计": the members' payments of a period, narrowed by kind,
// employee, name or open debt; their detail; the package-renewal ranking
// as a bar chart; and the hand-off of a member's debts to the collection.
class ThyjftjForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyjftjForm(QWidget* parent = nullptr);
    ~ThyjftjForm() override;

    QString PeriodStart, PeriodEnd;

    // The opening: today on every tab, no filter. Throws db::Error.
    void prepare();

    void BitBtn1Click();    // 打印 list
    void BitBtn3Click();    // 查询 list
    void BitBtn4Click();    // 收款
    void BitBtn5Click();    // 打印 detail
    void BitBtn7Click();    // 查询 detail
    void BitBtn8Click();    // 打印 ranking
    void BitBtn10Click();   // 查询 ranking
    void ComboBox1Change(); // the kind, and the debt box, filter at once

    ui::PeriodBar bar(int tab) const;

protected:
    void done(int r) override;

private:
    void openList(const QString& from, const QString& to);
    void openDetail(const QString& from, const QString& to);
    void buildRanking(const QString& from, const QString& to);
    void filterList(bool withBoxes);
    void print(const QString& title, int tab);
    std::unique_ptr<Ui::ThyjftjForm> ui_;
};
