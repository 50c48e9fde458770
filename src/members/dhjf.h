#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class TdhjfForm; }

// "兑换积分": takes a number of points off the front desk's current
// member, who spends them on a gift or service.
class TdhjfForm : public QDialog {
    Q_OBJECT
public:
    explicit TdhjfForm(QWidget* parent = nullptr);
    ~TdhjfForm() override;

    // The member's points as the console showed them at opening; the
    // redemption may not exceed them.
    qint64 MemberPoints = 0;

    // The opener's preparation from the console; false with no member.
    bool PrepareFromConsole();

    // Leaving the points field: an empty field becomes "0", the points
    // that would remain are shown.
    void Edit5Exit();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::TdhjfForm> ui_;
};

namespace members {
// "删除兑换积分" on the current row of the console's points list: asks,
// gives the points back and deletes exactly that row. Nothing happens on
// another kind of row.
void undoRedemptionFromConsole();
}
