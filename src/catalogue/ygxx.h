#pragma once
#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace db { class DataSet; }

namespace catalogue {
struct EmployeeRecord {
    QString code;    // 员工编号
    QString name;    // 员工姓名
    QString type;    // 员工类型, "" for none
    QString phone;   // 员工电话
    QString remark;  // 备注
};
bool EmployeeCodeExists(const QString& code);
// A new employee is never disabled.
void InsertEmployee(const EmployeeRecord& r);
// Name, type, phone and remark, by code.
void UpdateEmployee(const EmployeeRecord& r);
}

// "员工信息": the add and edit dialog of one employee.
class TygxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget* parent = nullptr);

    bool AddMode = false;

    QLineEdit* Edit1;          // 员工编号
    QLineEdit* Edit2;          // 员工姓名
    QComboBox* ComboBox1;      // 员工类型
    QPushButton* SpeedButton1; // opens the employee type list
    QLineEdit* Edit3;          // 联系电话
    QLineEdit* Edit4;          // 备注信息
    QPushButton* BitBtn1;      // 保存
    QPushButton* BitBtn2;      // 取消

    void PrepareAdd();
    void PrepareEdit(const db::DataSet& list);

    void SpeedButton1Click();
    void BitBtn1Click();

private:
    void fillTypes();
signals:
    // An employee was written; the list reopens itself.
    void saved();
};
