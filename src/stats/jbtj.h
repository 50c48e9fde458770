#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TjbtjForm; }
class TjbtjreportForm;

// "交班统计": the takings of the running shift by means of payment, its
// ticket, and the hand-over to the shift-change sign-in.
class TjbtjForm : public QDialog {
    Q_OBJECT
public:
    explicit TjbtjForm(QWidget* parent = nullptr);
    ~TjbtjForm() override;

    // What is handed over: the period of the last "统计" and its six
    // takings.
    QString ShiftStart, ShiftEnd;
    double HandoverCash = 0, HandoverStoredValue = 0, HandoverAlipay = 0, HandoverWeChat = 0,
           HandoverCreditCard = 0, HandoverVoucher = 0;

    // The opening: from the shift start to now, every figure 0. Throws
    // db::Error.
    void prepare();
    void SpeedButton1Click();   // 统计
    void SpeedButton2Click();   // 打印
    void SpeedButton4Click();   // 开始交班

private:
    void count(const QString& from, const QString& to);
    std::unique_ptr<Ui::TjbtjForm> ui_;
    std::unique_ptr<TjbtjreportForm> ticket_;
    QString shiftStart_;   // as read at the opening
    bool counted_ = false;
};
