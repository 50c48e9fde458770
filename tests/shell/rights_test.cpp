// Operators and rights: the rights check, the rights window with its held
// ticks, the new-operator window and the password change, driven through
// the windows.
#include "support/testenv.h"
#include "shell/changemm.h"
#include "shell/czsz.h"
#include "shell/gzrysingle.h"
#include "shell/rightswindows.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/rights.h"
#include "core/data/session.h"
#include "platform/crypto/crypto.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>

using testenv::click;
using testenv::clickAt;

namespace {

// Spelled out here and not read from session::SuperUser, so the tests fix the very text the rights
// check lets through. A new database already holds an operator row under this name, which the
// duplicate-name step and the last count of the delete test both need.
const QString Super = QStringLiteral("超级用户");
// Some SQL further down writes this name as a literal instead of binding it, so a change here must
// be made there too.
const QString Zhang = QStringLiteral("张三");
const QString Li = QStringLiteral("李四");


// A click on the grid's cell of the visible row and field.
void clickCell(ui::DataGrid* g, int row, const QString& field)
{
    // The column is looked up by field name, so hidden or reordered fields do not upset the tests.
    // A failed ASSERT leaves only this helper: the calling test goes on without the click.
    const int col = g->dataSet()->fieldIndex(field);
    ASSERT_GE(col, 0) << field.toStdString();
    const QModelIndex i = g->model()->index(row, col);
    ASSERT_TRUE(i.isValid());
    // The scroll must come first: visualRect gives the cell's place in the viewport, and with 45
    // rights a lower row may lie outside it, where a click would hit nothing.
    g->scrollTo(i);
    clickAt(g->viewport(), g->visualRect(i).center());
}

// The row of the rights grid that holds the function.
int rightsRow(ui::DataGrid* g, const QString& function)
{
    // The row is counted in the data set and then used as a row of the grid's model, which holds
    // while the grid shows the records in the data set's order.
    db::DataSet* ds = g->dataSet();
    const int f = ds->fieldIndex(QStringLiteral("系统功能名称"));
    for (int r = 0; r < ds->recordCount(); ++r)
        if (ds->valueAt(r, f).toString() == function) return r;
    // No such function: tick() stops on this value before it can be used as a row.
    return -1;
}

// A click turns the right over and does not set it, so calling this twice for one function brings
// back the old value. The change stays in the data set of rights until the window writes it.
void tick(ui::DataGrid* g, const QString& function)
{
    const int r = rightsRow(g, function);
    ASSERT_GE(r, 0) << function.toStdString();
    clickCell(g, r, QStringLiteral("操作权限"));
}

// Fixture for the tests below. It signs in as the super user, who is never refused, so a test that
// checks another operator's rights must switch CurrentOperator itself, after the windows have done
// their part.
class RightsTest : public testenv::ProgramTest {
protected:
    // The forms exist in the registry only after createRightsForms, so the lookups follow it. A
    // failed ASSERT here keeps the test body from running with null windows, while TearDown still
    // runs.
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = Super;
        createRightsForms();
        czsz = registry::form<TczszForm>("TczszForm");
        single = registry::form<TgzrysingleForm>("TgzrysingleForm");
        changemm = registry::form<TchangemmForm>("TchangemmForm");
        ASSERT_TRUE(czsz && single && changemm);
    }
    // The reverse of SetUp: windows first, then the registry's entries, and the base environment
    // last.
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // Opens the rights window as the front desk does; script acts in it.
    void inRightsWindow(std::function<void(TczszForm*)> script)
    {
        // The script has to be queued before the window is opened, because open() runs the window
        // modally and comes back only when it is done. The lambda returns a value, so the ASSERT
        // macros, which return nothing, cannot be used in it; hence EXPECT followed by a plain
        // test for null.
        modals.next([script](QWidget* w) {
            auto* f = qobject_cast<TczszForm*>(w);
            EXPECT_NE(f, nullptr);
            if (f) script(f);
            return 0;
        });
        ASSERT_TRUE(registry::open("TczszForm"));
    }

