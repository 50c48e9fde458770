#pragma once
#include <QDialog>
#include <QString>
class QLineEdit;
class QPushButton;

// "更改密码": the signed-in operator changes the password.
class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // 原密码
    QLineEdit* Edit2;       // 新密码
    QLineEdit* Edit3;       // 确认密码
    QPushButton* BitBtn1;   // 确定
    QPushButton* BitBtn2;   // 取消

    // The operator whose password changes; set by the opener.
    QString OperatorName;

    void prepare();          // empties the three boxes
    void BitBtn1Click();
    void BitBtn2Click();
};
