#pragma once
#include <QDialog>
#include <memory>

class QMenu;
class TtcxxForm;
class TtcxxreportForm;
namespace listwindow { class List; }
namespace Ui { class TtcszForm; }

// "套餐设置": the package list with its name filter.
class TtcszForm : public QDialog {
    Q_OBJECT
public:
    explicit TtcszForm(TtcxxForm* dialog, QWidget* parent = nullptr);
    ~TtcszForm() override;

    // The opener's preparation: the enabled packages, the filter row
    // cleared. Throws db::Error.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void CheckBox1Click();
    void N4Click();
    void DBGrid1DblClick();

    // "退出" and the close box: the filter off, the list closed.
    void reject() override;

    TtcxxreportForm* report() const { return report_.get(); }

private:
    void LayoutGrid();
    void ReopenList();

    TtcxxForm* dialog_;
    std::unique_ptr<TtcxxreportForm> report_;
    std::unique_ptr<Ui::TtcszForm> ui_;
    std::unique_ptr<listwindow::List> list_;
    QMenu* PopupMenu1;
};
