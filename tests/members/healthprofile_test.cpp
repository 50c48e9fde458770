// The health-profile pickers and the option-list editor, driven as the
// member dialog and the operator drive them.
#include "support/testenv.h"
#include "members/healthwindows.h"
#include "members/healthprofile.h"
#include "members/pflx.h"
#include "members/pfzk.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <functional>

using testenv::find;
using testenv::click;

namespace {

// Drives the two health pickers and the option editor by scripting their modal windows, then
// checks the composed text and the option tables. A script is queued first, and the call that
// shows the window runs it; editing options nests a second script inside the picker's. Options
// come from six tables, one per group, and fill fixed places in table order: radio buttons for
// group 1, check boxes numbered through for groups 2 to 6. This array is indexed by group number
// minus one.
const char* const Tables[] = {"皮肤之类型", "皮肤之观察", "皮肤之面疮", "皮肤之皱纹", "皮肤之毛孔", "皮肤之过敏"};

// Looks up by the common button base, so the radio buttons of group 1 and the check boxes of the
// other groups are handled alike.
QAbstractButton* place(QWidget* w, const QString& name) { return find<QAbstractButton>(w, name); }
QString repeat(const QString& s, int n) { return s.repeated(n); }

// Builds the pickers and the editor anew for each test, so marks and texts seen on a second
// opening come from the same test.
class HealthProfileTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Emptied before the forms are created, so that the registry holds just the health forms
        // of this test.
        registry::clear();
        members::createHealthForms();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the forms go first, then the registry entries, and last what
        // the base fixture set up beneath them.
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // Inserts in list order, which becomes the table order the pickers and the editor are expected
    // to show.
    void seed(const char* table, const QStringList& names)
    {
        for (const QString& n : names) {
            QString quoted = n;
            // Doubles single quotes, since the name is spliced into an SQL literal and a lone
            // quote would end it.
            quoted.replace('\'', "''");
            exec(QStringLiteral("insert into [%1]([名称]) values('%2')").arg(table, quoted));
        }
    }
    // Reads the names one at a time by offset, because scalar() yields a single value. Without an
    // order by, the rows come in the table's own order, which is what the tests compare.
    QStringList rows(const char* table)
    {
        QStringList out;
        const int n = scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
        for (int i = 0; i < n; ++i)
            out << scalar(QStringLiteral("select [名称] from [%1] limit 1 offset %2").arg(table).arg(i)).toString();
        return out;
    }

    // Opens the body-condition picker as the member dialog does, runs the
    // script in it and returns what editBodyCondition returned.
    bool body(QString* text, std::function<void(QDialog*)> script)
    {
        // Queued before editBodyCondition is called, since that call shows the window and returns
        // after it closes. The Rejected given back here stands for closing without a button; when
        // the script has pressed "保存", the call still returns true.
        modals.next([script](QWidget* w) {
            script(qobject_cast<QDialog*>(w));
            return int(QDialog::Rejected);
        });
        return members::editBodyCondition(nullptr, text);
    }
    // The same arrangement as body() for the habits picker: the script must be queued before the
    // call that shows the window.
    bool habits(QString* text, std::function<void(QDialog*)> script)
    {
        modals.next([script](QWidget* w) {
            script(qobject_cast<QDialog*>(w));
            return int(QDialog::Rejected);
        });
        return members::editHabits(nullptr, text);
    }
    // Inside the picker: presses the group's "编辑", types the lines into
    // the editor and runs the check while the editor is showing.
    void editGroup(QDialog* picker, int group, const QString& memo, const char* button,
                   std::function<void(QDialog*)> check = {})
    {
        // Runs inside the picker's own script, so this second script waits for the editor that the
        // click below opens. The check runs after the button press, when a refused save has left
        // the editor open and its messages can be read.
        modals.next([memo, button, check](QWidget* w) {
            auto* editor = qobject_cast<QDialog*>(w);
            find<QPlainTextEdit>(editor, "Memo1")->setPlainText(memo);
            click(editor, button);
            if (check) check(editor);
            return int(QDialog::Rejected);
        });
        // BitBtn1 and BitBtn2 are the picker's save and cancel, so the groups' buttons start at 3:
        // group 1 is BitBtn3, group 6 is BitBtn8.
        click(picker, QStringLiteral("BitBtn%1").arg(group + 2));
    }
};

