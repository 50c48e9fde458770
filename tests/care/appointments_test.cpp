// Appointments: the boards and the time rules, and the console with its
// dialog driven as the front desk uses them - booking, the refusals, the
// boards, occupying and freeing, and the SMS notice.
#include "care/appointmentwindows.h"
#include "care/data/appointments.h"
#include "care/hyyy.h"
#include "care/hyyys.h"
#include "care/data/smsgateway.h"
#include "care/smssender.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/data/smsstate.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "care/data/gatewayfixture.h"
#include "support/testenv.h"
#include "care/data/appointmentrows.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace {

using testenv::rowsOf;

// Base for the tests below. The SMS state, the service entries and the form registry are shared by
// the whole process, so they are reset around each test to keep one from leaking into the next.
class AppointmentTest : public AppointmentRows<testenv::ProgramTest> {
protected:
    void SetUp() override
    {
        AppointmentRows::SetUp();
        smsState() = SmsState{};
    }
    void TearDown() override
    {
        // Drops the sender that AppointmentSmsTest installs, so later tests do not send through
        // it.
        services::entries().sendSms = nullptr;
        smsState() = SmsState{};
        // The windows go first, while the registry and the data beneath them still exist; the base
        // class tears down last.
        registry::destroyForms();
        registry::clear();
        AppointmentRows::TearDown();
    }
};

// ------------------------------------------------------------- windows

class AppointmentConsoleTest : public AppointmentTest {
protected:
    // Builds fresh windows for each test and prepares the console without showing it.
    void SetUp() override
    {
        AppointmentTest::SetUp();
        registry::clear();
        createAppointmentForms();
        w = registry::form<ThyyyForm>("ThyyyForm");
        // A fatal assertion, because w is dereferenced on the next line.
        ASSERT_NE(w, nullptr);
        w->prepare();
    }
    // Picks a member as the desk does: searches by name or card number, then accepts the row that
    // is current in the picker panel.
    void choose(const QString& search)
    {
        testenv::find<QLineEdit>(w, "Edit1")->setText(search);
        testenv::find<QPushButton>(w, "BitBtn1")->click();
        // isVisibleTo(w) tells whether the panel would show if w did. The console itself is
        // usually not shown here, so isVisible would be false.
        ASSERT_TRUE(testenv::find<QWidget>(w, "Panel1")->isVisibleTo(w));
        testenv::find<QPushButton>(w, "BitBtn9")->click();
    }
    // Fills the dialog as a user does: picks the item and the technician
    // from their panels and the bed from the list, then saves.
    void fillAndSave(const QString& item, const QString& tech, const QString& bed, const QString& start = {})
    {
        // The handler is queued before the click at the end, because that click opens the dialog
        // and does not return until the dialog is done.
        modals.next([=](QWidget* win) {
            auto* d = qobject_cast<ThyyysForm*>(win);
            dialogTitle = d->windowTitle();
            // Read before anything is changed, so proposed holds the start, end and duration the
            // dialog offered by itself.
            proposed = {testenv::find<QLineEdit>(d, "MaskEdit1")->text(), testenv::find<QLineEdit>(d, "MaskEdit2")->text(), testenv::find<QLabel>(d, "Label16")->text()};
            if (!start.isEmpty()) {
                testenv::find<QLineEdit>(d, "MaskEdit1")->setText(start);
                testenv::find<QLineEdit>(d, "MaskEdit1")->setFocus();
            }
            // The item comes after the start time, since picking it works out the end: 14:00 with
            // the 60-minute F01 gives 15:00.
            if (!item.isEmpty()) {
                testenv::find<QPushButton>(d, "SpeedButton1")->click();
                // Moves the current row of the set behind the panel, standing in for a click in
                // its grid; the panel's button then takes that row.
                dm_->ADODS_xzfwxm.locate("项目编号", item);
                testenv::find<QPushButton>(d, "BitBtn5")->click();
            }
            if (!tech.isEmpty()) {
                testenv::find<QPushButton>(d, "SpeedButton2")->click();
                dm_->ADODS_xzjs.locate("技师编号", tech);
                testenv::find<QPushButton>(d, "BitBtn3")->click();
            }
            // findText gives -1 for a bed that is not in the list, and index -1 leaves the box
            // without a selection.
            testenv::find<QComboBox>(d, "ComboBox1")->setCurrentIndex(testenv::find<QComboBox>(d, "ComboBox1")->findText(bed));
            testenv::find<QPushButton>(d, "BitBtn1")->click();
            return d->result();
        });
        testenv::find<QPushButton>(w, "BitBtn4")->click();
    }
    // Reads a cell by zero-based row and field name straight from the board's data set, without
    // moving its current row.
    QString boardCell(ui::DataGrid* g, int row, const QString& field)
    {
        const db::DataSet* ds = g->dataSet();
        return db::asText(ds->valueAt(row, ds->fieldIndex(field)));
    }
    ThyyyForm* w = nullptr;
    QString dialogTitle;
    QStringList proposed;
};

