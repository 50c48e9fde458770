// The member list driven as an operator would: filters, the packages of
// the current row, the rights of its actions, the delete with all
// business data, the card-number and card-type changes, and what the
// front desk shows after the list closes.
#include "memberlist_fixture.h"
#include "members/ghkh.h"
#include "members/ghklx.h"
#include "members/hyxx.h"
#include "core/data/datamodule.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QSplitter>
#include <QTest>

using namespace memberlist_test;

namespace {
// Drives the member list window through its registered opener against a parlour of five members,
// and checks the rows, messages and stored data that result. SetUp seeds the members; withList
// queues a script for the next modal window and then opens the list, so the script runs while the
// list is showing. Inside a script the tests press named widgets and read the shared data sets of
// dorvexDMForm, which hold the list's rows and the current row's packages. Effects that outlast
// the list, such as stored rows and recorded front-desk events, are checked after withList
// returns.
class MemberListTest : public MemberWindowsTest {
protected:
    void SetUp() override
    {
        MemberWindowsTest::SetUp();
        exec("insert into [服务项目]([项目编号],[项目名称],[服务时间(分钟)]) values('S1','足疗',60)");
        exec("insert into [会员卡信息]([会员卡名称]) values('金卡'),('银卡')");
        // The balance goes into both 卡内余额 and 累计交费, so A1 starts with 300 in each; the top-up and
        // card-type tests build on that and on the 120 points.
        addMember("A1", "王芳", "金卡", 0, 300, 120);
        addMember("A2", "李丽", "银卡");
        addMember("A3", "赵敏", "金卡", 1);
        addMember("Y1", "意向张", "意向会员");
        // The apostrophe breaks any query that pastes the name into its text unescaped; addMember
        // doubles it for its own insert.
        addMember("Q1", "O'Brien", "银卡");
    }
    // Opens the list from its opener and runs the script on it; the
    // script leaves the list as a user does (or not, when it says so).
    void withList(std::function<void(ThyxxForm*)> script, bool close = true)
    {
        // Queued before the list is opened, because the opener returns only after the modal window
        // has ended.
        modals.next([script, close](QWidget* w) {
            auto* l = qobject_cast<ThyxxForm*>(w);
            script(l);
            if (close) testenv::find<QPushButton>(l, "ToolButton10")->click();
            return int(QDialog::Rejected);
        });
        // A fatal failure here returns from this helper alone; the calling test goes on with its
        // later checks.
        ASSERT_TRUE(registry::open("ThyxxForm"));
    }
    static QStringList cards()
    {
        // Reads by row index instead of stepping the current row, and keeps the data set's order,
        // so comparisons check the order as well as the content.
        QStringList out;
        db::DataSet& ds = dorvexDMForm->ADODS_hyxx;
        for (int i = 0; i < ds.recordCount(); ++i) out << db::asText(ds.valueAt(i, ds.fieldIndex("会员卡号")));
        return out;
    }
    void onRow(const QString& card) { ASSERT_TRUE(dorvexDMForm->ADODS_hyxx.locate("会员卡号", card)); }
};
}

