// The promotion console, driven as the front desk opens it: the item list
// with the current item's rules per card type, the editor with its row
// dialog, the cancel, the history of a period with its print, and a sale
// line priced by a promotion saved here.
#include "catalogue/cxfagl.h"
#include "catalogue/promotionwindows.h"
#include "catalogue/szfa.h"
#include "catalogue/xgyh.h"
#include "checkout/windows.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "support/layoutcheck.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using testenv::click;
using testenv::find;
using testenv::type;

namespace {

// Drives the promotion console and the dialogs under it with the clock held at 2024-03-05 09:30,
// so that default dates and history lines have known values. openConsole queues a script and opens
// the console; within it, edit opens the editor on the current item, and changeRow opens the row
// dialog on one card type of the editor's working copy. A save in the editor writes [促销设置] with a
// row per card type, which rules reads from the console's grid and stored from the table. A script
// must be queued before the click that opens its dialog.
class PromotionConsoleTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Set before the forms are created and shown, because the console's period, the editor's
        // dates and the time of a save all come from this clock.
        text::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
        catalogue::createPromotionForms();
        w = registry::form<TcxfaglForm>("TcxfaglForm");
        ASSERT_NE(w, nullptr);
        // After the seed type "意向会员": a gold card and a disabled type.
        exec("insert into [会员卡信息]([会员卡名称],[服务折扣],[产品折扣],[禁用]) values('金卡',0.9,1,0),('旧卡',1,1,1)");
        // Each price has a use: 100 gives easy figures, 2.5 forces rounding of half cents and is
        // the lowest price an amount must fit, and 0 is refused by the editor. S03 is disabled and
        // must stay out of the list.
        exec("insert into [服务项目]([项目编号],[项目名称],[单价],[禁用],[备注]) values"
             "('S01','足疗',100,0,'热门'),('S02','刮痧',2.5,0,''),('S03','停用',50,1,''),('S04','体验',0,0,'')");
        exec("insert into [产品信息]([产品编号],[产品名称],[售价],[禁用],[备注]) values('P01','精油',8,0,'')");
        exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[禁用],[备注]) values('T01','十次足疗',800,0,'')");
        // Takes the place of the person at the print preview: it keeps the document and closes the
        // window, which would otherwise hold up the test. The shared pointer keeps the document
        // alive after the preview has gone.
        report::setPreviewHook([this](TVornPreview* p) {
            printed = p->document();
            p->close();
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does.
        report::setPreviewHook({});
        // The entries are global: putting back the defaults keeps whatever one test installed from
        // reaching the next.
        services::entries() = services::Entries{};
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }

    void openConsole(std::function<void(TcxfaglForm*)> script)
    {
        modals.next([script](QWidget* shown) {
            script(qobject_cast<TcxfaglForm*>(shown));
            return 0;
        });
        ASSERT_TRUE(registry::open("TcxfaglForm"));
        // value(0) yields a default value on an empty list, so a console that was not shown fails
        // the comparison instead of breaking an index.
        ASSERT_EQ(modals.shown().value(0), w->objectName());
    }
    // The console's item list with its filter applied, so recordCount in the helpers below counts
    // the rows on show. Column 1 is the item's number.
    static db::DataSet& items() { return dorvexDMForm->ADODS_tmptcxm; }
    static QStringList listed()
    {
        QStringList r;
        for (int i = 0; i < items().recordCount(); ++i) r << items().valueAt(i, 1).toString();
        return r;
    }
    // A grid's rows as their shown texts, the hidden first column left out.
    static QStringList gridTexts(ui::DataGrid* g, int from = 1)
    {
        // Reads what the grid displays, not the stored value: a rate stored as 1.0 appears as 1.
        // The history grid has no hidden first column, so its callers pass 0 for from.
        QStringList r;
        for (int row = 0; row < g->model()->rowCount(); ++row) {
            QStringList cells;
            for (int c = from; c < g->model()->columnCount(); ++c) cells << g->model()->index(row, c).data().toString();
            r << cells.join(' ');
        }
        return r;
    }
    // A row reads as card type, price, method, rate, amount off and final price: "金卡 8 按固定金额优惠
    // 0.62 3 5" is 3 off a price of 8, leaving 5.
    static QStringList rules(TcxfaglForm* f) { return gridTexts(find<ui::DataGrid>(f, "DBGrid2")); }
    // Setting the current cell does not emit clicked, so the signal is sent as well to act like a
    // real click. If the number is not listed the failure is recorded, but the script goes on with
    // the item that was current before.
    static void clickItem(TcxfaglForm* f, const QString& number)
    {
        auto* grid = find<ui::DataGrid>(f, "DBGrid1");
        for (int i = 0; i < items().recordCount(); ++i)
            if (items().valueAt(i, 1).toString() == number) {
                const QModelIndex idx = grid->model()->index(i, 2);
                grid->setCurrentIndex(idx);
                Q_EMIT grid->clicked(idx);
                return;
            }
        ADD_FAILURE() << "not listed: " << number.toStdString();
    }
    // Opens the editor on the current item with the script.
    void edit(TcxfaglForm* f, std::function<void(TszfaForm*)> script)
    {
        // Queued first because the click opens the editor modally and returns once it is closed.
        // Lines after a call of edit therefore see the console after the save or cancel.
        nextDialog(script);
        click(f, "BitBtn2");
    }
    // In the editor: the row of the card type, changed in the row dialog.
    void changeRow(TszfaForm* e, const QString& cardType, std::function<void(TxgyhForm*)> script)
    {
        // Moves the cursor of the editor's working copy, as the button opens the dialog for the
        // current row. An unknown card type leaves here, before a script is queued that no dialog
        // would take.
        ASSERT_TRUE(dorvexDMForm->ADODS_tmpcxsz2.locate("会员类型", cardType));
        nextDialog(script);
        click(e, "BitBtn3");
    }
    QString stored(const QString& number)
    {
        // Joins the item's rows in the order they were written, one per card type. Numbers come
        // out as stored, so a full price reads "1.0 0.0 100.0" here and "1 0 100" in the grid.
        return scalar("select group_concat(r, ', ') from (select [会员类型]||' '||[优惠方式]||' '||[优惠折扣]||' '||"
                      "[优惠金额]||' '||[最终售价] r from [促销设置] where [编号]='" + number + "' order by rowid)")
            .toString();
    }
    QString storedColumn(const QString& number, const QString& field)
    {
        // distinct folds equal values into one, so a single value in the result shows that the
        // item's rows agree. Rows that differ would come back joined by commas.
        return scalar("select group_concat(distinct [" + field + "]) from [促销设置] where [编号]='" + number + "'")
            .toString();
    }

    TcxfaglForm* w = nullptr;
    // Stays null until a preview is opened, which lets a test tell "not printed" from "printed
    // with the wrong texts".
    std::shared_ptr<const report::Document> printed;
};

