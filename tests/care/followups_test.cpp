// Follow-ups through their window: the sales' rows of a period, recording
// a visit once, the status filter, the free-form follow-ups added, found
// and deleted, and the printed lists.
#include "care/followupwindows.h"
#include "care/hyhf.h"
#include "care/carereports.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/periodbar.h"
#include "support/testenv.h"
#include "support/drivers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>

namespace {

// These tests run the follow-up window on a seeded database with the clock held at 16:00 on 15 May
// 2024. They find widgets by object name, click them, and check the grids, the recorded messages
// and the stored rows. A handler for a modal dialog is queued before the click that opens it,
// because the click returns only after the dialog has closed.
class FollowUpTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The clock is fixed before the window is prepared, because its opening period is today
        // and the rows below are dated around this day.
        text::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(16, 0)));
        exec("insert into [服务项目]([项目编号],[项目名称]) values('F01','足疗'),('F02','推拿')");
        // E2 is disabled, so that the dialog's employee list can be seen to leave it out.
        exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('E1','王师傅',0),('E2','停用',1),('E3','李师傅',0)");
        // 张三 is also the start of 张三丰, which lets one name search find two members; X9 is the
        // disabled member.
        exec("insert into [会员信息]([会员卡号],[会员姓名],[联系电话],[禁用]) values"
             "('M1','张三','139001',0),('M2','张三丰','139002',0),('M3','李四','139003',0),('X9','停卡','139009',1)");
        // What the sale leaves: today's two, one yesterday, one already visited.
        exec("insert into [会员回访]([会员卡号],[项目编号],[哪天做的],[回访日期],[标准回访日期]) values"
             "('M1','F01','2024-05-15 10:30:00',null,'2024-05-18'),"
             "('M2','F02','2024-05-15 23:59:59',null,'2024-05-18'),"
             "('M3','F01','2024-05-14 09:00:00',null,'2024-05-17'),"
             "('M3','F02','2024-05-15 00:00:00','2024-05-15','2024-05-18')");
        registry::clear();
        createFollowUpForms();
        w = registry::form<ThyhfForm>("ThyhfForm");
        // A failed ASSERT leaves SetUp here, before the null pointer would be used by prepare.
        ASSERT_NE(w, nullptr);
        w->prepare();
    }
    void TearDown() override
    {
        // The forms go first, while the registry, the clock and the program environment they were
        // built on still stand.
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }
    QStringList shown(ui::DataGrid* g, const QString& field) { return testenv::shownColumn(g, field); }
    // Belongs to the registry, which destroys it in TearDown; tests must not delete it.
    ThyhfForm* w = nullptr;
};

