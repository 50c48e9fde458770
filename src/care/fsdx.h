#pragma once
#include <QDialog>
#include <memory>

class QAction;
class QMenu;
class TgjcxForm;
namespace Ui { class TfsdxForm; }

// "发送短信": the SMS window. Logs in to and out of the gateway, keeps
// the three notice switches, picks recipients among the members (with
// quick filters and the advanced filter "高级查询"), checks typed mobile
// numbers and sends one message to many numbers.
class TfsdxForm : public QDialog {
    Q_OBJECT
public:
    explicit TfsdxForm(TgjcxForm* advancedFilter, QWidget* parent = nullptr);
    ~TfsdxForm() override;

    // The opening: the boxes from the SMS login state, the member list
    // opened and laid out, the tab "用户管理". Throws db::Error.
    void prepare();

    void BitBtn1Click();      // 登录
    void BitBtn2Click();      // 注销
    void BitBtn3Click();      // 保存 the switches
    void BitBtn4Click();      // 查询 by card number or name
    void BitBtn5Click();      // 高级查询: the pop-up menu
    void N1Click();           // 显示所有有手机号的会员
    void N2Click();           // 显示当天生日的会员
    void N4Click();           // 综合查询
    void BitBtn6Click();      // 给下面所有发送短信
    void LinkLabel1Click();   // 检查手机号
    void BitBtn7Click();      // 发送短信

    // Every way of closing: the list's filter off and the list closed,
    // the signature box kept (INI and the login state).
    void done(int r) override;

private:
    void showState();
    std::unique_ptr<Ui::TfsdxForm> ui_;
    TgjcxForm* advanced_;
    QMenu* PopupMenu1;
};
