#pragma once
#include <memory>
#include <QDialog>
#include <QString>
class QLineEdit;
class QPushButton;

namespace Ui { class TchangemmForm; }

// "更改密码": the signed-in operator changes the password.
class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);
    ~TchangemmForm() override;


    // The operator whose password changes; set by the opener.
    QString OperatorName;

    void prepare();          // empties the three boxes
    void BitBtn1Click();
    void BitBtn2Click();
private:
    void confirm();
    std::unique_ptr<Ui::TchangemmForm> ui_;
};
