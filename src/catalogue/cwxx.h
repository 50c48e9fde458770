#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace db { class DataSet; }

namespace catalogue {
bool SeatExists(const QString& seat);
void InsertBed(const QString& seat, const QString& remark);
void UpdateBed(const QString& seat, const QString& remark);
}

// "座位信息": the add and edit dialog of one bed.
class TcwxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TcwxxForm(QWidget* parent = nullptr);

    bool AddMode = false;

    QGroupBox* GroupBox1;   // 座号信息
    QLineEdit* Edit1;       // 座号
    QLineEdit* Edit2;       // 备注
    QCheckBox* CheckBox1;   // 保存后继续添加
    QPushButton* BitBtn1;   // 保存
    QPushButton* BitBtn2;   // 取消

    void PrepareAdd();
    void PrepareEdit(const db::DataSet& list);
    void BitBtn1Click();
signals:
    // A bed was written; the list reopens itself on it.
    void saved();
};
