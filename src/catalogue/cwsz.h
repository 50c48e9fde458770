#pragma once
#include <QDialog>
#include <memory>

class QMenu;
class TcwxxForm;
namespace listwindow { class List; }
namespace Ui { class TcwszForm; }

// "床位设置": the treatment beds (seats).
class TcwszForm : public QDialog {
    Q_OBJECT
public:
    explicit TcwszForm(TcwxxForm* dialog, QWidget* parent = nullptr);
    ~TcwszForm() override;

    // The opener's preparation: every bed in seat-number order. Throws
    // db::Error.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void DBGrid1DblClick();

    void reject() override;

private:
    void LayoutGrid();
    void ReopenList();

    TcwxxForm* dialog_;
    std::unique_ptr<Ui::TcwszForm> ui_;
    std::unique_ptr<listwindow::List> list_;
    QMenu* PopupMenu1;
};
