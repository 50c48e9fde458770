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

class ReminderConsoleTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        text::setFixedNow(QDateTime(QDate(2024, 12, 28), QTime(9, 15, 30)));
        exec("update [提醒设置] set [会员生日提醒]=7,[会员到期提醒]=3,[会员回访提醒]=2,[会员护理提醒]=1");
        exec("insert into [服务项目]([项目编号],[项目名称]) values('F01','足疗')");
        exec("insert into [会员信息]([会员卡号],[会员姓名],[联系电话],[会员生日],[到期日期],[永久会员],[禁用]) values"
             "('M1','张三','139001','12-30','2024-12-31 00:00:00',0,0),"
             "('M2','李四','139002','01-02','2025-01-05 00:00:00',0,0),"
             "('M3','王五','139003','01-05',null,1,0),"
             "('M4','停卡','139004','12-29','2024-12-29 00:00:00',0,1)");
        exec("insert into [会员回访]([会员卡号],[项目编号],[哪天做的],[标准回访日期]) values"
             "('M1','F01','2024-12-20 10:00:00','2024-12-30'),('M4','F01','2024-12-20 10:00:00','2024-12-29')");
        exec("insert into [会员护理]([会员卡号],[项目编号],[哪天做的],[标准护理日期]) values"
             "('M2','F01','2024-12-20 10:00:00','2024-12-29'),('M2','F01','2024-12-20 10:00:00','2024-12-30')");
        exec("insert into [事件提醒]([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) values"
             "('M1',2,'每月提醒','05日10:00:00','月初回访'),('M1',2,'每月提醒','20日10:00:00','月中回访'),"
             "('M2',3,'每年提醒','06月01日09:00:00','周年'),('M2',0,'一次性提醒','2024-12-28 15:00:00','今天下午'),"
             "('M3',1,'每天提醒','08:00:00','每日')");
        registry::clear();
        createReminderConsoleForms();
        w = registry::form<ThytxForm>("ThytxForm");
        ASSERT_NE(w, nullptr);
        w->prepare();
    }
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }
    QStringList shown(ui::DataGrid* g, const QString& field) { return testenv::shownColumn(g, field); }
    ThytxForm* w = nullptr;
};

