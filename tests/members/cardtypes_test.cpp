// Card types: the list "设置会员卡信息" and its dialog, driven as an
// operator would.
#include "support/testenv.h"
#include "members/cardtypewindows.h"
#include "members/hyksz.h"
#include "members/hykxx.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using testenv::find;
using testenv::click;
using testenv::type;

namespace {


// Opens the card type list and its dialog as modal windows, runs a script of clicks and typing
// inside them, and then checks the table with SQL. A script is queued before the action that opens
// its window: inList does so for the list, and nextDialog, called within a list script, does so
// for the dialog on top of it. The list and the tests share the dataset ADODS_hykxx, so moving its
// current row selects what edit, delete and disable act on. The counts include the type 意向会员,
// which the database starts with.
class CardTypesTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        members::createCardTypeForms();
    }
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // Opens the list through its opener and runs the script in it.
    void inList(std::function<void(ThykszForm*)> script)
    {
        modals.next([script](QWidget* w) {
            script(qobject_cast<ThykszForm*>(w));
            return 0;
        });
        ASSERT_TRUE(registry::open("ThykszForm"));
    }
    void addType(const QString& name, double stored, double price, double sd, double pd)
    {
        exec(QStringLiteral("insert into [会员卡信息]([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) "
                            "values('%1',%2,%3,%4,%5,0,'')")
                 .arg(name).arg(stored).arg(price).arg(sd).arg(pd));
    }
    void addMember(const QString& card, const QString& type)
    {
        // A member refers to a card type by its name, not by its key. This is why a type in use is
        // found by name.
        exec(QStringLiteral("insert into [会员信息]([会员卡号],[会员姓名],[会员类型]) values('%1','某人','%2')").arg(card, type));
    }
    // Moves the shared dataset to the row, which is the list's selection. A failed assertion
    // leaves only this helper; the calling script goes on.
    void select(const QString& name) { ASSERT_TRUE(dm_->ADODS_hykxx.locate("会员卡名称", name)); }
    // Counts in the grid's model, so it is the number of rows the operator sees, not the number in
    // the table.
    int rows(ThykszForm* w) { return find<ui::DataGrid>(w, "DBGrid1")->model()->rowCount(); }
};

TEST_F(CardTypesTest, OpenerListsEveryTypeWithTheLayout)
{
    addType("金卡", 1000, 800, 0.8, 0.9);
    exec("update [会员卡信息] set [禁用]=1 where [会员卡名称]='金卡'");
    inList([&](ThykszForm* w) {
        EXPECT_EQ(w->windowTitle(), "设置会员卡信息");
        // The starting type and 金卡.
        EXPECT_EQ(rows(w), 2);   // disabled types are listed too
        // The columns are found by field name, so the checks hold if the table's column order
        // changes. The key stays in the dataset but is hidden from the operator.
        const int id = dm_->ADODS_hykxx.fieldIndex("编号");
        EXPECT_TRUE(find<ui::DataGrid>(w, "DBGrid1")->isColumnHidden(id));
        EXPECT_EQ(find<ui::DataGrid>(w, "DBGrid1")->columnWidth(dm_->ADODS_hykxx.fieldIndex("备注")), 200);
        EXPECT_EQ(find<ui::DataGrid>(w, "DBGrid1")->columnWidth(dm_->ADODS_hykxx.fieldIndex("禁用")), 50);
        click(w, "BitBtn4");
    });
    EXPECT_FALSE(dm_->ADODS_hykxx.isOpen());   // 退出 closes the list
}

