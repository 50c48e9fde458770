// The reminders console through its window: each list with the lead days
// of the settings and with days typed, the turn of the year, the custom
// reminders narrowed by kind and range, the custom reminder dialog and
// the printed list.
#include "care/carereports.h"
#include "care/data/customreminders.h"
#include "care/hytx.h"
#include "care/reminderconsolewindows.h"
#include "care/data/reminders.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"
#include "support/drivers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These tests drive the reminders console on a seeded database, with the clock held at 09:15:30 on
// 28 December 2024. SetUp writes the settings and rows first, then creates and prepares the
// window, which opens on the birthday list. The tests choose a list or a member, apply a range or
// answer a queued dialog, and compare the grids and the stored rows.
class ReminderConsoleTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Late December makes a few lead days cross into January. The odd time of day is easy to
        // recognise later, as the default in the dialog and in the print date.
        text::setFixedNow(QDateTime(QDate(2024, 12, 28), QTime(9, 15, 30)));
        // Four different numbers, so that the days box shows which setting a list has read.
        exec("update [提醒设置] set [会员生日提醒]=7,[会员到期提醒]=3,[会员回访提醒]=2,[会员护理提醒]=1");
        exec("insert into [服务项目]([项目编号],[项目名称]) values('F01','足疗')");
        // Birthdays are month and day without a year. M3 is a lifetime member with no expiry date,
        // and the disabled M4 has dates inside the opening ranges, so any list that fails to skip
        // it shows an extra row.
        exec("insert into [会员信息]([会员卡号],[会员姓名],[联系电话],[会员生日],[到期日期],[永久会员],[禁用]) values"
             "('M1','张三','139001','12-30','2024-12-31 00:00:00',0,0),"
             "('M2','李四','139002','01-02','2025-01-05 00:00:00',0,0),"
             "('M3','王五','139003','01-05',null,1,0),"
             "('M4','停卡','139004','12-29','2024-12-29 00:00:00',0,1)");
        // The later due date is inserted first, so a list ordered by due date differs from
        // insertion order.
        exec("insert into [会员回访]([会员卡号],[项目编号],[哪天做的],[标准回访日期]) values"
             "('M1','F01','2024-12-20 10:00:00','2024-12-30'),('M4','F01','2024-12-20 10:00:00','2024-12-29')");
        // Due one and two days ahead: a lead of 1 finds the first row only, a lead of 2 both.
        exec("insert into [会员护理]([会员卡号],[项目编号],[哪天做的],[标准护理日期]) values"
             "('M2','F01','2024-12-20 10:00:00','2024-12-29'),('M2','F01','2024-12-20 10:00:00','2024-12-30')");
        // The shape of the time text follows the kind number: 0 a full date and time, 1 a time, 2
        // a day and time, 3 a month, day and time.
        exec("insert into [事件提醒]([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) values"
             "('M1',2,'每月提醒','05日10:00:00','月初回访'),('M1',2,'每月提醒','20日10:00:00','月中回访'),"
             "('M2',3,'每年提醒','06月01日09:00:00','周年'),('M2',0,'一次性提醒','2024-12-28 15:00:00','今天下午'),"
             "('M3',1,'每天提醒','08:00:00','每日')");
        registry::clear();
        createReminderConsoleForms();
        w = registry::form<ThytxForm>("ThytxForm");
        // Stops SetUp before a null window would be prepared.
        ASSERT_NE(w, nullptr);
        w->prepare();
    }
    void TearDown() override
    {
        // The window is destroyed while the registry and the fixed clock are still there; the
        // database environment goes last.
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }
    QStringList shown(ui::DataGrid* g, const QString& field) { return testenv::shownColumn(g, field); }
    // Owned by the registry and valid until destroyForms in TearDown.
    ThytxForm* w = nullptr;
};

