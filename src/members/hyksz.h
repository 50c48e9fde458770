#pragma once
#include <QDialog>
#include <QString>
#include <memory>

class ThykxxForm;
namespace listwindow { class List; }
namespace Ui { class ThykszForm; }

// "设置会员卡信息": the list of card types, disabled ones included.
class ThykszForm : public QDialog {
    Q_OBJECT
public:
    explicit ThykszForm(ThykxxForm* dialog, QWidget* parent = nullptr);
    ~ThykszForm() override;

    // The opener's preparation: the whole list, laid out. Throws
    // db::Error.
    void FormShow();

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void N4Click();
    void DBGrid1DblClick();

    // "退出" and the close box close the list.
    void reject() override;

private:
    // Reopens the list, on the named type when given.
    void ReopenList(const QString& name = {});
    void LayoutGrid();

    ThykxxForm* dialog_;
    std::unique_ptr<Ui::ThykszForm> ui_;
    std::unique_ptr<listwindow::List> list_;
};
