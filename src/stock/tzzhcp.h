#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TtzzhcpForm; }

// "添加套装组合产品": picks one product as a part of a kit, with its quantity.
class TtzzhcpForm : public QDialog {
    Q_OBJECT
public:
    explicit TtzzhcpForm(QWidget* parent = nullptr);
    ~TtzzhcpForm() override;

    struct Pick {
        QString code, name;
        double salePrice = 0;
        double quantity = 0;
    };
    bool Confirmed = false;
    Pick Picked;

    // Every product but the kit's own code (NoMatchKey when adding).
    // Throws db::Error.
    bool Prepare(const QString& kitCode);
    void Edit1Change();
    void BitBtn1Click();
    void reject() override;

private:
    std::unique_ptr<Ui::TtzzhcpForm> ui_;
};
