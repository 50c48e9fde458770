#pragma once
#include <QDialog>
#include <QString>

class QAction;
class QMenu;
class QPushButton;
class ThykxxForm;
namespace ui { class DataGrid; }

// "设置会员卡信息": the list of card types, disabled ones included.
class ThykszForm : public QDialog {
    Q_OBJECT
public:
    explicit ThykszForm(ThykxxForm* dialog, QWidget* parent = nullptr);

    QPushButton* BitBtn1;   // 增加
    QPushButton* BitBtn2;   // 修改
    QPushButton* BitBtn3;   // 删除
    QPushButton* BitBtn4;   // 退出
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N1;            // 添加会员卡
    QAction* N2;            // 修改会员卡
    QAction* N3;            // 删除会员卡
    QAction* N4;            // 禁用

    // The opener's preparation: the whole list, laid out.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void N4Click();
    void DBGrid1DblClick();

    // Reopens the list, on the named type when given.
    void ReopenList(const QString& name = {});
    void LayoutGrid();
    // "退出" and the close box close the list.
    void reject() override;

private:
    bool listHasRows() const;
    ThykxxForm* dialog_;
};