    // Fills the new-operator window and presses "确定".
    static void fillSingle(QWidget* w, const QString& name, const QString& pw, const QString& again,
                           const QString& limit = {})
    {
        // The limit box is written only when a limit is given: a null QString leaves the window's
        // own default in place, while an empty but non-null one would clear the box. The click
        // runs the checks before it returns, so callers can look at the messages and boxes
        // straight away.
        testenv::find<QLineEdit>(w, "Edit1")->setText(name);
        testenv::find<QLineEdit>(w, "Edit2")->setText(pw);
        testenv::find<QLineEdit>(w, "Edit3")->setText(again);
        if (!limit.isNull()) testenv::find<QLineEdit>(w, "Edit4")->setText(limit);
        testenv::find<QPushButton>(w, "BitBtn1")->click();
    }

    // Must be called from inside a script of the rights window. The inner script is queued first,
    // since the click on BitBtn1 opens the new-operator window on top and waits for it.
    void addThroughWindow(TczszForm* f, const QString& name, const QString& pw)
    {
        modals.next([=](QWidget* w) {
            fillSingle(w, name, pw, pw);
            return 0;
        });
        testenv::find<QPushButton>(f, "BitBtn1")->click();
    }

    // Reads the database and not the grid, so a tick that is only held does not show here. That
    // difference is how the tests tell held from written.
    QVariant right(const QString& op, const QString& function)
    {
        return dm_->mainADOC.scalar("select [操作权限] from [工作人员操作权限] where [操作人员]=:a and [系统功能名称]=:b",
                                    {{"a", op}, {"b", function}});
    }
    // The statement must name its operator as :a, the one parameter bound here.
    qint64 count(const QString& sql, const QString& op)
    {
        return dm_->mainADOC.scalar(sql, {{"a", op}}).toLongLong();
    }
    // Zero can mean that every right is refused or that there are no rows at all; tests that care
    // also count the rows. A null right is not counted either, as null<>0 is not true in SQL.
    qint64 grantedCount(const QString& op)
    {
        return count("select count(*) from [工作人员操作权限] where [操作人员]=:a and [操作权限]<>0", op);
    }
    // The raw value, a hash or plain text, as crypto::passwordMatches takes it.
    QVariant storedPassword(const QString& op)
    {
        return dm_->mainADOC.scalar("select [操作密码] from [操作人员] where [操作人员]=:a", {{"a", op}});
    }
    // The operator the rights query was last asked for, which need not be the current row of the
    // operator list; comparing the two shows whether the window kept them together.
    QString shownOperator() { return dm_->ADOQ_czqx.param("czry").toString(); }

    // Fetched in SetUp and destroyed through the registry in TearDown, so they are never deleted
    // here and hold only for one test.
    TczszForm* czsz = nullptr;
    TgzrysingleForm* single = nullptr;
    TchangemmForm* changemm = nullptr;
};

// The signing limit is an amount in yuan: a text that is not one gets a
// message and adds no operator, rather than saving as 0, -5 or 1e+23.
TEST_F(RightsTest, TheSigningLimitTakesOnlyAnAmount)
{
    inRightsWindow([&](TczszForm* f) {
        modals.next([&](QWidget* w) {
            auto* limit = testenv::find<QLineEdit>(w, "Edit4");
            // Pasting goes in the way a user's input does: although the whole text is selected,
            // "abc" does not replace the 0.5. The loop below uses setText instead, which puts the
            // text in from code, so the check behind the button is tried as well.
            QApplication::clipboard()->setText("abc");
            limit->selectAll();
            limit->paste();
            EXPECT_EQ(limit->text(), "0.5");
            // One case for each way to fail: a malformed number, no number, one beyond the range
            // of a double (about 1.8e308), a negative one, one that a double holds but only as a
            // rounded 1e+23, and one with three decimals.
            for (const char* bad : {"1..2", "abc", "1e309", "-5", "99999999999999999999999", "0.555"}) {
                // The expected list has exactly one text, so a message left from the round before
                // would fail this one.
                messages.clear();
                // Name and passwords are good in every round, so only the limit can be what is
                // refused.
                fillSingle(w, Zhang, "pw", "pw", QString::fromUtf8(bad));
                EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("签单额度必须是不小于0的金额，最多两位小数！")}) << bad;
                EXPECT_TRUE(w->isVisible()) << bad;
            }
            messages.clear();
            // The same window still accepts a good amount after six refusals. 12.5 differs from
            // the default 0.5, so the stored value read at the end must come from the box.
            fillSingle(w, Zhang, "pw", "pw", "12.5");
            EXPECT_TRUE(messages.empty());
            EXPECT_FALSE(w->isVisible());
            return 0;
        });
        testenv::find<QPushButton>(f, "BitBtn1")->click();
    });
    EXPECT_DOUBLE_EQ(dm_->mainADOC.scalar("select [签单额度] from [操作人员] where [操作人员]=:a", {{"a", Zhang}}).toDouble(), 12.5);
}

