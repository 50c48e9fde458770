#pragma once
#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// "护理计划": adds or changes one line of the nursing plan being edited in
// the member dialog (the scratch table 临时护理计划).
class ThljhForm : public QDialog {
    Q_OBJECT
public:
    explicit ThljhForm(QWidget* parent = nullptr);

    bool AddMode = false;

    QComboBox* ComboBox1;       // 项目名称：
    QPushButton* SpeedButton1;  // 设置护理项目
    QPlainTextEdit* Memo1;      // 项目内容：
    QPushButton* BitBtn1;       // 保存
    QPushButton* BitBtn2;       // 取消

    // The member dialog's preparations. PrepareEdit takes the current line
    // of the scratch table; false (nothing prepared) when it has none.
    void PrepareAdd();
    bool PrepareEdit();

    void SpeedButton1Click();
    void BitBtn1Click();

private:
    void fillItems();
};