TEST_F(MemberListTest, FiltersLeaveOutProspectsAndWalkInAndTakeNamesLiterally)
{
    withList([this](ThyxxForm* l) {
        shot(l, "memberlist");
        EXPECT_EQ(cards(), QStringList({"A1", "A2", "Q1"}));
        EXPECT_EQ(testenv::find<QComboBox>(l, "ComboBox1")->itemText(0), "所有会员");
        EXPECT_EQ(testenv::find<QComboBox>(l, "ComboBox1")->findText("意向会员"), -1);
        EXPECT_TRUE(testenv::find<ui::DataGrid>(l, "DBGrid1")->isColumnHidden(0));  // 编号
        EXPECT_EQ(testenv::find<ui::DataGrid>(l, "DBGrid1")->columnWidth(1), 70);   // 会员卡号

        // Ticking the box brings in the disabled A3 but not Y1: prospects are left out by their
        // type, not by the disabled flag.
        testenv::find<QCheckBox>(l, "CheckBox1")->click();
        EXPECT_EQ(cards(), QStringList({"A1", "A2", "A3", "Q1"}));

        // A name waits for "查询"; a type chosen afterwards drops it again.
        type(l, "Edit1", "O'B");
        EXPECT_EQ(cards().size(), 4);
        click(l, "BitBtn1");
        EXPECT_EQ(cards(), QStringList({"Q1"}));
        testenv::find<QComboBox>(l, "ComboBox1")->setCurrentIndex(testenv::find<QComboBox>(l, "ComboBox1")->findText("金卡"));
        // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the test
        // emits it to run the list's handler.
        emit testenv::find<QComboBox>(l, "ComboBox1")->activated(testenv::find<QComboBox>(l, "ComboBox1")->currentIndex());
        EXPECT_EQ(cards(), QStringList({"A1", "A3"}));
        // Taken as a wildcard, the percent sign would match other names; no rows shows it is
        // compared as a plain character.
        type(l, "Edit1", "%");
        click(l, "BitBtn1");
        EXPECT_TRUE(cards().isEmpty());
        // Without a row there is no member to name, so the package heading goes blank.
        EXPECT_EQ(testenv::find<QLabel>(l, "Label3")->text(), "");
    });
    EXPECT_FALSE(dorvexDMForm->ADODS_hyxx.isOpen());
}

TEST_F(MemberListTest, HeadingAndPackagesFollowTheCurrentRowByClickOrKeyboard)
{
    // Only A2 gets a package, so 0 for A1 and 1 for A2 show that the packages follow the row.
    addBusinessData("A2");
    withList([this](ThyxxForm* l) {
        EXPECT_EQ(testenv::find<QLabel>(l, "Label3")->text(), "会员【王芳】所使用的套餐");
        EXPECT_EQ(dorvexDMForm->ADOQ_hytcxx.recordCount(), 0);
        testenv::find<ui::DataGrid>(l, "DBGrid1")->setFocus();
        // The arrow key moves the row without a click, so heading and packages must react to the
        // row change itself.
        QTest::keyClick(testenv::find<ui::DataGrid>(l, "DBGrid1"), Qt::Key_Down);
        EXPECT_EQ(dorvexDMForm->ADODS_hyxx.asString("会员卡号"), "A2");
        EXPECT_EQ(testenv::find<QLabel>(l, "Label3")->text(), "会员【李丽】所使用的套餐");
        ASSERT_EQ(dorvexDMForm->ADOQ_hytcxx.recordCount(), 1);
        // The package row is given only the item number S1; the name shown is that of the 服务项目 row
        // from SetUp.
        EXPECT_EQ(dorvexDMForm->ADOQ_hytcxx.asString("项目名称"), "足疗");
        EXPECT_EQ(testenv::find<ui::DataGrid>(l, "DBGrid2")->columnWidth(5), 282);
        shot(l, "memberlist_packages");
    });
}

TEST_F(MemberListTest, ActionsRefusedWithoutTheirRights)
{
    // Each case holds the right to withhold, the button it guards and the exact refusal. The
    // wording need not repeat the right's name: 会员交费 is refused as 充值操作.
    struct Case { const char* right; const char* button; const char* refusal; };
    const Case cases[] = {
        {"添加会员", "ToolButton1", "对不起，您无权进行添加会员操作！"},
        {"修改会员", "ToolButton2", "对不起，您无权进行修改会员操作！"},
        {"删除会员", "ToolButton3", "对不起，您无权进行删除会员操作！"},
        {"会员交费", "ToolButton4", "对不起，您无权进行充值操作！"},
        {"退款", "ToolButton7", "对不起，您无权进行退款操作！"},
    };
    for (const Case& c : cases) {
        // Each round starts from an empty rights table, so just the one right under test is on
        // record, as withheld.
        exec("delete from [工作人员操作权限]");
        operatorWith(c.right, false);
        messages.clear();
        withList([&](ThyxxForm* l) { click(l, c.button); });
        ASSERT_EQ(messages.all().size(), 1u) << c.right;
        EXPECT_EQ(messages.last().text, c.refusal);
        EXPECT_EQ(messages.last().flags, 16);
        EXPECT_EQ(modals.shown().size(), 1) << "only the list was shown for " << c.right;
        // Empties the record of shown windows; kept across rounds, the count of 1 checked above
        // would be 2 in the second round.
        modals.uninstall();
        modals = {};
        modals.install();
    }
    // No business data was added, so 1 is A1's own 会员信息 row: the refused delete left it, and
    // nothing was written under its number in the card-number tables.
    EXPECT_EQ(rowsUnder("A1"), 1);
}

