#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The add dialog of the look-up list editor ("添加服务项目类别" and the
// other lists' captions): one name typed, appended to the list.
class TfwlbszsForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwlbszsForm(QWidget* parent = nullptr);

    int ListKind = 0;

    QLabel* Label1;         // 类别名称： / 单位名称： / 类型名称： / 项目名称：
    QLineEdit* Edit1;
    QPushButton* BitBtn1;   // 确定
    QPushButton* BitBtn2;   // 取消

    // Caption, label and an empty box for the list.
    void Prepare(int kind);
    void BitBtn1Click();
};