TEST_F(RightsTest, AddingAnOperatorValidatesInOrderAndStartsWithEveryRightRefused)
{
    // One attempt: what is typed, the single message expected, and which boxes must be empty
    // afterwards. A false flag means the box keeps its text exactly, blanks included.
    struct Step {
        QString name, pw, again;
        QString message;
        bool nameEmptied, passwordsEmptied;
    };
    // Each row breaks one rule and meets those of the rows above it. Texts of blanks count as
    // empty, yet they stay in their boxes. The second row has two equal blank passwords, so the
    // mismatch rule cannot be what answers; the last row uses a name that is in the table although
    // the list never shows it.
    const std::vector<Step> steps = {
        {"   ", "abc", "abc", QStringLiteral("操作人员不能为空！"), false, false},
        {Zhang, "  ", "  ", QStringLiteral("操作密码不能为空！"), false, false},
        {Zhang, "abc", "abd", QStringLiteral("两次密码不同，请重新输入！"), false, true},
        {Super, "abc", "abc", QStringLiteral("该操作人员已存在！"), true, false},
    };
    inRightsWindow([&](TczszForm* f) {
        modals.next([&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("操作人员"));
            auto* limit = testenv::find<QLineEdit>(w, "Edit4");
            EXPECT_EQ(limit->text(), "0.5");
            EXPECT_TRUE(testenv::find<QLineEdit>(w, "Edit1")->text().isEmpty());
            EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit2")->echoMode(), QLineEdit::Password);
            EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit3")->echoMode(), QLineEdit::Password);
            for (const Step& s : steps) {
                messages.clear();
                fillSingle(w, s.name, s.pw, s.again);
                EXPECT_EQ(messages.texts(), QStringList{s.message});
                // EXPECT does not stop the test, so without this guard last() would be asked of an
                // empty list when no message came.
                if (!messages.empty()) {
                    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
                    EXPECT_EQ(messages.last().caption, QStringLiteral("提示信息"));
                }
                EXPECT_TRUE(w->isVisible()) << s.message.toStdString();
                // Only the boxes named by the rule are emptied; the others keep what was typed.
                EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit1")->text(), s.nameEmptied ? QString() : s.name);
                EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit2")->text(), s.passwordsEmptied ? QString() : s.pw);
                EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit3")->text(), s.passwordsEmptied ? QString() : s.again);
                // fillSingle was given no limit, so the default must survive every refusal.
                EXPECT_EQ(limit->text(), "0.5");
            }
            messages.clear();
            // The name and the first password carry outer blanks, the repetition does not. They
            // are accepted as equal, so both are trimmed before the comparison: " pw 1 " becomes
            // "pw 1", and the blank inside stays.
            fillSingle(w, QStringLiteral(" 张三 "), " pw 1 ", "pw 1", "1.5");
            EXPECT_TRUE(messages.empty());
            EXPECT_FALSE(w->isVisible());
            return 0;
        });
        testenv::find<QPushButton>(f, "BitBtn1")->click();
        // The new operator is listed and its rights are shown.
        EXPECT_EQ(dm_->ADODS_gzry.recordCount(), 1);
        // The list holds one record though the table now has two operators, because the super user
        // is left out of it.
        EXPECT_EQ(dm_->ADODS_gzry.asString("操作人员"), Zhang);
        EXPECT_EQ(shownOperator(), Zhang);
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->model()->rowCount(), 45);
    });

    // The exact match finds the name only if it was stored without the blanks typed around it.
    EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", Zhang), 1);
    EXPECT_DOUBLE_EQ(dm_->mainADOC.scalar("select [签单额度] from [操作人员] where [操作人员]=:a", {{"a", Zhang}}).toDouble(), 1.5);
    const QVariant stored = storedPassword(Zhang);
    EXPECT_TRUE(crypto::isHashed(stored.toString()));
    EXPECT_TRUE(crypto::passwordMatches("pw 1", stored));
    // passwordMatches compares the text as given and trims nothing, so trimming is the caller's
    // work.
    EXPECT_FALSE(crypto::passwordMatches(" pw 1 ", stored));

    // One refused row per template row, with the template's category.
    EXPECT_EQ(count("select count(*) from [工作人员操作权限] where [操作人员]=:a", Zhang), 45);
    EXPECT_EQ(grantedCount(Zhang), 0);
    // Function and category must both agree. Function names are unique in the template, so each
    // copied row can join only once, and one wrong category would bring the count below 45.
    EXPECT_EQ(count("select count(*) from [工作人员操作权限] w join [操作权限集合表] t "
                    "on t.[系统功能名称]=w.[系统功能名称] and t.[系统功能类别]=w.[系统功能类别] where w.[操作人员]=:a", Zhang),
              45);

    // The new operator is refused every guarded function.
    session::CurrentOperator() = Zhang;
    // The first two texts follow the pattern with the function's name put in. The third has a
    // wording of its own: the pattern would give "操作权限操作".
    const std::vector<std::pair<QString, QString>> refused = {
        {QStringLiteral("添加消费"), QStringLiteral("对不起，您无权进行添加消费操作！")},
        {QStringLiteral("商品寄存"), QStringLiteral("对不起，您无权进行商品寄存操作！")},
        {QStringLiteral("操作权限"), QStringLiteral("对不起，您无权进行操作权限设置！")},
    };
    for (const auto& [function, text] : refused) {
        messages.clear();
        EXPECT_FALSE(CheckOperatorRight(function));
        // ASSERT and not EXPECT, because last() on the next line needs a message to be there.
        ASSERT_EQ(messages.texts(), QStringList{text});
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    }
    messages.clear();
    // A text passed as second argument replaces the one made from the function's name, which here
    // would speak of "会员交费" and not of "充值".
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("会员交费"), QStringLiteral("对不起，您无权进行充值操作！")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("对不起，您无权进行充值操作！")});
}