TEST_F(ReminderConsoleTest, EachListWithItsLeadDaysOverTheNewYear)
{
    // Opening: birthdays with the settings' 7 days run into January.
    EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit1")->text(), "7");
    EXPECT_EQ(testenv::find<QLabel>(w, "Label2")->text(), "天过生日的会员");
    // 28 December plus 7 days ends on 4 January: 12-30 and 01-02 are inside, 01-05 is not. M4's
    // 12-29 would fit, but the member is disabled.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M1", "M2"}));
    EXPECT_TRUE(testenv::find<QComboBox>(w, "ComboBox1")->isHidden());
    testenv::find<QLineEdit>(w, "Edit1")->setText("10");
    testenv::find<QPushButton>(w, "BitBtn1")->click();
    // Ten days reach 7 January and bring in 01-05. December still comes before January, so the
    // order follows the coming dates and not the month-day text.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M1", "M2", "M3"}));

    const struct { QRadioButton* radio; const char* days; const char* caption; QStringList cards; } cases[] = {
        {testenv::find<QRadioButton>(w, "RadioButton2"), "3", "天到期的会员", {"M1"}},
        {testenv::find<QRadioButton>(w, "RadioButton3"), "2", "天要回访的会员", {"M4", "M1"}},   // disabled too, by due date
        {testenv::find<QRadioButton>(w, "RadioButton4"), "1", "天要做护理的会员", {"M2"}},
    };
    for (const auto& c : cases) {
        // Choosing a list puts its own setting back into the days box, over the number typed for
        // the list before.
        c.radio->click();
        EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit1")->text(), c.days);
        EXPECT_EQ(testenv::find<QLabel>(w, "Label2")->text(), QString::fromUtf8(c.caption));
        // The last day counts: 3 days from the 28th include the expiry on the 31st, and 2 days
        // include the follow-up on the 30th.
        EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), c.cards) << c.caption;
    }
    // Typed days: one more day of nursing; an empty box counts as 0.
    testenv::find<QLineEdit>(w, "Edit1")->setText("2");
    testenv::find<QPushButton>(w, "BitBtn1")->click();
    // One row for each due treatment, so the same member appears twice.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M2", "M2"}));
    testenv::find<QRadioButton>(w, "RadioButton2")->click();
    testenv::find<QLineEdit>(w, "Edit1")->setText("");
    testenv::find<QPushButton>(w, "BitBtn1")->click();
    // The box is rewritten with the 0 that was used; that range is today alone, when no membership
    // expires.
    EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit1")->text(), "0");
    EXPECT_TRUE(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号").isEmpty());
    // Eight days end on 5 January, the very day M2 expires. M3 has no expiry date and stays out.
    testenv::find<QLineEdit>(w, "Edit1")->setText("8");
    testenv::find<QPushButton>(w, "BitBtn1")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M1", "M2"}));
}

