#pragma once
#include "core/data/settings.h"
#include <QDate>
#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <initializer_list>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;


// "其它设置": the system parameters, the points rules and the reminder
// look-ahead, one tab each with its own save and close.
class TqtszForm : public QDialog {
    Q_OBJECT
public:
    explicit TqtszForm(QWidget* parent = nullptr);

    // The opening preparation: reloads the three rows into the controls
    // and shows the first tab. Throws db::Error when a table is missing.
    void LoadSettings();

    QTabWidget* PageControl1;

    // Tab "系统参数"
    QCheckBox* CheckBox1;   // 服务项目自动编号
    QCheckBox* CheckBox2;   // 产品自动编号
    QCheckBox* CheckBox3;   // 套餐自动编号
    QCheckBox* CheckBox4;   // 会员自动编号
    QLineEdit* Edit1;       // widths, one per numbering box
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLabel* Label1; QLabel* Label2;   // "最小长度" / "位(至少3位)" of Edit1
    QLabel* Label3; QLabel* Label4;
    QLabel* Label5; QLabel* Label6;
    QLabel* Label7; QLabel* Label8;
    QCheckBox* CheckBox5;   // 应收金额直接取整
    QCheckBox* CheckBox6;   // 应收金额四舍五入取整
    QCheckBox* CheckBox7;   // 产品套装计算库存
    QToolButton* SpeedButton1;  // help on kit stock
    QCheckBox* CheckBox8;   // 允许产生负库存
    QPushButton* BitBtn1;   // 保存
    QPushButton* BitBtn2;   // 关闭

    // Tab "积分设置"
    QCheckBox* CheckBox9;   // 启用会员积分
    QLineEdit* Edit5;  QLineEdit* Edit6;    // service step, points
    QLineEdit* Edit7;  QLineEdit* Edit8;    // product step, points
    QLineEdit* Edit9;  QLineEdit* Edit10;   // package payment step, points
    QLabel* Label9;  QLabel* Label10; QLabel* Label11;   // 消费服务满 元积 分
    QLabel* Label12; QLabel* Label13; QLabel* Label14;   // 消费产品满 元积 分
    QLabel* Label15; QLabel* Label16; QLabel* Label17;   // 套餐充值满 元积 分
    QCheckBox* CheckBox10;  // 积分余额累计到下次
    QCheckBox* CheckBox11;  // 会员生日当天双倍积分
    QCheckBox* CheckBox12;  // 指定日期双倍积分
    QDateEdit* DateTimePicker1;
    QLabel* Label18;        // 至
    QDateEdit* DateTimePicker2;
    QLabel* Label19;        // 指定服务或产品按数量积分
    QPushButton* BitBtn3;   // 设置
    QPushButton* BitBtn4;   // 保存
    QPushButton* BitBtn5;   // 关闭

    // Tab "提醒设置"
    QLineEdit* Edit11;  // birthday days
    QLineEdit* Edit12;  // expiry days
    QLineEdit* Edit13;  // follow-up days
    QLineEdit* Edit14;  // nursing days
    QLineEdit* Edit15;  // appointment minutes
    QCheckBox* CheckBox13;  // 软件启动显示每日提醒窗口
    QPushButton* BitBtn6;   // 保存
    QPushButton* BitBtn7;   // 关闭

    void NumberingClick();          // rule 1, for all four boxes
    void CheckBox5Click(bool on);   // rounding boxes exclude each other
    void CheckBox6Click(bool on);
    void CheckBox9Click();          // points switch
    void CheckBox12Click();         // doubling period
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void CloseClick();

    // Leaving a width box: empty or below 3 reads "3".
    static void WidthExit(QLineEdit* box);

private:
    bool pointsItemsAvailable_ = false;  // the per-item window exists
    bool checkNumbers(std::initializer_list<QLineEdit*> boxes, bool integers);
    void reportSaved(int rows);
};