TEST_F(PromotionConsoleTest, ListsEnabledItemsAndFollowsTheCurrentOneHoweverItMoved)
{
    // One card type of P01 has a stored row. The others have none and must show the item's price
    // without a discount. The stored rate is 3 off 8 expressed as a share paid: 5/8 = 0.625, to
    // the even 0.62.
    exec("insert into [促销设置]([类别],[编号],[会员类型],[单价],[优惠方式],[优惠折扣],[优惠金额],[最终售价]) "
         "values('产品','P01','金卡',8,'按固定金额优惠',0.62,3,5)");
    openConsole([&](TcxfaglForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("促销方案管理"));
        // No card types among the items; the zero-priced service stays.
        EXPECT_EQ(listed(), QStringList({"S01", "S02", "S04", "P01", "T01"}));
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QStringLiteral("足疗"));
        EXPECT_TRUE(find<ui::DataGrid>(f, "DBGrid1")->isColumnHidden(0));
        EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid1")->columnWidth(4), 336);
        EXPECT_TRUE(find<ui::DataGrid>(f, "DBGrid2")->isColumnHidden(0));
        EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid2")->columnWidth(1), 130);
        // Every card type, the disabled one and "意向会员" too.
        EXPECT_EQ(rules(f), QStringList({"意向会员 100 无优惠 1 0 100", "金卡 100 无优惠 1 0 100", "旧卡 100 无优惠 1 0 100"}));
        // Both ends of the period start as today by the fixed clock; joined, they are checked in
        // one go.
        EXPECT_EQ(f->PeriodStart + f->PeriodEnd, "2024-03-052024-03-05");
        EXPECT_FALSE(find<QDateEdit>(f, "DateEdit1")->isVisibleTo(f));

        // The arrow key, not a click.
        find<ui::DataGrid>(f, "DBGrid1")->setFocus();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // Sent straight to the grid: the label and the rules must follow the current row itself,
        // since no clicked signal is emitted on this path.
        QApplication::sendEvent(find<ui::DataGrid>(f, "DBGrid1"), &down);
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QStringLiteral("刮痧"));
        EXPECT_EQ(rules(f).value(1), "金卡 2.5 无优惠 1 0 2.5");

        // A kind, then a part of a name: only the kind's items of that name.
        type(f, "Edit1", QStringLiteral("油"));
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(2);
        EXPECT_EQ(listed(), QStringList({"P01"}));
        EXPECT_EQ(rules(f).value(1), "金卡 8 按固定金额优惠 0.62 3 5");
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(1);
        EXPECT_EQ(listed(), QStringList({"S01", "S02", "S04"}));   // the name waits for "查询"
        type(f, "Edit1", QStringLiteral("刮"));
        click(f, "BitBtn1");
        EXPECT_EQ(listed(), QStringList({"S02"}));
        // A typed text is taken literally.
        type(f, "Edit1", QStringLiteral("*"));
        // The star is a wildcard in many filter languages. Passed on as one it would list the
        // services, whereas taken as plain text it is found in no name.
        click(f, "BitBtn1");
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QString());
        // Without a current item the card types stay listed, but at a price of 0, so no figures of
        // the item shown before are left standing.
        EXPECT_EQ(rules(f), QStringList({"意向会员 0 无优惠 1 0 0", "金卡 0 无优惠 1 0 0", "旧卡 0 无优惠 1 0 0"}));
        click(f, "BitBtn2");   // nothing to edit: nothing happens

        type(f, "Edit1", "");
        click(f, "BitBtn1");
        clickItem(f, "S04");
        // The price of S04 is 0, which leaves nothing to discount: a message appears in place of
        // the editor.
        click(f, "BitBtn2");
        click(f, "BitBtn3");
    });
    // Exactly one message, from S04. The edit on the empty list stayed silent.
    EXPECT_EQ(messages.texts(), QStringList({"设置促销时价格不能为零！"}));
    // The console is the one window shown, so neither of the two refused edits opened an editor.
    EXPECT_EQ(modals.shown().size(), 1);
    EXPECT_FALSE(items().isOpen());
    EXPECT_FALSE(items().filtered());
    EXPECT_FALSE(dm_->ADOQ_cxfacx.isOpen());
}

