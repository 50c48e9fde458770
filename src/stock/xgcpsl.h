#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TxgcpslForm; }

// "修改套装所需产品数量": the quantity of one part of a kit.
class TxgcpslForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgcpslForm(QWidget* parent = nullptr);
    ~TxgcpslForm() override;

    double PartQty = 0;     // before the change
    double PartPrice = 0;   // the product's current 售价 (0 when it is gone)
    bool Confirmed = false;
    double NewQty = 0;

    // Shows the part, its category and unit from the product master.
    // Throws db::Error.
    void Prepare(const QString& code, const QString& name, double quantity);
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TxgcpslForm> ui_;
};
