// Packages: the list "套餐设置", the package dialog with its lines, the
// package-line dialog (also on the renewal and return baskets) and the
// printed list, driven as an operator would.
#include "support/testenv.h"
#include "catalogue/packagewindows.h"
#include "catalogue/tcsz.h"
#include "catalogue/tcxx.h"
#include "catalogue/tcxxreport.h"
#include "checkout/packagelinewindows.h"
#include "checkout/tcxftjxm.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/report/preview.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>

using testenv::find;
using testenv::click;
using testenv::type;

namespace {

// Typed key by key, as the operator does (the box's edit handlers run).
void keys(QLineEdit* box, const QString& text)
{
    // The old text goes first, so the typed characters replace it instead of being added to it.
    box->clear();
    for (QChar c : text) {
        // The key code is left unknown because QLineEdit inserts the event's text. That way
        // Chinese characters can be typed like digits, and textEdited fires, which setText would
        // not do.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so the box's handlers have run before the next character is
        // sent.
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &release);
    }
}
// The box left after typing.
void leave(QLineEdit* box) { Q_EMIT box->editingFinished(); }

// Drives the real forms against the test database. Scripts for modal windows are queued first and
// run when a click or a direct call to a handler opens the window, so a test reads from the inside
// out: the innermost script runs last.
class PackagesTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the rows below need its database. The registry is
        // emptied before the forms are created, so each test starts with fresh ones.
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        checkout::createPackageLineForms();
        catalogue::createPackageForms();
        addService("001", "足疗", "足部", 100);
        addService("002", "推拿", "按摩", 60);
        // The one disabled service: the line dialog's full list must leave it out and show three
        // of the four.
        addService("003", "刮痧", "按摩", 40, true);
        addService("010", "足浴", "足部", 30);
    }
    void TearDown() override
    {
        // The report tests install hooks that capture their own locals by reference, so the hook
        // is dropped before another test could call it.
        report::setPreviewHook({});
        // The forms are destroyed before the registry is cleared and before the base class takes
        // its environment down.
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    void addService(const QString& code, const QString& name, const QString& category, double price,
                    bool disabled = false)
    {
        // The three texts are filled in by one arg call, then price and flag take the lowest
        // marker still left. The texts are not escaped, so they must hold no single quote.
        exec(QStringLiteral("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价],[禁用]) values('%1','%2','%3',%4,%5)")
                 .arg(code, name, category)
                 .arg(price)
                 .arg(disabled ? 1 : 0));
    }
    void addPackage(const QString& code, const QString& name, double price, bool disabled = false)
    {
        // Single quotes in the name are doubled, so a name such as 老板's 套餐 is stored as written.
        // The validity is fixed at 30 days, and the summary of services stays empty until the
        // dialog saves the package.
        exec(QStringLiteral("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) "
                            "values('%1','%2',%3,30,%4,'','')")
                 .arg(code, QString(name).replace("'", "''"))
                 .arg(price)
                 .arg(disabled ? 1 : 0));
    }
    void addPackageLine(const QString& package, const QString& item, int count, double price)
    {
        // The price goes in twice, as original and as package price, because %3 occurs twice. The
        // total is derived: 2 uses at 80 give 160. The item code need not exist among the
        // services, which one test relies on.
        exec(QStringLiteral("insert into [套餐明细]([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期],[备注]) "
                            "values('%1','%2',%3,%4,%3,%5,7,'')")
                 .arg(package, item)
                 .arg(price)
                 .arg(count)
                 .arg(price * count));
    }

    // Opens the list through its opener and runs the script in it.
    void inList(std::function<void(TtcszForm*)> script)
    {
        // The script is copied into the handler, so it stays valid until the list opens.
        modals.next([script](QWidget* w) {
            script(qobject_cast<TtcszForm*>(w));
            return 0;
        });
        // The handler has to be queued before this call, because it runs while the opener shows
        // the list. When open returns, the script is done and the tables can be checked.
        ASSERT_TRUE(registry::open("TtcszForm"));
    }
    // Scripts the next package dialog.
    void nextPackage(std::function<void(TtcxxForm*)> script)
    {
        // The result is Rejected even if the script saved, so tests judge a save by the dialog's
        // visibility and by the stored rows, not by this value.
        modals.next([script](QWidget* w) {
            script(qobject_cast<TtcxxForm*>(w));
            return int(QDialog::Rejected);
        });
    }
    // Scripts the next line dialog.
    void nextLine(std::function<void(TtcxftjxmForm*)> script)
    {
        modals.next([script](QWidget* w) {
            script(qobject_cast<TtcxftjxmForm*>(w));
            return int(QDialog::Rejected);
        });
    }
    // Adds a line in the package dialog: the service found by typing, the
    // count, and the unit price typed over the service's price.
    void addLine(TtcxxForm* d, const QString& search, int count, const QString& price = {})
    {
        // Captures by value, since the script runs later, out of the click at the end. The search
        // must lead to the wanted service as the current row, because BitBtn3 takes that row
        // without a further choice.
        nextLine([=](TtcxftjxmForm* l) {
            keys(find<QLineEdit>(l, "Edit1"), search);
            ASSERT_TRUE(find<QFrame>(l, "Panel1")->isVisible());
            find<QPushButton>(l, "BitBtn3")->click();
            // setText does not raise the signals of typing, so the count takes effect when the box
            // is left.
            find<QLineEdit>(l, "Edit2")->setText(QString::number(count));
            leave(find<QLineEdit>(l, "Edit2"));
            // Typed after the service is picked, because picking fills this box with the service's
            // own price. Without a price that one stays.
            if (!price.isEmpty()) keys(find<QLineEdit>(l, "CurrencyEdit1"), price);
            find<QPushButton>(l, "BitBtn1")->click();
        });
        // This is the package dialog's BitBtn3, which opens the line dialog; the one clicked in
        // the script belongs to the line dialog and takes the service.
        find<QPushButton>(d, "BitBtn3")->click();
    }
    QString panel(TtcxxForm* d) { return find<QLabel>(d, "Panel1")->text(); }
    int lineRows(TtcxxForm* d) { return find<ui::DataGrid>(d, "DBGrid1")->model()->rowCount(); }
    int listRows(TtcszForm* w) { return find<ui::DataGrid>(w, "DBGrid1")->model()->rowCount(); }
};