TEST_F(ReminderConsoleTest, EachListWithItsLeadDaysOverTheNewYear)
{
    // Opening: birthdays with the settings' 7 days run into January.
    EXPECT_EQ(w->Edit1->text(), "7");
    EXPECT_EQ(w->Label2->text(), "天过生日的会员");
    EXPECT_EQ(shown(w->DBGrid1, "会员卡号"), QStringList({"M1", "M2"}));
    EXPECT_TRUE(w->ComboBox1->isHidden());
    w->Edit1->setText("10");
    w->BitBtn1->click();
    EXPECT_EQ(shown(w->DBGrid1, "会员卡号"), QStringList({"M1", "M2", "M3"}));

    const struct { QRadioButton* radio; const char* days; const char* caption; QStringList cards; } cases[] = {
        {w->RadioButton2, "3", "天到期的会员", {"M1"}},
        {w->RadioButton3, "2", "天要回访的会员", {"M4", "M1"}},   // disabled too, by due date
        {w->RadioButton4, "1", "天要做护理的会员", {"M2"}},
    };
    for (const auto& c : cases) {
        c.radio->click();
        EXPECT_EQ(w->Edit1->text(), c.days);
        EXPECT_EQ(w->Label2->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(shown(w->DBGrid1, "会员卡号"), c.cards) << c.caption;
    }
    // Typed days: one more day of nursing; an empty box counts as 0.
    w->Edit1->setText("2");
    w->BitBtn1->click();
    EXPECT_EQ(shown(w->DBGrid1, "会员卡号"), QStringList({"M2", "M2"}));
    w->RadioButton2->click();
    w->Edit1->setText("");
    w->BitBtn1->click();
    EXPECT_EQ(w->Edit1->text(), "0");
    EXPECT_TRUE(shown(w->DBGrid1, "会员卡号").isEmpty());
    w->Edit1->setText("8");
    w->BitBtn1->click();
    EXPECT_EQ(shown(w->DBGrid1, "会员卡号"), QStringList({"M1", "M2"}));
}

TEST_F(ReminderConsoleTest, CustomRemindersByKindAndRange)
{
    w->RadioButton5->click();
    EXPECT_TRUE(w->Edit1->isHidden());
    EXPECT_FALSE(w->ComboBox1->isHidden());
    EXPECT_EQ(shown(w->DBGrid1, "提醒内容"), QStringList({"月初回访", "月中回访", "周年", "今天下午", "每日"}));

    w->ComboBox1->setCurrentIndex(3);   // 每月提醒
    emit w->ComboBox1->activated(3);
    EXPECT_EQ(shown(w->DBGrid1, "提醒内容"), QStringList({"月初回访", "月中回访"}));
    EXPECT_FALSE(w->Panel1->isHidden());
    EXPECT_FALSE(w->PanelMonthly->isHidden());
    EXPECT_EQ(w->ComboBox2->currentText(), "28");
    w->ComboBox2->setCurrentText("05");
    w->ComboBox3->setCurrentText("05");
    w->BitBtn4->click();
    EXPECT_EQ(shown(w->DBGrid1, "提醒内容"), QStringList{"月初回访"});
    EXPECT_TRUE(w->Panel1->isHidden());

    w->ComboBox1->setCurrentIndex(4);   // 每年提醒
    emit w->ComboBox1->activated(4);
    w->ComboBox4->setCurrentText("05");
    w->ComboBox5->setCurrentText("20");
    w->ComboBox6->setCurrentText("06");
    w->ComboBox7->setCurrentText("01");
    w->BitBtn4->click();
    EXPECT_EQ(shown(w->DBGrid1, "提醒内容"), QStringList{"周年"});
    w->ComboBox6->setCurrentText("05");   // a start after its end shows nothing
    w->BitBtn4->click();
    EXPECT_TRUE(shown(w->DBGrid1, "提醒内容").isEmpty());

    // A one-off range of a single day takes the day at any hour.
    w->ComboBox1->setCurrentIndex(1);
    emit w->ComboBox1->activated(1);
    w->BitBtn4->click();
    EXPECT_EQ(shown(w->DBGrid1, "提醒内容"), QStringList{"今天下午"});

    // Printing prints the rows shown and counts them.
    ThytxreportForm r;
    const report::Document doc = report::render(r.Prepare(w->DBGrid1->dataSet(), "提醒时间"));
    EXPECT_TRUE(doc.texts().contains("记录数：1"));
    EXPECT_TRUE(doc.texts().contains("打印日期：2024-12-28 09:15:30    "));
    EXPECT_TRUE(doc.texts().contains("2024-12-28 15:00:00"));

    w->ComboBox1->setCurrentIndex(0);
    emit w->ComboBox1->activated(0);
    EXPECT_EQ(shown(w->DBGrid1, "提醒内容").size(), 5);
    const QString out = qEnvironmentVariable("CARE_SHOTS");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        report::renderToPdf(report::render(r.Prepare(w->DBGrid1->dataSet(), "提醒时间")), out + "/hytx.pdf");
    }
}

