#pragma once
#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TtcxxForm;
class TtcxxreportForm;
namespace ui { class DataGrid; }

// "套餐设置": the package list with its name filter.
class TtcszForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcszForm(TtcxxForm* dialog, QWidget* parent = nullptr);
    ~TtcszForm() override;

    QPushButton* BitBtn1;    // 添加
    QPushButton* BitBtn2;    // 修改
    QPushButton* BitBtn3;    // 删除
    QPushButton* BitBtn4;    // 打印
    QPushButton* BitBtn5;    // 退出
    QLineEdit* Edit1;        // 请输入套餐名称：
    QPushButton* BitBtn6;    // 查询
    QCheckBox* CheckBox1;    // 显示禁用项目
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;             // 添加套餐
    QAction* N2;             // 修改套餐
    QAction* N3;             // 删除套餐
    QAction* N4;             // 禁用

    // The opener's preparation: the enabled packages, the filter row cleared.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void CheckBox1Click();
    void N4Click();
    void DBGrid1DblClick();

    // Reopens the list; its filter stays in force.
    void ReopenList();
    void LayoutGrid();
    // "退出" and the close box: the filter off, the list closed.
    void reject() override;

    TtcxxreportForm* report() const { return report_.get(); }

private:
    bool listHasRows() const;
    TtcxxForm* dialog_;
    std::unique_ptr<TtcxxreportForm> report_;
};