// ------------------------------------------------------ package dialog

TEST_F(PackagesTest, TwoLinesGiveThePanelAndAreSavedWithThePackage)
{
    // The spaces around code, name and remark must be trimmed away, and the emptied Edit3 must be
    // stored as 0 days.
    inList([&](TtcszForm* w) {
        nextPackage([&](TtcxxForm* d) {
            EXPECT_EQ(d->windowTitle(), "添加套餐");
            EXPECT_EQ(panel(d), "  由 0 项服务组成套餐，总价值 0 元");
            EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "0");
            type(d, "Edit1", " T01 ");
            type(d, "Edit2", " 足疗套餐 ");
            type(d, "CurrencyEdit1", "199");
            type(d, "Edit3", "");
            type(d, "Edit4", " 夏季 ");
            addLine(d, "足疗", 2, "80");
            // 2 uses at the typed price of 80, not at the service's 100. The second line adds 1 x
            // 50, which makes 210.
            EXPECT_EQ(panel(d), "  由 1 项服务组成套餐，总价值 160 元");
            addLine(d, "推拿", 1, "50");
            EXPECT_EQ(panel(d), "  由 2 项服务组成套餐，总价值 210 元");
            EXPECT_EQ(lineRows(d), 2);
            EXPECT_TRUE(find<ui::DataGrid>(d, "DBGrid1")->isColumnHidden(dm_->ADODS_tmptcmx.fieldIndex("所属类别")));
            // With the box unticked a successful save closes the dialog; ticked, it would stay
            // open for the next package.
            find<QCheckBox>(d, "CheckBox1")->setChecked(false);
            click(d, "BitBtn1");
            EXPECT_FALSE(d->isVisible());
        });
        click(w, "BitBtn1");
        // The list shows the new package as soon as the dialog has returned, without a search or
        // reopening.
        EXPECT_EQ(listRows(w), 1);
        click(w, "BitBtn5");
    });
    EXPECT_EQ(scalar("select count(*) from [套餐信息] where [套餐编号]='T01' and [套餐名称]='足疗套餐' and [售价]=199 "
                     "and [有效期(天)]=0 and [禁用]=0 and [所包含的服务项目]='足疗,推拿' and [备注]='夏季'").toInt(), 1);
    // Each line keeps the service's price beside the agreed one: 001 has 100 as original price, 2
    // uses, 80 as package price and 160 in total.
    EXPECT_EQ(scalar("select group_concat([项目编号]||':'||[原价]||':'||[服务次数]||':'||[优惠价]||':'||[合计], ' ') "
                     "from [套餐明细] where [套餐编号]='T01'").toString(),
              "001:100.0:2:80.0:160.0 002:60.0:1:50.0:50.0");
}

TEST_F(PackagesTest, AddingAServiceAlreadyInThePackageMergesIntoItsLine)
{
    // The second entry of 001 adds its count but replaces the price: 2 + 3 = 5 uses at 70 give
    // 350, not 160 + 210 = 370. With 50 for the other line the panel reads 400.
    nextPackage([&](TtcxxForm* d) {
        addLine(d, "足疗", 2, "80");
        addLine(d, "推拿", 1, "50");
        addLine(d, "001", 3, "70");   // found again by its code
        EXPECT_EQ(lineRows(d), 2);
        EXPECT_EQ(d->ItemCount, 2);
        EXPECT_EQ(panel(d), "  由 2 项服务组成套餐，总价值 400 元");
        // The as... calls read the current row, so the cursor is put on the merged line first.
        ASSERT_TRUE(dm_->ADODS_tmptcmx.locate("项目编号", "001"));
        EXPECT_EQ(dm_->ADODS_tmptcmx.asInt("服务次数"), 5);
        EXPECT_EQ(dm_->ADODS_tmptcmx.asFloat("优惠价"), 70);
        EXPECT_EQ(dm_->ADODS_tmptcmx.asFloat("合计"), 350);
        click(d, "BitBtn2");
    });
    // Calls the list form's add handler directly, without opening the list. The handler opens the
    // package dialog, so the script has to be queued before this line.
    registry::form<TtcszForm>("TtcszForm")->BitBtn1Click();
}

