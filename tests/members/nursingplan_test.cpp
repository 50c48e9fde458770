// The nursing plan of the member dialog: lines added, changed and deleted
// through the plan entry dialog, and what the member's save keeps of them.
#include "support/testenv.h"
#include "members/cardtypewindows.h"
#include "members/hyxxs.h"
#include "members/memberwindows.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

using testenv::find;

namespace {

// Enters, changes and deletes the nursing plan lines of the member dialog, which are held in the
// scratch table 临时护理计划 until BitBtn6 saves them to 会员护理计划. inMemberDialog opens the dialog and
// runs a script in it, and planEntry nests a second script for the entry dialog of one line.
// scratch() reads the table straight from the database, while plan() is the data set whose current
// row the change and delete buttons act on.
class NursingPlanTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        members::createCardTypeForms();
        members::createMemberForms();
        keepConsoleLabels();
    }
    void TearDown() override
    {
        // The forms go before the base tear-down, so none outlives the program set-up it was
        // created under.
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    void inMemberDialog(const char* opener, std::function<void(ThyxxsForm*)> script)
    {
        // The window ends as rejected whatever the script did, so a script that wants the member
        // saved has to press BitBtn6 itself.
        modals.next([script](QWidget* w) {
            script(qobject_cast<ThyxxsForm*>(w));
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open(opener));
    }
    // Presses a plan button of the member dialog and fills the entry dialog
    // it opens; `press` is the entry dialog's button ("BitBtn1" 保存,
    // "BitBtn2" 取消).
    void planEntry(ThyxxsForm* d, const char* button, std::function<void(QWidget*)> fill,
                   const char* press = "BitBtn1")
    {
        // The click below returns only after the entry dialog has ended, so the caller can read
        // the scratch table straight after planEntry. An empty fill leaves the dialog's fields as
        // they opened.
        modals.next([fill, press](QWidget* w) {
            if (fill) fill(w);
            find<QPushButton>(w, press)->click();
            return int(QDialog::Rejected);
        });
        find<QPushButton>(d, button)->click();
    }
    QString scratch()
    {
        // Gives each line as number:item:content, joined by bars. The inner select orders by
        // rowid, the order of entry, because 序号 can repeat after a delete. An empty table gives
        // null and so an empty string.
        return scalar("select group_concat([序号]||':'||[护理项目名称]||':'||[护理内容], '|') from "
                      "(select * from [临时护理计划] order by rowid)")
            .toString();
    }
    db::DataSet& plan() { return dm_->ADODS_tmphljh; }
};

TEST_F(NursingPlanTest, LinesAreAddedChangedAndDeletedInTheScratchTable)
{
    exec("insert into [护理项目]([项目名称]) values('面部护理'),('肩颈'),('足疗')");
    inMemberDialog("ThyxxsForm.add", [&](ThyxxsForm* d) {
        planEntry(d, "BitBtn3", [](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "护理计划");
            auto* items = find<QComboBox>(w, "ComboBox1");
            EXPECT_EQ(items->count(), 3);
            EXPECT_EQ(items->currentText(), "面部护理");
            EXPECT_EQ(find<QPlainTextEdit>(w, "Memo1")->toPlainText(), "");
            // The item stays at the preselected first entry; the blanks, line break and tab around
            // the content are trimmed before it is stored.
            find<QPlainTextEdit>(w, "Memo1")->setPlainText("  每周一次\n\t");
        });
        // A line needs an item but no content, so this one is stored as 1:肩颈: with nothing after
        // the last colon.
        planEntry(d, "BitBtn3", [](QWidget* w) { find<QComboBox>(w, "ComboBox1")->setCurrentIndex(1); });
        planEntry(d, "BitBtn3", [](QWidget* w) {
            find<QComboBox>(w, "ComboBox1")->setCurrentIndex(2);
            find<QPlainTextEdit>(w, "Memo1")->setPlainText("热敷");
        });
        EXPECT_EQ(scratch(), "0:面部护理:每周一次|1:肩颈:|2:足疗:热敷");
        EXPECT_EQ(find<ui::DataGrid>(d, "DBGrid2")->model()->rowCount(), 3);

        // "取消" of the entry dialog changes nothing.
        planEntry(d, "BitBtn3", [](QWidget* w) { find<QPlainTextEdit>(w, "Memo1")->setPlainText("x"); }, "BitBtn2");
        EXPECT_EQ(scratch(), "0:面部护理:每周一次|1:肩颈:|2:足疗:热敷");

        // Delete the second line: Cancel keeps it, OK removes it.
        plan().setRecNo(1);
        messages.answerNext(ui::ID_CANCEL);
        find<QPushButton>(d, "BitBtn5")->click();
        EXPECT_EQ(messages.last().text, "是否要删除该计划？");
        EXPECT_EQ(messages.last().flags, 33);
        EXPECT_EQ(plan().recordCount(), 3);
        find<QPushButton>(d, "BitBtn5")->click();
        EXPECT_EQ(scratch(), "0:面部护理:每周一次|2:足疗:热敷");
        // The next line counts the lines before it: 2 again.
        planEntry(d, "BitBtn3", [](QWidget* w) { find<QComboBox>(w, "ComboBox1")->setCurrentIndex(1); });
        EXPECT_EQ(scratch(), "0:面部护理:每周一次|2:足疗:热敷|2:肩颈:");

        // A change keeps the sequence number; a double-click acts as "修改".
        plan().setRecNo(0);
        modals.next([](QWidget* w) {
            EXPECT_EQ(find<QComboBox>(w, "ComboBox1")->currentText(), "面部护理");
            EXPECT_EQ(find<QPlainTextEdit>(w, "Memo1")->toPlainText(), "每周一次");
            find<QComboBox>(w, "ComboBox1")->setCurrentIndex(2);
            // The trailing blank is trimmed. The line takes the item 足疗, which another line
            // already has: duplicates are accepted.
            find<QPlainTextEdit>(w, "Memo1")->setPlainText("每周两次 ");
            find<QPushButton>(w, "BitBtn1")->click();
            return int(QDialog::Rejected);
        });
        emit find<ui::DataGrid>(d, "DBGrid2")->cellDoubleClicked(0, "护理项目名称");
        EXPECT_EQ(scratch(), "0:足疗:每周两次|2:足疗:热敷|2:肩颈:");

        find<QLineEdit>(d, "Edit1")->setText("H1");
        find<QLineEdit>(d, "Edit2")->setText("护理");
        find<QPushButton>(d, "BitBtn6")->click();
    });
    // The lines reach the member's plan in their order of entry, although two of them carried the
    // number 2.
    EXPECT_EQ(scalar("select group_concat([护理项目名称]||':'||[护理内容], '|') from "
                     "(select * from [会员护理计划] where [会员卡号]='H1' order by rowid)")
                  .toString(),
              "足疗:每周两次|足疗:热敷|肩颈:");
}

