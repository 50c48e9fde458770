#pragma once
#include <memory>
#include <QDialog>
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace Ui { class TuserinfoForm; }

// "公司信息设置": the company information, opened by the front desk's
// toolbar button "用户信息".
class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);
    ~TuserinfoForm() override;

    // The organisation name as last read at sign-in or saved here.
    QString CompanyName;


    // The opening: the stored row into the five boxes.
    void FormOpen();
    void BitBtn1Click();
private:
    void confirm();
    std::unique_ptr<Ui::TuserinfoForm> ui_;
};