TEST_F(PromotionConsoleTest, AnAllMembersSchemeIsSavedForEveryCardTypeAndReopensAsLeft)
{
    openConsole([&](TcxfaglForm* f) {
        // S02 costs 2.5, where a rate of 0.25 lands on half cents for both the part paid and the
        // part taken off.
        clickItem(f, "S02");
        edit(f, [&](TszfaForm* e) {
            EXPECT_EQ(e->windowTitle(), QStringLiteral("设置方案"));
            EXPECT_EQ(find<QLabel>(e, "Label5")->text(), "S02");
            EXPECT_EQ(find<QLabel>(e, "Label7")->text(), "2.5");
            // A new scheme: unticked, today, a rate of 1, all greyed.
            EXPECT_FALSE(find<QCheckBox>(e, "CheckBox1")->isChecked());
            EXPECT_EQ(find<QDateEdit>(e, "DateEdit1")->text(), "2024-03-05");
            EXPECT_EQ(find<QLineEdit>(e, "Edit1")->text(), "1");
            EXPECT_FALSE(find<QComboBox>(e, "ComboBox1")->isEnabled());
            EXPECT_EQ(find<QLabel>(e, "Label9")->palette().color(QPalette::WindowText), QColor(128, 128, 128));
            find<QCheckBox>(e, "CheckBox1")->click();
            EXPECT_TRUE(find<QComboBox>(e, "ComboBox1")->isEnabled());
            // The row dialog stays locked while one scheme applies to all members; it belongs to
            // the choice per card type.
            EXPECT_FALSE(find<QPushButton>(e, "BitBtn3")->isEnabled());
            EXPECT_EQ(find<QLabel>(e, "Label11")->palette().color(QPalette::WindowText), QColor(Qt::black));
            find<QDateEdit>(e, "DateEdit1")->setDate(QDate(2024, 3, 1));
            find<QDateEdit>(e, "DateEdit2")->setDate(QDate(2024, 3, 31));
            // The blanks around the number must be ignored: the value is accepted and reads 0.25
            // when the editor is opened again.
            type(e, "Edit1", " 0.25 ");
            // The working copy keeps its rows until the save.
            EXPECT_EQ(gridTexts(find<ui::DataGrid>(e, "DBGrid1")).value(1), "金卡 2.5 无优惠 1 0 2.5");
            click(e, "BitBtn1");
        });
        // 187.5 cents off rounds to 188, 62.5 cents paid to 62.
        EXPECT_EQ(rules(f), QStringList({"意向会员 2.5 按折扣优惠 0.25 1.88 0.62", "金卡 2.5 按折扣优惠 0.25 1.88 0.62",
                                         "旧卡 2.5 按折扣优惠 0.25 1.88 0.62"}));
        // Opens the same item again: the choice for all members, the dates and the rate must come
        // back from the stored rows, not from controls left over from the last use.
        edit(f, [&](TszfaForm* e) {
            EXPECT_TRUE(find<QCheckBox>(e, "CheckBox1")->isChecked());
            EXPECT_TRUE(find<QRadioButton>(e, "RadioButton1")->isChecked());
            EXPECT_EQ(find<QDateEdit>(e, "DateEdit2")->text(), "2024-03-31");
            EXPECT_EQ(find<QLineEdit>(e, "Edit1")->text(), "0.25");
            click(e, "BitBtn2");
        });

        // A fixed amount on a product priced 8.
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(2);
        // Changing the kind has already made P01 the current item, so no click is needed. The
        // captions in the editor must follow the kind.
        edit(f, [&](TszfaForm* e) {
            EXPECT_EQ(find<QGroupBox>(e, "GroupBox1")->title(), QStringLiteral("产品信息"));
            EXPECT_EQ(find<QLabel>(e, "Label1")->text(), QStringLiteral("产品编号："));
            EXPECT_EQ(find<QCheckBox>(e, "CheckBox2")->text(), QStringLiteral("所有产品都启用此方案"));
            find<QCheckBox>(e, "CheckBox1")->click();
            // Index 1 is the fixed amount here, while 0 is the rate. The same edit holds either
            // value, so its meaning depends on this choice.
            find<QComboBox>(e, "ComboBox1")->setCurrentIndex(1);
            type(e, "Edit1", "3");
            click(e, "BitBtn1");
        });
        // An amount also gets a rate derived from it: 8 - 3 = 5, and 5/8 = 0.625 goes to the even
        // 0.62.
        EXPECT_EQ(rules(f).value(0), "意向会员 8 按固定金额优惠 0.62 3 5");
    });
    EXPECT_TRUE(messages.empty());
    // The wording names the value of the chosen method, the rate here and the amount for P01. It
    // is the text the history shows later.
    EXPECT_EQ(storedColumn("S02", "促销方案"), "所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：0.25");
    EXPECT_EQ(storedColumn("S02", "促销时间"), "2024-03-01 至 2024-03-31");
    EXPECT_EQ(storedColumn("P01", "促销方案"), "所有会员享有优惠  优惠方式：按固定金额优惠；优惠金额：3");
    // Three card types for each of the two items saved; opening the editor and leaving it with
    // cancel added no row.
    EXPECT_EQ(scalar("select count(*) from [促销设置]").toInt(), 6);
}

