#pragma once
#include <QDialog>
#include <memory>

class QMenu;
class TygxxForm;
namespace listwindow { class List; }
namespace Ui { class TygglForm; }

// "员工管理": the staff register with its name search.
class TygglForm : public QDialog {
    Q_OBJECT
public:
    explicit TygglForm(TygxxForm* dialog, QWidget* parent = nullptr);
    ~TygglForm() override;

    // The opener's preparation: the enabled employees, the search
    // cleared. Throws db::Error.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void CheckBox1Click();
    void N5Click();
    void DBGrid1DblClick();

    // "退出" and the close box: the filter off, the list closed.
    void reject() override;

private:
    void LayoutGrid();
    void ReopenList();

    TygxxForm* dialog_;
    std::unique_ptr<Ui::TygglForm> ui_;
    std::unique_ptr<listwindow::List> list_;
    QMenu* PopupMenu1;
};