TEST_F(ReminderConsoleTest, CustomRemindersByKindAndRange)
{
    testenv::find<QRadioButton>(w, "RadioButton5")->click();
    EXPECT_TRUE(testenv::find<QLineEdit>(w, "Edit1")->isHidden());
    EXPECT_FALSE(testenv::find<QComboBox>(w, "ComboBox1")->isHidden());
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "提醒内容"), QStringList({"月初回访", "月中回访", "周年", "今天下午", "每日"}));

    testenv::find<QComboBox>(w, "ComboBox1")->setCurrentIndex(3);   // 每月提醒
    // The first entry here stands for all kinds, so an entry's index is one more than the stored
    // kind number: monthly is 3 here and 2 in the table.
    emit testenv::find<QComboBox>(w, "ComboBox1")->activated(3);
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "提醒内容"), QStringList({"月初回访", "月中回访"}));
    EXPECT_FALSE(testenv::find<QWidget>(w, "Panel1")->isHidden());
    EXPECT_FALSE(testenv::find<QWidget>(w, "PanelMonthly")->isHidden());
    // The range opens on today's day of the month.
    EXPECT_EQ(testenv::find<QComboBox>(w, "ComboBox2")->currentText(), "28");
    testenv::find<QComboBox>(w, "ComboBox2")->setCurrentText("05");
    testenv::find<QComboBox>(w, "ComboBox3")->setCurrentText("05");
    // From the 5th to the 5th keeps the reminder of 05日10:00:00 and drops that of the 20th.
    // Applying the range also closes its panel.
    testenv::find<QPushButton>(w, "BitBtn4")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "提醒内容"), QStringList{"月初回访"});
    EXPECT_TRUE(testenv::find<QWidget>(w, "Panel1")->isHidden());

    testenv::find<QComboBox>(w, "ComboBox1")->setCurrentIndex(4);   // 每年提醒
    emit testenv::find<QComboBox>(w, "ComboBox1")->activated(4);
    // Boxes 4 and 5 are the month and day of the start, 6 and 7 those of the end. The reminder
    // lies on the last day, 1 June at 09:00, and must still be found.
    testenv::find<QComboBox>(w, "ComboBox4")->setCurrentText("05");
    testenv::find<QComboBox>(w, "ComboBox5")->setCurrentText("20");
    testenv::find<QComboBox>(w, "ComboBox6")->setCurrentText("06");
    testenv::find<QComboBox>(w, "ComboBox7")->setCurrentText("01");
    testenv::find<QPushButton>(w, "BitBtn4")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "提醒内容"), QStringList{"周年"});
    // The range becomes 20 May to 1 May. It is not read as running over the new year.
    testenv::find<QComboBox>(w, "ComboBox6")->setCurrentText("05");   // a start after its end shows nothing
    testenv::find<QPushButton>(w, "BitBtn4")->click();
    EXPECT_TRUE(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "提醒内容").isEmpty());

    // A one-off range of a single day takes the day at any hour.
    testenv::find<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
    emit testenv::find<QComboBox>(w, "ComboBox1")->activated(1);
    // The range boxes are left as they open, on today. The reminder at 15:00 is found although the
    // clock stands at 09:15:30, so the end is the whole day, not the present moment.
    testenv::find<QPushButton>(w, "BitBtn4")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "提醒内容"), QStringList{"今天下午"});

    // Printing prints the rows shown and counts them.
    ThytxreportForm r;
    // Printed from the grid's data set, so the narrowed list gives a count of 1, not 5.
    const report::Document doc = report::render(r.Prepare(testenv::find<ui::DataGrid>(w, "DBGrid1")->dataSet(), "提醒时间"));
    EXPECT_TRUE(doc.texts().contains("记录数：1"));
    // The four blanks at the end are part of the expected text.
    EXPECT_TRUE(doc.texts().contains("打印日期：2024-12-28 09:15:30    "));
    EXPECT_TRUE(doc.texts().contains("2024-12-28 15:00:00"));

    testenv::find<QComboBox>(w, "ComboBox1")->setCurrentIndex(0);
    emit testenv::find<QComboBox>(w, "ComboBox1")->activated(0);
    // Back at the first entry, neither the kind nor the last range narrows the list any more.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "提醒内容").size(), 5);
    const QString out = qEnvironmentVariable("CARE_SHOTS");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        report::renderToPdf(report::render(r.Prepare(testenv::find<ui::DataGrid>(w, "DBGrid1")->dataSet(), "提醒时间")), out + "/hytx.pdf");
    }
}

