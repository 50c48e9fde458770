#pragma once
#include <QDialog>
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "软件简介": a short description of what the system does.
class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);
    QLabel* Label1;         // 保健养生馆管理系统介绍
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;   // 关闭
};
