#pragma once
#include "catalogue/data/promotions.h"

#include <QDialog>
#include <memory>

class TxgyhForm;

namespace Ui { class TszfaForm; }

// "设置方案": the promotion of one item, for every card type alike or per
// card type, over a period; saved for the item or for every item of its
// kind, or switched off.
class TszfaForm : public QDialog {
    Q_OBJECT
public:
    explicit TszfaForm(TxgyhForm* rowEditor, QWidget* parent = nullptr);
    ~TszfaForm() override;

    QString ItemKind;               // 类别 of the item being edited
    bool PromotionEnabled = false;  // its stored rows were switched on when opened

    // Shows the item with its stored scheme; rules are the item's rows per
    // card type, copied into the working copy. Throws db::Error.
    void PrepareEdit(const catalogue::RuleItem& item, const QVector<catalogue::TypePromotion>& rules);
    const catalogue::RuleItem& item() const { return item_; }

    void CheckBox1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn3Click();
    void BitBtn1Click();
    void FormClose();

    void done(int r) override;

private:
    // The controls as the box and the choice want them.
    void applyState();
    void layoutWorkingCopy();
    bool readScheme(catalogue::PromotionScheme& scheme);

    TxgyhForm* rowEditor_;
    catalogue::RuleItem item_;
    std::unique_ptr<Ui::TszfaForm> ui_;
};
