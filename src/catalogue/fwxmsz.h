#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TfwxmszreportForm;
class TfwxmszsForm;
namespace ui { class DataGrid; }

namespace catalogue {
// A service that a member still holds package uses of, or that a package
// lists, cannot go: its deletion would take away uses already paid for.
bool ServiceInUse(const QString& code);
}

// "服务项目设置": the service list with its category and name filter.
class TfwxmszForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwxmszForm(TfwxmszsForm* dialog, QWidget* parent = nullptr);
    ~TfwxmszForm() override;

    QPushButton* BitBtn1;    // 添加
    QPushButton* BitBtn2;    // 修改
    QPushButton* BitBtn3;    // 删除
    QPushButton* BitBtn4;    // 打印
    QPushButton* BitBtn5;    // 退出
    QComboBox* ComboBox1;    // 项目类别：
    QLineEdit* Edit1;        // 项目名称：
    QPushButton* BitBtn6;    // 查询
    QCheckBox* CheckBox1;    // 显示禁用项目
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;             // 添加项目
    QAction* N2;             // 修改项目
    QAction* N3;             // 删除项目
    QAction* N4;             // 禁用

    // The opener's preparation: categories, cleared filter row, the list
    // of enabled services.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void N4Click();
    void DBGrid1DblClick();

    // Reopens the list; its filter stays in force.
    void ReopenList();
    void LayoutGrid();
    // "退出" and the close box: the filter off, the list closed.
    void reject() override;

private:
    // The list filter from the category, the show-disabled box and, when
    // asked, the name box.
    void applyFilter(bool withName);
    bool listHasRows() const;

    TfwxmszsForm* dialog_;
    std::unique_ptr<TfwxmszreportForm> report_;
};
