#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TfwlbszsForm; }

// The add dialog of the look-up list editor ("添加服务项目类别" and the
// other lists' captions): one name typed, appended to the list.
class TfwlbszsForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwlbszsForm(QWidget* parent = nullptr);
    ~TfwlbszsForm() override;

    int ListKind = 0;

    // Caption, label and an empty box for the list.
    void Prepare(int kind);
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TfwlbszsForm> ui_;
};
