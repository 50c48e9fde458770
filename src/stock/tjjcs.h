#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class TtjjcsForm; }

// "添加寄存商品": the quantity and validity of one deposited item.
class TtjjcsForm : public QDialog {
    Q_OBJECT
public:
    explicit TtjjcsForm(QWidget* parent = nullptr);
    ~TtjjcsForm() override;

    bool Confirmed = false;
    qint64 Quantity = 0;
    QString Validity;   // "yyyy-mm-dd", or "无"

    void Prepare(const QString& name, const QString& unit);
    void CheckBox1Click();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TtjjcsForm> ui_;
};