TEST_F(MemberListTest, TopUpFromTheListShowsTheNewBalanceAndTheFrontDeskReloads)
{
    // Puts A1 on the console, so the front desk has a member to reload once the list closes.
    consoleShows("A1");
    withList([this](ThyxxForm* l) {
        EXPECT_FALSE(testenv::find<QPushButton>(l, "ToolButton5")->isEnabled());  // renewal and return come with their windows
        EXPECT_FALSE(testenv::find<QPushButton>(l, "ToolButton6")->isEnabled());
        modals.next([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "会员卡充值");
            // 200 on top of the seeded 300 gives the 500 expected below.
            type(w, "CurrencyEdit1", "200");
            find<QCheckBox>(w, "CheckBox1")->setChecked(false);
            click(w, "BitBtn1");
            return 0;
        });
        click(l, "ToolButton4");
        // The same member has to be current after the payment, or the balance read next would be
        // someone else's.
        EXPECT_EQ(dorvexDMForm->ADODS_hyxx.asString("会员卡号"), "A1");
        EXPECT_EQ(dorvexDMForm->ADODS_hyxx.asFloat("卡内余额"), 500);
        EXPECT_EQ(cards(), QStringList({"A1", "A2", "Q1"}));
    });
    EXPECT_EQ(events, QStringList({"load A1"}));
}

// The checkout's renewal and return, once registered, open for the member
// of the current row.
TEST_F(MemberListTest, RenewalAndReturnAreToldTheCurrentRowsCard)
{
    QStringList told;
    // Registered before the list opens; without these openers both buttons are disabled, as the
    // top-up test checks. They record the card they are given and open nothing.
    registry::setMemberOpener("TtcxfForm.list", [&](const QString& card) { told << "续费 " + card; });
    registry::setMemberOpener("TttcForm", [&](const QString& card) { told << "退套餐 " + card; });
    withList([&](ThyxxForm* l) {
        EXPECT_TRUE(testenv::find<QPushButton>(l, "ToolButton5")->isEnabled());
        EXPECT_TRUE(testenv::find<QPushButton>(l, "ToolButton6")->isEnabled());
        onRow("A2");
        click(l, "ToolButton5");
        click(l, "ToolButton6");
        // A different row and the menu action N5 show that the card is read at the time of the
        // call, and that the menu leads to the same renewal opener as ToolButton5.
        onRow("Q1");
        testenv::find<QAction>(l, "N5")->trigger();
    });
    EXPECT_EQ(told, QStringList({"续费 A2", "退套餐 A2", "续费 Q1"}));
}

