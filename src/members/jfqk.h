#pragma once
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

// "编辑个人习惯": sixteen fixed options in two groups and three free texts;
// "保存" composes the member's habits text.
class TjfqkForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfqkForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox[5];      // GroupBox1-GroupBox5
    QCheckBox* CheckBox[16];     // CheckBox1-CheckBox10 bad habits, CheckBox11-CheckBox16 treatment
    QPlainTextEdit* Memo1;       // 减肥史综述
    QPlainTextEdit* Memo2;       // 保健品及口服品记录
    QPlainTextEdit* Memo3;       // 生活习惯及饮食习惯
    QPushButton* BitBtn1;        // 保存
    QPushButton* BitBtn2;        // 取消

    // The text composed by the last "保存".
    QString ComposedText;

    // All boxes unticked, the three texts emptied.
    void Prepare();
    void BitBtn1Click();
};