TEST_F(PromotionConsoleTest, PerCardTypeDiscountsComeFromTheRowDialog)
{
    openConsole([&](TcxfaglForm* f) {
        // S01 is current from the opening, so it is edited without a click.
        edit(f, [&](TszfaForm* e) {
            find<QCheckBox>(e, "CheckBox1")->click();
            // The choice per card type swaps what can be used: the row button opens up and the
            // common value is locked, since each row brings its own.
            find<QRadioButton>(e, "RadioButton2")->click();
            EXPECT_TRUE(find<QPushButton>(e, "BitBtn3")->isEnabled());
            EXPECT_FALSE(find<QLineEdit>(e, "Edit1")->isEnabled());
            EXPECT_EQ(find<QLabel>(e, "Label12")->palette().color(QPalette::WindowText), QColor(Qt::blue));
            changeRow(e, "金卡", [&](TxgyhForm* d) {
                EXPECT_EQ(find<QLabel>(d, "Label2")->text(), QStringLiteral("金卡"));
                EXPECT_EQ(find<QLabel>(d, "Label4")->text(), "100");
                EXPECT_EQ(find<QComboBox>(d, "ComboBox1")->currentIndex(), 0);
                EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
                // A rate above 1 becomes 1 when the box is left.
                find<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
                type(d, "Edit1", "1.5");
                // Setting the text from code does not emit editingFinished, so leaving the box is
                // played by hand. The correction from 1.5 to 1 hangs on that signal.
                Q_EMIT find<QLineEdit>(d, "Edit1")->editingFinished();
                EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "1");
                // An amount above the price is refused.
                find<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
                type(d, "Edit1", "100.01");
                // One cent above the price of 100. The dialog has to stay open so that the value
                // can be corrected, which the next entry of 10 does.
                click(d, "BitBtn1");
                EXPECT_TRUE(d->isVisible());
                type(d, "Edit1", "10");
                click(d, "BitBtn1");
            });
            changeRow(e, "旧卡", [&](TxgyhForm* d) {
                // Picks a rate and then goes back to no discount, to show that the leftover 0.5
                // has no effect on the saved row: it stays at rate 1 and price 100.
                find<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
                type(d, "Edit1", "0.5");
                // "无优惠" greys the box and keeps its text; the save pays the price.
                find<QComboBox>(d, "ComboBox1")->setCurrentIndex(0);
                EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
                EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "0.5");
                click(d, "BitBtn1");
            });
            changeRow(e, "意向会员", [&](TxgyhForm* d) {
                find<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
                type(d, "Edit1", "0.8");
                click(d, "BitBtn2");   // cancelled: the row stays
            });
            // 10 off 100 leaves 90, hence the derived rate of 0.9. The cancelled change to 0.8 for
            // 意向会员 has left no trace.
            EXPECT_EQ(gridTexts(find<ui::DataGrid>(e, "DBGrid1")),
                      QStringList({"意向会员 100 无优惠 1 0 100", "金卡 100 按固定金额优惠 0.9 10 90", "旧卡 100 无优惠 1 0 100"}));
            click(e, "BitBtn1");
        });
        EXPECT_EQ(rules(f).value(1), "金卡 100 按固定金额优惠 0.9 10 90");
        edit(f, [&](TszfaForm* e) {
            EXPECT_TRUE(find<QRadioButton>(e, "RadioButton2")->isChecked());
            EXPECT_TRUE(find<QPushButton>(e, "BitBtn3")->isEnabled());
            // Reads back the row as saved, amount and method alike, so the dialog fills itself
            // from the row and not from its last use.
            changeRow(e, "金卡", [&](TxgyhForm* d) {
                EXPECT_EQ(find<QComboBox>(d, "ComboBox1")->currentIndex(), 2);
                EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "10");
            });
            // For every service: each gets the amount off its own price.
            find<QCheckBox>(e, "CheckBox2")->click();
            // Extending the scheme to the other services makes 10 the amount for S02 at 2.5 as
            // well, which would push its price below zero. The save is refused as a whole. The
            // free S04 does not count as the lowest price, or the limit would be 0.
            click(e, "BitBtn1");
        });
    });
    // The first message comes from the row dialog at 100.01, the second from the editor's save for
    // all services, which names the card type that does not fit.
    EXPECT_EQ(messages.texts(), QStringList({"优惠金额必须是0到100元之间的数字！",
                                             "“金卡”的优惠金额不能超过所有项目中最低的单价2.5元！"}));
    EXPECT_EQ(stored("S01"), "意向会员 无优惠 1.0 0.0 100.0, 金卡 按固定金额优惠 0.9 10.0 90.0, 旧卡 无优惠 1.0 0.0 100.0");
    // A refused save for all services must not leave some of them written before the one that
    // failed.
    EXPECT_EQ(scalar("select count(*) from [促销设置] where [编号]<>'S01'").toInt(), 0);
    EXPECT_EQ(storedColumn("S01", "促销方案"), "指定会员享有优惠");
}

