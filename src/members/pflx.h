#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TpfzkForm;

// The option-list editor of one body-condition group, captioned with the
// group's caption: one option per line.
class TpflxForm : public QDialog {
    Q_OBJECT
public:
    explicit TpflxForm(QWidget* parent = nullptr);

    // The picker whose group this editor rewrites.
    TpfzkForm* Picker = nullptr;

    int GroupNo = 0;
    int MaxOptionCount = 0;
    int MaxOptionChars = 0;

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;   // 确定
    QPushButton* BitBtn2;   // 取消

    // Caption, limits and the group's options, one per line in table
    // order. False when the group number is unknown. Throws db::Error.
    bool Prepare(int groupNo);
    void BitBtn1Click();

private:
    void selectLine(int lineNo);
};
