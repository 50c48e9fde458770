// A database that refuses every write: each posting of the member windows
// shows the database's error in an error box, writes nothing, never ends
// the handler with an exception and never tells of success.
#include "memberlist_fixture.h"
#include "members/hyxx.h"
#include "members/yxhy.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QDateEdit>
#include <functional>

using namespace memberlist_test;

namespace {
// The fixture fills the tables first, then makes them refuse writes and keeps a text copy of their
// rows, which each case is compared with afterwards. Its helpers open a list or a window, queue
// the dialog that follows and leave again, so a case holds just the entries and the button that
// lead to its posting.
class RefusedWritesTest : public MemberWindowsTest {
protected:
    void SetUp() override
    {
        MemberWindowsTest::SetUp();
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型],[禁用]) values('01','小王','前台',0)");
        exec("insert into [会员卡信息]([会员卡名称],[卡内金额],[售价]) values('金卡',100,100),('银卡',0,0)");
        // Her 120 points let the redemption of 10 pass the window's own limit, so the refusal it
        // meets is the database's.
        addMember("A1", "王芳", "金卡", 0, 300, 120);
        addMember("Y1", "意向张", "意向会员");
        consoleShows("A1", "王芳", 120);
    }
    // Every table refuses inserts, updates and deletes; the scratch plan
    // of the member dialog too when asked.
    void refuseWrites(bool scratchPlanToo = false)
    {
        // Table names come from the database's own catalogue, so a newly added table is covered
        // without a change here. SQLite's internal tables are left out.
        db::DataSet tables(&dm_->mainADOC, "select [name] from sqlite_master where [type]='table' "
                                           "and [name] not like 'sqlite%'");
        tables.open();
        QStringList names;
        for (tables.first(); !tables.eof(); tables.next()) names << tables.asString("name");
        int i = 0;
        for (const QString& t : names) {
            // The member dialog writes this table while opening. Refusing it would stop the add
            // and edit cases before their save button could be pressed.
            if (t == "临时护理计划" && !scratchPlanToo) continue;
            // Three triggers per table, numbered through: the first table gets refuse0 to refuse2.
            // Being temporary, they belong to this connection and go with it. They fire for each
            // row, so a statement that touches no row is not refused. The abort undoes the
            // statement and carries the text "refused", which the tests look for in the error box.
            for (const char* op : {"insert", "update", "delete"})
                exec(QStringLiteral("create temp trigger refuse%1 before %2 on main.[%3] "
                                    "begin select raise(abort, 'refused'); end")
                         .arg(i++).arg(QLatin1String(op), t));
        }
        // Taken after the set-up's own inserts, so it is the state every refused posting has to
        // leave behind.
        before = snapshot();
    }
    // Every row of the tables a member window writes, as text.
    QString snapshot()
    {
        // Meant for comparing two calls, not for reading: tables follow one another without a
        // heading, and a null looks the same as an empty text.
        QString out;
        for (const char* t : {"会员信息", "会员交费", "会员余额变动", "会员积分管理", "提成明细", "会员套餐",
                              "会员护理计划", "会员照片"}) {
            db::DataSet ds(&dm_->mainADOC, QStringLiteral("select * from [%1]").arg(QString::fromUtf8(t)));
            ds.open();
            for (ds.first(); !ds.eof(); ds.next())
                for (int c = 0; c < ds.fieldCount(); ++c) out += ds.value(c).toString() + '|';
        }
        return out;
    }
public:
    // The cases' steps. Runs the script on the member list (on A1), then
    // leaves it.
    void inMemberList(std::function<void(QWidget*)> script)
    {
        modals.next([script](QWidget* l) {
            // The list's buttons act on the current row of this shared dataset, so it is placed on
            // A1 before the script presses any.
            EXPECT_TRUE(dorvexDMForm->ADODS_hyxx.locate("会员卡号", "A1"));
            script(l);
            click(l, "ToolButton10");
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open("ThyxxForm"));
    }
    void inProspects(std::function<void(QWidget*)> script)
    {
        modals.next([script](QWidget* l) {
            // The date is set before BitBtn6 is pressed, and the script runs after that, so its
            // buttons work on the list this press leaves.
            find<QDateEdit>(l, "DateEdit1")->setDate(QDate(2024, 1, 1));
            click(l, "BitBtn6");
            script(l);
            click(l, "BitBtn5");
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open("TyxhyForm"));
    }
    // A dialog the next window opens: filled, then its button pressed.
    void thenDialog(std::function<void(QWidget*)> fill, const char* button)
    {
        // The step and the button name are captured by value because this helper has returned by
        // the time the dialog opens and the script runs.
        modals.next([fill, button](QWidget* w) {
            fill(w);
            click(w, button);
            return int(QDialog::Rejected);
        });
    }
    // Filled by refuseWrites and left alone afterwards.
    QString before;
};
}