TEST_F(FollowUpTest, SalesOfTodayRecordedOnceAndFilteredByState)
{
    // Ordered by time of sale, not by insertion: M3 at midnight, M1 at 10:30, M2 at 23:59:59.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M3", "M1", "M2"}));
    EXPECT_EQ(w->PeriodStart, "2024-05-15");
    EXPECT_TRUE(testenv::find<QDateEdit>(w, "DateEdit1")->isHidden());

    // 昨天 on the strip lists yesterday's sale.
    emit testenv::find<ui::PeriodStrip>(w, "Image1")->pressed(270);
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList{"M3"});
    emit testenv::find<ui::PeriodStrip>(w, "Image1")->pressed(310);

    // A row already visited is refused before any dialog.
    testenv::find<ui::DataGrid>(w, "DBGrid1")->dataSet()->setRecNo(0);
    testenv::find<QPushButton>(w, "BitBtn2")->click();
    EXPECT_EQ(messages.texts(), QStringList{"已经回访过了！"});
    EXPECT_TRUE(modals.shown().isEmpty());
    messages.clear();

    testenv::find<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);   // 未回访
    // Qt sends activated only when a user chooses an entry, not on setCurrentIndex, so the test
    // emits it itself.
    emit testenv::find<QComboBox>(w, "ComboBox1")->activated(1);
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M1", "M2"}));
    // Empty text is refused; then the visit is recorded with the first employee.
    QStringList employees;
    // Both attempts run inside one dialog: the refused text must leave it open for the second
    // click. The handler then hands back the result the dialog closed with.
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TxfhfForm*>(win);
        for (int i = 0; i < testenv::find<QComboBox>(d, "ComboBox1")->count(); ++i) employees << testenv::find<QComboBox>(d, "ComboBox1")->itemText(i);
        testenv::find<QPlainTextEdit>(d, "Memo1")->setPlainText("   ");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        testenv::find<QPlainTextEdit>(d, "Memo1")->setPlainText("  效果很好 ");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        return d->result();
    });
    testenv::find<QPushButton>(w, "BitBtn2")->click();
    EXPECT_EQ(employees, QStringList({"王师傅", "李师傅"}));
    EXPECT_EQ(messages.texts(), QStringList{"请填写回访内容！"});
    // The employee was never chosen, so the first in the list is stored. The text is trimmed, and
    // the date is today's without a time.
    EXPECT_EQ(scalar("select [回访日期]||'|'||[回访描述]||'|'||[回访员工] from [会员回访] where [会员卡号]='M1'").toString(),
              "2024-05-15|效果很好|王师傅");
    // Reopened under the same filter, it has left the list of those not visited.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList{"M2"});

    // 已回访 with a name: the name is taken literally, the card not searched.
    testenv::find<QComboBox>(w, "ComboBox1")->setCurrentIndex(2);
    emit testenv::find<QComboBox>(w, "ComboBox1")->activated(2);
    // Still in order of sale, although M1 was visited after M3.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M3", "M1"}));
    testenv::find<QComboBox>(w, "ComboBox1")->setCurrentIndex(0);
    testenv::find<QLineEdit>(w, "Edit1")->setText("张三");
    testenv::find<QPushButton>(w, "BitBtn1")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号"), QStringList({"M1", "M2"}));
    testenv::find<QLineEdit>(w, "Edit1")->setText("M1");
    testenv::find<QPushButton>(w, "BitBtn1")->click();
    EXPECT_TRUE(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号").isEmpty());
    // Taken as a wildcard, % would list all three of today's rows; the empty grid shows it is
    // matched as a plain character.
    testenv::find<QLineEdit>(w, "Edit1")->setText("%");
    testenv::find<QPushButton>(w, "BitBtn1")->click();
    EXPECT_TRUE(shown(testenv::find<ui::DataGrid>(w, "DBGrid1"), "会员卡号").isEmpty());
}