TEST_F(RightsTest, TheCheckGrantsOnlyAStoredTrueRightExceptToTheSuperUser)
{
    // Added without the windows, with every right refused. The two statements that follow name no
    // operator because this one's rows are the only ones in the table.
    operators::addOperator(Zhang, "pw", 0.5);
    exec("update [工作人员操作权限] set [操作权限]=1 where [系统功能名称]='还款'");
    exec("delete from [工作人员操作权限] where [系统功能名称]='解挂'");

    session::CurrentOperator() = Zhang;
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("还款")));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("解挂")));  // no row at all
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("对不起，您无权进行解挂操作！")});

    // The super user has no rows and is refused nothing.
    ASSERT_EQ(count("select count(*) from [工作人员操作权限] where [操作人员]=:a", Super), 0);
    // "解挂" is asked again although no operator has a row for it now: the super user passes by
    // name, not by anything stored.
    session::CurrentOperator() = Super;
    messages.clear();
    for (const QString& f : {QStringLiteral("操作权限"), QStringLiteral("解挂"), QStringLiteral("删除会员")})
        EXPECT_TRUE(CheckOperatorRight(f));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RightsTest, AddingAndDeletingAnOperatorIsAllOrNothing)
{
    // A right that cannot be written leaves no operator behind.
    exec("create trigger [refuse_right] before insert on [工作人员操作权限] when new.[系统功能名称]='商品寄存' "
         "begin select raise(abort, 'refused'); end");
    // The trigger refuses a single function, so other rights and the operator's own row may have
    // been written by then. In SQLite raise(abort) undoes only the failing statement; that nothing
    // is left shows the whole addition is rolled back as one transaction.
    EXPECT_THROW(operators::addOperator(Zhang, "pw", 0.5), db::Error);
    EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", Zhang), 0);
    EXPECT_EQ(count("select count(*) from [工作人员操作权限] where [操作人员]=:a", Zhang), 0);
    // Dropped at once, or the next addOperator would fail as well.
    exec("drop trigger [refuse_right]");

    // An operator that cannot be deleted keeps its rights.
    operators::addOperator(Zhang, "pw", 0.5);
    exec("create trigger [keep_operator] before delete on [操作人员] begin select raise(abort, 'kept'); end");
    auto& list = dm_->ADODS_gzry;
    // deleteCurrentOperator works on the current record, so the list has to be open. With the
    // super user left out, that record is the one operator just added.
    list.open();
    EXPECT_THROW(operators::deleteCurrentOperator(list), db::Error);
    // All 45 rights are still there, so they do not go unless the operator's row goes too.
    EXPECT_EQ(count("select count(*) from [工作人员操作权限] where [操作人员]=:a", Zhang), 45);
}