TEST_F(MemberListTest, DeleteNamesTheMemberAndLeavesNothingOfIt)
{
    // Two members with the same set of rows let the delete be checked both ways: A1 falls from 15
    // to 0 while A2 keeps 15. The 15 are one 会员信息 row and one row for each of the 14 entries of
    // cardNumberTables().
    addBusinessData("A1");
    addBusinessData("A2");
    // A commission line tied to neither member; it must survive the delete.
    exec("insert into [提成明细]([员工编号],[提成类型]) values('01','服务项目')");
    consoleShows("A1");
    withList([this](ThyxxForm* l) {
        // Answers one box only. The second press below gets the default answer, which confirms the
        // delete.
        messages.answerNext(ui::ID_CANCEL);
        click(l, "ToolButton3");
        EXPECT_EQ(messages.last().text, "删除会员“王芳”（卡号：A1），其营业数据将一并删除，确定删除吗？");
        EXPECT_EQ(messages.last().flags, 33);
        EXPECT_EQ(rowsUnder("A1"), 15);

        click(l, "ToolButton3");
        EXPECT_EQ(cards(), QStringList({"A2", "Q1"}));
        EXPECT_EQ(dorvexDMForm->ADODS_hyxx.asString("会员卡号"), "A2");
        EXPECT_EQ(testenv::find<QLabel>(l, "Label3")->text(), "会员【李丽】所使用的套餐");
    });
    EXPECT_EQ(rowsUnder("A1"), 0);
    // rowsUnder() does not count bill lines. They are tied to the member only through the bill
    // number, so they are checked by B-A1 and B-A2.
    EXPECT_EQ(scalar("select count(*) from [消费明细] where [消费单号]='B-A1'").toInt(), 0);
    EXPECT_EQ(rowsUnder("A2"), 15);
    EXPECT_EQ(scalar("select count(*) from [消费明细] where [消费单号]='B-A2'").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from [提成明细]").toInt(), 1);
    // The deleted member was on the console, so its panel is cleared and no reload is asked for.
    EXPECT_EQ(events, QStringList({"clear"}));
}

TEST_F(MemberListTest, DisableToggleHidesAndShowsAgain)
{
    withList([this](ThyxxForm* l) {
        testenv::find<QAction>(l, "N6")->trigger();
        EXPECT_EQ(cards(), QStringList({"A2", "Q1"}));
        // A1 is hidden once disabled, so the box has to be ticked before onRow can reach it; the
        // second N6 then sets 禁用 back to 0.
        testenv::find<QCheckBox>(l, "CheckBox1")->click();
        onRow("A1");
        testenv::find<QAction>(l, "N6")->trigger();
        EXPECT_EQ(scalar("select [禁用] from [会员信息] where [会员卡号]='A1'").toInt(), 0);
    });
}

TEST_F(MemberListTest, CardNumberChangeMovesEveryTableAndTheFrontDeskFollows)
{
    addBusinessData("A1");
    addBusinessData("A2");
    consoleShows("A1");
    withList([this](ThyxxForm* l) {
        // Queues the answer to the number dialog, then triggers N7. The dialog must show A1 and 王芳
        // each time, so a refused attempt has to leave the current row as it was.
        auto attempt = [&](const QString& typed) {
            modals.next([typed](QWidget* w) {
                shot(w, "cardnumber_change");
                EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), "A1");
                EXPECT_EQ(find<QLineEdit>(w, "Edit2")->text(), "王芳");
                type(w, "Edit3", typed);
                click(w, "BitBtn1");
                return int(QDialog::Rejected);
            });
            testenv::find<QAction>(l, "N7")->trigger();
        };
        // Blanks alone count as an empty number.
        attempt("   ");
        EXPECT_EQ(messages.last().text, "会员卡号不能为空！");
        EXPECT_EQ(messages.last().flags, 16);
        // Differs from the member's own number only in case and is still refused, so the check
        // ignores case and makes no exception for the row being changed.
        attempt("a1");
        EXPECT_EQ(messages.last().text, "新卡号已存在，请重新输入！");
        attempt("A2");
        EXPECT_EQ(messages.last().text, "新卡号已存在，请重新输入！");
        // After three refusals the full 15 rows are still under A1: no table was moved in part.
        EXPECT_EQ(rowsUnder("A1"), 15);

        messages.clear();
        attempt("  B002 ");
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(dorvexDMForm->ADODS_hyxx.asString("会员卡号"), "B002");
        EXPECT_EQ(testenv::find<QLabel>(l, "Label3")->text(), "会员【王芳】所使用的套餐");
    });
    EXPECT_EQ(rowsUnder("A1"), 0);
    EXPECT_EQ(rowsUnder("B002"), 15);
    EXPECT_EQ(rowsUnder("A2"), 15);
    // The console showed A1, a number that no longer exists, so the reload has to ask for B002.
    EXPECT_EQ(events, QStringList({"load B002"}));
}

