#pragma once
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui { class DataGrid; }

// "会员预约" (shown as "添加预约" or "修改预约"): one appointment of the
// member the console chose - the item, the times, the technician and the
// bed - with the double-booking checks and the SMS notice of a new one.
class ThyyysForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyyysForm(QWidget* parent = nullptr);

    QLabel *Label6, *Label7, *Label8, *Label9, *Label10;  // card, name, type, phone, note
    QDateEdit* DateTimePicker1;   // 预约日期
    QLineEdit* Edit1;             // 预约项目
    QPushButton* SpeedButton1;    // 选择服务项目
    QLineEdit* MaskEdit1;         // 开始时间
    QLineEdit* MaskEdit2;         // 结束时间
    QLabel* Label16;              // 共N分钟
    QLineEdit* Edit2;             // 预约说明
    QLineEdit* Edit3;             // 预约技师
    QPushButton* SpeedButton2;    // 选择技师
    QComboBox* ComboBox1;         // 预约床位
    QLineEdit* Edit4;             // 备注信息
    QPushButton* BitBtn1;         // 保存预约
    QPushButton* BitBtn2;         // 取消
    QWidget* Panel1;              // technician picker
    ui::DataGrid* DBGrid1;
    QPushButton *BitBtn3, *BitBtn4;
    QWidget* Panel2;              // item picker
    ui::DataGrid* DBGrid2;
    QPushButton *BitBtn5, *BitBtn6;

    bool AddMode = false;
    qint64 AppointmentId = 0;
    QString ItemNo;
    QString TechnicianNo;

    // Puts a time into a start or end box as the box shows it ("9:30:00"
    // reads 09:30:00).
    static void setTime(QLineEdit* box, const QString& t);
    // The bed list: every 座号 in order, none chosen.
    void fillBeds();
    void UpdateDuration();

    void SpeedButton1Click();
    void Edit1Edited();
    void BitBtn5Click();   // item picked
    void SpeedButton2Click();
    void Edit3Edited();
    void BitBtn3Click();   // technician picked
    void BitBtn1Click();   // 保存预约

Q_SIGNALS:
    // The appointment was written: the console reopens the member's list
    // and rebuilds its boards.
    void saved(const QString& card);

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void closePickers();
};
