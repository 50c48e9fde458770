#pragma once
#include <QWidget>
#include <memory>

namespace Ui { class TLoginForm; }

// "欢迎使用Sorvik保健养生馆管理系统": the sign-in window. It is the
// application's main window: closing it ends the program.
class TLoginForm : public QWidget {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);
    ~TLoginForm() override;

    void FormCreate();      // fills the operator list
    void ComboBox1Select(int index);
    void BitBtn1Click();
    void BitBtn2Click();

    // What follows a matched password, once the database work is done:
    // the front desk opens.
    void EnterFrontDesk(const QString& company, bool dailyReminders);

protected:
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    // The checks and postings of "用户登录"; false leaves the operator here.
    bool signIn(QString& company, bool& reminders);

    std::unique_ptr<Ui::TLoginForm> ui_;
};
