/*
 * One base dialog holds the layout, the amount text and the answer, and four thin subclasses
 * supply the wording for their means of payment.
 */
#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TsingleMeansForm; }

// The dialogs that take the whole amount by one means without a check:
// "支付宝结账", "微信结账", "信用卡结账" and "代金券结账".
class TsingleMeansForm : public QDialog {
    Q_OBJECT
public:
    TsingleMeansForm(const QString& caption, const QString& meansText, QWidget* parent = nullptr);
    ~TsingleMeansForm() override;
    // Means something only after Prepare has cleared it and the dialog has closed.
    bool Confirmed = false;
    void Prepare(double amount);
    void BitBtn1Click();
private:
    // The Ui class is only declared here, so the destructor must be defined in the source file.
    std::unique_ptr<Ui::TsingleMeansForm> ui_;
};

class TzfbjzForm : public TsingleMeansForm {
    Q_OBJECT
public:
    explicit TzfbjzForm(QWidget* parent = nullptr);
};
class TwxjzForm : public TsingleMeansForm {
    Q_OBJECT
public:
    explicit TwxjzForm(QWidget* parent = nullptr);
};
class TxykjzForm : public TsingleMeansForm {
    Q_OBJECT
public:
    explicit TxykjzForm(QWidget* parent = nullptr);
};
class TdjqjzForm : public TsingleMeansForm {
    Q_OBJECT
public:
    explicit TdjqjzForm(QWidget* parent = nullptr);
};