TEST_F(HealthProfileTest, PickerPutsEachTablesRowsOnItsPlacesInTableOrder)
{
    // Eight rows for seven radio buttons: the last row must be dropped without disturbing the
    // first seven.
    seed("皮肤之类型", {"油性", "干性", "中性", "混合性", "敏感", "暗疮", "色斑", "第八种"});
    seed("皮肤之面疮", {"粉刺", "A&B"});
    seed("皮肤之皱纹", {"颈椎不适"});
    seed("皮肤之过敏", {"花粉", "海鲜", "药物"});
    QString text = QStringLiteral("旧文本");
    body(&text, [&](QDialog* w) {
        EXPECT_EQ(w->objectName(), "pfzkForm");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("编辑身体状况"));
        const QStringList radios = {"油性", "干性", "中性", "混合性", "敏感", "暗疮", "色斑"};
        for (int i = 0; i < 7; ++i) {
            QAbstractButton* r = place(w, QStringLiteral("RadioButton%1").arg(i + 1));
            EXPECT_FALSE(r->isHidden()) << i;
            EXPECT_EQ(r->text(), radios[i]);
            EXPECT_FALSE(r->isChecked());
        }
        // The eighth row has no place; nothing beyond the group's seven.
        EXPECT_EQ(w->findChild<QRadioButton*>("RadioButton8"), nullptr);
        // The second group's table was left empty, so its fifteen places stay hidden rather than
        // showing blank captions.
        for (int n = 1; n <= 15; ++n) EXPECT_TRUE(place(w, QStringLiteral("CheckBox%1").arg(n))->isHidden()) << n;
        EXPECT_EQ(place(w, "CheckBox16")->text(), QStringLiteral("粉刺"));
        // '&' is shown literally, not taken for a shortcut mark.
        EXPECT_EQ(place(w, "CheckBox17")->text(), QStringLiteral("A&&B"));
        EXPECT_TRUE(place(w, "CheckBox18")->isHidden());
        // Numbering runs on by fixed places and not by filled ones: group 4 starts at CheckBox26
        // although group 3 has two rows in its ten places.
        EXPECT_EQ(place(w, "CheckBox26")->text(), QStringLiteral("颈椎不适"));
        EXPECT_TRUE(place(w, "CheckBox27")->isHidden());
        for (int n = 34; n <= 37; ++n) EXPECT_TRUE(place(w, QStringLiteral("CheckBox%1").arg(n))->isHidden()) << n;
        // Group 6 starts at CheckBox38, so its third row lands on 38 + 2 = 40.
        EXPECT_EQ(place(w, "CheckBox40")->text(), QStringLiteral("药物"));
        EXPECT_TRUE(place(w, "CheckBox41")->isHidden());
        EXPECT_TRUE(find<QLineEdit>(w, "Edit1")->text().isEmpty());
        // Marked out of place order: the text follows place order.
        place(w, "CheckBox17")->click();
        place(w, "CheckBox16")->click();
        place(w, "RadioButton2")->click();
        // Replaces the choice of RadioButton2, because the radio buttons exclude each other; the
        // text below therefore names 混合性 alone.
        place(w, "RadioButton4")->click();
        place(w, "CheckBox40")->click();
        place(w, "CheckBox38")->click();
        find<QLineEdit>(w, "Edit1")->setText(QStringLiteral("  近期失眠 "));
        click(w, "BitBtn1");
    });
    // A group without a mark keeps its label with nothing after it, the mark on CheckBox17 comes
    // after CheckBox16, and the remark loses its surrounding blanks.
    EXPECT_EQ(text, QStringLiteral("体质类型：混合性；\n"
                                   "身体观察：\n"
                                   "医生诊断情况：粉刺；A&B；\n"
                                   "颈椎腰椎情况：\n"
                                   "血压血脂情况：\n"
                                   "其它情况：花粉；药物；\n"
                                   "其它说明：近期失眠"));

    // Opened again (the member now has a text): nothing chosen, remark empty.
    EXPECT_TRUE(body(&text, [&](QDialog* w) {
        // The picker does not read marks back out of the existing text. Saving now replaces that
        // text as a whole, as the labels-only result below shows.
        EXPECT_FALSE(place(w, "RadioButton4")->isChecked());
        EXPECT_FALSE(place(w, "CheckBox16")->isChecked());
        EXPECT_FALSE(place(w, "CheckBox38")->isChecked());
        EXPECT_TRUE(find<QLineEdit>(w, "Edit1")->text().isEmpty());
        // Blanks alone count as no remark, so the line 其它说明 is left out altogether instead of
        // standing empty.
        find<QLineEdit>(w, "Edit1")->setText(QStringLiteral("   "));
        click(w, "BitBtn1");
    }));
    // Nothing chosen and a blank remark: the six labels alone.
    EXPECT_EQ(text, QStringLiteral("体质类型：\n身体观察：\n医生诊断情况：\n颈椎腰椎情况：\n血压血脂情况：\n其它情况："));
}

