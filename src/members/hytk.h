#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class ThytkForm; }

// "会员退款": takes stored value off the card of the member list's current
// row and pays money back in cash.
class ThytkForm : public QDialog {
    Q_OBJECT
public:
    explicit ThytkForm(QWidget* parent = nullptr);
    ~ThytkForm() override;

    // The member's card type, printed on the receipt.
    QString MemberType;
    // The member of the card; false (nothing to show) when no member
    // carries it. Throws db::Error.
    bool PrepareFromList(const QString& cardNo);

    void CurrencyEdit1Change();
    void BitBtn1Click();

signals:
    // The refund was posted: the member list shows the new balance.
    void refunded(const QString& cardNo);

private:
    std::unique_ptr<Ui::ThytkForm> ui_;
};
