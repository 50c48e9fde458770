#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
namespace ui { class DataGrid; }

// "每日提醒": the five reminder lists (birthdays, expiries, follow-ups,
// nursing, custom reminders), one tab each, the birthday greetings by SMS
// and the switch that shows the window at sign-in.
class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);

    QWidget* Panel1;          // grey strip with the blinking picture
    QLabel* Image1;
    QTimer* Timer1;           // 600 ms blink
    QTabWidget* PageControl1;
    QWidget* TabSheet1;       // 生日提醒
    QWidget* TabSheet2;       // 到期提醒
    QWidget* TabSheet3;       // 回访提醒
    QWidget* TabSheet4;       // 护理提醒
    QWidget* TabSheet5;       // 自定义提醒
    ui::DataGrid* DBGrid1;
    ui::DataGrid* DBGrid2;
    ui::DataGrid* DBGrid3;
    ui::DataGrid* DBGrid4;
    ui::DataGrid* DBGrid5;
    QCheckBox* CheckBox1;     // 软件启动显示提醒窗口
    QPushButton* BitBtn1;     // 给会员发送生日祝福短信
    QPushButton* BitBtn2;     // 关闭

    // Binds each grid to its (open) list and lays out the columns.
    void LayoutGrids();
    // The page of the first list with rows (birthdays, expiries,
    // follow-ups, nursing), else the custom page.
    int FirstPageWithRows() const;

    void Timer1Timer();
    void PageControl1Change(int page);
    void BitBtn1Click();
    void BitBtn2Click();

    // Every way of closing closes the five lists.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
};