TEST_F(ReminderConsoleTest, CustomReminderDialogAddsAndModifies)
{
    testenv::find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    testenv::find<QLineEdit>(w, "Edit2")->setText("李四");
    // The search fills the member grid and, for the member found, the grid of that member's
    // reminders.
    testenv::find<QPushButton>(w, "BitBtn6")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid2"), "会员卡号"), QStringList{"M2"});
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid3"), "提醒内容"), QStringList({"今天下午", "周年"}));   // newest first

    // A monthly reminder on the 5th; empty content is refused first.
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TzjtxForm*>(win);
        EXPECT_EQ(d->windowTitle(), "添加提醒");
        EXPECT_EQ(testenv::find<QLineEdit>(d, "MaskEdit1")->text(), "09:15:30");
        // This box has no entry for all kinds, so its index equals the stored kind number: 2 is
        // monthly here, while the console's box uses 3.
        testenv::find<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
        emit testenv::find<QComboBox>(d, "ComboBox1")->activated(2);
        EXPECT_FALSE(testenv::find<QWidget>(d, "PanelMonthly")->isHidden());
        EXPECT_TRUE(testenv::find<QWidget>(d, "PanelOnce")->isHidden());
        // The day is given as 5 and stored with two digits, as 05日.
        testenv::find<QComboBox>(d, "ComboBox2")->setCurrentText("5");
        testenv::find<QLineEdit>(d, "MaskEdit3")->setText("10:30:00");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        testenv::find<QLineEdit>(d, "Edit1")->setText("  续卡提醒 ");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        return d->result();
    });
    testenv::find<QPushButton>(w, "BitBtn8")->click();
    EXPECT_EQ(messages.texts(), QStringList{"提醒内容不能为空！"});
    // The highest 编号 is the row just added; its content is stored trimmed.
    EXPECT_EQ(scalar("select [会员卡号]||'|'||[提醒类型1]||'|'||[提醒类型]||'|'||[提醒时间]||'|'||[提醒内容] from [事件提醒] "
                     "order by [编号] desc limit 1").toString(),
              "M2|2|每月提醒|05日10:30:00|续卡提醒");
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid3"), "提醒内容").first(), "续卡提醒");

    // Modifying the yearly one restores month, day and time; as a daily
    // reminder it stores the time alone.
    testenv::find<ui::DataGrid>(w, "DBGrid3")->dataSet()->setRecNo(2);
    QStringList restored;
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TzjtxForm*>(win);
        // The text 06月01日09:00:00 is taken apart into month 06, day 01 and the time. The boxes are
        // read before the kind is changed below.
        restored = {d->windowTitle(), testenv::find<QComboBox>(d, "ComboBox1")->currentText(), testenv::find<QComboBox>(d, "ComboBox3")->currentText(), testenv::find<QComboBox>(d, "ComboBox4")->currentText(),
                    testenv::find<QLineEdit>(d, "MaskEdit4")->text(), testenv::find<QLineEdit>(d, "Edit1")->text()};
        // Only the kind changes. The stored 09:00:00 shows that the loaded time is carried over to
        // the daily form; a fresh default would have been 09:15:30.
        testenv::find<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
        emit testenv::find<QComboBox>(d, "ComboBox1")->activated(1);
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        return d->result();
    });
    testenv::find<QPushButton>(w, "BitBtn9")->click();
    EXPECT_EQ(restored, QStringList({"修改提醒", "每年提醒", "06", "01", "09:00:00", "周年"}));
    EXPECT_EQ(scalar("select [会员卡号]||'|'||[提醒类型]||'|'||[提醒时间] from [事件提醒] where [提醒内容]='周年'").toString(),
              "M2|每天提醒|09:00:00");

    // A short or old time text opens with today's values where it lacks them.
    exec("update [事件提醒] set [提醒类型1]=3,[提醒时间]='06' where [提醒内容]='周年'");
    testenv::find<QPushButton>(w, "BitBtn6")->click();
    testenv::find<ui::DataGrid>(w, "DBGrid3")->dataSet()->setRecNo(2);
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TzjtxForm*>(win);
        restored = {testenv::find<QComboBox>(d, "ComboBox3")->currentText(), testenv::find<QComboBox>(d, "ComboBox4")->currentText(), testenv::find<QLineEdit>(d, "MaskEdit4")->text()};
        // Closes the dialog without pressing save, since only the opening values matter here.
        return 0;
    });
    testenv::find<QPushButton>(w, "BitBtn9")->click();
    // 06 comes from the stored text; the day 28 and the time 09:15:30 come from the fixed clock.
    EXPECT_EQ(restored, QStringList({"06", "28", "09:15:30"}));

    // Deleting asks first.
    messages.clear();
    // Covers the first question only; the second click is answered by the default, which deletes.
    messages.answerNext(ui::ID_CANCEL);
    testenv::find<QPushButton>(w, "BitBtn10")->click();
    // M2 was seeded with two reminders and has gained one from the dialog; cancelling leaves all
    // three.
    EXPECT_EQ(scalar("select count(*) from [事件提醒] where [会员卡号]='M2'").toInt(), 3);
    testenv::find<QPushButton>(w, "BitBtn10")->click();
    EXPECT_EQ(messages.texts(), QStringList({"是否要删除该提醒？", "是否要删除该提醒？"}));
    EXPECT_EQ(scalar("select count(*) from [事件提醒] where [会员卡号]='M2'").toInt(), 2);
}

} // namespace
