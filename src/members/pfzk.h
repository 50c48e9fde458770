#pragma once
#include <QDialog>
#include <QVector>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TpflxForm;

// "编辑身体状况": six groups of options read from their option tables and a
// free remark; "保存" composes the member's body-condition text.
class TpfzkForm : public QDialog {
    Q_OBJECT
public:
    explicit TpfzkForm(QWidget* parent = nullptr);

    // The option-list editor opened by the groups' "编辑" buttons.
    TpflxForm* Editor = nullptr;

    QGroupBox* GroupBox[6];          // GroupBox1-GroupBox6
    QRadioButton* RadioButton[7];    // RadioButton1-RadioButton7 (体质类型)
    QCheckBox* CheckBox[45];         // CheckBox1-CheckBox45
    QPushButton* EditButton[6];      // "编辑" of each group: BitBtn3-BitBtn8
    QLabel* Label1;                  // 其它说明：
    QLineEdit* Edit1;
    QPushButton* BitBtn1;            // 保存
    QPushButton* BitBtn2;            // 取消

    // The text composed by the last "保存".
    QString ComposedText;

    // Every place hidden and cleared, each group filled from its table in
    // table order, the remark emptied. Throws db::Error.
    void Prepare();

    // The places of group 1-6, from the group's first control on.
    QVector<QAbstractButton*> places(int groupNo) const;
    // Hides and unmarks every place of the group.
    void clearGroup(int groupNo);
    // Captions the group's places with the names in order and shows them;
    // names beyond the group's places are not shown.
    void fillGroup(int groupNo, const QStringList& names);
    // The option name a place stands for (its caption as stored).
    static QString optionName(const QAbstractButton* place);

    void EditClick(int groupNo);
    void BitBtn1Click();
};