TEST_F(CardTypesTest, AddWritesTheTrimmedTypeAndRefusesEmptyOrDuplicateNames)
{
    inList([&](ThykszForm* w) {
        // Queued before BitBtn1 is clicked, since that click does not return until the dialog has
        // closed.
        nextDialog([&](ThykxxForm* d) {
            EXPECT_EQ(d->windowTitle(), "添加会员卡");
            EXPECT_TRUE(find<QLineEdit>(d, "Edit1")->isEnabled());
            // A new type starts with factor 1, which is the full price.
            EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "1");
            EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "1");
            // Only blanks: they are trimmed before the check, so this counts as empty.
            type(d, "Edit1", "   ");
            click(d, "BitBtn1");
            EXPECT_EQ(messages.last().text, "会员卡名称不能为空！");
            EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
            type(d, "Edit1", " 意向会员 ");   // differs from the seed only by blanks
            click(d, "BitBtn1");
            EXPECT_EQ(messages.last().text, "重复的会员卡名称！");
            EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
            // A refused save keeps the dialog open. The rest of this script corrects the entries
            // in the same dialog.
            EXPECT_TRUE(d->isVisible());

            type(d, "Edit1", " 金卡 ");
            type(d, "CurrencyEdit1", "1000");
            type(d, "CurrencyEdit2", "800.5");
            type(d, "Edit2", "0.8");
            type(d, "Edit3", "1.5");          // above 1: read as no discount
            type(d, "Edit4", " 首次办卡 ");
            click(d, "BitBtn1");
            EXPECT_FALSE(d->isVisible());
        });
        click(w, "BitBtn1");
        EXPECT_EQ(rows(w), 2);
        EXPECT_EQ(dm_->ADODS_hykxx.asString("会员卡名称"), "金卡");   // the list is on the new type
    });
    // All columns are matched in one condition, so a single wrong value gives 0. The name and
    // remark are stored without their outer blanks, and the 1.5 as 1.
    EXPECT_EQ(scalar("select count(*) from [会员卡信息] where [会员卡名称]='金卡' and [卡内金额]=1000 and [售价]=800.5 "
                     "and [服务折扣]=0.8 and [产品折扣]=1 and [禁用]=0 and [备注]='首次办卡'").toInt(), 1);
}

TEST_F(CardTypesTest, DiscountBoxLeftKeepsAFactorUpToOne)
{
    // The dialog is not shown here; the handler for leaving the box is called directly with each
    // text.
    auto* d = registry::form<ThykxxForm>("ThykxxForm");
    ASSERT_NE(d, nullptr);
    // A plain decimal from 0 to 1 stays as typed and the rest becomes 1. The form counts as well
    // as the value: "-0" and "1e-1" are numbers within the range, yet they are replaced too.
    const std::pair<QString, QString> cases[] = {
        {"1.5", "1"}, {"0", "0"}, {"", "1"}, {"0.85", "0.85"}, {"1..2", "1"}, {".", "1"}, {"1", "1"},
        {"-0.5", "1"}, {"-0", "1"}, {"1e-1", "1"}};
    for (const auto& [typed, left] : cases) {
        find<QLineEdit>(d, "Edit2")->setText(typed);
        d->DiscountExit(find<QLineEdit>(d, "Edit2"));
        EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), left) << typed.toStdString();
    }
}

// A discount is a factor from 0 to 1: a pasted negative or other text is
// refused by the box, and one that got in some other way saves as none.
TEST_F(CardTypesTest, APastedNegativeDiscountIsNeverSaved)
{
    inList([&](ThykszForm* w) {
        nextDialog([&](ThykxxForm* d) {
            type(d, "Edit1", "铜卡");
            // "0.123" lies within the range but has three decimals, and is refused like the
            // others. A refused paste leaves the old text "1".
            for (const char* pasted : {"-0.5", "abc", "1.5", "0.123"}) {
                QApplication::clipboard()->setText(QString::fromUtf8(pasted));
                // With the whole text selected, an accepted paste would replace it instead of
                // being inserted beside the old digit.
                find<QLineEdit>(d, "Edit2")->selectAll();
                find<QLineEdit>(d, "Edit2")->paste();
                EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "1") << pasted;
            }
            QApplication::clipboard()->setText("0.75");
            find<QLineEdit>(d, "Edit2")->selectAll();
            find<QLineEdit>(d, "Edit2")->paste();
            EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "0.75");
            // setText does not pass through the check that stops a paste, so it is the save that
            // has to turn this value into 1.
            find<QLineEdit>(d, "Edit3")->setText("-0.5");
            click(d, "BitBtn1");
            EXPECT_FALSE(d->isVisible());
        });
        click(w, "BitBtn1");
    });
    EXPECT_DOUBLE_EQ(scalar("select [服务折扣] from [会员卡信息] where [会员卡名称]='铜卡'").toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(scalar("select [产品折扣] from [会员卡信息] where [会员卡名称]='铜卡'").toDouble(), 1);
}