TEST_F(PromotionConsoleTest, ARefusedValueOrPeriodLeavesTheStoredRowsAsTheyWere)
{
    // Just a few columns are given, so rate, amount and final price take their defaults, 1.0 0.0
    // 0.0. A save that got through would replace these values, which makes the row a good witness.
    exec("insert into [促销设置]([类别],[编号],[会员类型],[优惠方式],[启用促销]) values('服务项目','S01','金卡','按折扣优惠',1)");
    struct Case {
        int method;
        const char* value;
        QDate from;
        QString message;
    };
    // A rate above 1, a text that is no number, an amount above the price of 100, an amount finer
    // than a cent, and a start one day after the end. The last case uses a valid 0.5, so the
    // period alone causes its refusal.
    const Case cases[] = {
        {0, "1.5", QDate(2024, 3, 1), "优惠折扣必须是0到1之间的数字！"},
        {0, "0..5", QDate(2024, 3, 1), "优惠折扣必须是0到1之间的数字！"},
        {1, "100.5", QDate(2024, 3, 1), "优惠金额必须是0到100元之间的数字！"},
        {1, "3.333", QDate(2024, 3, 1), "优惠金额必须是0到100元之间的数字！"},
        {0, "0.5", QDate(2024, 3, 6), "促销开始日期不能晚于结束日期！"},
    };
    openConsole([&](TcxfaglForm* f) {
        for (const Case& c : cases) {
            edit(f, [&](TszfaForm* e) {
                // setChecked instead of click, because the stored scheme is enabled and the editor
                // opens ticked: a click would switch it off.
                find<QCheckBox>(e, "CheckBox1")->setChecked(true);
                find<QRadioButton>(e, "RadioButton1")->click();
                find<QComboBox>(e, "ComboBox1")->setCurrentIndex(c.method);
                find<QDateEdit>(e, "DateEdit1")->setDate(c.from);
                find<QDateEdit>(e, "DateEdit2")->setDate(QDate(2024, 3, 5));
                type(e, "Edit1", c.value);
                click(e, "BitBtn1");
                // A refusal keeps the editor open with its entries; closing it would look like a
                // save.
                EXPECT_TRUE(e->isVisible()) << c.value;
            });
        }
        // Applied to every service the amount must fit the cheapest (2.5).
        edit(f, [&](TszfaForm* e) {
            find<QCheckBox>(e, "CheckBox1")->setChecked(true);
            find<QRadioButton>(e, "RadioButton1")->click();
            find<QComboBox>(e, "ComboBox1")->setCurrentIndex(1);
            // S01 alone would allow up to 100. With this box ticked the limit drops to the lowest
            // price among the services, 2.5, and 3 no longer fits.
            find<QCheckBox>(e, "CheckBox2")->setChecked(true);
            type(e, "Edit1", "3");
            click(e, "BitBtn1");
        });
    });
    // Comparing the complete list in order shows that each attempt gave one message and no more,
    // for instance no second one about the value when the period is wrong.
    QStringList expected;
    for (const Case& c : cases) expected << c.message;
    expected << "优惠金额必须是0到2.5元之间的数字（所有项目中最低的单价）！";
    EXPECT_EQ(messages.texts(), expected);
    // One row with its first values: nothing was rewritten, and no rows for the other card types
    // were added.
    EXPECT_EQ(stored("S01"), "金卡 按折扣优惠 1.0 0.0 0.0");
}