// The key the empty lists open with: no member may get it, and a list with
// no row shows none of the rows that carry it.
TEST_F(MemberListTest, ReservedNumberIsRefusedAndAnEmptyListShowsNoPackages)
{
    // Without this planted row the two zero counts below would pass even if the empty list did
    // query packages by the reserved key.
    exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('XXXYYYZZZ','S1',5)");
    withList([this](ThyxxForm* l) {
        type(l, "Edit1", "无此人");
        click(l, "BitBtn1");
        EXPECT_TRUE(cards().isEmpty());
        EXPECT_EQ(dorvexDMForm->ADOQ_hytcxx.recordCount(), 0);
        EXPECT_EQ(testenv::find<ui::DataGrid>(l, "DBGrid2")->model()->rowCount(), 0);

        type(l, "Edit1", "");
        click(l, "BitBtn1");
        onRow("A1");
        modals.next([](QWidget* w) {
            // Blanks and mixed case show that the number is trimmed and compared without regard to
            // case; the message quotes the reserved spelling.
            type(w, "Edit3", " xxxyyyZZZ ");
            click(w, "BitBtn1");
            return int(QDialog::Rejected);
        });
        testenv::find<QAction>(l, "N7")->trigger();
        ASSERT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().text, "“XXXYYYZZZ”是系统保留的卡号，不能作为会员卡号！");
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_EQ(rowsUnder("A1"), 1);
    });
    // The nocase comparison would also find the number stored in the mixed case it was typed in.
    EXPECT_EQ(scalar("select count(*) from [会员信息] where [会员卡号]='XXXYYYZZZ' collate nocase").toInt(), 0);
}

TEST_F(MemberListTest, CardTypeChangeTouchesOnlyTheType)
{
    withList([this](ThyxxForm* l) {
        modals.next([](QWidget* w) {
            shot(w, "cardtype_change");
            EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), "金卡");
            auto* box = find<QComboBox>(w, "ComboBox1");
            EXPECT_EQ(box->currentText(), "金卡");
            EXPECT_EQ(box->findText("意向会员"), -1);
            box->setCurrentIndex(box->findText("银卡"));
            click(w, "BitBtn1");
            return 0;
        });
        testenv::find<QAction>(l, "N8")->trigger();
        EXPECT_EQ(dorvexDMForm->ADODS_hyxx.asString("会员类型"), "银卡");
    });
    // Joins four fields to check them at once: the type has changed, the amounts and points have
    // not. SQLite writes a real value with its decimal, hence 300.0.
    EXPECT_EQ(scalar("select [会员类型]||'|'||[卡内余额]||'|'||[累计交费]||'|'||[积分] from [会员信息] "
                     "where [会员卡号]='A1'").toString(), "银卡|300.0|300.0|120");
}

TEST_F(MemberListTest, PrintListsTheFilteredRows)
{
    withList([this](ThyxxForm* l) {
        type(l, "Edit1", "王");
        click(l, "BitBtn1");
        click(l, "ToolButton8");
    });
    // The fixture's preview hook keeps the document; null means nothing was printed, and the lines
    // below would dereference it.
    ASSERT_TRUE(preview);
    const QString all = preview->texts().join(' ');
    EXPECT_TRUE(all.contains("会员基本信息"));
    EXPECT_TRUE(all.contains("记录数：1"));
    EXPECT_TRUE(all.contains("王芳"));
    EXPECT_FALSE(all.contains("李丽"));
    const QByteArray dir = qgetenv("SORVIK_SHOT_DIR");
    if (!dir.isEmpty()) report::renderToPdf(*preview, QString::fromLocal8Bit(dir) + "/memberlist_report.pdf");
}