TEST_F(CardTypesTest, EditKeepsTheNameAndUpdatesTheRest)
{
    addType("银卡", 500, 450, 0.9, 0.95);
    inList([&](ThykszForm* w) {
        select("银卡");
        nextDialog([&](ThykxxForm* d) {
            EXPECT_EQ(d->windowTitle(), "修改会员卡");
            // The name is locked because members refer to the type by it; a new name would cut
            // them off from their type.
            EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
            EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "银卡");
            EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "0.9");
            EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "0.95");
            // Amounts are shown with two decimals, while the discounts above appear without
            // trailing zeros.
            EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "500.00");
            type(d, "CurrencyEdit2", "400");
            type(d, "Edit2", "");              // an empty discount is none
            click(d, "BitBtn1");
        });
        // A double click acts as edit on the current row. The call returns after the dialog has
        // closed, and the list must still be on the same type.
        w->DBGrid1DblClick();
        EXPECT_EQ(dm_->ADODS_hykxx.asString("会员卡名称"), "银卡");
    });
    // The discount that was cleared is stored as 1, and the one left alone keeps its 0.95.
    EXPECT_EQ(scalar("select count(*) from [会员卡信息] where [会员卡名称]='银卡' and [售价]=400 and [服务折扣]=1 "
                     "and [产品折扣]=0.95").toInt(), 1);
}

TEST_F(CardTypesTest, DeleteRefusesTheProspectTypeAndTypesInUse)
{
    addType("金卡", 0, 0, 1, 1);
    addType("银卡", 0, 0, 1, 1);
    addMember("1001", "金卡");
    inList([&](ThykszForm* w) {
        select("意向会员");   // no prospect exists, still refused
        click(w, "BitBtn3");
        EXPECT_EQ(messages.last().text, "此类型是系统类型，不能删除！");
        EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);

        select("金卡");
        // The menu action takes the same path as the delete button, so the check for members
        // applies to both.
        find<QAction>(w, "N3")->trigger();
        EXPECT_EQ(messages.last().text, "有会员使用该会员卡，请先处理这些会员后进行删除！");
        EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);

        select("银卡");
        // Without a queued answer the question is taken as confirmed, as the second delete below
        // shows, so the cancel has to be set beforehand.
        messages.answerNext(ui::ID_CANCEL);
        click(w, "BitBtn3");
        EXPECT_EQ(messages.last().text, "是否要删除该会员卡？");
        EXPECT_EQ(rows(w), 3);

        // Selected again, so that the delete does not depend on where the cancelled attempt left
        // the list.
        select("银卡");
        click(w, "BitBtn3");
        EXPECT_EQ(rows(w), 2);
    });
    EXPECT_EQ(scalar("select group_concat([会员卡名称]) from [会员卡信息]").toString(), "意向会员,金卡");
}

TEST_F(CardTypesTest, DisableTogglesAnyTypeIncludingTheProspectType)
{
    inList([&](ThykszForm* w) {
        select("意向会员");
        // Three triggers in all, from 0 to 1, to 0 and to 1 again, which is why the column ends at
        // 1.
        find<QAction>(w, "N4")->trigger();
        EXPECT_TRUE(dm_->ADODS_hykxx.asBool("禁用"));
        find<QAction>(w, "N4")->trigger();
        find<QAction>(w, "N4")->trigger();
    });
    EXPECT_EQ(scalar("select [禁用] from [会员卡信息] where [会员卡名称]='意向会员'").toInt(), 1);
}

TEST_F(CardTypesTest, EmptyListIgnoresEditDeleteAndDisable)
{
    // Removes the starting type as well, so the list has no current row for the three actions to
    // work on.
    exec("delete from [会员卡信息]");
    inList([&](ThykszForm* w) {
        click(w, "BitBtn2");
        click(w, "BitBtn3");
        find<QAction>(w, "N4")->trigger();
    });
    EXPECT_TRUE(messages.empty());
    // The one window is the list itself.
    EXPECT_EQ(modals.shown().size(), 1);   // no dialog opened
}