// Follows one booking through its whole life: refused without a member, saved, shown, refused as a
// duplicate, and freed from the bed board.
TEST_F(AppointmentConsoleTest, BookRefuseShowOnBothBoardsAndFree)
{
    // Nothing opens without a member.
    testenv::find<QPushButton>(w, "BitBtn4")->click();
    EXPECT_EQ(messages.texts(), QStringList{"请选择预约会员！"});
    // The refusal comes before the dialog, so no modal window may have been shown.
    EXPECT_TRUE(modals.shown().isEmpty());
    // texts() accumulates, so it is emptied before each new step that compares the full list.
    messages.clear();

    choose("张三");
    // The search was by name; the labels prove that the right card and phone came with it.
    EXPECT_EQ(testenv::find<QLabel>(w, "Label11")->text(), "M1");
    EXPECT_EQ(testenv::find<QLabel>(w, "Label14")->text(), "13900000001");
    fillAndSave("F01", "E2", "A2");
    EXPECT_EQ(dialogTitle, "添加预约");
    EXPECT_EQ(proposed, QStringList({"09:30:00", "10:30:00", "共60分钟"}));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(',').toStdString();
    // One booking stores its time in several forms: the separate start and end, the date with the
    // start, the range with the date and the range alone.
    EXPECT_EQ(rowsOf(dm_->mainADOC, "select [技师编号],[会员卡号],[状态],[预约日期],[预约日期1],[预约时间],[预约时间1],"
                                    "[开始时间],[结束时间],[项目编号],[预约床位] from [预约信息]"),
              QStringList{"E2|M1|预约|2024-05-01|2024-05-01 09:30:00|2024-05-01 09:30-10:30|09:30-10:30|09:30:00|"
                          "10:30:00|F01|A2"});
    // The member's list and both boards show it.
    EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid1")->model()->rowCount(), 1);
    // Row 1 is the second technician, E2, and on the bed board the second bed, A2; row 0 there is
    // checked to be still free.
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 1, "技师"), "李师傅");
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 1, "状态"), "预约");
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 1, "预约会员"), "张三");
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid4"), 1, "状态"), "预约");
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid4"), 1, "预约技师"), "李师傅");
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid4"), 0, "状态"), "空闲");

    // The same slot again is refused and the dialog stays open.
    fillAndSave("F01", "E2", "");
    EXPECT_EQ(messages.texts(), QStringList{"该会员在此时间段已经有预约了！"});
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 1);
    messages.clear();

    // The pop-up "空闲" on the bed board asks first; Cancel keeps the booking.
    testenv::find<ui::DataGrid>(w, "DBGrid4")->dataSet()->setRecNo(1);
    // The answer is used up by one prompt. The second trigger below has none queued, and the
    // prompt then lets the deletion go ahead.
    messages.answerNext(ui::ID_CANCEL);
    testenv::find<QMenu>(w, "PopupMenu2")->actions().at(1)->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"是否要删除该预约？"});
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 1);
    // The row is selected again before the second attempt, because the menu action works on the
    // board's current row.
    testenv::find<ui::DataGrid>(w, "DBGrid4")->dataSet()->setRecNo(1);
    testenv::find<QMenu>(w, "PopupMenu2")->actions().at(1)->trigger();
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 0);
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid4"), 1, "状态"), "空闲");
    // The member's own list has to lose the booking as well, not just the bed board.
    EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid1")->model()->rowCount(), 0);
    // The technician board is not refreshed by a free on the bed board.
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 1, "状态"), "预约");
}