TEST_F(PromotionConsoleTest, CancellingASchemeAsksAndKeepsItsHistoryLine)
{
    openConsole([&](TcxfaglForm* f) {
        edit(f, [&](TszfaForm* e) {
            find<QCheckBox>(e, "CheckBox1")->click();
            type(e, "Edit1", "0.85");
            click(e, "BitBtn1");
        });
        // 100 at a rate of 0.85 leaves 85, so 15 is taken off.
        EXPECT_EQ(rules(f).value(0), "意向会员 100 按折扣优惠 0.85 15 85");
        // Cancel at the question: nothing written, the editor stays.
        edit(f, [&](TszfaForm* e) {
            EXPECT_TRUE(e->PromotionEnabled);
            find<QCheckBox>(e, "CheckBox1")->click();
            EXPECT_FALSE(find<QDateEdit>(e, "DateEdit1")->isEnabled());
            // Answers the next question with cancel, for one time. The second click on the save
            // meets the question again, and there the cancelling goes through.
            messages.answerNext(ui::ID_CANCEL);
            click(e, "BitBtn1");
            EXPECT_TRUE(e->isVisible());
            click(e, "BitBtn1");
        });
        EXPECT_EQ(rules(f), QStringList({"意向会员 100 无优惠 1 0 100", "金卡 100 无优惠 1 0 100", "旧卡 100 无优惠 1 0 100"}));
        // A cancelled scheme opens as a new one; cancelling it again asks nothing.
        edit(f, [&](TszfaForm* e) {
            EXPECT_FALSE(find<QCheckBox>(e, "CheckBox1")->isChecked());
            EXPECT_EQ(find<QComboBox>(e, "ComboBox1")->currentText(), QStringLiteral("按折扣优惠"));
            EXPECT_EQ(find<QLineEdit>(e, "Edit1")->text(), "1");
            // No answer is prepared: with the box unticked from the start there is no scheme to
            // give up, so no question may come. The two messages counted below belong to the edit
            // before.
            click(e, "BitBtn1");
        });
        find<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
        click(f, "BitBtn6");
        // The rows of S01 have been reset to no discount, yet the history still shows the scheme
        // with its period and rate. The later save without a scheme adds no line of its own.
        EXPECT_EQ(gridTexts(find<ui::DataGrid>(f, "DBGrid3"), 0),
                  QStringList({"2024-03-05 09:30:00 S01 足疗 2024-03-05 至 2024-03-05 "
                               "所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：0.85"}));
    });
    EXPECT_EQ(messages.texts(), QStringList({"确认要取消该促销方案吗？", "确认要取消该促销方案吗？"}));
    EXPECT_EQ(stored("S01"), "意向会员 无优惠 1.0 0.0 100.0, 金卡 无优惠 1.0 0.0 100.0, 旧卡 无优惠 1.0 0.0 100.0");
    // The switch is off in the rows of all card types, as distinct gives a single 0.
    EXPECT_EQ(storedColumn("S01", "启用促销"), "0");
}

