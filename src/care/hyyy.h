#pragma once
#include "care/hyyys.h"

#include <QDialog>
#include <memory>

class QDateTime;
class QMenu;
class TyytxForm;
namespace Ui { class ThyyyForm; class TyytxForm; }
namespace care { struct BoardWindow; }
namespace db { class DataSet; }

// "会员预约": one member's appointments and package items, and the two
// boards (technicians, beds) of a date and time window coloured by status.
class ThyyyForm : public QDialog {
    Q_OBJECT
public:
    ThyyyForm(ThyyysForm* dialog, TyytxForm* popup, QWidget* parent = nullptr);
    ~ThyyyForm() override;

    // What the front desk's opener does before showing the console. Throws db::Error.
    void prepare();

    void BitBtn1Click();   // member search
    void BitBtn9Click();   // picked
    void BitBtn4Click();   // 添加预约
    void BitBtn5Click();   // 修改预约
    void BitBtn6Click();   // 删除预约
    void BitBtn7Click();   // technician board query
    void BitBtn8Click();   // bed board query
    void BitBtn3Click();   // 预约提醒
    void Occupy(bool technicians);
    void Free(bool technicians);

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    AppointmentMember member() const;
    db::DataSet& pickerRows();
    void placePicker();
    void closePicker();
    care::BoardWindow technicianWindow() const;
    care::BoardWindow bedWindow() const;
    void LayoutTechnicianBoard();
    void LayoutBedBoard();
    void ReopenAppointments();
    void ReopenPackages(const QString& card);
    void rebuildBoards();
    void applyStatusFilter(bool technicians);
    std::unique_ptr<Ui::ThyyyForm> ui_;
    ThyyysForm* dialog_;
    TyytxForm* popup_;
    QMenu *PopupMenu1, *PopupMenu2;
    std::unique_ptr<db::DataSet> oneMember_;   // the member of a typed card number
};

// "预约提醒": the appointments that start within the next minutes, one
// of which may be cancelled.
class TyytxForm : public QDialog {
    Q_OBJECT
public:
    explicit TyytxForm(QWidget* parent = nullptr);
    ~TyytxForm() override;
    // Lists the appointments that start in the span, bounds included;
    // false (the list closed) when there are none. Throws db::Error.
    bool prepare(const QDateTime& from, const QDateTime& to);
    void BitBtn1Click();
Q_SIGNALS:
    void cancelled();
protected:
    void done(int r) override;
private:
    std::unique_ptr<Ui::TyytxForm> ui_;
};