// Typing over a picked technician must discard the pick, so that a save cannot store a technician
// who no longer matches the text.
TEST_F(AppointmentConsoleTest, EditingAPickedBoxDropsThePick)
{
    choose("M1");
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<ThyyysForm*>(win);
        testenv::find<QPushButton>(d, "SpeedButton1")->click();
        dm_->ADODS_xzfwxm.locate("项目编号", "F02");
        testenv::find<QPushButton>(d, "BitBtn5")->click();
        EXPECT_EQ(testenv::find<QLineEdit>(d, "MaskEdit2")->text(), "11:00:00");   // 90 minutes from 09:30
        EXPECT_EQ(testenv::find<QLabel>(d, "Label16")->text(), "共90分钟");
        testenv::find<QPushButton>(d, "SpeedButton2")->click();
        // Accepts whichever technician is current; who it is does not matter, as the pick is about
        // to be dropped.
        testenv::find<QPushButton>(d, "BitBtn3")->click();
        testenv::find<QLineEdit>(d, "Edit3")->setText("李");                        // typed over the pick
        // setText emits textChanged but not textEdited, which Qt reserves for user input, so the
        // signal is sent by hand.
        emit testenv::find<QLineEdit>(d, "Edit3")->textEdited("李");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        return d->result();
    });
    testenv::find<QPushButton>(w, "BitBtn4")->click();
    // The box still holds 李, so this message shows that the save looks at the pick and not at the
    // text.
    EXPECT_EQ(messages.texts(), QStringList{"预约美容师不能为空！"});
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 0);
}

// Checks that occupying a row updates the board it was done on, and that the free-only filter
// survives a refresh.
TEST_F(AppointmentConsoleTest, OccupyChangesOnlyThatBoardAndStatusFilterHolds)
{
    book("M1", "E1", "2024-05-01", "14:00:00", "15:00:00", "F01", "A1");
    // book writes to the database behind the window's back, so both boards are refreshed before
    // they are read.
    testenv::find<QPushButton>(w, "BitBtn7")->click();
    testenv::find<QPushButton>(w, "BitBtn8")->click();
    // Occupy on a free row does nothing.
    testenv::find<ui::DataGrid>(w, "DBGrid3")->dataSet()->setRecNo(1);
    testenv::find<QMenu>(w, "PopupMenu1")->actions().at(0)->trigger();
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 1, "状态"), "空闲");
    testenv::find<ui::DataGrid>(w, "DBGrid3")->dataSet()->setRecNo(0);
    testenv::find<QMenu>(w, "PopupMenu1")->actions().at(0)->trigger();
    EXPECT_EQ(scalar("select [状态] from [预约信息]").toString(), "占用");
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 0, "状态"), "占用");
    // The database already says 占用, but the bed board shows its old rows until its own refresh
    // button is clicked.
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid4"), 0, "状态"), "预约");
    testenv::find<QPushButton>(w, "BitBtn8")->click();
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid4"), 0, "状态"), "占用");

    testenv::find<QRadioButton>(w, "RadioButton2")->setChecked(true);   // 空闲状态
    // E1 is occupied by now, which leaves one free row, E2.
    EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid3")->model()->rowCount(), 1);
    testenv::find<QPushButton>(w, "BitBtn7")->click();
    // Refreshing must not bring the occupied row back while the filter is on.
    EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid3")->model()->rowCount(), 1);
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 0, "技师"), "李师傅");
    testenv::find<QRadioButton>(w, "RadioButton1")->setChecked(true);
    // Switching to the first radio button lifts the filter, and both technicians are listed again.
    EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid3")->model()->rowCount(), 2);
}