TEST_F(FollowUpTest, FreeFormAddedFoundAndDeleted)
{
    // sendEvent runs the box's key handling before it returns and does not take the event over, so
    // an event on the stack is enough.
    auto enter = [](QWidget* box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    };
    // Exact card: even a disabled member; no member or no text refused.
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TdyhfForm*>(win);
        testenv::find<QPlainTextEdit>(d, "Memo1")->setPlainText("回访");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        testenv::find<QLineEdit>(d, "Edit1")->setText(" X9 ");
        enter(testenv::find<QLineEdit>(d, "Edit1"));
        EXPECT_EQ(testenv::find<QLabel>(d, "Label4")->text(), "停卡");
        // An exact card, found after trimming " X9 ", fills in the member directly and leaves the
        // picker hidden.
        EXPECT_TRUE(testenv::find<QWidget>(d, "Panel1")->isHidden());
        testenv::find<QPlainTextEdit>(d, "Memo1")->setPlainText(" ");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        testenv::find<QPlainTextEdit>(d, "Memo1")->setPlainText(" 电话回访 ");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        return d->result();
    });
    testenv::find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
    testenv::find<QPushButton>(w, "BitBtn6")->click();
    EXPECT_EQ(messages.texts(), QStringList({"请选择要回访的会员！", "回访内容不能为空！"}));
    EXPECT_EQ(messages.all()[1].flags, ui::MB_ERROR);
    // Unlike the visit of a sale, the free-form date is stored with a midnight time.
    EXPECT_EQ(scalar("select [会员卡号]||'|'||[回访日期]||'|'||[回访描述]||'|'||[回访员工] from [回访信息]").toString(),
              "X9|2024-05-15 00:00:00|电话回访|王师傅");
    // The window lists members through 会员信息 and so shows it for today.
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid2"), "会员卡号"), QStringList{"X9"});
    messages.clear();

    // A partial text opens the picker, which holds only members not disabled.
    QStringList picked;
    modals.next([&](QWidget* win) {
        auto* d = qobject_cast<TdyhfForm*>(win);
        // "139" occurs only in the phone numbers, so the picker searches those as well. X9's
        // 139009 matches too and is missing below only because the member is disabled.
        testenv::find<QLineEdit>(d, "Edit1")->setText("139");
        enter(testenv::find<QLineEdit>(d, "Edit1"));
        EXPECT_FALSE(testenv::find<QWidget>(d, "Panel1")->isHidden());
        picked = shown(testenv::find<ui::DataGrid>(d, "DBGrid1"), "会员卡号");
        // The signal alone does not move the grid, so the current record is set to the same row,
        // 2, which is M3.
        testenv::find<ui::DataGrid>(d, "DBGrid1")->dataSet()->setRecNo(2);
        emit testenv::find<ui::DataGrid>(d, "DBGrid1")->cellDoubleClicked(2, "会员卡号");
        testenv::find<QPlainTextEdit>(d, "Memo1")->setPlainText("满意");
        testenv::find<QPushButton>(d, "BitBtn1")->click();
        return d->result();
    });
    testenv::find<QPushButton>(w, "BitBtn6")->click();
    EXPECT_EQ(picked, QStringList({"M1", "M2", "M3"}));
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid2"), "会员卡号"), QStringList({"X9", "M3"}));

    testenv::find<QLineEdit>(w, "Edit2")->setText("李");
    testenv::find<QPushButton>(w, "BitBtn5")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid2"), "会员卡号"), QStringList{"M3"});

    // Deleting asks; Cancel keeps it, OK deletes and relists the stored period.
    messages.answerNext(ui::ID_CANCEL);
    // M3 is the only row left by the name search, and so the current one.
    testenv::find<QPushButton>(w, "BitBtn7")->click();
    EXPECT_EQ(scalar("select count(*) from [回访信息]").toInt(), 2);
    testenv::find<QPushButton>(w, "BitBtn7")->click();
    EXPECT_EQ(messages.texts(), QStringList({"是否要删除该回访？", "是否要删除该回访？"}));
    EXPECT_EQ(scalar("select count(*) from [回访信息] where [会员卡号]='M3'").toInt(), 0);
    // The name filter of the last 查询 stays on the relisted period.
    EXPECT_TRUE(shown(testenv::find<ui::DataGrid>(w, "DBGrid2"), "会员卡号").isEmpty());
    // With the filter emptied, X9 shows up again: the deletion took M3's row alone.
    testenv::find<QLineEdit>(w, "Edit2")->clear();
    testenv::find<QPushButton>(w, "BitBtn5")->click();
    EXPECT_EQ(shown(testenv::find<ui::DataGrid>(w, "DBGrid2"), "会员卡号"), QStringList{"X9"});
}

TEST_F(FollowUpTest, PrintedListsAsPdf)
{
    exec("insert into [回访信息]([会员卡号],[回访日期],[回访描述],[回访员工]) values('M1','2024-05-15 00:00:00','电话回访，反馈良好','王师傅')");
    // The row went straight into the table, so the list must be queried again before its data set
    // is printed.
    testenv::find<QPushButton>(w, "BitBtn5")->click();
    ThyxfhfreportForm sales;
    // The report prints the data set behind the grid, so its count of 3 is today's rows as listed
    // and leaves out yesterday's sale.
    const report::Document a = report::render(sales.Prepare(testenv::find<ui::DataGrid>(w, "DBGrid1")->dataSet()));
    EXPECT_TRUE(a.texts().contains("会员消费回访"));
    EXPECT_TRUE(a.texts().contains("记录数：3"));
    EXPECT_TRUE(a.texts().contains("张三丰"));
    ThyhfreportForm free;
    const report::Document b = report::render(free.Prepare(testenv::find<ui::DataGrid>(w, "DBGrid2")->dataSet()));
    EXPECT_TRUE(b.texts().contains("记录数：1"));
    EXPECT_TRUE(b.texts().contains("电话回访，反馈良好"));
    const QString out = qEnvironmentVariable("CARE_SHOTS");
    // PDF files are written only when the variable names a folder; the checks above do not depend
    // on it.
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        report::renderToPdf(a, out + "/hyxfhf.pdf");
        report::renderToPdf(b, out + "/hyhf.pdf");
    }
}

} // namespace