TEST_F(RightsTest, TheWindowListsOperatorsWithoutTheSuperUserInItsLayout)
{
    operators::addOperator(Zhang, "pw", 0.5);
    operators::addOperator(Li, "pw", 2);
    inRightsWindow([&](TczszForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("操作人员权限设置"));
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid1")->model()->rowCount(), 2);
        EXPECT_EQ(dm_->ADODS_gzry.asString("操作人员"), Zhang);
        EXPECT_EQ(shownOperator(), Zhang);

        // Expected widths by column in the data set's order; -1 stands for a hidden column. Here
        // columns 1 and 3 are shown at 72 pixels each.
        const QList<int> opWidths = {-1, 72, -1, 72};
        for (int c = 0; c < opWidths.size(); ++c) {
            EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid1")->isColumnHidden(c), opWidths[c] < 0) << c;
            // A hidden column reports a width of 0, so widths are compared only for the visible
            // ones.
            if (opWidths[c] > 0) EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid1")->columnWidth(c), opWidths[c]);
        }
        const QList<int> rightWidths = {-1, 121, 150, 80};
        for (int c = 0; c < rightWidths.size(); ++c) {
            EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->isColumnHidden(c), rightWidths[c] < 0) << c;
            if (rightWidths[c] > 0) EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->columnWidth(c), rightWidths[c]);
        }
        // The rights come in the template's order, so categories stay together.
        QStringList shown, templ;
        // Field 2 is the function's name. The two lists are compared whole, so a right out of
        // place fails just as a missing one does.
        for (int r = 0; r < dm_->ADOQ_czqx.recordCount(); ++r) shown << dm_->ADOQ_czqx.valueAt(r, 2).toString();
        auto& t = dm_->ADODS_gzqx;
        t.open();
        for (t.first(); !t.eof(); t.next()) templ << t.asString("系统功能名称");
        t.close();
        EXPECT_EQ(shown, templ);
        EXPECT_EQ(templ.size(), 45);
        // No name occurs twice, which is what lets a function's name alone pick out a row in
        // rightsRow() and right().
        EXPECT_EQ(QSet<QString>(templ.begin(), templ.end()).size(), 45);

        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid1")->dataSet()->fieldName(1), QStringLiteral("操作人员"));
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->dataSet()->fieldName(3), QStringLiteral("操作权限"));
        EXPECT_TRUE(testenv::find<ui::DataGrid>(f, "DBGrid1")->rowSelect());
        EXPECT_FALSE(testenv::find<ui::DataGrid>(f, "DBGrid2")->rowSelect());
        EXPECT_TRUE(testenv::find<ui::DataGrid>(f, "DBGrid2")->dataModel()->isBoolColumn(3));
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid1")->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Neither the view nor the model offers editing in place, so a right changes only through
        // the window's handling of a click.
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->dataModel()->flags(testenv::find<ui::DataGrid>(f, "DBGrid2")->model()->index(0, 3)) & Qt::ItemIsEditable, 0);
    });
    // Closing leaves both lists closed.
    EXPECT_FALSE(dm_->ADOQ_czqx.isOpen());
    EXPECT_FALSE(dm_->ADODS_gzry.isOpen());
}

