#pragma once
#include <QDialog>
class QGroupBox;
class QLineEdit;
class QPushButton;

// "公司信息设置": the company information, opened by the front desk's
// toolbar button "用户信息".
class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);

    // The organisation name as last read at sign-in or saved here.
    QString CompanyName;

    QGroupBox* GroupBox1;
    QLineEdit* Edit1;       // 公司名称：
    QLineEdit* Edit2;       // 公司电话：
    QLineEdit* Edit3;       // 电子邮箱：
    QLineEdit* Edit4;       // 公司网址：
    QLineEdit* Edit5;       // 公司地址：
    QPushButton* BitBtn1;   // 确定
    QPushButton* BitBtn2;   // 取消

    // The opening: the stored row into the five boxes.
    void FormOpen();
    void BitBtn1Click();
};
