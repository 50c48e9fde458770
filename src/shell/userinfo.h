#pragma once
#include <QDialog>
class QGroupBox;
class QLineEdit;
class QPushButton;

// The parlour's own name and contact data (the single row of 用户信息).
struct CompanyInfo {
    QString name;       // 用户名称
    QString phone;      // 联系电话
    QString email;      // 电子邮箱
    QString website;    // 公司网址
    QString address;    // 联系地址
};

CompanyInfo LoadCompanyInfo();
// Writes the row; true when it was written. Throws db::Error.
bool SaveCompanyInfo(const CompanyInfo& info);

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
