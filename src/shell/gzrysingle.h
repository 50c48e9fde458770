#pragma once
#include <QDialog>
class QLineEdit;
class QPushButton;

// "操作人员": the new-operator window of the rights window's "增加".
class TgzrysingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;       // 操作人员
    QLineEdit* Edit2;       // 操作密码
    QLineEdit* Edit3;       // 重复密码
    QLineEdit* Edit4;       // 签单额度
    QPushButton* BitBtn1;   // 确定
    QPushButton* BitBtn2;   // 取消

    // Empty boxes and the default sign-bill limit, before each showing.
    void prepare();
    void BitBtn1Click();
    void BitBtn2Click();
};