TEST_F(PackagesTest, LineDialogPresetsAndTheServiceList)
{
    // Follows one line from the presets to the stored row. The script has to leave the line dialog
    // by BitBtn1, because the package dialog's panel and the temporary row are checked afterwards.
    nextPackage([&](TtcxxForm* d) {
        nextLine([&](TtcxftjxmForm* l) {
            EXPECT_EQ(l->windowTitle(), "添加套餐包含服务项目");
            EXPECT_EQ(find<QLabel>(l, "Label9")->text(), "服务次数：");
            EXPECT_EQ(find<QLabel>(l, "Label11")->text(), "实收金额：");
            EXPECT_EQ(find<QLineEdit>(l, "Edit2")->text(), "1");
            EXPECT_EQ(find<QLineEdit>(l, "Edit3")->text(), "0");
            EXPECT_TRUE(find<QLineEdit>(l, "Edit1")->isVisible());
            EXPECT_FALSE(find<QLabel>(l, "Label5")->isVisible());
            EXPECT_FALSE(find<QFrame>(l, "Panel1")->isVisible());
            find<QPushButton>(l, "SpeedButton1")->click();                   // the whole list of enabled services
            EXPECT_TRUE(find<QFrame>(l, "Panel1")->isVisible());
            EXPECT_EQ(find<ui::DataGrid>(l, "DBGrid1")->model()->rowCount(), 3);
            EXPECT_TRUE(find<ui::DataGrid>(l, "DBGrid1")->isColumnHidden(6));
            // 足 is part of 足疗 and 足浴, which leaves two rows.
            keys(find<QLineEdit>(l, "Edit1"), "足");                        // narrowed by name
            EXPECT_EQ(find<ui::DataGrid>(l, "DBGrid1")->model()->rowCount(), 2);
            // The code matches anywhere, not just at its start: 01 is found in 001 and in 010.
            keys(find<QLineEdit>(l, "Edit1"), "01");                        // or by code
            EXPECT_EQ(find<ui::DataGrid>(l, "DBGrid1")->model()->rowCount(), 2);
            // Two rows match, so the cursor is moved to the one that BitBtn3 should take.
            ASSERT_TRUE(dm_->ADODS_fwxmxz.locate("项目编号", "010"));
            find<QPushButton>(l, "BitBtn3")->click();
            EXPECT_FALSE(find<QFrame>(l, "Panel1")->isVisible());
            EXPECT_EQ(find<QLineEdit>(l, "Edit1")->text(), "010");
            EXPECT_EQ(find<QLabel>(l, "Label6")->text(), "足浴");
            EXPECT_EQ(find<QLabel>(l, "Label7")->text(), "足部");
            EXPECT_EQ(find<QLabel>(l, "Label8")->text(), "30.00");
            EXPECT_EQ(find<QLineEdit>(l, "CurrencyEdit1")->text(), "30.00");
            EXPECT_EQ(find<QLineEdit>(l, "CurrencyEdit2")->text(), "30.00");
            find<QLineEdit>(l, "Edit2")->setText("");                        // an emptied count is 0
            leave(find<QLineEdit>(l, "Edit2"));
            EXPECT_EQ(find<QLineEdit>(l, "Edit2")->text(), "0");
            // The amount follows the count even down to nothing: 0 x 30 = 0.00.
            EXPECT_EQ(find<QLineEdit>(l, "CurrencyEdit2")->text(), "0.00");
            find<QLineEdit>(l, "Edit2")->setText("4");
            leave(find<QLineEdit>(l, "Edit2"));
            // 4 x 30 = 120. The next step types a price of 25.5 and the amount follows at once, 4
            // x 25.5 = 102, without leaving the box.
            EXPECT_EQ(find<QLineEdit>(l, "CurrencyEdit2")->text(), "120.00");
            keys(find<QLineEdit>(l, "CurrencyEdit1"), "25.5");
            EXPECT_EQ(find<QLineEdit>(l, "CurrencyEdit2")->text(), "102.00");
            // An amount typed by hand wins over count times price: the line is stored with 100
            // although 4 x 25.5 is 102, and the panel counts that 100.
            keys(find<QLineEdit>(l, "CurrencyEdit2"), "100");               // the amount typed over
            find<QLineEdit>(l, "Edit3")->setText("");
            leave(find<QLineEdit>(l, "Edit3"));
            EXPECT_EQ(find<QLineEdit>(l, "Edit3")->text(), "0");
            find<QLineEdit>(l, "Edit4")->setText("  每周一次 ");
            find<QPushButton>(l, "BitBtn1")->click();
            // Confirming closes the service list's dataset; cancelling does so too, as the next
            // test checks.
            EXPECT_FALSE(dm_->ADODS_fwxmxz.isOpen());
        });
        click(d, "BitBtn3");
        EXPECT_EQ(panel(d), "  由 1 项服务组成套餐，总价值 100 元");
        // No locate is needed here: after the dialog the cursor stands on the line just added.
        EXPECT_EQ(dm_->ADODS_tmptcmx.asString("所属类别"), "足部");
        EXPECT_EQ(dm_->ADODS_tmptcmx.asFloat("原价"), 30);
        EXPECT_EQ(dm_->ADODS_tmptcmx.asFloat("合计"), 100);
        EXPECT_EQ(dm_->ADODS_tmptcmx.asString("备注"), "每周一次");
    });
    registry::form<TtcszForm>("TtcszForm")->BitBtn1Click();
}

