#pragma once
#include "catalogue/data/commissionrules.h"

#include <QDialog>
#include <memory>

class TxgtcForm;

namespace Ui { class TsztcForm; }

// "设置提成": the commission rule of one item, for every employee type
// alike or per type, saved for the item or for every item of its kind.
class TsztcForm : public QDialog {
    Q_OBJECT
public:
    explicit TsztcForm(TxgtcForm* rowEditor, QWidget* parent = nullptr);
    ~TsztcForm() override;

    QString ItemKind;        // 类别 of the item being edited

    // Shows the item with its stored rule; rules are the item's rows per
    // employee type, copied into the working copy. Throws db::Error.
    void PrepareEdit(const catalogue::RuleItem& item, const QVector<catalogue::TypeRule>& rules);
    const catalogue::RuleItem& item() const { return item_; }

    void ComboBox1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn3Click();
    void BitBtn1Click();
    void FormClose();

    void done(int r) override;

private:
    void setUniform(bool uniform);
    void layoutWorkingCopy();
    TxgtcForm* rowEditor_;
    catalogue::RuleItem item_;
    std::unique_ptr<Ui::TsztcForm> ui_;
};
