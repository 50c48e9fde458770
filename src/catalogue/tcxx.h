#pragma once
#include <QDialog>
#include <QString>
#include <QPair>
#include <QVector>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

namespace catalogue {
// A package as the dialog writes it (texts trimmed).
struct PackageRecord {
    QString code;       // 套餐编号
    QString name;       // 套餐名称
    double price = 0;   // 售价
    int days = 0;       // 有效期(天)
    QString remark;     // 备注
};
// One line, as 临时套餐明细 holds it.
struct PackageLine {
    QString itemNo;     // 项目编号
    QString itemName;   // 项目名称
    double listPrice = 0;  // 原价
    int count = 0;      // 服务次数
    double price = 0;   // 优惠价
    double total = 0;   // 合计
    int cycle = 0;      // 周期
    QString remark;     // 备注
};

bool PackageCodeExists(const QString& code);
// The lines of the working list 临时套餐明细 in their order.
QVector<PackageLine> WorkingLines(const db::DataSet& lines);
// Writes a new package (add) or replaces a package's row and all its
// lines (change), all or nothing. 所包含的服务项目 becomes the names of
// the lines joined by ",". Throws db::Error; nothing is written then.
void SavePackage(const PackageRecord& r, bool add, const QVector<PackageLine>& lines);
// Empties 临时套餐明细 and copies into it the package's lines whose
// service still exists (those the line grid can show); returns their
// number and the sum of their 合计.
QPair<int, double> LoadWorkingLines(const QString& code);
// Deletes the list's current package with its lines, all or nothing.
void DeleteCurrentPackage(db::DataSet& list);
}

// "套餐信息": adds ("添加套餐") or changes ("修改套餐") one package with its
// lines.
class TtcxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcxxForm(QWidget* parent = nullptr);

    bool AddMode = false;
    int ItemCount = 0;        // lines in the grid
    double TotalValue = 0;    // the sum of their 合计

    QGroupBox* GroupBox1;      // 套餐基本信息
    QLineEdit* Edit1;          // 套餐编号
    QLineEdit* Edit2;          // 套餐名称
    QLineEdit* CurrencyEdit1;  // 售价
    QLineEdit* Edit3;          // 有效期 (days)
    QLineEdit* Edit4;          // 备注信息
    QGroupBox* GroupBox2;      // 套餐包含服务项目列表
    QPushButton* BitBtn3;      // 添加 (a line)
    QPushButton* BitBtn4;      // 修改 (a line)
    QPushButton* BitBtn5;      // 删除 (a line)
    ui::DataGrid* DBGrid1;     // the lines
    QLabel* Panel1;            // count and total value
    QCheckBox* CheckBox1;      // 保存后继续添加
    QPushButton* BitBtn1;      // 保存
    QPushButton* BitBtn2;      // 取消

    // "添加": a proposed code, empty fields, no lines.
    void PrepareAdd();
    // "修改": the list's current package with its lines.
    void PrepareChange(const db::DataSet& list);

    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void DBGrid1DblClick();
    void BitBtn1Click();
    // "取消" and the close box: nothing written.
    void reject() override;

    void LayoutLines();

private:
    void emptyLines();
    void showTotals();
    void clearFields();
signals:
    // A package was written; the list reopens itself with its filter.
    void saved();
};