// Covers both ways of having no service: nothing chosen yet, and a choice undone by typing.
// Cancelling afterwards must leave the package without lines and its total at 0.
TEST_F(PackagesTest, LineDialogWithoutAServiceSaysSoAndStaysOpen)
{
    nextPackage([&](TtcxxForm* d) {
        nextLine([&](TtcxftjxmForm* l) {
            find<QPushButton>(l, "BitBtn1")->click();
            EXPECT_EQ(messages.last().text, "请选择服务项目！");
            EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
            EXPECT_TRUE(l->isVisible());
            // A service picked, then another code typed over it: the pick is gone.
            keys(find<QLineEdit>(l, "Edit1"), "002");
            find<QPushButton>(l, "BitBtn3")->click();
            // 00 is part of the codes 001 and 002 but picks neither. Typing alone has to drop the
            // earlier pick, or BitBtn1 would store 002 under a box that shows something else.
            keys(find<QLineEdit>(l, "Edit1"), "00");
            find<QPushButton>(l, "BitBtn1")->click();
            // Counts the messages as well, since the second text equals the first and would look
            // right even if nothing new had been shown.
            EXPECT_EQ(messages.all().size(), 2u);
            EXPECT_EQ(messages.last().text, "请选择服务项目！");
            EXPECT_TRUE(l->isVisible());
            find<QPushButton>(l, "BitBtn2")->click();
            EXPECT_FALSE(dm_->ADODS_fwxmxz.isOpen());
        });
        click(d, "BitBtn3");
        EXPECT_EQ(lineRows(d), 0);
        EXPECT_EQ(panel(d), "  由 0 项服务组成套餐，总价值 0 元");
    });
    registry::form<TtcszForm>("TtcszForm")->BitBtn1Click();
}

TEST_F(PackagesTest, ChangedLineAndDeletedLineAdjustThePanel)
{
    nextPackage([&](TtcxxForm* d) {
        addLine(d, "足疗", 2, "80");
        addLine(d, "推拿", 1, "50");
        // The change dialog works on the current row, and the cursor was left on the line added
        // last.
        ASSERT_TRUE(dm_->ADODS_tmptcmx.locate("项目编号", "001"));
        nextLine([&](TtcxftjxmForm* l) {
            EXPECT_EQ(l->windowTitle(), "修改套餐包含服务项目");
            EXPECT_EQ(find<QLabel>(l, "Label11")->text(), "合计金额：");
            EXPECT_FALSE(find<QLineEdit>(l, "Edit1")->isVisible());
            // On a change the code stands in a label and the search box is hidden, so the line's
            // service cannot be swapped.
            EXPECT_EQ(find<QLabel>(l, "Label5")->text(), "001");
            EXPECT_EQ(find<QLineEdit>(l, "Edit2")->text(), "2");
            EXPECT_EQ(find<QLineEdit>(l, "CurrencyEdit2")->text(), "160.00");
            // The service's own price of 100, not the 80 agreed for the package.
            EXPECT_EQ(find<QLabel>(l, "Label8")->text(), "100.00");
            find<QLineEdit>(l, "Edit2")->setText("3");
            leave(find<QLineEdit>(l, "Edit2"));
            EXPECT_EQ(find<QLineEdit>(l, "CurrencyEdit2")->text(), "240.00");
            find<QPushButton>(l, "BitBtn1")->click();
        });
        d->DBGrid1DblClick();
        // The changed line's old amount is replaced, not added to: 3 x 80 = 240, plus 50 for the
        // other line, gives 290.
        EXPECT_EQ(panel(d), "  由 2 项服务组成套餐，总价值 290 元");

        ASSERT_TRUE(dm_->ADODS_tmptcmx.locate("项目编号", "002"));
        // The answer must be queued before the click that asks. A refused deletion leaves both row
        // and panel as they were.
        messages.answerNext(ui::ID_CANCEL);
        click(d, "BitBtn5");
        EXPECT_EQ(messages.last().text, "是否要从套餐中删除该服务项目？");
        EXPECT_EQ(lineRows(d), 2);
        EXPECT_EQ(panel(d), "  由 2 项服务组成套餐，总价值 290 元");
        // With no answer queued the deletion goes through: 290 - 50 leaves 240.
        click(d, "BitBtn5");
        EXPECT_EQ(lineRows(d), 1);
        EXPECT_EQ(panel(d), "  由 1 项服务组成套餐，总价值 240 元");
    });
    registry::form<TtcszForm>("TtcszForm")->BitBtn1Click();
}

// Each click meets the first rule still broken, in the order code, name, lines, duplicate. The
// fields are therefore filled in step by step, and the duplicate shows up last although the code
// is typed early.
TEST_F(PackagesTest, SaveRefusesMissingCodeNameLinesAndDuplicateCodes)
{
    addPackage("T01", "旧套餐", 100);
    nextPackage([&](TtcxxForm* d) {
        // A lone space counts as an empty code, because the text is trimmed before the check.
        type(d, "Edit1", " ");
        click(d, "BitBtn1");
        EXPECT_EQ(messages.last().text, "套餐编号不能为空！");
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        // Lower case on purpose: t01 must be refused as a duplicate of the stored T01.
        type(d, "Edit1", "t01");
        click(d, "BitBtn1");
        EXPECT_EQ(messages.last().text, "套餐名称不能为空！");
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        type(d, "Edit2", "新套餐");
        click(d, "BitBtn1");
        EXPECT_EQ(messages.last().text, "请选择套餐项目！");
        EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
        addLine(d, "推拿", 1);
        click(d, "BitBtn1");
        EXPECT_EQ(messages.last().text, "重复的套餐编号！");
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_TRUE(d->isVisible());
        click(d, "BitBtn2");
    });
    registry::form<TtcszForm>("TtcszForm")->BitBtn1Click();
    EXPECT_EQ(scalar("select count(*) from [套餐信息]").toInt(), 1);
    // The refused package had one line in the dialog; none of it may reach the table of stored
    // lines.
    EXPECT_EQ(scalar("select count(*) from [套餐明细]").toInt(), 0);
}

