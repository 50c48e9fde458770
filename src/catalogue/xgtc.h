#pragma once
#include "catalogue/data/commissionrules.h"

#include <QDialog>
#include <memory>

namespace Ui { class TxgtcForm; }

// "修改提成": the rule of one employee type in the rule editor's working
// copy. Hands the changed row back; the rule editor writes it.
class TxgtcForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgtcForm(QWidget* parent = nullptr);
    ~TxgtcForm() override;

    // True for card types and packages: one figure for all order kinds.
    bool SingleValueMode = false;

    // Shows the row of one type for an item of the kind at the price.
    void PrepareEdit(const catalogue::TypeRule& row, const QString& itemKind, double price);
    // The row as saved (after an accepted "保存").
    const catalogue::TypeRule& result() const { return result_; }

    void ComboBox1Change();
    void BitBtn1Click();

private:
    catalogue::TypeRule result_;
    double price_ = 0;
    std::unique_ptr<Ui::TxgtcForm> ui_;
};
