#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

namespace catalogue {
// Empties the working list [临时积分设置] and fills it with every service,
// then every product, that is not disabled, each in code order. The list
// data set is left closed. Throws db::Error.
void RebuildPointsList();

// Gives the item of the list's current row its own points: the item table
// ([服务项目] for "服务项目", [产品信息] otherwise) and the list row are
// written together. Throws db::Error, leaving both unchanged.
void SaveItemPoints(db::DataSet& list, bool enabled, qint64 points);

// The widest points value the edit takes, so that quantity x points
// stays far from overflowing wherever a sale multiplies it.
inline constexpr int MaxPointsDigits = 9;
}

// "指定服务或产品积分设置": services and products that earn a fixed number
// of points per unit sold instead of points on their amount.
class TjfspszForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfspszForm(QWidget* parent = nullptr);

    QLabel* Label1;          // 过滤类型：
    QComboBox* ComboBox1;    // 所有类型 / 服务项目 / 产品
    QLabel* Label2;          // 请输入查询名称：
    QLineEdit* Edit1;
    QPushButton* BitBtn1;    // 查询
    QPushButton* BitBtn2;    // 设置积分
    QPushButton* BitBtn3;    // 退出
    ui::DataGrid* DBGrid1;
    QLabel* Label7;          // the explanation line below the grid

    // The edit panel floating over the grid.
    QFrame* Panel1;
    QLabel* Label3;          // item caption
    QCheckBox* CheckBox1;    // 启用积分
    QLabel* Label4;          // 每消费一件可以积
    QLineEdit* Edit2;
    QLabel* Label5;          // 分
    QLabel* Label6;          // 0分表示不积分
    QPushButton* BitBtn4;    // 保存
    QPushButton* BitBtn5;    // 取消

    // The opener's preparation: rebuilds and opens the list, hides the
    // panel, resets the filter controls. Throws db::Error.
    void PrepareOpening();

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CheckBox1Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void FormClose();

    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutList();
    void setEditEnabled(bool on);
    void placePanel();
};