TEST_F(NursingPlanTest, AnItemMustBeChosenAndCanBeAddedFromTheEntryDialog)
{
    int editorCalls = 0;
    // Takes the place of the item list's editor: it stores 背部, selects it in the entry dialog's
    // box and returns true. The counter shows at the end that it was asked once.
    services::entries().editLookupList = [&](int kind, QComboBox* target) {
        ++editorCalls;
        EXPECT_EQ(kind, services::NursingItemList);
        exec("insert into [护理项目]([项目名称]) values('背部')");
        target->clear();
        target->addItem("背部");
        target->setCurrentIndex(0);
        return true;
    };
    inMemberDialog("ThyxxsForm.add", [&](ThyxxsForm* d) {
        modals.next([&](QWidget* w) {
            // No items were seeded, so the first save is refused with the dialog still open; the
            // same dialog then gets its item through SpeedButton1 and is saved.
            EXPECT_EQ(find<QComboBox>(w, "ComboBox1")->count(), 0);
            find<QPushButton>(w, "BitBtn1")->click();
            EXPECT_EQ(messages.last().text, "项目名称不能为空！");
            EXPECT_EQ(messages.last().flags, 16);
            EXPECT_TRUE(w->isVisible());
            find<QPushButton>(w, "SpeedButton1")->click();
            find<QPushButton>(w, "BitBtn1")->click();
            return int(QDialog::Rejected);
        });
        find<QPushButton>(d, "BitBtn3")->click();
        EXPECT_EQ(scratch(), "0:背部:");

        // A line whose item was deleted meanwhile shows no item and cannot
        // be saved unchanged.
        exec("delete from [护理项目]");
        messages.clear();
        modals.next([&](QWidget* w) {
            EXPECT_EQ(find<QComboBox>(w, "ComboBox1")->currentIndex(), -1);
            find<QPushButton>(w, "BitBtn1")->click();
            EXPECT_EQ(messages.last().text, "项目名称不能为空！");
            return int(QDialog::Rejected);
        });
        find<QPushButton>(d, "BitBtn4")->click();
        // The refused change leaves the line as it was, although its item no longer exists.
        EXPECT_EQ(scratch(), "0:背部:");
    });
    EXPECT_EQ(editorCalls, 1);
}

TEST_F(NursingPlanTest, OpenersEmptyOrRefillTheScratchTable)
{
    exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[会员生日],[永久会员],[会员密码],[套餐编号]) "
         "values('E1','甲','金卡','00-00',1,'','无')");
    // The line of E2 shows that neither the refill nor the save touches another member's plan.
    exec("insert into [会员护理计划] values('E1','面部','一'),('E1','肩颈','二'),('E2','别人','三')");
    // Left from an earlier dialog; the edit opener has to remove it before it copies the lines of
    // E1, numbered from 0.
    exec("insert into [临时护理计划] values(5,'上次','留下的')");
    // The edit opener finds its member through this console label.
    consoleLabels.insert("Label11", "E1");
    inMemberDialog("ThyxxsForm.edit", [&](ThyxxsForm* d) {
        EXPECT_EQ(scratch(), "0:面部:一|1:肩颈:二");
        EXPECT_EQ(plan().recNo(), 0);
        // With no line chosen "修改" and "删除" do nothing.
        exec("delete from [临时护理计划]");
        // The delete went past the data set, which sees the empty table only once it is reopened.
        plan().close();
        plan().open();
        find<QPushButton>(d, "BitBtn4")->click();
        find<QPushButton>(d, "BitBtn5")->click();
        EXPECT_TRUE(messages.empty());
        // The one window is the member dialog itself; no entry dialog was opened.
        EXPECT_EQ(modals.shown().size(), 1);
        find<QPushButton>(d, "BitBtn6")->click();
    });
    // An emptied plan is saved empty; other members keep theirs.
    EXPECT_EQ(scalar("select count(*) from [会员护理计划] where [会员卡号]='E1'").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from [会员护理计划] where [会员卡号]='E2'").toInt(), 1);
    // "取消" leaves the lines entered; the next opener empties them.
    exec("insert into [临时护理计划] values(0,'残留','')");
    inMemberDialog("ThyxxsForm.add", [&](ThyxxsForm*) { EXPECT_EQ(scratch(), ""); });
}

} // namespace