TEST_F(PackagesTest, FailedSaveLeavesNothingWritten)
{
    // Stored before the triggers exist, because the first of them would refuse this insert as
    // well.
    addPackage("T01", "旧套餐", 100);
    addPackageLine("T01", "001", 2, 80);
    // The package row cannot be written: its lines must not stay either.
    exec("create trigger [refuse_package] before insert on [套餐信息] begin select raise(abort, '磁盘已满'); end");
    // abort undoes just the failing statement in SQLite and keeps earlier ones of the same
    // transaction. Lines written before the package row thus disappear only if the save rolls back
    // as a whole.
    exec("create trigger [refuse_update] before update on [套餐信息] begin select raise(abort, '磁盘已满'); end");
    inList([&](TtcszForm* w) {
        nextPackage([&](TtcxxForm* d) {
            type(d, "Edit1", "T02");
            type(d, "Edit2", "新套餐");
            addLine(d, "推拿", 1);
            click(d, "BitBtn1");
            EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
            // The database's own message must reach the operator, and the dialog stays open with
            // the entries.
            EXPECT_TRUE(messages.last().text.contains("磁盘已满"));
            EXPECT_TRUE(d->isVisible());
        });
        click(w, "BitBtn1");
        EXPECT_EQ(listRows(w), 1);   // the list is back
        nextPackage([&](TtcxxForm* d) {
            // Gives the changed package a second line, so a save that was half written would show
            // as a missing 001 or an extra 002 below.
            addLine(d, "推拿", 1);
            click(d, "BitBtn1");
            EXPECT_TRUE(d->isVisible());
        });
        click(w, "BitBtn2");   // a change: its old lines must survive
    });
    EXPECT_EQ(scalar("select count(*) from [套餐明细] where [套餐编号]='T02'").toInt(), 0);
    EXPECT_EQ(scalar("select group_concat([项目编号]) from [套餐明细] where [套餐编号]='T01'").toString(), "001");
}

TEST_F(PackagesTest, ChangeShowsCountsAndSavesOnlyTheLinesOfExistingServices)
{
    addPackage("T01", "旧套餐", 300);
    addPackageLine("T01", "001", 2, 80);
    addPackageLine("T01", "002", 1, 50);
    // No service has the code 999, so the dialog must neither show this line nor count its 4 x 10
    // = 40: the panel reads 160 + 50 = 210.
    addPackageLine("T01", "999", 4, 10);   // its service is gone
    exec("update [套餐信息] set [禁用]=1, [备注]='备' where [套餐编号]='T01'");
    inList([&](TtcszForm* w) {
        // The package is disabled, so the list has no row to change until disabled ones are shown.
        find<QCheckBox>(w, "CheckBox1")->click();   // show the disabled one
        ASSERT_EQ(listRows(w), 1);
        nextPackage([&](TtcxxForm* d) {
            EXPECT_EQ(d->windowTitle(), "修改套餐");
            // The code identifies the stored package, so it is locked on a change. The box for
            // going on with another package is hidden, and a save closes the dialog.
            EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
            EXPECT_FALSE(find<QCheckBox>(d, "CheckBox1")->isVisible());
            EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "T01");
            EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "30");
            EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "300.00");
            EXPECT_EQ(lineRows(d), 2);
            EXPECT_EQ(panel(d), "  由 2 项服务组成套餐，总价值 210 元");
            type(d, "Edit2", "改名套餐");
            click(d, "BitBtn1");
            EXPECT_FALSE(d->isVisible());
        });
        click(w, "BitBtn2");
    });
    // Saving writes back the lines the dialog held, so 999 is gone from the table.
    EXPECT_EQ(scalar("select group_concat([项目编号]) from [套餐明细] where [套餐编号]='T01'").toString(), "001,002");
    // The disabled flag survives the change, while the summary is built anew from the services'
    // names.
    EXPECT_EQ(scalar("select [套餐名称]||'|'||[所包含的服务项目]||'|'||[禁用] from [套餐信息]").toString(),
              "改名套餐|足疗,推拿|1");
}