TEST_F(PromotionConsoleTest, TheHistoryListsTheLastSaveOfEachItemWithinThePeriodAndPrintsIt)
{
    // S02 has two card types from one save in 2023, and P01 was saved yesterday. The name 精油01
    // contains "01" like the number S01, so a later search for "01" fits both and the date has to
    // tell them apart.
    exec("insert into [促销设置]([类别],[编号],[名称],[会员类型],[日期],[促销时间],[促销方案]) values"
         "('服务项目','S02','刮痧','金卡','2023-06-01 10:00:00','2023-06-01 至 2023-06-30','旧方案'),"
         "('服务项目','S02','刮痧','旧卡','2023-06-01 10:00:00','2023-06-01 至 2023-06-30','旧方案'),"
         "('产品','P01','精油01','金卡','2024-03-04 18:00:00','2024-03-01 至 2024-03-31','昨天的方案')");
    openConsole([&](TcxfaglForm* f) {
        auto* history = find<ui::DataGrid>(f, "DBGrid3");
        // The history stays empty until a period is chosen or the query button is pressed.
        EXPECT_TRUE(gridTexts(history, 0).isEmpty());
        EXPECT_EQ(history->columnWidth(4), 360);
        // One save for three card types is one line.
        edit(f, [&](TszfaForm* e) {
            find<QCheckBox>(e, "CheckBox1")->click();
            click(e, "BitBtn1");
        });
        find<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
        auto* strip = find<QWidget>(f, "Image1");
        // The strip is one picture whose zones are told apart by where it is clicked, so the tests
        // depend on the x position.
        testenv::clickAt(strip, QPoint(45, 10));   // all time
        // Sorted by the time of saving, oldest first: 2023, yesterday, today. S02 appears once for
        // its two rows and S01 once for its three.
        EXPECT_EQ(testenv::shownColumn(history, "编号"), QStringList({"S02", "P01", "S01"}));
        EXPECT_EQ(f->PeriodStart, "2010-01-01");
        type(f, "Edit2", "01");
        // "01" is found in the number S01, as the name 足疗 does not contain it. P01 would match
        // too, but its save is from yesterday.
        testenv::clickAt(strip, QPoint(315, 10));   // today
        EXPECT_EQ(testenv::shownColumn(history, "编号"), QStringList({"S01"}));
        // The custom zone shows the boxes and queries nothing.
        testenv::clickAt(strip, QPoint(350, 10));
        EXPECT_TRUE(find<QDateEdit>(f, "DateEdit1")->isVisibleTo(f));
        // Still the result for today, although P01 would fall within a longer period: choosing
        // this zone waits for the query button.
        EXPECT_EQ(testenv::shownColumn(history, "编号"), QStringList({"S01"}));
        find<QDateEdit>(f, "DateEdit1")->setDate(QDate(2024, 3, 4));
        type(f, "Edit2", QStringLiteral("精油"));
        // Now the boxes give the period, from 4 to 5 March, and the text is matched against the
        // name. Yesterday's save of P01 comes into view.
        click(f, "BitBtn6");
        EXPECT_EQ(testenv::shownColumn(history, "名称"), QStringList({QStringLiteral("精油01")}));
        // The dates from the boxes serve the query but are not written back here: the member keeps
        // the start that the today zone gave it.
        EXPECT_EQ(f->PeriodStart, "2024-03-05");
        click(f, "BitBtn4");
        click(f, "BitBtn5");
    });
    ASSERT_TRUE(printed);
    const QStringList texts = printed->texts();
    // The printed period starts on 2024-03-04, so it comes from the boxes and not from
    // PeriodStart, which still holds the 5th. The count of 1 matches the filtered list.
    for (const char* t : {"促销方案查询", "统计时间：2024-03-04 至 2024-03-05", "打印时间：2024-03-05 09:30    ",
                          "日期", "促销方案", "精油01", "昨天的方案", "记录数：1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // 足疗 was saved today, within the period, but the search text hides it: the print shows what
    // the grid lists, not the whole period.
    EXPECT_FALSE(texts.contains(QStringLiteral("足疗")));
}

// A promotion saved here prices the sale's line for the member's card type
// while it is in force.
TEST_F(PromotionConsoleTest, ASaleLineIsPricedByTheSavedPromotion)
{
    // Just this test opens the sale window, so its forms are created here and not in SetUp.
    checkout::createForms();
    exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[会员密码]) values('A001','王芳','金卡',500,'')");
    keepConsoleLabels();
    // These labels tell the sale window which member is being served. Label13 matters most for the
    // price: its card type, 金卡, picks the promotion row and the card's own discount.
    services::setConsoleLabel("Label11", "A001");
    services::setConsoleLabel("Label12", QStringLiteral("王芳"));
    services::setConsoleLabel("Label13", QStringLiteral("金卡"));
    services::setConsoleLabel("Label16", console::balanceText(500));
    services::setConsoleLabel("Label17", QString());
    services::setConsoleLabel("Label18", console::pointsLabelText(0));
    services::setConsoleLabel("Label20", console::consumptionTotalText(0));
    services::setConsoleLabel("Label22", QString());

    struct Case {
        int method;      // 0 rate, 1 amount; -1 per card type
        const char* value;
        const char* rate;
        const char* price;
    };
    // At a price of 100 the rate 0.85 gives 85.00, the amount 12.5 leaves 87.50, and 30 off for
    // the card type leaves 70.00 at a rate of 0.70.
    const Case cases[] = {
        {0, "0.85", "0.85", "85.00"},
        {1, "12.5", "0.88", "87.50"},   // 0.875 goes to the even 0.88
        {-1, "", "0.70", "70.00"},
    };
    for (const Case& c : cases) {
        openConsole([&](TcxfaglForm* f) {
            edit(f, [&](TszfaForm* e) {
                // From the second round on the editor opens ticked with the scheme of the round
                // before, so the box is set and not clicked.
                find<QCheckBox>(e, "CheckBox1")->setChecked(true);
                find<QDateEdit>(e, "DateEdit1")->setDate(QDate(2024, 3, 1));
                // The end is today by the fixed clock: the last day of the period must still count
                // as in force.
                find<QDateEdit>(e, "DateEdit2")->setDate(QDate(2024, 3, 5));
                if (c.method < 0) {
                    find<QRadioButton>(e, "RadioButton2")->click();
                    changeRow(e, "金卡", [](TxgyhForm* d) {
                        // Index 2 is the amount in this dialog, whose list starts with "无优惠"; in
                        // the editor, which lacks that entry, the amount is index 1.
                        find<QComboBox>(d, "ComboBox1")->setCurrentIndex(2);
                        type(d, "Edit1", "30");
                        click(d, "BitBtn1");
                    });
                } else {
                    find<QRadioButton>(e, "RadioButton1")->click();
                    find<QComboBox>(e, "ComboBox1")->setCurrentIndex(c.method);
                    type(e, "Edit1", c.value);
                }
                click(e, "BitBtn1");
            });
        });
        QString rate, price;
        modals.next([&](QWidget* sale) {
            click(sale, "SpeedButton1");
            EXPECT_TRUE(dm_->ADODS_fwxmxz.locate("项目编号", "S01"));
            // Queued before the click that opens the line's dialog. Rate and price are copied out
            // here because the dialog belongs to the sale window and is gone by the time they are
            // compared.
            nextDialog([&](QDialog* line) {
                rate = find<QLineEdit>(line, "Edit1")->text();
                price = find<QLineEdit>(line, "CurrencyEdit2")->text();
            });
            click(sale, "SpeedButton3");
            return 0;
        });
        ASSERT_TRUE(registry::open("TtjxfForm"));
        EXPECT_EQ(rate, c.rate) << c.value;
        EXPECT_EQ(price, c.price) << c.value;
    }
    // Out of its period the card type's own discount prices the line.
    text::setFixedNow(QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)));
    QString price;
    modals.next([&](QWidget* sale) {
        click(sale, "SpeedButton1");
        EXPECT_TRUE(dm_->ADODS_fwxmxz.locate("项目编号", "S01"));
        nextDialog([&](QDialog* line) { price = find<QLineEdit>(line, "CurrencyEdit2")->text(); });
        click(sale, "SpeedButton3");
        return 0;
    });
    ASSERT_TRUE(registry::open("TtjxfForm"));
    // The last scheme saved ended on the 5th and the clock now stands at the 6th, so 金卡 falls back
    // on its service discount of 0.9: 100 becomes 90.00. A check that ignored the period would
    // still give 70.00.
    EXPECT_EQ(price, "90.00");
    // The texts are printed on failure, so an unexpected message box can be recognised from the
    // test's output.
    EXPECT_TRUE(messages.empty()) << messages.texts().join(", ").toStdString();
}

TEST_F(PromotionConsoleTest, CaptionsFitUnderALargeFont)
{
    // Comes before the three windows so that they are built and laid out with the large font.
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    // The windows are made here directly, from the innermost outwards, because the editor takes
    // the row dialog and the console takes the editor. Being locals they are destroyed in reverse,
    // so none outlives one it was given.
    TxgyhForm row;
    TszfaForm editor(&row);
    TcxfaglForm console(&editor);
    // Compared with an empty list instead of by its size, so that a failure prints the texts that
    // are cut off.
    EXPECT_EQ(testenv::clippedTexts(&row), QStringList());
    EXPECT_EQ(testenv::clippedTexts(&editor), QStringList());
    auto* tabs = find<QTabWidget>(&console, "PageControl1");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // A tab page is shown while it is the current one, so each is brought to the front before
        // its captions are measured.
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(testenv::clippedTexts(&console), QStringList()) << tab;
    }
}
}
