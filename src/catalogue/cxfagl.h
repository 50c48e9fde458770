#pragma once
#include <QDialog>
#include <memory>

class TcxfareportForm;
class TszfaForm;
namespace ui { struct PeriodBar; }

namespace Ui { class TcxfaglForm; }

// "促销方案管理": the promotion console. First tab: the items that can get
// a promotion, with the rules of the current item per card type; second
// tab: the last save of each item within a period, and its print.
class TcxfaglForm : public QDialog {
    Q_OBJECT
public:
    explicit TcxfaglForm(TszfaForm* editor, QWidget* parent = nullptr);
    ~TcxfaglForm() override;

    // 折扣促销方案设置
    // 折扣促销方案查询

    // The period last picked on the strip, "yyyy-mm-dd".
    QString PeriodStart, PeriodEnd;

    // The opener's preparation after the rights check: rebuilds the item
    // list, shows the first item's rules and today's saves. Throws
    // db::Error.
    void PrepareOpening();

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void Image1MouseDown(int x);
    void BitBtn6Click();
    void BitBtn4Click();
    void FormClose();

    void done(int r) override;

private:
    // The name label and the rule list follow the current item.
    void refreshSelection(bool force = false);
    void setKindFilter();
    void layoutItems();
    void layoutRules();
    // The saves of the period, narrowed by the search box.
    void openHistory(const QString& from, const QString& to);
    ui::PeriodBar periodBar() const;

    TszfaForm* editor_;
    std::unique_ptr<TcxfareportForm> report_;
    QString shownKind_, shownNumber_;
    bool shown_ = false;
    bool preparing_ = false;
    std::unique_ptr<Ui::TcxfaglForm> ui_;
};
