#pragma once
#include <QWidget>
#include <QVariant>
class QComboBox;
class QLineEdit;
class QPushButton;

// "欢迎使用Sorvik保健养生馆管理系统": the sign-in window. It is the
// application's main window: closing it ends the program.
class TLoginForm : public QWidget {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);

    QComboBox* ComboBox1;   // 操作人员
    QLineEdit* Edit1;       // 用户密码
    QPushButton* BitBtn1;   // 用户登录
    QPushButton* BitBtn2;   // 关闭系统

    void FormCreate();      // fills the operator list
    void ComboBox1Select(int index);
    void BitBtn1Click();
    void BitBtn2Click();

    // What follows a matched password, once the database work is done:
    // the front desk opens.
    void EnterFrontDesk(const QString& company, bool dailyReminders);

private:
    QString companyName();
    void startShift();
    bool dailyRemindersOn();

protected:
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
};