TEST_F(RefusedWritesTest, EveryPostingShowsTheErrorAndWritesNothing)
{
    struct Case {
        const char* what;
        // The steps reach the fixture through a base class pointer. A test's own derived class may
        // not use protected members that way, which is why the helpers above are public.
        std::function<void(RefusedWritesTest*)> run;
    };
    const Case cases[] = {
        {"添加会员", [](RefusedWritesTest* t) {
             // Scripts nest here: the outer one runs inside the list, and queues the inner one
             // before the click that opens the dialog. Queued after the click, it would come too
             // late.
             t->inMemberList([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "Edit1", "N1"); type(d, "Edit2", "新"); }, "BitBtn6");
                 click(l, "ToolButton1");
             });
         }},
        {"修改会员", [](RefusedWritesTest* t) {
             t->inMemberList([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "Edit2", "改名"); }, "BitBtn6");
                 click(l, "ToolButton2");
             });
         }},
        {"删除", [](RefusedWritesTest* t) { t->inMemberList([](QWidget* l) { click(l, "ToolButton3"); }); }},
        {"充值", [](RefusedWritesTest* t) {
             t->inMemberList([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "CurrencyEdit1", "100"); }, "BitBtn1");
                 click(l, "ToolButton4");
             });
         }},
        {"退款", [](RefusedWritesTest* t) {
             t->inMemberList([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "CurrencyEdit1", "100"); }, "BitBtn1");
                 click(l, "ToolButton7");
             });
         }},
        {"禁用会员", [](RefusedWritesTest* t) {
             // No dialog is queued for this menu entry, since it posts without opening one.
             t->inMemberList([](QWidget* l) { find<QAction>(l, "N6")->trigger(); });
         }},
        {"更换卡号", [](RefusedWritesTest* t) {
             t->inMemberList([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "Edit3", "B1"); }, "BitBtn1");
                 find<QAction>(l, "N7")->trigger();
             });
         }},
        {"更换卡类型", [](RefusedWritesTest* t) {
             t->inMemberList([t](QWidget* l) {
                 // The other card type from the set-up, so that the posting has a real change to
                 // write.
                 t->thenDialog([](QWidget* d) { find<QComboBox>(d, "ComboBox1")->setCurrentText("银卡"); }, "BitBtn1");
                 find<QAction>(l, "N8")->trigger();
             });
         }},
        {"兑换积分", [](RefusedWritesTest* t) {
             // Opened without a list around it, because this window takes its member from the
             // console, which the set-up has put on A1.
             t->thenDialog([](QWidget* d) { type(d, "Edit5", "10"); }, "BitBtn1");
             ASSERT_TRUE(registry::open("TdhjfForm"));
         }},
        {"添加意向会员", [](RefusedWritesTest* t) {
             t->inProspects([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "Edit1", "Y2"); type(d, "Edit2", "意向李"); }, "BitBtn1");
                 click(l, "BitBtn1");
             });
         }},
        {"修改意向会员", [](RefusedWritesTest* t) {
             t->inProspects([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "Edit2", "意向王"); }, "BitBtn1");
                 click(l, "BitBtn2");
             });
         }},
        {"删除意向会员", [](RefusedWritesTest* t) { t->inProspects([](QWidget* l) { click(l, "BitBtn3"); }); }},
        {"转正", [](RefusedWritesTest* t) {
             t->inProspects([t](QWidget* l) {
                 t->thenDialog([](QWidget* d) { type(d, "Edit1", "K1"); }, "BitBtn1");
                 click(l, "BitBtn4");
             });
         }},
    };
    // Once is enough for all cases: as long as nothing gets written, each one starts from the same
    // rows.
    refuseWrites();
    for (const Case& c : cases) {
        messages.clear();
        c.run(this);
        // Stops at the first silent case; the checks that follow need a message to look at.
        ASSERT_FALSE(messages.empty()) << c.what;
        bool refusedShown = false;
        for (const testenv::Message& m : messages.all()) {
            // One such box is enough. Other messages may come with it, such as the question before
            // a deletion, provided they are of the kinds allowed below.
            if (m.flags == ui::MB_ERROR && m.text.contains("refused")) refusedShown = true;
            // A notice that is no error, no warning and no question tells of success.
            EXPECT_TRUE(m.flags == ui::MB_ERROR || m.flags == ui::MB_EXCLAMATION || m.flags == ui::MB_QUESTION)
                << c.what << ": " << m.text.toStdString();
        }
        EXPECT_TRUE(refusedShown) << c.what << ": " << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(snapshot(), before) << c.what;
    }
}

// The member dialog's own scratch plan refused: it does not open, and says
// why.
TEST_F(RefusedWritesTest, ARefusedScratchPlanKeepsTheMemberDialogShut)
{
    // Gives A1 a plan row to be brought into the scratch plan; with none there might be no row for
    // the triggers to refuse. It has to come before refuseWrites, which would reject this insert
    // as well.
    exec("insert into [会员护理计划]([会员卡号],[护理项目名称],[护理内容]) values('A1','足疗','每周')");
    refuseWrites(true);
    labels["Label13"] = "金卡";
    // A trap rather than a step: it runs only if the dialog opens after all, records the failure
    // and closes the dialog so the test does not hang.
    modals.next([](QWidget*) {
        ADD_FAILURE() << "the member dialog opened";
        return int(QDialog::Rejected);
    });
    // The opener returns normally although the database refused, so the error is dealt with inside
    // it and told in the box checked below.
    ASSERT_TRUE(registry::open("ThyxxsForm.edit"));
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_TRUE(messages.last().text.contains("refused"));
    EXPECT_TRUE(modals.shown().isEmpty());
}
