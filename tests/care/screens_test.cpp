// Pictures of the care windows with rows in them, for looking at; runs
// only when CARE_SHOTS names a folder.
#include "care/appointmentwindows.h"
#include "care/data/appointments.h"
#include "care/followupwindows.h"
#include "care/hyhf.h"
#include "care/hytx.h"
#include "care/hyyy.h"
#include "care/hyyys.h"
#include "care/reminderconsolewindows.h"
#include "care/zzfsdx.h"
#include "core/registry.h"
#include "platform/text/text.h"
#include "platform/ui/periodbar.h"
#include "support/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

class CareScreens : public testenv::ProgramTest {
protected:
    // Without CARE_SHOTS the skip leaves SetUp before the base fixture has started. GoogleTest
    // then passes over the test body but still calls TearDown, which tells the two cases apart by
    // out.
    void SetUp() override
    {
        out = qEnvironmentVariable("CARE_SHOTS");
        if (out.isEmpty()) GTEST_SKIP() << "CARE_SHOTS not set";
        ProgramTest::SetUp();
        QDir().mkpath(out);
        // The clock stands on the day of the bookings below, so the pictures show the same day and
        // state on each run.
        text::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(9, 5)));
        exec("insert into [服务项目]([项目编号],[项目名称],[服务时间(分钟)]) values('F01','足疗',60),('F02','推拿',90),('F03','艾灸',45)");
        exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('E1','王师傅',0),('E2','李师傅',0),('E3','赵师傅',0),('E4','钱师傅',0)");
        exec("insert into [床位信息]([座号]) values('A1'),('A2'),('A3'),('B1')");
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[联系电话],[会员生日],[禁用]) values"
             "('M1','张三','金卡','13900000001','05-03',0),('M2','李四','银卡','13900000002','05-01',0),"
             "('M3','王芳','金卡','13900000003','00-00',0)");
        // Books on the fixed day. The times passed in match the service lengths above: F01 takes
        // 60 minutes, so 09:30 to 10:30, and F02 takes 90, so 11:00 to 12:30.
        auto book = [](const char* card, const char* tech, const char* from, const char* to, const char* item, const char* bed) {
            care::Appointment a;
            a.card = card; a.technician = tech; a.date = "2024-05-01"; a.start = from; a.end = to; a.item = item; a.bed = bed;
            care::save(a, true);
        };
        book("M1", "E1", "09:30:00", "10:30:00", "F01", "A1");
        book("M2", "E1", "11:00:00", "12:30:00", "F02", "A2");
        book("M3", "E2", "10:00:00", "10:45:00", "F03", "A3");
        // A booking without a bed, so that the pictures include one.
        book("M2", "E3", "14:00:00", "15:00:00", "F01", "");
        care::occupy(1);
        registry::clear();
    }
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        // The base fixture is closed only if it was started; out is still empty after a skip.
        if (!out.isEmpty()) ProgramTest::TearDown();
    }
    // The window has to be shown, fitted to its contents and given its pending layout and paint
    // events before it is grabbed, or the picture could catch a half-laid-out state. An existing
    // picture of the same name is replaced.
    void shoot(QWidget* w, const QString& name)
    {
        w->show();
        w->adjustSize();
        QApplication::processEvents();
        w->grab().save(out + "/" + name + ".png");
    }
    QString out;
};

// Checks no values: it walks the windows through their states and saves pictures. Each group of
// forms must be created before the registry can hand them out.
TEST_F(CareScreens, Windows)
{
    createAppointmentForms();
    auto* yy = registry::form<ThyyyForm>("ThyyyForm");
    yy->prepare();
    testenv::find<QLineEdit>(yy, "Edit1")->setText("张三");
    yy->show();
    testenv::find<QPushButton>(yy, "BitBtn1")->click();
    QApplication::processEvents();
    // Grabbed directly, without the refitting that shoot does, so the window keeps the size it has
    // with the picker open.
    yy->grab().save(out + "/hyyy-picker.png");
    testenv::find<QPushButton>(yy, "BitBtn9")->click();
    shoot(yy, "hyyy-technicians");
    testenv::find<QTabWidget>(yy, "PageControl1")->setCurrentIndex(1);
    shoot(yy, "hyyy-beds");
    yy->hide();
    auto* d = registry::form<ThyyysForm>("ThyyysForm");
    // The click below opens a modal window and waits for it, so the picture has to be taken by a
    // handler queued beforehand.
    modals.next([&](QWidget*) { shoot(d, "hyyys"); return 0; });
    testenv::find<QPushButton>(yy, "BitBtn4")->click();

    TzzfsdxForm waiting;
    shoot(&waiting, "zzfsdx");

    createFollowUpForms();
    // One follow-up without a visit date and one already carried out, so that both states appear
    // in the list.
    exec("insert into [会员回访]([会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期]) values"
         "('M1','F01','2024-05-01 10:30:00',null,'','','2024-05-04'),"
         "('M2','F02','2024-05-01 12:30:00','2024-05-01','效果很好','王师傅','2024-05-04')");
    auto* hf = registry::form<ThyhfForm>("ThyhfForm");
    hf->prepare();
    shoot(hf, "hyhf");
    // The signal is emitted directly with the value 350 in place of a mouse press on the strip.
    emit testenv::find<ui::PeriodStrip>(hf, "Image1")->pressed(350);
    shoot(hf, "hyhf-custom-period");
    hf->hide();

    createReminderConsoleForms();
    // The form of the time text depends on the type: a monthly reminder holds day and time, a
    // yearly one month, day and time.
    exec("insert into [事件提醒]([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) values"
         "('M1',2,'每月提醒','05日10:00:00','月初回访'),('M2',3,'每年提醒','06月01日09:00:00','周年')");
    auto* tx = registry::form<ThytxForm>("ThytxForm");
    tx->prepare();
    shoot(tx, "hytx");
    testenv::find<QRadioButton>(tx, "RadioButton5")->click();
    testenv::find<QComboBox>(tx, "ComboBox1")->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, so the window would not notice the new choice
    // without this line.
    emit testenv::find<QComboBox>(tx, "ComboBox1")->activated(3);
    shoot(tx, "hytx-custom");
    tx->hide();
    auto* zj = registry::form<TzjtxForm>("TzjtxForm");
    // As with the booking window, the handler must wait before BitBtn8 opens the modal form.
    modals.next([&](QWidget*) { shoot(zj, "zjtx"); return 0; });
    testenv::find<QTabWidget>(tx, "PageControl1")->setCurrentIndex(1);
    testenv::find<QPushButton>(tx, "BitBtn8")->click();
}

} // namespace
