#pragma once
#include <QDialog>

class QAction;
class QMenu;
class QPushButton;
class TcwxxForm;
namespace ui { class DataGrid; }

// "床位设置": the treatment beds (seats).
class TcwszForm : public QDialog {
    Q_OBJECT
public:
    explicit TcwszForm(TcwxxForm* dialog, QWidget* parent = nullptr);

    QPushButton* BitBtn1;    // 增加
    QPushButton* BitBtn2;    // 修改
    QPushButton* BitBtn3;    // 删除
    QPushButton* BitBtn4;    // 退出
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;             // 添加座位
    QAction* N2;             // 修改座位
    QAction* N3;             // 删除座位

    // The opener's preparation: every bed in seat-number order.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void DBGrid1DblClick();

    void ReopenList();
    void LayoutGrid();
    void reject() override;

private:
    bool listHasRows() const;
    TcwxxForm* dialog_;
};
