#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TreloginForm; }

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
    ~TreloginForm() override;

    QString ShiftStart;
    QString ShiftEnd;
    double HandoverCash = 0;
    double HandoverStoredValue = 0;
    double HandoverAlipay = 0;
    double HandoverWeChat = 0;
    double HandoverCreditCard = 0;
    double HandoverVoucher = 0;

    // The opening: every operator listed, the first picked, no password.
    void FillOperators();
    void ComboBox1Select(int index);
    void BitBtn1Click();

private:
    void signInIncoming();

    std::unique_ptr<Ui::TreloginForm> ui_;
};
