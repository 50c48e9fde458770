#pragma once
#include <memory>
#include <QDialog>
class QLineEdit;
class QPushButton;

namespace Ui { class TgzrysingleForm; }

// "操作人员": the new-operator window of the rights window's "增加".
class TgzrysingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);
    ~TgzrysingleForm() override;


    // Empty boxes and the default sign-bill limit, before each showing.
    void prepare();
    void BitBtn1Click();
    void BitBtn2Click();
private:
    void confirm();
    std::unique_ptr<Ui::TgzrysingleForm> ui_;
};
