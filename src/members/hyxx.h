#pragma once

#include <QDialog>
#include <memory>

namespace Ui { class ThyxxForm; }

class QMenu;
class TghkhForm;
class TghklxForm;

// "会员信息": the back-office list of all members. It narrows the list by
// name, card type and disabled state, shows the packages of the current
// member and starts every change of a member from its current row: the
// member dialog, top-up, refund, renewal, return, the card-number and
// card-type changes, disabling and the delete with all business data.
class ThyxxForm : public QDialog {
    Q_OBJECT
public:
    ThyxxForm(TghkhForm* cardNumber, TghklxForm* cardType, QWidget* parent = nullptr);
    ~ThyxxForm() override;

    // The opener's preparation: the list of enabled members, the first
    // row's packages, the type list, an empty name box.
    void FormShow();

    void ToolButton1Click();   // 添加会员
    void ToolButton2Click();   // 修改
    void ToolButton3Click();   // 删除
    void ToolButton4Click();   // 充值
    void ToolButton5Click();   // 套餐续费
    void ToolButton6Click();   // 退套餐
    void ToolButton7Click();   // 退款
    void ToolButton8Click();   // 打印
    void ToolButton9Click();   // 其它操作
    void BitBtn1Click();       // 查询
    void ComboBox1Change();
    void CheckBox1Click();
    void N6Click();            // 禁用会员
    void N7Click();            // 更换卡号
    void N8Click();            // 更换卡类型

    void LayoutGrid();
    // Reads the list again (filter in force) and puts the cursor on the card.
    void ReopenList(const QString& cardNo);
    // "退出" and the close box.
    void reject() override;

    // The commands whose windows come with another subsystem are enabled
    // once their openers are registered.
    void UpdateCommandStates();

private:
    std::unique_ptr<Ui::ThyxxForm> ui_;
    QMenu* PopupMenu1;   // the member grid's context menu
    QMenu* PopupMenu2;   // "其它操作"
    void applyFilter(bool withName);
    void showPackages();
    bool listHasRows() const;
    // Runs open while the window's signal that it wrote a member brings
    // the list to that member.
    template <class W, class Signal, class F> void following(W* window, Signal written, F&& open);
    void memberWritten(const QString& cardNo);
    // The card number of the current row; empty with none.
    QString currentCard() const;
    void changed() { changed_ = true; }

    TghkhForm* cardNumber_;
    TghklxForm* cardType_;
    // The console's member when the list opened, followed through a
    // renumbering, and whether anything was changed from the list.
    QString consoleCard_;
    bool changed_ = false;
};
