#pragma once
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TzjtxForm;
namespace ui { class DataGrid; }

// "会员提醒": the five reminder lists with a look-ahead of the user's own,
// the custom reminders narrowed by kind and time and printed, and each
// member's custom reminders kept through the dialog.
class ThytxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThytxForm(TzjtxForm* dialog, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5;
    QLabel *Label1, *Label2;     // 还有 [days] 天过生日的会员
    QLineEdit* Edit1;            // days
    QComboBox* ComboBox1;        // custom kind
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;   // 查询 打印 退出
    QWidget* Panel1;             // time range
    QWidget *PanelOnce, *PanelDaily, *PanelMonthly, *PanelYearly;
    QDateEdit *DateTimePicker1, *DateTimePicker2;
    QLineEdit *MaskEdit1, *MaskEdit2;
    QComboBox *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6, *ComboBox7;
    QPushButton *BitBtn4, *BitBtn5;             // 确定 取消
    ui::DataGrid* DBGrid1;
    QLineEdit* Edit2;            // 会员卡号或姓名：
    QPushButton *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9, *BitBtn10;
    ui::DataGrid *DBGrid2, *DBGrid3;

    int BirthdayLeadDays = 0, ExpiryLeadDays = 0, FollowUpLeadDays = 0, NursingLeadDays = 0;

    // What the front desk's opener does before showing the window.
    void prepare();

    void ChooseKind(int kind);   // 0 to 4 as the radio buttons
    void BitBtn1Click();         // 查询
    void ComboBox1Change(int kind);
    void BitBtn4Click();         // range 确定
    void BitBtn2Click();         // 打印
    void BitBtn6Click();         // member 查询
    void ReopenReminders();
    void BitBtn8Click();         // 添加提醒
    void BitBtn9Click();         // 修改提醒
    void BitBtn10Click();        // 删除提醒
    int kind() const { return kind_; }

protected:
    void done(int r) override;

private:
    void layoutList();
    TzjtxForm* dialog_;
    int kind_ = 0;
};

// "添加提醒" / "修改提醒": one custom reminder of a member.
class TzjtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjtxForm(QWidget* parent = nullptr);
    QLabel *Label3, *Label4;     // card, name
    QComboBox* ComboBox1;        // kind
    QWidget *PanelOnce, *PanelDaily, *PanelMonthly, *PanelYearly;
    QDateEdit* DateTimePicker1;
    QLineEdit *MaskEdit1, *MaskEdit2, *MaskEdit3, *MaskEdit4;
    QComboBox *ComboBox2, *ComboBox3, *ComboBox4;   // monthly day; yearly month, day
    QLineEdit* Edit1;            // 提醒内容：
    QPushButton *BitBtn1, *BitBtn2;
    bool AddMode = false;
    qint64 ReminderId = 0;

    void ComboBox1Change(int kind);
    // Today's values in every time control.
    void presetToday();
    void BitBtn1Click();
Q_SIGNALS:
    void saved(const QString& card);
};
