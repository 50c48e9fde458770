#pragma once
#include <memory>
#include <QDialog>
class QPushButton;
namespace ui { class DataGrid; }

namespace Ui { class TczszForm; }

// "操作人员权限设置": the operators on the left, the rights of the chosen
// one on the right. Ticks are held until another operator is chosen or
// the window closes.
class TczszForm : public QDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget* parent = nullptr);
    ~TczszForm() override;

    // Opens the operator list and the rights of its current operator.
    void FormShow();
    // Writes the held ticks and closes both lists.
    void FormClose();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1CellClick();
    void DBGrid2CellClick(const QString& field);

    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openOperators();
    // Reopens the rights for the operator list's current row (held ticks
    // are dropped: the caller writes them first when they must stay).
    void openRights();
    std::unique_ptr<Ui::TczszForm> ui_;
};