TEST_F(HealthProfileTest, CancelOrCloseKeepsTheMembersText)
{
    seed("皮肤之类型", {"油性"});
    // Both ways out are tried for both pickers. For "close" the script presses nothing and the
    // window ends with the Rejected of body() or habits().
    for (const char* how : {"cancel", "close"}) {
        QString text = QStringLiteral("原来的身体状况");
        EXPECT_FALSE(body(&text, [how](QDialog* w) {
            // Marks and a remark are set first, so the unchanged text shows that they were
            // discarded and not merely that nothing was entered.
            place(w, "RadioButton1")->click();
            find<QLineEdit>(w, "Edit1")->setText(QStringLiteral("说明"));
            if (QString(how) == "cancel") click(w, "BitBtn2");
        })) << how;
        EXPECT_EQ(text, QStringLiteral("原来的身体状况")) << how;

        QString habitText = QStringLiteral("原来的个人习惯");
        EXPECT_FALSE(habits(&habitText, [how](QDialog* w) {
            find<QCheckBox>(w, "CheckBox1")->click();
            if (QString(how) == "cancel") click(w, "BitBtn2");
        })) << how;
        EXPECT_EQ(habitText, QStringLiteral("原来的个人习惯")) << how;
    }
}

TEST_F(HealthProfileTest, HabitsTextListsTickedOptionsAndTheTrimmedTexts)
{
    QString text = QStringLiteral("旧习惯");
    EXPECT_TRUE(habits(&text, [](QDialog* w) {
        EXPECT_EQ(w->objectName(), "jfqkForm");
        EXPECT_EQ(w->windowTitle(), QStringLiteral("编辑个人习惯"));
        const QStringList captions = {"有吃零食习惯", "肌肉型", "有甜食习惯", "有慢性疾病", "局部型", "经期不正常",
                                      "脂肪型", "排泄不正常", "水肿型", "激素型", "全身", "瘦脸",
                                      "瘦腿", "瘦手臂", "瘦腰腹", "瘦臀"};
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(find<QCheckBox>(w, QStringLiteral("CheckBox%1").arg(i + 1))->text(), captions[i]);
        // Clicked out of order on purpose: boxes 1, 3 and 10 must appear in that order in the
        // first line, and 12 and 16 in the second.
        for (int n : {10, 1, 3, 16, 12}) find<QCheckBox>(w, QStringLiteral("CheckBox%1").arg(n))->click();
        // The ends are trimmed but the line break inside is kept, so this one entry spans two
        // lines of the result.
        find<QPlainTextEdit>(w, "Memo1")->setPlainText(QStringLiteral("  节食两次\n反弹  \n"));
        find<QPlainTextEdit>(w, "Memo3")->setPlainText(QStringLiteral("晚睡"));
        click(w, "BitBtn1");
    }));
    EXPECT_EQ(text, QStringLiteral("个人不好的习惯：有吃零食习惯；有甜食习惯；激素型；\n"
                                   "治疗方案：瘦脸；瘦臀；\n"
                                   "减肥史综述：节食两次\n反弹\n"
                                   "保健品及其他口服品记录：\n"
                                   "生活习惯及饮食习惯：晚睡"));

    // Opened again: all unticked and empty; saving gives the five labels.
    EXPECT_TRUE(habits(&text, [](QDialog* w) {
        for (int n = 1; n <= 16; ++n)
            EXPECT_FALSE(find<QCheckBox>(w, QStringLiteral("CheckBox%1").arg(n))->isChecked()) << n;
        for (const char* m : {"Memo1", "Memo2", "Memo3"}) EXPECT_TRUE(find<QPlainTextEdit>(w, m)->toPlainText().isEmpty());
        click(w, "BitBtn1");
    }));
    // Unlike the picker's remark, an empty text box here keeps its label, so five lines remain.
    EXPECT_EQ(text, QStringLiteral("个人不好的习惯：\n治疗方案：\n减肥史综述：\n保健品及其他口服品记录：\n生活习惯及饮食习惯："));
}

