#pragma once
#include <QDialog>
#include <memory>

class TcztcForm;
class TsztcForm;
namespace db { class DataSet; }
namespace ui { class DataGrid; }

namespace Ui { class TtcclForm; }

// "提成策略": the commission console. First tab: the items that can get a
// sale commission rule, with the rules of the current item per employee
// type; second tab: the top-up and renewal commission scheme and brackets.
class TtcclForm : public QDialog {
    Q_OBJECT
public:
    TtcclForm(TsztcForm* ruleEditor, TcztcForm* bracketDialog, QWidget* parent = nullptr);
    ~TtcclForm() override;

    // 服务销售提成设置
    // 充值续费提成设置

    // The opener's preparation after the rights check: rebuilds the item
    // list, shows the first item's rules and the scheme tab. Throws
    // db::Error.
    void PrepareOpening();

    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void AddBracket(int kind);
    void ModifyBracket(int kind);
    void DeleteBracket(int kind);
    void BitBtn10Click();
    void FormClose();

    void done(int r) override;

private:
    // The name label and the rule list follow the current item.
    void refreshSelection(bool force = false);
    void setKindFilter();
    void layoutItems();
    void layoutRules();
    void openBrackets(int kind);
    db::DataSet& bracketList(int kind) const;
    ui::DataGrid* bracketGrid(int kind) const;

    TsztcForm* ruleEditor_;
    TcztcForm* bracketDialog_;
    QString shownKind_, shownNumber_;
    bool shown_ = false;
    bool preparing_ = false;
    std::unique_ptr<Ui::TtcclForm> ui_;
};
