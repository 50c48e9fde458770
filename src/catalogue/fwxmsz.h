#pragma once
#include <QDialog>
#include <memory>

class QMenu;
class TfwxmszreportForm;
class TfwxmszsForm;
namespace listwindow { class List; }
namespace Ui { class TfwxmszForm; }

// "服务项目设置": the service list with its category and name filter.
class TfwxmszForm : public QDialog {
    Q_OBJECT
public:
    explicit TfwxmszForm(TfwxmszsForm* dialog, QWidget* parent = nullptr);
    ~TfwxmszForm() override;

    // The opener's preparation: categories, cleared filter row, the list
    // of enabled services. Throws db::Error.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void N4Click();
    void DBGrid1DblClick();

    // "退出" and the close box: the filter off, the list closed.
    void reject() override;

private:
    void LayoutGrid();
    void ReopenList();

    TfwxmszsForm* dialog_;
    std::unique_ptr<TfwxmszreportForm> report_;
    std::unique_ptr<Ui::TfwxmszForm> ui_;
    std::unique_ptr<listwindow::List> list_;
    QMenu* PopupMenu1;
};
