// Points redemption from the console's points tab and its undo, through
// the window and the undo button's opener, and the posting directly.
#include "memberlist_fixture.h"
#include "members/dhjf.h"
#include "members/data/pointsredemption.h"
#include "core/data/datamodule.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFocusEvent>

using namespace memberlist_test;

namespace {
// Each test starts from member A1 with 120 stored points and the console already showing her, so
// the figure the window displays and the figure in the table can be told apart when a test changes
// one of them. The helpers queue a script and then open the window, and the tests compare the
// table, the log and the console's label afterwards.
class RedemptionTest : public MemberWindowsTest {
protected:
    void SetUp() override
    {
        MemberWindowsTest::SetUp();
        addMember("A1", "王芳", "金卡", 0, 0, 120);
        consoleShows("A1", "王芳", 120);
    }
    // Types into the points field and presses "确定"; the script's
    // window stays open when refused.
    void redeem(const QString& typed, const QString& noteText = {})
    {
        // The script has to be queued before the open below, which runs it while the window is
        // modal.
        modals.next([=](QWidget* w) {
            type(w, "Edit5", typed);
            type(w, "Edit7", noteText);
            click(w, "BitBtn1");
            return int(QDialog::Rejected);
        });
        // A fatal assertion leaves only this helper, so the calling test goes on after it with the
        // failure already recorded.
        ASSERT_TRUE(registry::open("TdhjfForm"));
    }
    int points() { return scalar("select [积分] from [会员信息] where [会员卡号]='A1'").toInt(); }
    int logRows() { return scalar("select count(*) from [会员积分管理]").toInt(); }
    // The console's points list on its row of the given kind.
    void pointsListOn(const QString& kind)
    {
        // This list is shared with the undo, which is given no card or row and goes by the row the
        // list stands on. Reopening it also brings in rows logged since it was last read.
        db::DataSet& ds = dorvexDMForm->ADOQ_mainjfgl;
        ds.close();
        ds.setParam("hykh", "A1");
        ds.open();
        ASSERT_TRUE(ds.locate("变动类型", kind));
    }
};
}

TEST_F(RedemptionTest, WindowShowsTheConsolesMemberAndWhatWouldRemain)
{
    modals.next([](QWidget* w) {
        shot(w, "redemption");
        EXPECT_EQ(w->windowTitle(), "兑换积分");
        EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), "A1");
        EXPECT_EQ(find<QLineEdit>(w, "Edit3")->text(), "860.00元");
        EXPECT_EQ(find<QLineEdit>(w, "Edit4")->text(), "120分");
        EXPECT_EQ(find<QLineEdit>(w, "Edit6")->text(), "120");
        auto* d = qobject_cast<TdhjfForm*>(w);
        EXPECT_EQ(d->MemberPoints, 120);
        type(w, "Edit5", "30");
        // Typing does not move the focus, so the leave handler is called directly: 120 - 30 leaves
        // 90.
        d->Edit5Exit();
        EXPECT_EQ(find<QLineEdit>(w, "Edit6")->text(), "90");
        type(w, "Edit5", "");
        d->Edit5Exit();
        // An emptied field is turned into 0 on leaving, so later arithmetic has a number to work
        // with.
        EXPECT_EQ(find<QLineEdit>(w, "Edit5")->text(), "0");
        return 0;
    });
    ASSERT_TRUE(registry::open("TdhjfForm"));
    // With no card on the console the opener still returns true but shows no window, so the count
    // stays at the one from the first open.
    labels["Label11"] = "";
    ASSERT_TRUE(registry::open("TdhjfForm"));
    EXPECT_EQ(modals.shown().size(), 1);
}

// The captions below the member's group line up with those inside it:
// none sits at the window's edge.
TEST_F(RedemptionTest, CaptionsKeepClearOfTheWindowsEdge)
{
    modals.next([](QWidget* w) {
        // Shown and its events processed first, because positions are settled only once the layout
        // has run.
        w->show();
        QApplication::processEvents();
        shot(w, "redemption_shown");
        // Mapped to the window's coordinates, since a position inside the group and one outside it
        // have different parents and could not be compared directly.
        auto left = [w](const char* name) { return find<QWidget>(w, name)->mapTo(w, QPoint(0, 0)).x(); };
        auto right = [w](const char* name) {
            QWidget* c = find<QWidget>(w, name);
            return c->mapTo(w, QPoint(c->width(), 0)).x();
        };
        const int inset = left("Label1");
        EXPECT_GE(inset, 12);
        for (const char* caption : {"Label5", "Label7"}) EXPECT_EQ(left(caption), inset) << caption;
        for (const char* box : {"Edit6", "Edit7"}) EXPECT_EQ(right(box), right("Edit4")) << box;
        w->hide();
        return 0;
    });
    ASSERT_TRUE(registry::open("TdhjfForm"));
}