TEST_F(HealthProfileTest, EditorRewritesTheGroupAndKeepsOtherMarks)
{
    seed("皮肤之类型", {"油性", "干性"});
    seed("皮肤之观察", {"红血丝", "色斑"});
    QString text;
    EXPECT_TRUE(body(&text, [&](QDialog* w) {
        // Marks one place in the group about to be rewritten and one in another group, to tell a
        // reset of the group from a reset of the whole picker.
        place(w, "RadioButton2")->click();
        place(w, "CheckBox2")->click();
        modals.next([](QWidget* e) {
            EXPECT_EQ(e->objectName(), "pflxForm");
            EXPECT_EQ(e->windowTitle(), QStringLiteral("体质类型"));
            auto* editor = qobject_cast<TpflxForm*>(e);
            // The picker hands the editor its group and limits before showing it; group 1 allows
            // seven options of three characters.
            EXPECT_EQ(editor->GroupNo, 1);
            EXPECT_EQ(editor->MaxOptionCount, 7);
            EXPECT_EQ(editor->MaxOptionChars, 3);
            EXPECT_EQ(find<QPlainTextEdit>(e, "Memo1")->toPlainText(), QStringLiteral("油性\n干性"));
            // Empty lines are skipped; a line of blanks is an option, kept as typed.
            find<QPlainTextEdit>(e, "Memo1")->setPlainText(QStringLiteral("中性\n\n 干性 \n  \nabcdef\n"));
            click(e, "BitBtn1");
            return int(QDialog::Rejected);
        });
        // Opens the editor while the picker is still showing; the checks after it see the picker
        // refreshed without being reopened.
        click(w, "BitBtn3");
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(place(w, "RadioButton1")->text(), QStringLiteral("中性"));
        EXPECT_EQ(place(w, "RadioButton2")->text(), QStringLiteral(" 干性 "));
        EXPECT_EQ(place(w, "RadioButton3")->text(), QStringLiteral("  "));
        // Six Latin letters pass a limit of three characters, as each counts half.
        EXPECT_EQ(place(w, "RadioButton4")->text(), QStringLiteral("abcdef"));
        EXPECT_FALSE(place(w, "RadioButton4")->isHidden());
        EXPECT_TRUE(place(w, "RadioButton5")->isHidden());
        // The rewritten group starts unmarked; the other groups keep theirs.
        for (int n = 1; n <= 4; ++n) EXPECT_FALSE(place(w, QStringLiteral("RadioButton%1").arg(n))->isChecked());
        EXPECT_TRUE(place(w, "CheckBox2")->isChecked());
        // The place now stands for the rewritten option, so the text must carry " 干性 " with its
        // blanks, not the old caption.
        place(w, "RadioButton2")->click();
        click(w, "BitBtn1");
    }));
    // Five lines were typed besides the trailing break; the empty one is gone, while the line of
    // two blanks is stored as an option.
    EXPECT_EQ(rows("皮肤之类型"), QStringList({"中性", " 干性 ", "  ", "abcdef"}));
    EXPECT_TRUE(text.startsWith(QStringLiteral("体质类型： 干性 ；\n身体观察：色斑；\n")));

    // Read back in table order by the next picker and the next editor.
    body(&text, [&](QDialog* w) {
        EXPECT_EQ(place(w, "RadioButton3")->text(), QStringLiteral("  "));
        modals.next([](QWidget* e) {
            EXPECT_EQ(find<QPlainTextEdit>(e, "Memo1")->toPlainText(), QStringLiteral("中性\n 干性 \n  \nabcdef"));
            // Leaves the editor without pressing a button, so this reading changes nothing.
            return int(QDialog::Rejected);
        });
        click(w, "BitBtn3");
    });
}

