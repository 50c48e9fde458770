#pragma once
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class ThyyysForm; }

// The member an appointment is for, as the console shows it.
struct AppointmentMember {
    QString card, name, type, phone, note;
};

// What the dialog opens on when it changes an appointment: the names the
// member's list shows and the stored row.
struct AppointmentEdit {
    qint64 id = 0;                                  // 编号
    QString itemName, description, technicianName, remark;
    QString date, start, end, bed;                  // yyyy-mm-dd, hh:nn:ss, 座号
    QString itemNo, technicianNo;
};

// "会员预约" (shown as "添加预约" or "修改预约"): one appointment of the
// member the console chose - the item, the times, the technician and the
// bed - with the double-booking checks and the SMS notice of a new one.
class ThyyysForm : public QDialog {
    Q_OBJECT
public:
    explicit ThyyysForm(QWidget* parent = nullptr);
    ~ThyyysForm() override;

    bool AddMode = false;
    qint64 AppointmentId = 0;
    QString ItemNo;
    QString TechnicianNo;

    // The openings: the bed list refilled, the member copied, the boxes
    // set, both pickers hidden and the caption. Throw db::Error.
    void prepareAdd(const AppointmentMember& m, const QString& date, const QString& start, const QString& end);
    void prepareModify(const AppointmentMember& m, const AppointmentEdit& e);

    void UpdateDuration();
    void SpeedButton1Click();
    void Edit1Edited();
    void BitBtn5Click();   // item picked
    void SpeedButton2Click();
    void Edit3Edited();
    void BitBtn3Click();   // technician picked
    void BitBtn1Click();   // 保存预约

Q_SIGNALS:
    // The appointment was written: the console reopens the member's list
    // and rebuilds its boards.
    void saved(const QString& card);

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillBeds();
    void showMember(const AppointmentMember& m);
    void closePickers();
    std::unique_ptr<Ui::ThyyysForm> ui_;
};