TEST_F(RedemptionTest, RefusalsWriteNothing)
{
    struct Case { const char* typed; const char* text; };
    // 121 is one above the 120 held, and the 23-digit entry is beyond a 64-bit integer yet has to
    // be answered as too many points, not as zero or as malformed.
    const Case cases[] = {
        {"", "兑换积分不能为0！"},
        {"0", "兑换积分不能为0！"},
        {"121", "兑换积分大于会员积分，请重新输入！"},
        {"99999999999999999999999", "兑换积分大于会员积分，请重新输入！"},
        {"-50", "兑换积分必须是正整数，请重新输入！"},
        {"1.5", "兑换积分必须是正整数，请重新输入！"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count of one below belongs to this entry alone.
        messages.clear();
        redeem(QString::fromUtf8(c.typed));
        ASSERT_EQ(messages.all().size(), 1u) << c.typed;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(messages.last().flags, 48);
    }
    EXPECT_EQ(points(), 120);
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(labels["Label18"], "120分");
}

TEST_F(RedemptionTest, RedeemingAllPointsAndUndoingIt)
{
    // Redeeming exactly the 120 held is allowed, and the blanks around both entries are dropped
    // before they are used or stored.
    redeem(" 120 ", "  换毛巾 ");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(labels["Label18"], "0分");
    EXPECT_EQ(events, QStringList({"grids A1"}));
    // Joined into one text so a single comparison covers the row. In SQL a null makes the whole
    // joined text null, so a column left unfilled fails the test too.
    EXPECT_EQ(scalar("select [变动类型]||'|'||[积分增加]||'|'||[积分减少]||'|'||[剩余积分]||'|'||[操作员]||'|'||[备注]"
                     "||'|'||[变动日期] from [会员积分管理]").toString(),
              "积分兑换|0|120|0|超级用户|换毛巾|2024-05-09 14:00:00");

    // A second, identical redemption row: the undo takes exactly one.
    exec("update [会员信息] set [积分]=30 where [会员卡号]='A1'");
    exec("insert into [会员积分管理] select * from [会员积分管理]");
    pointsListOn("积分兑换");
    // Cancelling the question keeps both rows; the next open gets the default answer and goes
    // through.
    messages.answerNext(ui::ID_CANCEL);
    ASSERT_TRUE(registry::open("TdhjfForm.undo"));
    EXPECT_EQ(messages.last().text, "确定要删除该兑换记录吗？");
    EXPECT_EQ(logRows(), 2);

    ASSERT_TRUE(registry::open("TdhjfForm.undo"));
    // The undo adds to the points held now: 30 + 120 = 150, not the 120 from before the
    // redemption.
    EXPECT_EQ(points(), 150);
    EXPECT_EQ(labels["Label18"], "150分");
    EXPECT_EQ(scalar("select count(*) from [会员积分管理] where [变动类型]='积分兑换'").toInt(), 1);
    // The undo removes one redemption row and logs a row of its own, with the 120 points now on
    // the added side.
    EXPECT_EQ(scalar("select [积分增加]||'|'||[积分减少]||'|'||[剩余积分]||'|'||[备注] from [会员积分管理] "
                     "where [变动类型]='删除积分兑换记录'").toString(),
              "120|0|150|删除会员兑换积分，积分增加");
}

TEST_F(RedemptionTest, UndoDoesNothingOnOtherRows)
{
    exec("insert into [会员积分管理]([会员卡号],[变动日期],[变动类型],[积分增加],[剩余积分]) "
         "values('A1','2024-05-01 10:00:00','消费积分',20,120)");
    pointsListOn("消费积分");
    ASSERT_TRUE(registry::open("TdhjfForm.undo"));
    // Not even the confirmation is asked when the current row is of another kind.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(points(), 120);
    EXPECT_EQ(logRows(), 1);
}

TEST_F(RedemptionTest, PostingHoldsTheLimitAgainstTheStoredPoints)
{
    // Spent elsewhere since the console read 120.
    exec("update [会员信息] set [积分]=50 where [会员卡号]='A1'");
    // 100 is within the 120 the console shows but above the 50 now stored, so the refusal has to
    // come from a comparison with the table.
    redeem("100");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, "兑换积分大于会员积分，请重新输入！");
    EXPECT_EQ(points(), 50);
    EXPECT_EQ(logRows(), 0);
}