// Covers changing a stored booking and deleting it, including the separate time window of each
// board.
TEST_F(AppointmentConsoleTest, ModifyKeepsStatusAndDeleteRefreshesBothBoardsForTheirWindows)
{
    book("M1", "E1", "2024-05-01", "09:00:00", "10:00:00", "F01", "A1");
    // M2 has E2 at exactly the hour M1 is moved to below, and has no bed, so the bed board depends
    // on M1's booking alone.
    book("M2", "E2", "2024-05-01", "09:00:00", "10:00:00", "F01");
    // The first booking has 编号 1; giving it a status other than the default lets the test see
    // whether a change preserves it.
    care::occupy(1);
    choose("M1");
    // The dialog opens on the stored row; moved onto the other
    // technician's exact slot it is still saved (no check when modifying).
    QStringList shownInDialog;
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<ThyyysForm*>(win);
        // Captured before the technician is changed, so it shows what the dialog loaded from the
        // stored row.
        shownInDialog = {d->windowTitle(), testenv::find<QLineEdit>(d, "Edit1")->text(), testenv::find<QLineEdit>(d, "Edit3")->text(), testenv::find<QLineEdit>(d, "MaskEdit1")->text(),
                         testenv::find<QLineEdit>(d, "MaskEdit2")->text(), testenv::find<QComboBox>(d, "ComboBox1")->currentText(), testenv::find<QLabel>(d, "Label16")->text(), d->ItemNo, d->TechnicianNo};
        testenv::find<QPushButton>(d, "SpeedButton2")->click();
        dm_->ADODS_xzjs.locate("技师编号", "E2");
        testenv::find<QPushButton>(d, "BitBtn3")->click();
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        return d->result();
    });
    testenv::find<QPushButton>(w, "BitBtn5")->click();
    EXPECT_EQ(shownInDialog, QStringList({"修改预约", "足疗", "王师傅", "09:00:00", "10:00:00", "A1", "共60分钟", "F01", "E1"}));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(',').toStdString();
    // The technician is new while 占用 is kept: a change does not set the status back to 预约.
    EXPECT_EQ(scalar("select [技师编号]||[状态] from [预约信息] where [编号]=1").toString(), "E2占用");

    // Delete asks, then rebuilds both boards with each tab's own window.
    testenv::find<QLineEdit>(w, "MaskEdit1")->setText("09:30:00");   // the technician tab now from 09:30
    messages.answerNext(ui::ID_CANCEL);
    testenv::find<QPushButton>(w, "BitBtn6")->click();
    // The first prompt was cancelled, so both bookings are still there.
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 2);
    testenv::find<QPushButton>(w, "BitBtn6")->click();
    EXPECT_EQ(messages.texts(), QStringList({"是否要删除该预约？", "是否要删除该预约？"}));
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 1);
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 1, "状态"), "空闲");   // M2's 09:00 lies before the window
    // Bed A1 was held only by the booking just deleted.
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid4"), 0, "状态"), "空闲");
    EXPECT_EQ(testenv::find<ui::DataGrid>(w, "DBGrid1")->model()->rowCount(), 0);
}

// The reminder setting is a number of minutes ahead, and the popup can cancel a booking it lists.
TEST_F(AppointmentConsoleTest, ReminderPopupListsSoonAndCancelsOne)
{
    book("M1", "E1", "2024-05-01", "09:30:00", "10:30:00", "F01", "A1");
    book("M2", "E2", "2024-05-01", "11:00:00", "12:00:00");
    exec("update [提醒设置] set [会员预约提醒]=0");
    testenv::find<QPushButton>(w, "BitBtn3")->click();
    // With 0 minutes nothing is due, so a message takes the place of the popup.
    EXPECT_EQ(messages.texts(), QStringList{"没有0分钟内的提醒！"});
    EXPECT_TRUE(modals.shown().isEmpty());
    messages.clear();

    exec("update [提醒设置] set [会员预约提醒]=30");
    QStringList listed;
    modals.next([&](QWidget* win) {
        auto* p = qobject_cast<TyytxForm*>(win);
        const db::DataSet* ds = testenv::find<ui::DataGrid>(p, "DBGrid1")->dataSet();
        for (int i = 0; i < ds->recordCount(); ++i) listed << db::asText(ds->valueAt(i, ds->fieldIndex("姓名")));
        // Queued inside the handler for the first click only: that one is cancelled, and the
        // second click goes through and deletes the booking.
        messages.answerNext(ui::ID_CANCEL);
        testenv::find<QPushButton>(p, "BitBtn1")->click();
        testenv::find<QPushButton>(p, "BitBtn1")->click();
        return p->result();
    });
    testenv::find<QPushButton>(w, "BitBtn3")->click();
    // With 30 minutes the 09:30 booking is near enough, while the one at 11:00 is left out.
    EXPECT_EQ(listed, QStringList{"张三"});
    EXPECT_EQ(messages.texts(), QStringList({"确定要取消预约吗？", "确定要取消预约吗？"}));
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 1);
    // No refresh button was clicked, so the technician board must have been rebuilt after the
    // popup: E1 is free and E2 still booked.
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 0, "状态"), "空闲");
    EXPECT_EQ(boardCell(testenv::find<ui::DataGrid>(w, "DBGrid3"), 1, "状态"), "预约");
}

