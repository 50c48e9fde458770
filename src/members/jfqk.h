#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TjfqkForm; }

class QCheckBox;

// "编辑个人习惯": sixteen fixed options in two groups and three free texts;
// "保存" composes the member's habits text.
class TjfqkForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfqkForm(QWidget* parent = nullptr);
    ~TjfqkForm() override;

    // The text composed by the last "保存".
    QString ComposedText;

    // All boxes unticked, the three texts emptied.
    void Prepare();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TjfqkForm> ui_;
    QCheckBox* boxes_[16];   // CheckBox1-CheckBox10 bad habits, CheckBox11-CheckBox16 treatment
};
