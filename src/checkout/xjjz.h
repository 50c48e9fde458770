#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TxjjzForm; }

// "现金结账": the amount, the sum tendered and the change.
class TxjjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TxjjzForm(QWidget* parent = nullptr);
    ~TxjjzForm() override;
    bool Confirmed = false;
    void Prepare(double amount);
    void CurrencyEdit2Change();
    void BitBtn1Click();
private:
    double amount_ = 0;
    std::unique_ptr<Ui::TxjjzForm> ui_;
};
