#pragma once
#include <QDialog>
#include <memory>

namespace Ui { class TjdyhForm; }

// "签单优惠": a discount on the whole bill on the operator's signature, as
// an amount, a rate or the final sum, up to the operator's limit.
class TjdyhForm : public QDialog {
    Q_OBJECT
public:
    explicit TjdyhForm(QWidget* parent = nullptr);
    ~TjdyhForm() override;
    bool Confirmed = false;
    double Consumption = 0;
    double AmountDue = 0;
    double Limit = 0;
    double SignOffAmount = 0;   // after OK

    // consumption is the bill before the rounding of the amount due; the
    // sign-off may exceed neither.
    void Prepare(double consumption, double amountDue, double limit, const QString& operatorName);
    void ModeClick();
    void Edit1Change();
    void BitBtn1Click();

private:
    double signOff() const;
    std::unique_ptr<Ui::TjdyhForm> ui_;
};