TEST_F(RightsTest, TicksAreHeldUntilTheWindowClosesOrAnotherOperatorIsChosen)
{
    operators::addOperator(Zhang, "pw", 0.5);
    operators::addOperator(Li, "pw", 0.5);
    inRightsWindow([&](TczszForm* f) {
        // The list opens on its first operator, so these ticks belong to 张三.
        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("还款"));
        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("退款"));
        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("退款"));  // ticked and unticked again
        // Clicks outside the rights column do nothing.
        clickCell(testenv::find<ui::DataGrid>(f, "DBGrid2"), rightsRow(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("解挂")), QStringLiteral("系统功能名称"));
        // asBool reads the current record of the data set, so this looks at one right; the count
        // below covers all that is stored.
        EXPECT_TRUE(dm_->ADOQ_czqx.asBool("操作权限") == false);
        EXPECT_EQ(grantedCount(Zhang), 0);  // held, not written

        // Choosing another operator writes the ticks and shows its rights.
        clickCell(testenv::find<ui::DataGrid>(f, "DBGrid1"), 1, QStringLiteral("操作人员"));
        EXPECT_EQ(right(Zhang, QStringLiteral("还款")).toInt(), 1);
        // Only "还款" is granted: the two clicks on "退款" cancelled each other and left nothing to
        // write.
        EXPECT_EQ(grantedCount(Zhang), 1);
        EXPECT_EQ(shownOperator(), Li);
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->model()->rowCount(), 45);

        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("数据备份"));
        EXPECT_EQ(grantedCount(Li), 0);
        // Closed from inside the script, so the count that follows shows the tick is written by
        // the closing itself and not by something after the modal call.
        f->reject();  // closing writes
        EXPECT_EQ(grantedCount(Li), 1);
    });
    EXPECT_EQ(right(Li, QStringLiteral("数据备份")).toInt(), 1);
    // Writing the second operator's ticks left the first one's rights as they were.
    EXPECT_EQ(grantedCount(Zhang), 1);

    // The rights take effect at the next check.
    session::CurrentOperator() = Li;
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("数据备份")));
}

TEST_F(RightsTest, TheWindowClosedByItsFrameButtonWritesTheTicks)
{
    operators::addOperator(Zhang, "pw", 0.5);
    inRightsWindow([&](TczszForm* f) {
        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("会员交费"));
        // QDialog turns a close() of a visible dialog into reject(), so this reaches the closing
        // code by the way a user takes, not by calling it directly.
        f->close();
    });
    EXPECT_EQ(right(Zhang, QStringLiteral("会员交费")).toInt(), 1);
    session::CurrentOperator() = Zhang;
    EXPECT_TRUE(CheckOperatorRight(QStringLiteral("会员交费"), QStringLiteral("对不起，您无权进行充值操作！")));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RightsTest, AddingAnOperatorDropsHeldTicksButACancelledAddKeepsThem)
{
    operators::addOperator(Zhang, "pw", 0.5);
    inRightsWindow([&](TczszForm* f) {
        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("添加会员"));
        modals.next([](QWidget* w) {
            testenv::find<QLineEdit>(w, "Edit1")->setText(QStringLiteral("王五"));
            // Cancelled with a name already typed, so the check after closing can show that
            // nothing of it was saved.
            testenv::find<QPushButton>(w, "BitBtn2")->click();
            return 0;
        });
        testenv::find<QPushButton>(f, "BitBtn1")->click();
        EXPECT_EQ(dm_->ADOQ_czqx.pendingChanges(), 1);  // cancelled: still held

        addThroughWindow(f, Li, "pw");
        EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", Li), 1);
        // The first listed operator is shown again, without the dropped tick.
        EXPECT_EQ(shownOperator(), Zhang);
        EXPECT_FALSE(dm_->ADOQ_czqx.locate("系统功能名称", QStringLiteral("添加会员")) && dm_->ADOQ_czqx.asBool("操作权限"));
    });
    EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", QStringLiteral("王五")), 0);
    // Counted after the window has closed, since closing writes what is held: a tick that had
    // merely vanished from view would turn up here.
    EXPECT_EQ(grantedCount(Zhang), 0);
    EXPECT_EQ(grantedCount(Li), 0);
}

