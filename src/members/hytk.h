#pragma once
#include "ui_hytk.h"

#include <QDialog>
#include <functional>

// "会员退款": takes stored value off the card of the member list's current
// row and pays money back in cash.
class ThytkForm : public QDialog, public Ui::ThytkForm {
    Q_OBJECT
public:
    explicit ThytkForm(QWidget* parent = nullptr);

    // The member's card type, printed on the receipt.
    QString MemberType;
    // Lays the member list's grid out after the refund reopened it.
    std::function<void()> MemberListLayout;

    // False (nothing to show) when the member list is closed or empty.
    bool PrepareFromList();

    void CurrencyEdit1Change();
    void BitBtn1Click();
};
