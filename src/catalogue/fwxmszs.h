#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace db { class DataSet; }

namespace catalogue {
// One service as the dialog writes it (all texts already trimmed).
struct ServiceRecord {
    QString code;       // 项目编号
    QString name;       // 项目名称
    QString category;   // 所属类别, "" for none
    double price = 0;   // 单价
    double floorPrice = 0;  // 底价
    int minutes = 0;    // 服务时间(分钟)
    bool disabled = false;
    bool followUp = false;
    int followUpDays = 0;
    bool nursing = false;
    int nursingDays = 0;
    QString remark;
};
// True when a service of that code exists.
bool ServiceCodeExists(const QString& code);
// A new service: its points per item start switched off at 0.
void InsertService(const ServiceRecord& r);
// Every column but the code and the points per item, by code.
void UpdateService(const ServiceRecord& r);
}

// "服务项目设置": the add and edit dialog of one service.
class TfwxmszsForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwxmszsForm(QWidget* parent = nullptr);

    bool AddMode = false;

    QLineEdit* Edit1;          // 项目编号
    QLineEdit* Edit2;          // 项目名称
    QComboBox* ComboBox1;      // 所属类别
    QPushButton* SpeedButton1; // opens the service category list
    QLineEdit* Edit3;          // 服务时间 (minutes)
    QLineEdit* CurrencyEdit1;  // 单价
    QLineEdit* CurrencyEdit2;  // 底价
    QLineEdit* Edit4;          // 备注信息
    QCheckBox* CheckBox1;      // 是否回访
    QLabel* Label8;            // 消费此服务项目：
    QLineEdit* Edit5;          // days until the follow-up
    QLabel* Label9;            // 天后进行回访
    QCheckBox* CheckBox2;      // 是否有护理周期
    QLabel* Label10;           // 此项目每隔：
    QLineEdit* Edit6;          // nursing cycle in days
    QLabel* Label11;           // 天护理一次
    QRadioButton* RadioButton1;  // 可用
    QRadioButton* RadioButton2;  // 禁用
    QCheckBox* CheckBox3;      // 保存后继续添加
    QPushButton* BitBtn1;      // 保存
    QPushButton* BitBtn2;      // 取消

    // "添加": a proposed code and empty fields.
    void PrepareAdd();
    // "修改": the fields of the list's current row; the code stays fixed.
    void PrepareEdit(const db::DataSet& list);

    void SpeedButton1Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void BitBtn1Click();

private:
    void fillCategories();
    void clearForNext();
signals:
    // A service was written; the list reopens itself with its filter.
    void saved();
};
