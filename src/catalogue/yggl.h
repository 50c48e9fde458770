#pragma once
#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TygxxForm;
namespace ui { class DataGrid; }

// "员工管理": the staff register with its name search.
class TygglForm : public QDialog {
    Q_OBJECT
public:
    explicit TygglForm(TygxxForm* dialog, QWidget* parent = nullptr);

    QPushButton* BitBtn1;    // 增加
    QPushButton* BitBtn2;    // 修改
    QPushButton* BitBtn3;    // 删除
    QPushButton* BitBtn4;    // 退出
    QLineEdit* Edit1;        // 请输入员工姓名：
    QPushButton* BitBtn5;    // 查询
    QCheckBox* CheckBox1;    // 显示禁用员工
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;             // 添加员工
    QAction* N2;             // 修改员工
    QAction* N3;             // 删除员工
    QAction* N5;             // 禁用 (after the separator N4)

    // The opener's preparation: the enabled employees, the search cleared.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void CheckBox1Click();
    void N5Click();
    void DBGrid1DblClick();

    void ReopenList();
    void LayoutGrid();
    // "退出" and the close box: the filter off, the list closed.
    void reject() override;

private:
    bool listHasRows() const;
    TygxxForm* dialog_;
};