TEST_F(ReminderConsoleTest, CustomReminderDialogAddsAndModifies)
{
    w->PageControl1->setCurrentIndex(1);
    w->Edit2->setText("李四");
    w->BitBtn6->click();
    EXPECT_EQ(shown(w->DBGrid2, "会员卡号"), QStringList{"M2"});
    EXPECT_EQ(shown(w->DBGrid3, "提醒内容"), QStringList({"今天下午", "周年"}));   // newest first

    // A monthly reminder on the 5th; empty content is refused first.
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TzjtxForm*>(win);
        EXPECT_EQ(d->windowTitle(), "添加提醒");
        EXPECT_EQ(d->MaskEdit1->text(), "09:15:30");
        d->ComboBox1->setCurrentIndex(2);
        emit d->ComboBox1->activated(2);
        EXPECT_FALSE(d->PanelMonthly->isHidden());
        EXPECT_TRUE(d->PanelOnce->isHidden());
        d->ComboBox2->setCurrentText("5");
        d->MaskEdit3->setText("10:30:00");
        d->BitBtn1->click();
        d->Edit1->setText("  续卡提醒 ");
        d->BitBtn1->click();
        return d->result();
    });
    w->BitBtn8->click();
    EXPECT_EQ(messages.texts(), QStringList{"提醒内容不能为空！"});
    EXPECT_EQ(scalar("select [会员卡号]||'|'||[提醒类型1]||'|'||[提醒类型]||'|'||[提醒时间]||'|'||[提醒内容] from [事件提醒] "
                     "order by [编号] desc limit 1").toString(),
              "M2|2|每月提醒|05日10:30:00|续卡提醒");
    EXPECT_EQ(shown(w->DBGrid3, "提醒内容").first(), "续卡提醒");

    // Modifying the yearly one restores month, day and time; as a daily
    // reminder it stores the time alone.
    w->DBGrid3->dataSet()->setRecNo(2);
    QStringList restored;
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TzjtxForm*>(win);
        restored = {d->windowTitle(), d->ComboBox1->currentText(), d->ComboBox3->currentText(), d->ComboBox4->currentText(),
                    d->MaskEdit4->text(), d->Edit1->text()};
        d->ComboBox1->setCurrentIndex(1);
        emit d->ComboBox1->activated(1);
        d->BitBtn1->click();
        return d->result();
    });
    w->BitBtn9->click();
    EXPECT_EQ(restored, QStringList({"修改提醒", "每年提醒", "06", "01", "09:00:00", "周年"}));
    EXPECT_EQ(scalar("select [会员卡号]||'|'||[提醒类型]||'|'||[提醒时间] from [事件提醒] where [提醒内容]='周年'").toString(),
              "M2|每天提醒|09:00:00");

    // A short or old time text opens with today's values where it lacks them.
    exec("update [事件提醒] set [提醒类型1]=3,[提醒时间]='06' where [提醒内容]='周年'");
    w->BitBtn6->click();
    w->DBGrid3->dataSet()->setRecNo(2);
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TzjtxForm*>(win);
        restored = {d->ComboBox3->currentText(), d->ComboBox4->currentText(), d->MaskEdit4->text()};
        return 0;
    });
    w->BitBtn9->click();
    EXPECT_EQ(restored, QStringList({"06", "28", "09:15:30"}));

    // Deleting asks first.
    messages.clear();
    messages.answerNext(ui::ID_CANCEL);
    w->BitBtn10->click();
    EXPECT_EQ(scalar("select count(*) from [事件提醒] where [会员卡号]='M2'").toInt(), 3);
    w->BitBtn10->click();
    EXPECT_EQ(messages.texts(), QStringList({"是否要删除该提醒？", "是否要删除该提醒？"}));
    EXPECT_EQ(scalar("select count(*) from [事件提醒] where [会员卡号]='M2'").toInt(), 2);
}

TEST(CustomReminderTimes, ReadBackByPositionNeverThrows)
{
    const care::TimeParts today{"2024-12-28", "09:15:30", "28", "12"};
    const struct { int kind; const char* text; const char *date, *time, *day, *month; } cases[] = {
        {0, "2024-05-01 08:30:00", "2024-05-01", "08:30:00", "28", "12"},
        {0, "2024-05-01", "2024-05-01", "09:15:30", "28", "12"},
        {1, "07:00:00", "2024-12-28", "07:00:00", "28", "12"},
        {2, "05日10:00:00", "2024-12-28", "10:00:00", "05", "12"},
        {2, "5", "2024-12-28", "09:15:30", "28", "12"},
        {3, "06月01日09:00:00", "2024-12-28", "09:00:00", "01", "06"},
        {3, "", "2024-12-28", "09:15:30", "28", "12"},
        {3, "月日", "2024-12-28", "09:15:30", "28", "12"},
    };
    for (const auto& c : cases) {
        const auto p = care::readTimeText(c.kind, QString::fromUtf8(c.text), today);
        EXPECT_EQ(QStringList({p.date, p.time, p.day, p.month}), QStringList({c.date, c.time, c.day, c.month})) << c.text;
    }
    EXPECT_EQ(care::timeText(3, {"", "09:00:00", "1", "6"}), "06月01日09:00:00");
}

} // namespace
