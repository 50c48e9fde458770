#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TtjtcxfForm; }
namespace checkout { struct PackageUseLine; }

// "修改套餐消费": how many uses of one of the member's package items this
// sale takes, the bed and the serving staff. Hands back LineSaved and
// the uses now on the line.
class TtjtcxfForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjtcxfForm(QWidget* parent = nullptr);
    ~TtjtcxfForm() override;

    int RemainingCount = 0;
    int UseCount = 0;         // uses on the line before this edit
    qint64 LineNo = 0;
    qint64 RowId = 0;
    double UnitPrice = 0;
    bool LineSaved = false;
    int NewUseCount = 0;      // after OK

    // A line of the package basket.
    void Prepare(const checkout::PackageUseLine& line);
    void Edit1Exit();
    void BitBtn1Click();
    void done(int r) override;

private:
    std::unique_ptr<Ui::TtjtcxfForm> ui_;
};