TEST_F(RightsTest, DeleteAsksThenRemovesTheOperatorWithItsRights)
{
    operators::addOperator(Zhang, "pw", 0.5);
    operators::addOperator(Li, "pw", 0.5);
    inRightsWindow([&](TczszForm* f) {
        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("添加会员"));

        // Applies to one question only; the second delete below gets the usual OK.
        messages.answerNext(ui::ID_CANCEL);
        testenv::find<QPushButton>(f, "BitBtn2")->click();
        ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("确定删除该操作人员吗？")});
        EXPECT_EQ(messages.last().flags, ui::MB_QUESTION);
        EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", Zhang), 1);
        // Refusing the question leaves the held tick as it was, still neither written nor dropped.
        EXPECT_EQ(dm_->ADOQ_czqx.pendingChanges(), 1);

        messages.clear();
        testenv::find<QPushButton>(f, "BitBtn2")->click();  // OK
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确定删除该操作人员吗？")});
        // The tick was still held when its operator was deleted; with no rights row left below, it
        // was not written back either.
        EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", Zhang), 0);
        EXPECT_EQ(count("select count(*) from [工作人员操作权限] where [操作人员]=:a", Zhang), 0);
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid1")->model()->rowCount(), 1);
        EXPECT_EQ(shownOperator(), Li);
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->model()->rowCount(), 45);

        testenv::find<QPushButton>(f, "BitBtn2")->click();  // the last one
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid1")->model()->rowCount(), 0);
        // With no operator to show, the rights query is given a key that matches none, so the grid
        // empties instead of keeping the deleted operator's rights.
        EXPECT_EQ(shownOperator(), ui::NoMatchKey);
        EXPECT_EQ(testenv::find<ui::DataGrid>(f, "DBGrid2")->model()->rowCount(), 0);

        // An empty list: delete, a click on the grids do nothing.
        messages.clear();
        // The click handlers are called directly here because the empty grids have no cell to
        // click.
        testenv::find<QPushButton>(f, "BitBtn2")->click();
        f->DBGrid1CellClick();
        f->DBGrid2CellClick(QStringLiteral("操作权限"));
        EXPECT_TRUE(messages.empty());
    });
    // No rights may stay behind under the name of a deleted operator; the super user has none to
    // leave.
    EXPECT_EQ(count("select count(*) from [工作人员操作权限] where [操作人员]<>:a", Super), 0);
    EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", Super), 1);
}

TEST_F(RightsTest, MovingThroughTheOperatorsByKeyboardFollowsTheRow)
{
    operators::addOperator(Zhang, "pw", 0.5);
    operators::addOperator(Li, "pw", 0.5);
    inRightsWindow([&](TczszForm* f) {
        tick(testenv::find<ui::DataGrid>(f, "DBGrid2"), QStringLiteral("还款"));
        testenv::find<ui::DataGrid>(f, "DBGrid1")->setFocus();
        // sendEvent delivers just the event it is given, so the press that moves the row and the
        // release after it are both sent, as a real key would.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(testenv::find<ui::DataGrid>(f, "DBGrid1"), &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(testenv::find<ui::DataGrid>(f, "DBGrid1"), &up);
        EXPECT_EQ(dm_->ADODS_gzry.asString("操作人员"), Li);
        EXPECT_EQ(shownOperator(), Li);
        // Moving by key writes the held ticks just as a click on another operator does.
        EXPECT_EQ(right(Zhang, QStringLiteral("还款")).toInt(), 1);

        // Deleting now removes the operator whose rights are shown.
        testenv::find<QPushButton>(f, "BitBtn2")->click();
        EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]=:a", Li), 0);
        EXPECT_EQ(shownOperator(), Zhang);
    });
    // The right written on moving away outlives the other operator's deletion and the closing.
    EXPECT_EQ(right(Zhang, QStringLiteral("还款")).toInt(), 1);
}

