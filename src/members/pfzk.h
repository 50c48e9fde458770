#pragma once
#include <QDialog>
#include <QVector>
#include <memory>

namespace Ui { class TpfzkForm; }

class QAbstractButton;
class QCheckBox;
class QRadioButton;
class TpflxForm;

// "编辑身体状况": six groups of options read from their option tables and a
// free remark; "保存" composes the member's body-condition text.
class TpfzkForm : public QDialog {
    Q_OBJECT
public:
    // editor: the option-list editor opened by the groups' "编辑" buttons.
    explicit TpfzkForm(TpflxForm* editor, QWidget* parent = nullptr);
    ~TpfzkForm() override;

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

private:
    std::unique_ptr<Ui::TpfzkForm> ui_;
    TpflxForm* editor_;
    QRadioButton* radios_[7];   // RadioButton1-RadioButton7 (体质类型)
    QCheckBox* boxes_[45];      // CheckBox1-CheckBox45
};