TEST_F(PackagesTest, SaveAndContinueProposesTheNextCode)
{
    // Set before the dialog opens, since the code is proposed at that moment: 007 is stored, so
    // 008 appears.
    exec("update [系统参数] set [套餐编号]=1, [套餐长度]=3");
    addPackage("007", "旧套餐", 100);
    nextPackage([&](TtcxxForm* d) {
        EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "008");
        EXPECT_TRUE(find<QCheckBox>(d, "CheckBox1")->isChecked());
        type(d, "Edit2", "甲");
        addLine(d, "推拿", 1);
        click(d, "BitBtn1");
        // With the box ticked a save empties name, lines and total and proposes the next code,
        // 009, in the same dialog.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "009");
        EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "");
        EXPECT_EQ(lineRows(d), 0);
        EXPECT_EQ(panel(d), "  由 0 项服务组成套餐，总价值 0 元");
        // Typed over the proposed 009. Once a code with a letter is stored, no further one is
        // proposed and the box stays empty.
        type(d, "Edit1", "T08");
        type(d, "Edit2", "乙");
        addLine(d, "足疗", 1);
        click(d, "BitBtn1");
        EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "");
        click(d, "BitBtn2");
    });
    registry::form<TtcszForm>("TtcszForm")->BitBtn1Click();
    // 007 has no services after its equals sign because it was inserted directly, without going
    // through the dialog.
    EXPECT_EQ(scalar("select group_concat([套餐编号]||'='||[所包含的服务项目]) from [套餐信息]").toString(),
              "007=,008=推拿,T08=足疗");
}

// -------------------------------------------------------------- the list

TEST_F(PackagesTest, ListFiltersByNameAndDisabledAndTogglesDisabled)
{
    addPackage("T01", "足疗套餐", 100);
    addPackage("T02", "老板's 套餐", 200);
    addPackage("T03", "推拿套餐", 300, true);
    inList([&](TtcszForm* w) {
        EXPECT_EQ(listRows(w), 2);
        EXPECT_TRUE(find<ui::DataGrid>(w, "DBGrid1")->isColumnHidden(dm_->ADODS_tcxx.fieldIndex("编号")));
        // A quote in the search text must be taken literally; it finds T02 and must not break the
        // filter.
        find<QLineEdit>(w, "Edit1")->setText("'s");
        click(w, "BitBtn6");
        EXPECT_EQ(listRows(w), 1);
        EXPECT_EQ(dm_->ADODS_tcxx.asString("套餐编号"), "T02");
        find<QLineEdit>(w, "Edit1")->setText("推拿");
        click(w, "BitBtn6");
        // The one package with this name is disabled, so a search among enabled ones finds
        // nothing.
        EXPECT_EQ(listRows(w), 0);
        // The name stays in its box but no longer filters, so all three packages show. The next
        // search applies it again, now across disabled ones too, and finds T03.
        find<QCheckBox>(w, "CheckBox1")->click();   // shows disabled ones and drops the name
        EXPECT_EQ(listRows(w), 3);
        click(w, "BitBtn6");     // the name again, disabled ones included
        EXPECT_EQ(listRows(w), 1);
        find<QCheckBox>(w, "CheckBox1")->click();
        EXPECT_EQ(listRows(w), 2);
        ASSERT_TRUE(dm_->ADODS_tcxx.locate("套餐编号", "T01"));
        find<QAction>(w, "N4")->trigger();
        // N4 disables the current package, which drops out at once because disabled ones are
        // hidden: of T01 and T02 just T02 remains.
        EXPECT_EQ(listRows(w), 1);
        // Checked again because the list has been reloaded, and the hidden column must stay hidden
        // after that.
        EXPECT_TRUE(find<ui::DataGrid>(w, "DBGrid1")->isColumnHidden(dm_->ADODS_tcxx.fieldIndex("编号")));
        click(w, "BitBtn5");
        EXPECT_FALSE(dm_->ADODS_tcxx.isOpen());
        // The filter has to go along with the dataset, which the data module shares, or it could
        // narrow the rows the next time it is opened.
        EXPECT_FALSE(dm_->ADODS_tcxx.filtered());
    });
    EXPECT_EQ(scalar("select group_concat([套餐编号]) from [套餐信息] where [禁用]=1").toString(), "T01,T03");
}

TEST_F(PackagesTest, DeletePackageRemovesItsLinesOnly)
{
    addPackage("T01", "足疗套餐", 100);
    addPackage("T02", "推拿套餐", 100);
    addPackageLine("T01", "001", 2, 80);
    addPackageLine("T02", "002", 1, 50);
    // A member's remaining uses of service 001. Deleting a package that contains 001 must not
    // touch them.
    exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('1001','001',2)");
    inList([&](TtcszForm* w) {
        ASSERT_TRUE(dm_->ADODS_tcxx.locate("套餐编号", "T01"));
        messages.answerNext(ui::ID_CANCEL);
        click(w, "BitBtn3");
        EXPECT_EQ(messages.last().text, "是否要删除该套餐？");
        EXPECT_EQ(listRows(w), 2);
        // The menu entry asks the same question as the button; with no answer queued the deletion
        // goes through.
        find<QAction>(w, "N3")->trigger();
        EXPECT_EQ(listRows(w), 1);
    });
    EXPECT_EQ(scalar("select group_concat([套餐编号]) from [套餐明细]").toString(), "T02");
    EXPECT_EQ(scalar("select count(*) from [会员套餐]").toInt(), 1);
}