// Every group's button reaches its own table, caption and limits: the
// most options of the most characters pass, one character or one option
// more is refused with the caption's message, leaving table and picker as
// they were and the editor open.
TEST_F(HealthProfileTest, EditorLimitsPerGroup)
{
    // One row per group. The places follow from the counts: group 3 with its ten options begins
    // after CheckBox15 and ends at CheckBox25.
    struct Case { int group; QString caption; int count; int chars; QString firstPlace, lastPlace; };
    const Case cases[] = {
        {1, "体质类型", 7, 3, "RadioButton1", "RadioButton7"},  {2, "身体观察", 15, 5, "CheckBox1", "CheckBox15"},
        {3, "医生诊断情况", 10, 5, "CheckBox16", "CheckBox25"}, {4, "颈椎腰椎情况", 8, 7, "CheckBox26", "CheckBox33"},
        {5, "血压血脂情况", 4, 7, "CheckBox34", "CheckBox37"},  {6, "其它情况", 8, 7, "CheckBox38", "CheckBox45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        const char* table = Tables[c.group - 1];
        // Starts each group from the single option 旧项, so that a refused or cancelled edit is
        // recognised by finding exactly this row again.
        exec(QStringLiteral("delete from [%1]").arg(table));
        seed(table, {"旧项"});
        QStringList full;
        // Makes as many options as the group allows, each at the full length and each from a
        // different character, so rows swapped or lost would show.
        for (int i = 0; i < c.count; ++i) full << repeat(QString(QChar(0x4E00 + i)), c.chars);
        QString text;
        body(&text, [&](QDialog* w) {
            // Returns a check for one refusal. The message is captured by value because the check
            // runs later, inside the editor's script. It clears the messages at its end, so the
            // next refusal is judged by its own message.
            auto stillOpen = [&](const QString& message) {
                return [&, message](QDialog* e) {
                    ASSERT_FALSE(messages.empty());
                    EXPECT_EQ(messages.last().text, message);
                    EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
                    EXPECT_TRUE(e->isVisible());
                    EXPECT_EQ(rows(table), QStringList({"旧项"}));
                    EXPECT_EQ(place(w, c.firstPlace)->text(), QStringLiteral("旧项"));
                    messages.clear();
                };
            };
            // One character too many, counted in GBK bytes: a Latin letter
            // is half a character.
            for (const QString& tooLong : {repeat("十", c.chars + 1), repeat("x", 2 * c.chars + 1),
                                           repeat("十", c.chars) + "x"}) {
                // Two valid lines come first, then the one under test, then nine 多, which exceed
                // the limit of every group too. For group 1 the tested lines are 8, 7 and 7 bytes
                // against a limit of 6.
                editGroup(w, c.group, full.mid(0, 2).join('\n') + "\n" + tooLong + "\n" + repeat("多", 9), "BitBtn1",
                          [&](QDialog* e) {
                              stillOpen(c.caption + "不能超过" + QString::number(c.chars) + "个字！")(e);
                              // The first offending line is selected for correction.
                              EXPECT_EQ(find<QPlainTextEdit>(e, "Memo1")->textCursor().selectedText(), tooLong);
                          });
            }
            // The extra option is short, so the length rule passes and the refusal can come only
            // from the number of options.
            editGroup(w, c.group, (full + QStringList{"多"}).join('\n'), "BitBtn1",
                      stillOpen(c.caption + "不能超过" + QString::number(c.count) + "种！"));
            // Cancel writes nothing.
            editGroup(w, c.group, full.join('\n'), "BitBtn2");
            EXPECT_EQ(rows(table), QStringList({"旧项"}));
            // At the limits everything passes, the last place included.
            editGroup(w, c.group, full.join('\n') + "\n", "BitBtn1");
            // The trailing line break in the memo does not count as one more option, otherwise a
            // full group would be refused here.
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(rows(table), full);
            EXPECT_EQ(place(w, c.lastPlace)->text(), full.last());
            EXPECT_FALSE(place(w, c.lastPlace)->isHidden());
            // Latin letters: twice as many fit.
            editGroup(w, c.group, repeat("y", 2 * c.chars), "BitBtn1");
            EXPECT_TRUE(messages.empty());
            // The single new option replaces the full list, so saving rewrites the group's table
            // instead of adding to it.
            EXPECT_EQ(rows(table), QStringList({repeat("y", 2 * c.chars)}));
        });
    }
}

TEST_F(HealthProfileTest, EmptyEditorEmptiesTheGroup)
{
    seed("皮肤之毛孔", {"血压偏高", "血脂偏高"});
    QString text;
    EXPECT_TRUE(body(&text, [&](QDialog* w) {
        // Ticked before its option disappears, to show that a hidden place does not carry its mark
        // into the text.
        place(w, "CheckBox35")->click();
        // Nothing but line breaks gives zero options, which is accepted and leaves the table
        // empty.
        editGroup(w, 5, "\n\n", "BitBtn1");
        EXPECT_TRUE(messages.empty());
        for (int n = 34; n <= 37; ++n) EXPECT_TRUE(place(w, QStringLiteral("CheckBox%1").arg(n))->isHidden()) << n;
        click(w, "BitBtn1");
    }));
    EXPECT_EQ(scalar("select count(*) from [皮肤之毛孔]").toInt(), 0);
    // The hidden, cleared place is not in the text.
    EXPECT_TRUE(text.contains(QStringLiteral("\n血压血脂情况：\n")));
}

} // namespace
