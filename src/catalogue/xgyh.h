#pragma once
#include "catalogue/data/promotions.h"

#include <QDialog>
#include <memory>

namespace Ui { class TxgyhForm; }

// "修改优惠": the discount of one card type in the promotion editor's
// working copy. Hands the changed row back; the editor writes it.
class TxgyhForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgyhForm(QWidget* parent = nullptr);
    ~TxgyhForm() override;

    // Shows the row of one card type for an item at the price.
    void PrepareEdit(const catalogue::TypePromotion& row, double price);
    // The row as saved (after an accepted "保存").
    const catalogue::TypePromotion& result() const { return result_; }

    void ComboBox1Change();
    void Edit1Exit();
    void BitBtn1Click();

private:
    catalogue::TypePromotion result_;
    double price_ = 0;
    std::unique_ptr<Ui::TxgyhForm> ui_;
};