TEST_F(RightsTest, ChangingThePassword)
{
    operators::addOperator(Zhang, "old", 0.5);
    session::CurrentOperator() = Zhang;
    // The window is made once and shown again each time, so both values stand for what an earlier
    // use left. Opening must empty the boxes and take the operator from the session.
    testenv::find<QLineEdit>(changemm, "Edit1")->setText("left over");
    changemm->OperatorName = "someone";

    struct Step {
        QString old, fresh, again, message;
        int flags;
        bool oldEmptied, freshEmptied;
    };
    // The old password is compared as typed, so "old " with its blank is wrong. In the second row
    // the new one is blank and the repetition empty, and the answer is the empty-password message,
    // not the mismatch. The third empties only the two new boxes and shows an exclamation instead
    // of an error.
    const std::vector<Step> steps = {
        {"old ", "new", "new", QStringLiteral("原密码不正确！"), ui::MB_ERROR, true, false},
        {"old", "   ", "", QStringLiteral("操作密码不能为空！"), ui::MB_ERROR, false, false},
        {"old", "new", "neu", QStringLiteral("两次密码不同，请重新输入！"), ui::MB_EXCLAMATION, false, true},
    };
    modals.next([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("更改密码"));
        EXPECT_EQ(changemm->OperatorName, Zhang);
        for (const char* n : {"Edit1", "Edit2", "Edit3"}) {
            EXPECT_TRUE(testenv::find<QLineEdit>(w, n)->text().isEmpty()) << n;
            EXPECT_EQ(testenv::find<QLineEdit>(w, n)->echoMode(), QLineEdit::Password) << n;
        }
        for (const Step& s : steps) {
            messages.clear();
            testenv::find<QLineEdit>(w, "Edit1")->setText(s.old);
            testenv::find<QLineEdit>(w, "Edit2")->setText(s.fresh);
            testenv::find<QLineEdit>(w, "Edit3")->setText(s.again);
            testenv::find<QPushButton>(w, "BitBtn1")->click();
            EXPECT_EQ(messages.texts(), QStringList{s.message});
            if (!messages.empty()) EXPECT_EQ(messages.last().flags, s.flags);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit1")->text(), s.oldEmptied ? QString() : s.old);
            EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit2")->text(), s.freshEmptied ? QString() : s.fresh);
            EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit3")->text(), s.freshEmptied ? QString() : s.again);
        }
        EXPECT_TRUE(crypto::passwordMatches("old", storedPassword(Zhang)));  // nothing written yet
        messages.clear();
        testenv::find<QLineEdit>(w, "Edit1")->setText("old");
        // The new password is trimmed before it is compared and stored: "  new pw " agrees with
        // "new pw", and that is what matches afterwards.
        testenv::find<QLineEdit>(w, "Edit2")->setText("  new pw ");
        testenv::find<QLineEdit>(w, "Edit3")->setText("new pw");
        testenv::find<QPushButton>(w, "BitBtn1")->click();
        EXPECT_TRUE(messages.empty());  // no confirmation
        EXPECT_FALSE(w->isVisible());
        return 0;
    });
    ASSERT_TRUE(registry::open("TchangemmForm"));
    const QVariant stored = storedPassword(Zhang);
    EXPECT_TRUE(crypto::isHashed(stored.toString()));
    EXPECT_TRUE(crypto::passwordMatches("new pw", stored));
    EXPECT_FALSE(crypto::passwordMatches("old", stored));
}

TEST_F(RightsTest, AStoredPlainPasswordMustBeTypedExactlyAndIsReplacedByItsHash)
{
    // Adding stores a hash, so the next statement overwrites it with plain text that ends in a
    // blank.
    operators::addOperator(Zhang, "x", 0.5);
    exec("update [操作人员] set [操作密码]='old ' where [操作人员]='张三'");
    session::CurrentOperator() = Zhang;
    // One run of the password window with the given old password. It can be called again and again
    // because each opening takes its own queued script; after a refusal the script simply ends and
    // the window goes with it.
    auto attempt = [&](const QString& old) {
        modals.next([=](QWidget* w) {
            testenv::find<QLineEdit>(w, "Edit1")->setText(old);
            testenv::find<QLineEdit>(w, "Edit2")->setText("fresh");
            testenv::find<QLineEdit>(w, "Edit3")->setText("fresh");
            testenv::find<QPushButton>(w, "BitBtn1")->click();
            return 0;
        });
        registry::open("TchangemmForm");
    };
    attempt("old");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("原密码不正确！")});
    // A refused attempt leaves the plain text as it is; only a successful change replaces it by a
    // hash.
    EXPECT_EQ(storedPassword(Zhang).toString(), "old ");

    messages.clear();
    attempt("old ");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(crypto::isHashed(storedPassword(Zhang).toString()));
    EXPECT_TRUE(crypto::passwordMatches("fresh", storedPassword(Zhang)));

    // An operator without a row (deleted meanwhile) never matches.
    exec("delete from [操作人员] where [操作人员]='张三'");
    messages.clear();
    // "fresh" was the right password until the row went, so the refusal comes from the missing row
    // alone.
    attempt("fresh");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("原密码不正确！")});
}

} // namespace