// Bookings that reach or cross midnight must keep a positive length.
TEST_F(AppointmentConsoleTest, ALateBookingRunsPastMidnight)
{
    // Set before the dialog opens, because the proposed start follows the clock: at 23:10 it is
    // 23:30, and 60 minutes later is 00:30.
    text::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(23, 10)));
    choose("M1");
    fillAndSave("F01", "E1", "");
    EXPECT_EQ(proposed, QStringList({"23:30:00", "00:30:00", "共60分钟"}));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(',').toStdString();
    // 22:30 and a 90-minute item end at midnight; leaving the end box counts forward.
    modals.next([&](QWidget* win) {
        testenv::find<QLineEdit>(win, "MaskEdit1")->setText("22:30:00");
        testenv::click(win, "SpeedButton1");
        dm_->ADODS_xzfwxm.locate("项目编号", "F02");
        testenv::click(win, "BitBtn5");
        auto* end = testenv::find<QLineEdit>(win, "MaskEdit2");
        EXPECT_EQ(end->text(), "00:00:00");
        auto* shown = testenv::find<QLabel>(win, "Label16");
        EXPECT_EQ(shown->text(), "共90分钟");
        // Recalculates from the two boxes. The end, 00:00, is smaller than the start, 22:30, so it
        // has to count as the next day: 24:00 less 22:30 is 90 minutes.
        qobject_cast<ThyyysForm*>(win)->UpdateDuration();
        EXPECT_EQ(shown->text(), "共90分钟");
        testenv::click(win, "SpeedButton2");
        dm_->ADODS_xzjs.locate("技师编号", "E2");
        testenv::click(win, "BitBtn3");
        testenv::click(win, "BitBtn1");
        return qobject_cast<QDialog*>(win)->result();
    });
    testenv::click(w, "BitBtn4");
    EXPECT_TRUE(messages.empty()) << messages.texts().join(',').toStdString();
    // Ordered by 编号, so the rows come in the order of saving and not by time.
    EXPECT_EQ(rowsOf(dm_->mainADOC, "select [预约时间1] from [预约信息] order by [编号]"),
              QStringList({"23:30-00:30", "22:30-00:00"}));
}

// Opening the picker must neither resize the console nor reach outside it.
TEST_F(AppointmentConsoleTest, TheMemberPickerDropsOverTheWindowWithinTheScreen)
{
    // Unlike the other tests, this one needs the window on screen: isVisible and the final
    // geometry depend on it, and processEvents lets the layout settle.
    w->show();
    QApplication::processEvents();
    const QRect room = w->screen()->availableGeometry();
    const QSize before = w->size();
    // The test screen is 800 x 600: lower than the window's natural height.
    EXPECT_LE(before.height(), room.height());
    testenv::type(w, "Edit1", "张");
    testenv::click(w, "BitBtn1");
    QApplication::processEvents();
    auto* picker = testenv::find<QWidget>(w, "Panel1");
    ASSERT_TRUE(picker->isVisible());
    // The picker lies over the window, so the window keeps the size it had before the panel
    // opened.
    EXPECT_EQ(w->size(), before);
    EXPECT_TRUE(w->rect().contains(picker->geometry())) << picker->geometry().height();
    // A lower bound, so the panel cannot pass the containment check by shrinking to almost
    // nothing.
    EXPECT_GE(picker->height(), 140);
    testenv::click(w, "BitBtn9");
    EXPECT_EQ(testenv::find<QLabel>(w, "Label11")->text(), "M1");
    EXPECT_FALSE(picker->isVisible());
    // A typed card number is one member, read by its key.
    testenv::type(w, "Edit1", "M2");
    testenv::click(w, "BitBtn1");
    EXPECT_EQ(testenv::shownColumn(testenv::find<ui::DataGrid>(w, "DBGrid5"), "会员姓名"), QStringList{"李四"});
    // The match is on show although this set is closed, so the row did not come from it.
    EXPECT_FALSE(dm_->ADODS_xfhy.isOpen());
    testenv::click(w, "BitBtn9");
    EXPECT_EQ(testenv::find<QLabel>(w, "Label12")->text(), "李四");
    w->hide();
}

