#pragma once
#include <QDateTime>
#include <QDialog>
class QComboBox;
class QLineEdit;
class QPushButton;

// What the outgoing operator hands over at a shift change.
struct ShiftHandover {
    QString start;          // "yyyy-mm-dd hh:nn:ss"
    QString end;
    double cash = 0;
    double storedValue = 0;
    double alipay = 0;
    double wechat = 0;
    double creditCard = 0;
    double voucher = 0;
};

// Writes the outgoing operator's row into 交班信息 and starts the new
// shift at now, in one transaction. Throws db::Error.
void RecordShiftChange(const ShiftHandover& h, const QString& outgoingOperator, const QDateTime& now);

// "换班登录": the incoming operator signs in at a shift change. The shift
// statistics window fills the eight hand-over fields before it opens
// this window; other subsystems reach them as properties of the form
// registered as "TreloginForm".
class TreloginForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ShiftStart MEMBER ShiftStart)
    Q_PROPERTY(QString ShiftEnd MEMBER ShiftEnd)
    Q_PROPERTY(double HandoverCash MEMBER HandoverCash)
    Q_PROPERTY(double HandoverStoredValue MEMBER HandoverStoredValue)
    Q_PROPERTY(double HandoverAlipay MEMBER HandoverAlipay)
    Q_PROPERTY(double HandoverWeChat MEMBER HandoverWeChat)
    Q_PROPERTY(double HandoverCreditCard MEMBER HandoverCreditCard)
    Q_PROPERTY(double HandoverVoucher MEMBER HandoverVoucher)
public:
    explicit TreloginForm(QWidget* parent = nullptr);

    QString ShiftStart;
    QString ShiftEnd;
    double HandoverCash = 0;
    double HandoverStoredValue = 0;
    double HandoverAlipay = 0;
    double HandoverWeChat = 0;
    double HandoverCreditCard = 0;
    double HandoverVoucher = 0;

    QComboBox* ComboBox1;   // 操作人员：
    QLineEdit* Edit1;       // 用户密码：
    QPushButton* BitBtn1;   // 登录
    QPushButton* BitBtn2;   // 取消

    // The opening: every operator listed, the first picked, no password.
    void FillOperators();
    void ComboBox1Select(int index);
    void BitBtn1Click();

private:
    void signInIncoming();
};
