#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TqcjcspForm; }

// "取出寄存商品": takes part or all of one deposited item out.
class TqcjcspForm : public QDialog {
    Q_OBJECT
public:
    explicit TqcjcspForm(QWidget* parent = nullptr);
    ~TqcjcspForm() override;

    qint64 RemainingQuantity = 0;
    qint64 DepositKey = 0;
    bool Confirmed = false;

    struct Deposit {
        qint64 key = 0;
        QString number, name, goods, unit;
        qint64 remaining = 0;
    };
    void Prepare(const Deposit& d);
    // Checks the quantity and posts the take-out; refusals keep the dialog open.
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TqcjcspForm> ui_;
};