TEST_F(CardTypesTest, TypeAddedFromTheMemberDialogFillsItAndLeavesTheList)
{
    auto* d = registry::form<ThykxxForm>("ThykxxForm");
    ASSERT_NE(d, nullptr);
    members::NewCardType got;
    int calls = 0;
    // The handler writes to locals of this test by reference, so the dialog must not emit the
    // signal after the test body has ended.
    QObject::connect(d, &ThykxxForm::saved, d, [&](const members::NewCardType& t) {
        got = t;
        ++calls;
    });
    // Readies the dialog for a caller other than the list: the saved type is handed over by the
    // signal, and no list has to be open.
    d->PrepareAdd(2);
    find<QLineEdit>(d, "Edit1")->setText(" 钻石卡 ");
    find<QLineEdit>(d, "CurrencyEdit1")->setText("2000");
    find<QLineEdit>(d, "CurrencyEdit2")->setText("1500");
    find<QLineEdit>(d, "Edit2")->setText("0.7");
    find<QLineEdit>(d, "Edit3")->setText("0.85");
    find<QLineEdit>(d, "Edit4")->setText(" 活动 ");
    d->BitBtn1Click();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got.name, "钻石卡");
    EXPECT_EQ(got.storedValue, 2000);
    EXPECT_EQ(got.price, 1500);
    // The discounts are handed over as text, the amounts as numbers.
    EXPECT_EQ(got.serviceDiscount, "0.7");
    EXPECT_EQ(got.productDiscount, "0.85");
    EXPECT_EQ(got.remark, "活动");
    // The save must not open the list's dataset as a side effect, since nobody has the list on
    // screen.
    EXPECT_FALSE(dm_->ADODS_hykxx.isOpen());
    EXPECT_EQ(scalar("select count(*) from [会员卡信息] where [会员卡名称]='钻石卡'").toInt(), 1);
}

TEST_F(CardTypesTest, MemberChoiceListLeavesOutOnlyTheProspectType)
{
    // In table order, as the card-type window lists them, not by name.
    addType("钻石卡", 0, 0, 1, 1);
    addType("金卡", 0, 0, 1, 1);
    addType("银卡", 0, 0, 1, 1);
    exec("update [会员卡信息] set [禁用]=1 where [会员卡名称]='银卡'");
    // A disabled type stays in the choice; only 意向会员 is missing.
    EXPECT_EQ(members::CardTypeNamesForMember(), (QStringList{"钻石卡", "金卡", "银卡"}));
}

// A database that refuses every change to the types: the delete, "禁用"
// and both saves show the refusal, the rows stay and the list still opens.
TEST_F(CardTypesTest, RefusedChangesAreShownAndChangeNothing)
{
    addType("金卡", 1000, 800, 0.8, 0.9);
    // Each trigger aborts before the row changes, so the program meets a real database error at
    // the statement itself.
    for (const char* op : {"insert", "update", "delete"})
        exec(QStringLiteral("create trigger [refuse_%1] before %1 on [会员卡信息] "
                            "begin select raise(abort, 'refused by test'); end").arg(QString::fromLatin1(op)));
    // Joins name, flag and stored value of all rows into one text, so a lost, added or altered row
    // shows up in the comparison at the end.
    const QString before = scalar("select group_concat([会员卡名称]||[禁用]||[卡内金额]) from [会员卡信息]").toString();
    // Delete, disable, add and edit. Each act expects the loop below to have opened the list and
    // selected 金卡.
    const std::function<void(ThykszForm*)> acts[] = {
        [&](ThykszForm* w) { click(w, "BitBtn3"); },
        [&](ThykszForm* w) { w->findChild<QAction*>("N4")->trigger(); },
        [&](ThykszForm* w) {
            nextDialog([](QDialog* d) {
                type(d, "Edit1", "银卡");
                click(d, "BitBtn1");
                // After a failed save the dialog stays open with the operator's entries.
                EXPECT_TRUE(d->isVisible());
            });
            click(w, "BitBtn1");
        },
        [&](ThykszForm* w) {
            nextDialog([](QDialog* d) {
                type(d, "CurrencyEdit1", "5");
                click(d, "BitBtn1");
                EXPECT_TRUE(d->isVisible());
            });
            click(w, "BitBtn2");
        },
    };
    for (const auto& act : acts) {
        // Cleared for each act, so that an earlier refusal cannot pass for the message of this
        // one.
        messages.clear();
        // The list is opened anew each time, which also shows that the refusal before it left the
        // dataset usable.
        inList([&](ThykszForm* w) {
            select("金卡");
            act(w);
        });
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_TRUE(messages.last().text.contains("refused by test")) << messages.last().text.toStdString();
    }
    EXPECT_EQ(scalar("select group_concat([会员卡名称]||[禁用]||[卡内金额]) from [会员卡信息]").toString(), before);
}

} // namespace