TEST_F(PackagesTest, EmptyListIgnoresChangeDeleteAndDisable)
{
    // With no current row the three actions must do nothing: no question, no message, no dialog.
    // The single window counted below is the list itself.
    inList([&](TtcszForm* w) {
        click(w, "BitBtn2");
        click(w, "BitBtn3");
        find<QAction>(w, "N4")->trigger();
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(modals.shown().size(), 1);
}

TEST_F(PackagesTest, ReportPrintsTheFilteredListWithItsCount)
{
    addPackage("T01", "足疗套餐", 199);
    addPackage("T02", "推拿套餐", 99.5);
    addPackage("T03", "停用套餐", 10, true);
    exec("update [套餐信息] set [所包含的服务项目]='足疗,推拿,足浴', [备注]='每人限购一次' where [套餐编号]='T01'");
    std::shared_ptr<const report::Document> shown;
    // Takes the place of an operator at the preview: it keeps the document and closes the window
    // so that the print click can return. The shared pointer keeps the document alive after the
    // preview is gone.
    report::setPreviewHook([&](TVornPreview* p) {
        shown = p->document();
        p->close();
    });
    inList([&](TtcszForm* w) { click(w, "BitBtn4"); });
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pageCount(), 1);
    const QStringList t = shown->pageTexts(0);
    // The count is 2, not 3, because the disabled T03 is filtered out of the list and so out of
    // the print.
    for (const char* s : {"套餐信息", "套餐编号", "套餐名称", "售价", "有效期(天)", "所包含的服务项目", "备        注",
                          "T01", "足疗,推拿,足浴", "199.00", "99.50", "30", "记录数：2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains("T03"));
    auto* r = registry::form<TtcszForm>("TtcszForm")->report();
    EXPECT_TRUE(report::renderToPdf(r->QuickRep1, programDir() + "/packages.pdf"));
    // Lets a developer keep the PDF for a look: the variable holds the target path. This second
    // rendering is not checked.
    if (qEnvironmentVariableIsSet("SORVIK_KEEP_PDF"))
        report::renderToPdf(r->QuickRep1, qEnvironmentVariable("SORVIK_KEEP_PDF"));
}

// A long package name wraps whole in its column, and an empty list still
// prints its page with the headings and a count of 0.
TEST_F(PackagesTest, ReportWrapsLongNamesAndPrintsAnEmptyList)
{
    const QString longName = QStringLiteral("尊享全身理疗年卡套餐");
    addPackage("T01", longName, 199);
    addPackage("T02", "足疗", 99);
    std::shared_ptr<const report::Document> shown;
    report::setPreviewHook([&](TVornPreview* p) {
        shown = p->document();
        p->close();
    });
    inList([&](TtcszForm* w) { click(w, "BitBtn4"); });
    ASSERT_TRUE(shown);
    // Both stay null if the text is not found whole in a single operation, so the assertions after
    // the loop also catch a name that was split or cut.
    const report::Document::Op* wide = nullptr;
    const report::Document::Op* narrow = nullptr;
    for (const report::Document::Op& o : shown->page(0)) {
        if (o.kind != report::Document::Op::Kind::Text) continue;
        if (o.text == longName) wide = &o;
        if (o.text == QStringLiteral("足疗")) narrow = &o;
    }
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    EXPECT_TRUE(wide->flags & Qt::TextWordWrap);
    EXPECT_FALSE(wide->clip);
    // The short name gives the height of a single-line entry; the long one must be taller, which
    // shows that it wrapped.
    EXPECT_GT(wide->rect.height(), narrow->rect.height());

    exec("delete from [套餐信息]");
    // Emptied so that the next assertion proves a new preview; otherwise the first document would
    // still satisfy it. The pointers into that document are not used after this.
    shown.reset();
    inList([&](TtcszForm* w) { click(w, "BitBtn4"); });
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pageCount(), 1);
    for (const char* s : {"套餐信息", "套餐编号", "备        注", "记录数：0"})
        EXPECT_TRUE(shown->pageTexts(0).contains(QString::fromUtf8(s))) << s;
}

// -------------------------------------- the line dialog on the baskets

class RenewalLinesTest : public PackagesTest {
protected:
    void SetUp() override
    {
        // Creates the forms, so it must come before the dialog is looked up. If the lookup fails,
        // the assertion keeps the test body from running.
        PackagesTest::SetUp();
        dialog = registry::form<TtcxftjxmForm>("TtcxftjxmForm");
        ASSERT_NE(dialog, nullptr);
        // There is no column list, so the values depend on the table's column order. The row
        // starts with 3 remaining uses and nothing bought yet.
        exec("insert into [临时套餐续费] values('001','足疗','足部',3,100,0,100,7,0,0,'')");
        dm_->ADODS_tmptcxf.open();
    }
    // Belongs to the registry and is destroyed with its forms in TearDown; not to be deleted here.
    TtcxftjxmForm* dialog = nullptr;
};

TEST_F(RenewalLinesTest, RenewalAddMergesOrAppendsAndAddsTheAmount)
{
    // The second argument is the sum of the lines so far, here 90.
    dialog->PrepareRenewalAdd(500, 90);   // a package was added alone: 500 to pay
    EXPECT_EQ(dialog->windowTitle(), "添加服务项目");
    keys(find<QLineEdit>(dialog, "Edit1"), "足疗");
    find<QPushButton>(dialog, "BitBtn3")->click();
    find<QLineEdit>(dialog, "Edit2")->setText("2");
    leave(find<QLineEdit>(dialog, "Edit2"));
    keys(find<QLineEdit>(dialog, "CurrencyEdit1"), "90");
    find<QPushButton>(dialog, "BitBtn1")->click();
    ASSERT_TRUE(dialog->Confirmed);
    // The 500 is given up for the lines' own sum: 90 so far plus 2 x 90 = 180 gives 270.
    EXPECT_EQ(dialog->RenewalTotal, 270);   // the lines' amounts from now on
    EXPECT_EQ(dialog->RenewalTotalSaved, 270);
    db::DataSet& b = dm_->ADODS_tmptcxf;
    // 足疗 was in the basket already, so its row takes the 2 uses and no second one appears.
    EXPECT_EQ(b.recordCount(), 1);
    EXPECT_EQ(b.asInt("本次(次)"), 2);
    EXPECT_EQ(b.asFloat("合计"), 180);
    EXPECT_EQ(b.asFloat("实收"), 180);

    // Hands the totals of the last step back in, as a running sum: one 推拿 at 60 takes 270 to 330.
    dialog->PrepareRenewalAdd(dialog->RenewalTotal, dialog->RenewalTotalSaved);
    keys(find<QLineEdit>(dialog, "Edit1"), "推拿");
    find<QPushButton>(dialog, "BitBtn3")->click();
    find<QPushButton>(dialog, "BitBtn1")->click();
    EXPECT_EQ(b.recordCount(), 2);
    EXPECT_EQ(b.asString("项目编号"), "002");
    // A service new to the basket has no uses left over from before.
    EXPECT_EQ(b.asInt("剩余次数"), 0);
    EXPECT_EQ(b.asFloat("原价"), 60);
    EXPECT_EQ(dialog->RenewalTotal, 330);
}

TEST_F(RenewalLinesTest, RenewalChangeReplacesTheLinesAmount)
{
    // Closed and reopened around the update, so the dataset reads the changed row instead of the
    // values it already holds.
    dm_->ADODS_tmptcxf.close();
    exec("update [临时套餐续费] set [本次(次)]=1, [合计]=100, [实收]=100");
    dm_->ADODS_tmptcxf.open();
    ASSERT_TRUE(dialog->PrepareRenewalChange(100, 100));
    EXPECT_EQ(dialog->windowTitle(), "套餐充值");
    EXPECT_EQ(find<QLabel>(dialog, "Label11")->text(), "实收金额：");
    EXPECT_EQ(dialog->OldRenewalLineTotal, 100);
    // The count box is not left here; typing the price below is enough to work out 5 x 20 = 100.
    find<QLineEdit>(dialog, "Edit2")->setText("5");
    keys(find<QLineEdit>(dialog, "CurrencyEdit1"), "20");
    EXPECT_EQ(find<QLineEdit>(dialog, "CurrencyEdit2")->text(), "100.00");
    keys(find<QLineEdit>(dialog, "CurrencyEdit2"), "90");
    find<QPushButton>(dialog, "BitBtn1")->click();
    // The line's old amount comes off before the new one goes on: 100 - 100 + 90 = 90. The row
    // keeps both figures, 100 as calculated and 90 as received.
    EXPECT_EQ(dialog->RenewalTotal, 90);
    db::DataSet& b = dm_->ADODS_tmptcxf;
    EXPECT_EQ(b.asInt("本次(次)"), 5);
    EXPECT_EQ(b.asFloat("合计"), 100);
    EXPECT_EQ(b.asFloat("实收"), 90);
}

TEST_F(RenewalLinesTest, ReturnRefusesMoreThanTheRemainingUses)
{
    // 3 uses remain at 80 each, and none is marked for return yet.
    exec("insert into [临时退套餐] values('001','足疗','足部',0,3,100,80,7,0,'')");
    dm_->ADODS_tmpttc.open();
    ASSERT_TRUE(dialog->PrepareReturnChange(0));
    EXPECT_EQ(dialog->windowTitle(), "修改服务项目数量");
    EXPECT_EQ(find<QLabel>(dialog, "Label9")->text(), "所退次数：");
    EXPECT_EQ(find<QLabel>(dialog, "Label11")->text(), "合计金额：");
    // One more than remains. The refusal must leave Confirmed false and the basket's count at 0.
    find<QLineEdit>(dialog, "Edit2")->setText("4");
    leave(find<QLineEdit>(dialog, "Edit2"));
    find<QPushButton>(dialog, "BitBtn1")->click();
    EXPECT_EQ(messages.last().text, "所退次数不能大于项目剩余次数！");
    EXPECT_FALSE(dialog->Confirmed);
    EXPECT_EQ(dm_->ADODS_tmpttc.asInt("本次所退次数"), 0);
    find<QLineEdit>(dialog, "Edit2")->setText("3");   // all that is left may go back
    leave(find<QLineEdit>(dialog, "Edit2"));
    find<QPushButton>(dialog, "BitBtn1")->click();
    EXPECT_TRUE(dialog->Confirmed);
    // 3 x 80 = 240 on top of the 0 passed in; the limit itself is allowed.
    EXPECT_EQ(dialog->ReturnTotal, 240);
    EXPECT_EQ(dm_->ADODS_tmpttc.asInt("本次所退次数"), 3);
    EXPECT_EQ(dm_->ADODS_tmpttc.asFloat("合计"), 240);
}

TEST_F(RenewalLinesTest, ChangesOfAnEmptyBasketPresetNothing)
{
    // Open but without rows, so there is no line to preset and the call returns false.
    dm_->ADODS_tmpttc.open();
    EXPECT_FALSE(dialog->PrepareReturnChange(0));
    // This basket's table still holds the row from SetUp, but a closed dataset has no current line
    // and must give false as well.
    dm_->ADODS_tmptcxf.close();
    EXPECT_FALSE(dialog->PrepareRenewalChange(0, 0));
}

} // namespace