// Adds a logged-in SMS account and a local test server as the gateway, so notices run through the
// real sending code.
class AppointmentSmsTest : public AppointmentConsoleTest {
protected:
    void SetUp() override
    {
        AppointmentConsoleTest::SetUp();
        // Installed after the base SetUp; the base TearDown removes it.
        services::entries().sendSms = &care::SendSmsAndCheck;
        SmsState& s = smsState();
        s.SmsStatus = QStringLiteral("已登录");
        s.SmsAccount = "kl01";
        s.SmsPassword = "pw";
        s.SmsBalance = "5";
        s.SmsSignature = QStringLiteral("康乐馆");
        // Points the sender at the test server, so each request can be inspected.
        s.SmsGatewayUrl = gateway.url();
        s.SmsOnAppointment = true;
    }
    QString sentContent() const
    {
        const QByteArray r = gateway.lastBody();
        // The body is GBK text of name=value pairs. section('=', 1) takes what follows the first
        // equals sign, so further ones in the message are kept; without a content field the result
        // is empty.
        for (const QString& part : text::fromGbk(r).split('&'))
            if (part.startsWith("content=")) return part.section('=', 1);
        return {};
    }
    testenv::HttpServer gateway;
};

TEST_F(AppointmentSmsTest, NoticeNamesTheBookedTechnician)
{
    // Prepared before the booking, because the notice is sent during the save.
    gateway.reply(answer("操作成功", "4"));
    choose("M1");
    fillAndSave("F01", "E1", "", "14:00:00");
    // The text combines the member, card, date, start and technician, and ends with the signature
    // from the settings in 【】.
    EXPECT_EQ(sentContent(), "尊敬的会员张三(卡号M1),您预约信息为:预约日期2024-05-01 14:00:00,服务员工王师傅【康乐馆】");
    EXPECT_EQ(messages.texts(), QStringList{"短信发送成功！"});
    // The balance from the gateway's answer replaces the 5 set up by the fixture.
    EXPECT_EQ(smsState().SmsBalance, "4");
    // The typed start is stored, and the end follows from the 60 minutes of F01.
    EXPECT_EQ(scalar("select [开始时间]||'-'||[结束时间] from [预约信息]").toString(), "14:00:00-15:00:00");
}

// A notice that cannot be sent must not cost the booking.
TEST_F(AppointmentSmsTest, LoggedOutOrNoPhoneStillSaves)
{
    smsState().SmsStatus = QStringLiteral("未登录");
    choose("M1");
    fillAndSave("F01", "E1", "");
    // Being logged out is reported, yet the booking counted below was saved.
    EXPECT_EQ(messages.texts(), QStringList{"短信账户没有登录！"});
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 1);
    messages.clear();
    smsState().SmsStatus = QStringLiteral("已登录");
    choose("李四");   // no phone: no notice, no message
    fillAndSave("F01", "E2", "");
    EXPECT_TRUE(messages.empty());
    // Covers both bookings: neither the logged-out account nor the missing phone led to a request.
    EXPECT_TRUE(gateway.requests().isEmpty());
    EXPECT_EQ(scalar("select count(*) from [预约信息]").toInt(), 2);
}

} // namespace
