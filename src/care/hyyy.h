#pragma once
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class ThyyysForm;
class TyytxForm;
namespace db { class DataSet; }
namespace ui { class DataGrid; }
namespace care { struct BoardWindow; }

// "会员预约": one member's appointments and package items, and the two
// boards (technicians, beds) of a date and time window coloured by status.
class ThyyyForm : public QDialog {
    Q_OBJECT
public:
    ThyyyForm(ThyyysForm* dialog, TyytxForm* popup, QWidget* parent = nullptr);

    QLineEdit* Edit1;             // 请输入会员卡号：
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;   // 查询, 退出, 预约提醒
    QLabel *Label11, *Label12, *Label13, *Label14, *Label15;
    ui::DataGrid* DBGrid1;        // appointments
    QPushButton *BitBtn4, *BitBtn5, *BitBtn6;   // 添加, 修改, 删除预约
    ui::DataGrid* DBGrid2;        // package items
    QTabWidget* PageControl1;
    QDateEdit* DateEdit1;
    QLineEdit *MaskEdit1, *MaskEdit2;
    QPushButton* BitBtn7;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    ui::DataGrid* DBGrid3;        // technician board
    QDateEdit* DateEdit2;
    QLineEdit *MaskEdit3, *MaskEdit4;
    QPushButton* BitBtn8;
    QRadioButton *RadioButton5, *RadioButton6, *RadioButton7, *RadioButton8;
    ui::DataGrid* DBGrid4;        // bed board
    QWidget* Panel1;              // member picker
    ui::DataGrid* DBGrid5;
    QPushButton *BitBtn9, *BitBtn10;
    QMenu *PopupMenu1, *PopupMenu2;

    // What the front desk's opener does before showing the console.
    void prepare();

    care::BoardWindow technicianWindow() const;
    care::BoardWindow bedWindow() const;
    void LayoutTechnicianBoard();
    void LayoutBedBoard();
    void ReopenAppointments();

    void BitBtn1Click();   // member search
    void BitBtn9Click();   // picked
    void BitBtn4Click();   // 添加预约
    void BitBtn5Click();   // 修改预约
    void BitBtn6Click();   // 删除预约
    void BitBtn7Click();   // technician board query
    void BitBtn8Click();   // bed board query
    void BitBtn3Click();   // 预约提醒
    void Occupy(bool technicians);
    void Free(bool technicians);

    ThyyysForm* dialog() const { return dialog_; }
    TyytxForm* popup() const { return popup_; }

protected:
    void done(int r) override;

private:
    void applyStatusFilter(bool technicians);
    void prepareDialog();
    ThyyysForm* dialog_;
    TyytxForm* popup_;
};

// "预约提醒": the appointments that start within the next minutes, one
// of which may be cancelled.
class TyytxForm : public QDialog {
    Q_OBJECT
public:
    explicit TyytxForm(QWidget* parent = nullptr);
    ui::DataGrid* DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;   // 取消预约, 关闭
    void BitBtn1Click();
Q_SIGNALS:
    void cancelled();
protected:
    void done(int r) override;
};
