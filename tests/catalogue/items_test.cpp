// Services, the look-up list editor, employees and beds, driven through
// their windows as an operator would.
#include "support/testenv.h"
#include "catalogue/cwsz.h"
#include "catalogue/fwlbsz.h"
#include "catalogue/fwxmsz.h"
#include "catalogue/fwxmszreport.h"
#include "catalogue/fwxmszs.h"
#include "catalogue/itemwindows.h"
#include "catalogue/yggl.h"
#include "catalogue/ygxx.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/report/preview.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

using testenv::find;
using testenv::click;
using testenv::type;

namespace {

// Menu entries are actions, not buttons, so click() does not reach them. A failed ASSERT leaves
// only this helper: the failure is recorded, but the calling test goes on.
void trigger(QWidget* w, const char* name)
{
    auto* a = w->findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}
// Counts the rows that the list shows at the moment, after its filters, and not those in the
// table. The list windows and the look-up editor all name their grid DBGrid1.
int gridRows(QWidget* w) { return find<ui::DataGrid>(w, "DBGrid1")->model()->rowCount(); }

// The tests work through windows that block while they are open. A script for a window is
// therefore queued before the click or call that opens it, and it runs inside that window.
class ItemsTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The current operator is global, so it is set here and not taken over from an earlier
        // test.
        session::CurrentOperator() = session::SuperUser;
        // Registrations left by another test are dropped before this module registers its own
        // windows.
        registry::clear();
        catalogue::createCatalogueItemForms();
    }
    void TearDown() override
    {
        // The report tests install hooks that hold references to their local variables. Those are
        // gone by now, so the hook has to go before anything else can call it.
        report::setPreviewHook({});
        // The windows are destroyed before their registrations are cleared and before the base
        // class tears down its own part.
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // Opens a list window through its opener and runs the script in it.
    void inWindow(const char* windowClass, std::function<void(QWidget*)> script)
    {
        // The script is queued first because open() does not return until the window has closed.
        // That also keeps the locals which the scripts capture by reference alive while they run.
        modals.next([script](QWidget* w) {
            script(w);
            return 0;
        });
        ASSERT_TRUE(registry::open(windowClass));
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    void addService(const QString& code, const QString& name, const QString& category = {}, bool disabled = false)
    {
        // Quotes are doubled in the name and the category but not in the code, so a code passed
        // here must not contain one.
        exec(QStringLiteral("insert into [服务项目]([项目编号],[项目名称],[所属类别],[禁用]) values('%1','%2','%3',%4)")
                 .arg(code, QString(name).replace("'", "''"), QString(category).replace("'", "''"))
                 .arg(disabled ? 1 : 0));
    }
};

// ------------------------------------------------------------- services

TEST_F(ItemsTest, ServiceAddWritesTheTrimmedRowAndCloses)
{
    // The dialog's box lists the categories in this order and starts on the first.
    exec("insert into [服务类别]([类别名称]) values('足部'),('推拿')");
    // The dialog's result is copied out while its script runs, because the dialog is not at hand
    // once the click that opened it returns.
    bool accepted = false;
    inWindow("TfwxmszForm", [&](QWidget* w) {
        nextDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "添加服务项目");
            auto* category = find<QComboBox>(d, "ComboBox1");
            // Unlike the box of the list window, this one has no extra entry for all categories.
            EXPECT_EQ(category->count(), 2);
            EXPECT_EQ(category->currentText(), "足部");
            // The day count can be typed only while its tick box is on, and the label turns grey
            // and black along with it.
            EXPECT_FALSE(find<QLineEdit>(d, "Edit5")->isEnabled());
            EXPECT_EQ(find<QLabel>(d, "Label8")->palette().color(QPalette::WindowText), QColor(128, 128, 128));
            // Blanks around code, name and remark are typed on purpose. The stored row below shows
            // them trimmed.
            type(d, "Edit1", "  F01 ");
            type(d, "Edit2", " 足底按摩 ");
            category->setCurrentIndex(1);
            type(d, "Edit3", "45");
            type(d, "CurrencyEdit1", "88.5");
            type(d, "CurrencyEdit2", "120");   // a floor above the price is taken
            type(d, "Edit4", " 热敷 ");
            find<QCheckBox>(d, "CheckBox1")->click();
            EXPECT_TRUE(find<QLineEdit>(d, "Edit5")->isEnabled());
            EXPECT_EQ(find<QLabel>(d, "Label8")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
            type(d, "Edit5", "7");
            find<QCheckBox>(d, "CheckBox2")->click();
            type(d, "Edit6", "");               // an emptied count becomes 0
            find<QRadioButton>(d, "RadioButton2")->setChecked(true);
            find<QCheckBox>(d, "CheckBox3")->setChecked(false);
            click(d, "BitBtn1");
            accepted = d->result() == QDialog::Accepted;
        });
        click(w, "BitBtn1");
        // Disabled on save: the list of enabled services stays empty.
        EXPECT_EQ(gridRows(w), 0);
        // The box adds the disabled services to the enabled ones, so the new row appears without
        // opening the window again.
        find<QCheckBox>(w, "CheckBox1")->click();
        EXPECT_EQ(gridRows(w), 1);
    });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(count("select count(*) from [服务项目]"), 1);
    // Joining with || gives NULL as soon as one column is NULL, so the match also proves that the
    // save filled each of these columns.
    EXPECT_EQ(text("select [项目编号]||'|'||[项目名称]||'|'||[所属类别]||'|'||[单价]||'|'||[底价]||'|'||"
                   "[服务时间(分钟)]||'|'||[禁用]||'|'||[是否回访]||'|'||[几天后回访]||'|'||[是否护理]||'|'||"
                   "[几天护理一次]||'|'||[备注]||'|'||[启用积分]||'|'||[积分] from [服务项目]"),
              "F01|足底按摩|推拿|88.5|120.0|45|1|1|7|1|0|热敷|0|0.0");
}

TEST_F(ItemsTest, ServiceSaveRefusals)
{
    addService("F01", "足疗");
    struct Case { const char* code; const char* name; const char* message; };
    // Each case breaks one rule only, so the message shows which check refused it. The tab in the
    // second name and the blanks around F01 show that texts are trimmed before they are checked.
    const Case cases[] = {
        {"  ", "推拿", "项目编号不能为空！"},
        {"F02", " \t", "项目名称不能为空！"},
        {" F01 ", "推拿", "重复的项目编号！"},
        {"f01", "推拿", "重复的项目编号！"},   // codes compare without Latin case
    };
    for (const Case& c : cases) {
        // The messages are cleared for each case so that the count of one below belongs to that
        // case alone.
        messages.clear();
        inWindow("TfwxmszForm", [&](QWidget* w) {
            nextDialog([&](QDialog* d) {
                type(d, "Edit1", QString::fromUtf8(c.code));
                type(d, "Edit2", QString::fromUtf8(c.name));
                click(d, "BitBtn1");
                // A refusal has to leave the dialog open with the typed text in it, so the
                // operator can correct it.
                EXPECT_TRUE(d->isVisible()) << c.message;
                EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), QString::fromUtf8(c.name));
            });
            click(w, "BitBtn1");
        });
        ASSERT_EQ(messages.all().size(), 1u) << c.message;
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().flags, 16);
        EXPECT_EQ(messages.last().caption, "提示信息");
    }
    // Only the service added at the start is left, so none of the refused saves wrote a row.
    EXPECT_EQ(count("select count(*) from [服务项目]"), 1);
}

TEST_F(ItemsTest, ServiceEditKeepsCodeAndPointsAndDropsAVanishedCategory)
{
    exec("insert into [服务类别]([类别名称]) values('足部')");
    // The stored category is not in the category table, and the points are set to values that the
    // dialog does not offer for editing. The two must fare differently: the category is dropped,
    // the points stay.
    exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[是否回访],[几天后回访],"
         "[启用积分],[积分]) values('F01','足疗','已删类别',50,30,1,3,1,5)");
    inWindow("TfwxmszForm", [&](QWidget* w) {
        nextDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "修改服务项目");
            // The code identifies the row, so it is shown but cannot be changed.
            EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
            EXPECT_FALSE(find<QCheckBox>(d, "CheckBox3")->isVisible());
            // No entry matches the stored category, so nothing is selected. Saving then writes an
            // empty category instead of silently taking the first one.
            EXPECT_EQ(find<QComboBox>(d, "ComboBox1")->currentIndex(), -1);
            EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "50.00");
            EXPECT_TRUE(find<QCheckBox>(d, "CheckBox1")->isChecked());
            EXPECT_TRUE(find<QLineEdit>(d, "Edit5")->isEnabled());
            EXPECT_EQ(find<QLineEdit>(d, "Edit5")->text(), "3");
            // Unticking the follow-up zeroes its count.
            find<QCheckBox>(d, "CheckBox1")->click();
            EXPECT_EQ(find<QLineEdit>(d, "Edit5")->text(), "0");
            type(d, "Edit2", "足疗加长");
            click(d, "BitBtn1");
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        trigger(w, "N2");
        EXPECT_EQ(gridRows(w), 1);
    });
    // The ifnull tells an empty category from a NULL one: the expected text has nothing between
    // the bars, so an empty string was stored. The last two fields are the untouched points, 1 and
    // 5.0.
    EXPECT_EQ(text("select [项目编号]||'|'||[项目名称]||'|'||ifnull([所属类别],'null')||'|'||[是否回访]||'|'||"
                   "[几天后回访]||'|'||[启用积分]||'|'||[积分] from [服务项目]"),
              "F01|足疗加长||0|0|1|5.0");
}

TEST_F(ItemsTest, ServiceListHidesDisabledAndFiltersByCategoryAndName)
{
    // A quote in a category or a typed name must not end the SQL or filter text built from it.
    const QString quoted = QStringLiteral("O'Brien's");
    exec("insert into [服务类别]([类别名称]) values('足部'),('O''Brien''s')");
    // Services 001, 003 and 004 are enabled. The category 足部 holds 001 and the disabled 002, the
    // quoted one holds 003 and 004, and the row counts below follow from this.
    addService("001", "足底按摩", "足部");
    addService("002", "足浴", "足部", true);
    addService("003", "肩颈推拿", quoted);
    addService("004", "推拿'特惠", quoted);
    inWindow("TfwxmszForm", [&](QWidget* w) {
        auto* category = find<QComboBox>(w, "ComboBox1");
        auto* disabled = find<QCheckBox>(w, "CheckBox1");
        EXPECT_EQ(category->itemText(0), "所有类别");
        // The two categories come after the entry for all of them, so index 1 is 足部 and index 2
        // the quoted one.
        EXPECT_EQ(category->count(), 3);
        EXPECT_EQ(gridRows(w), 3);
        disabled->click();
        EXPECT_EQ(gridRows(w), 4);
        // Category and tick box work together: 足部 has two services with the disabled one and a
        // single one after the box is cleared again.
        category->setCurrentIndex(1);
        EXPECT_EQ(gridRows(w), 2);
        disabled->click();
        EXPECT_EQ(gridRows(w), 1);

        category->setCurrentIndex(2);   // a category with quotes in it
        EXPECT_EQ(gridRows(w), 2);
        // The typed text is trimmed and matches inside a name, here in the middle of 推拿'特惠.
        type(w, "Edit1", " '特 ");
        click(w, "BitBtn6");
        ASSERT_EQ(gridRows(w), 1);
        EXPECT_EQ(dm_->ADODS_fwxm.asString("项目编号"), "004");
        // A new category choice drops the typed name until "查询" again.
        category->setCurrentIndex(0);
        // The name is still in the edit field but does not count, so the three enabled services
        // are listed. The next click applies it again and leaves one.
        EXPECT_EQ(gridRows(w), 3);
        click(w, "BitBtn6");
        EXPECT_EQ(gridRows(w), 1);

        // The grid's layout: key and side columns hidden, fixed widths.
        auto* grid = find<ui::DataGrid>(w, "DBGrid1");
        const auto& ds = dm_->ADODS_fwxm;
        // Columns are looked up by field name, so the check does not depend on the order of the
        // fields in the query.
        for (const char* f : {"编号", "底价", "是否回访", "是否护理", "启用积分", "积分"})
            EXPECT_TRUE(grid->isColumnHidden(ds.fieldIndex(QString::fromUtf8(f)))) << f;
        EXPECT_EQ(grid->columnWidth(ds.fieldIndex("备注")), 200);
        EXPECT_EQ(grid->columnWidth(ds.fieldIndex("服务时间(分钟)")), 90);
        click(w, "BitBtn5");
    });
    // Leaving the window has to close the data set, which the data module shares with other code.
    EXPECT_FALSE(dm_->ADODS_fwxm.isOpen());
}

TEST_F(ItemsTest, DisableEntryTogglesTheCurrentService)
{
    addService("001", "足疗");
    addService("002", "推拿");
    inWindow("TfwxmszForm", [&](QWidget* w) {
        // The menu entry works on the current row of the shared data set, so moving that data set
        // chooses the service.
        dm_->ADODS_fwxm.locate("项目编号", "002");
        trigger(w, "N4");
        EXPECT_EQ(gridRows(w), 1);
        // A disabled service has to be brought back into the list before the entry can enable it
        // again.
        find<QCheckBox>(w, "CheckBox1")->click();
        ASSERT_TRUE(dm_->ADODS_fwxm.locate("项目编号", "002"));
        trigger(w, "N4");
    });
    // Two toggles bring the flag back to 0, so the entry switches it over and does not just set
    // it.
    EXPECT_EQ(count("select [禁用] from [服务项目] where [项目编号]='002'"), 0);
    inWindow("TfwxmszForm", [&](QWidget* w) {
        dm_->ADODS_fwxm.locate("项目编号", "001");
        trigger(w, "N4");
        EXPECT_EQ(gridRows(w), 1);
    });
    EXPECT_EQ(count("select [禁用] from [服务项目] where [项目编号]='001'"), 1);
}

TEST_F(ItemsTest, ServiceDeleteAsksAndRefusesAServiceStillInUse)
{
    // Service 001 is not used anywhere, 002 has three uses left in a member's package, 003 has
    // none left, and 004 is part of a package.
    addService("001", "足疗");
    addService("002", "推拿");
    addService("003", "刮痧");
    addService("004", "拔罐");
    // The package lines belong to the package schema; a bare stand-in
    // keeps this test independent of when that lands.
    exec("create table if not exists [套餐明细]([套餐编号] text, [项目编号] text)");
    exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('1001','002',3),('1001','003',0)");
    exec("insert into [套餐明细]([套餐编号],[项目编号]) values('T01','004')");
    const QString refusal = QStringLiteral("该服务项目已被会员套餐或套餐使用，不能删除，可以将其禁用！");
    inWindow("TfwxmszForm", [&](QWidget* w) {
        auto& ds = dm_->ADODS_fwxm;
        // A service in use is refused at once: one message comes up, and it is the refusal, not
        // the question.
        for (const char* used : {"002", "004"}) {
            messages.clear();
            ds.locate("项目编号", used);
            click(w, "BitBtn3");
            ASSERT_EQ(messages.all().size(), 1u);
            EXPECT_EQ(messages.last().text, refusal);
            EXPECT_EQ(messages.last().flags, 48);
        }
        // Cancel keeps the row; OK deletes it, also one whose package uses are spent.
        messages.clear();
        ds.locate("项目编号", "001");
        // This answer holds for the next question only. The deletion of 003 below gets the default
        // answer, which confirms it.
        messages.answerNext(ui::ID_CANCEL);
        click(w, "BitBtn3");
        EXPECT_EQ(messages.last().text, "是否要删除该服务项目？");
        EXPECT_EQ(messages.last().flags, 33);
        ds.locate("项目编号", "003");
        // The menu entry takes the same path as the button. Four services less the deleted one
        // leave three.
        trigger(w, "N3");
        EXPECT_EQ(gridRows(w), 3);
    });
    // The inner select fixes the order, since group_concat joins the rows as they come.
    EXPECT_EQ(text("select group_concat([项目编号]) from (select [项目编号] from [服务项目] order by 1)"), "001,002,004");
}

TEST_F(ItemsTest, EmptyListIgnoresEditDeleteAndDisable)
{
    // Without a current row the three entries have nothing to work on and must return quietly.
    inWindow("TfwxmszForm", [&](QWidget* w) {
        click(w, "BitBtn2");
        click(w, "BitBtn3");
        trigger(w, "N4");
    });
    EXPECT_TRUE(messages.empty());
    // Only the list window was shown, so the edit button did not open a dialog for a row that is
    // not there.
    EXPECT_EQ(modals.shown(), QStringList{"fwxmszForm"});
}

TEST_F(ItemsTest, ServiceListReportPrintsTheFilteredRows)
{
    exec("insert into [服务类别]([类别名称]) values('足部')");
    // Odd numbers go to 足部 and even ones to 推拿, and 6 is disabled. The price is 38.5 times the
    // number, so 项目3 costs 115.5.
    for (int i = 1; i <= 6; ++i)
        exec(QStringLiteral("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[几天后回访],"
                            "[几天护理一次],[备注],[禁用]) values('00%1','项目%1','%2',%3,%4,%5,%6,'备注%1',%7)")
                 .arg(i).arg(i % 2 ? "足部" : "推拿").arg(38.5 * i).arg(30 + i).arg(i % 3).arg(i % 4 ? 0 : 7)
                 .arg(i == 6 ? 1 : 0));
    // The shared pointer keeps the document alive after the preview that showed it has closed.
    std::shared_ptr<const report::Document> doc;
    // The hook takes the document and closes the preview at once, so the click on print returns
    // without anyone at the screen.
    report::setPreviewHook([&](TVornPreview* p) {
        doc = p->document();
        p->close();
    });
    inWindow("TfwxmszForm", [&](QWidget* w) {
        // The report must follow the filter of the list: with 足部 chosen it prints 1, 3 and 5,
        // hence the record count of 3.
        find<QComboBox>(w, "ComboBox1")->setCurrentIndex(1);
        click(w, "BitBtn4");
    });
    ASSERT_TRUE(doc);
    const QStringList texts = doc->texts();
    for (const char* t : {"服务项目列表", "项目编号", "项目名称", "所属类别", "单价", "服务时间(分)", "几天后回访",
                          "几天护理一次", "备注", "记录数：3", "001", "项目3", "115.50", "备注5"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Service 002 is enabled but belongs to 推拿, so its absence comes from the category filter.
    EXPECT_FALSE(texts.contains("002"));
    EXPECT_EQ(doc->pageSizeMm(), QSizeF(210, 297));
}

// A name, category or remark longer than its column wraps onto more lines
// of a taller row instead of being cut at the column's edge.
TEST_F(ItemsTest, ServiceListReportWrapsLongTextsWhole)
{
    const QString longName = QStringLiteral("全身精油推拿加热石理疗项目");
    const QString longCategory = QStringLiteral("中医理疗养生调理类");
    exec(QStringLiteral("insert into [服务项目]([项目编号],[项目名称],[所属类别],[备注]) values('001','%1','%2','短')")
             .arg(longName, longCategory));
    // The short row shows how high a single line is, as the measure for the long one.
    exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[备注]) values('002','足疗','足部','短')");
    std::shared_ptr<const report::Document> doc;
    report::setPreviewHook([&](TVornPreview* p) {
        doc = p->document();
        p->close();
    });
    inWindow("TfwxmszForm", [&](QWidget* w) { click(w, "BitBtn4"); });
    ASSERT_TRUE(doc);
    // The match is on the whole text, so a name that was cut short or printed in pieces would not
    // be found.
    const auto op = [&](const QString& t) -> const report::Document::Op* {
        for (const report::Document::Op& o : doc->page(0))
            if (o.kind == report::Document::Op::Kind::Text && o.text == t) return &o;
        return nullptr;
    };
    const auto* shortName = op(QStringLiteral("足疗"));
    ASSERT_NE(shortName, nullptr);
    for (const QString& t : {longName, longCategory}) {
        const auto* o = op(t);
        ASSERT_NE(o, nullptr) << t.toStdString();
        EXPECT_TRUE(o->flags & Qt::TextWordWrap) << t.toStdString();
        EXPECT_FALSE(o->clip) << t.toStdString();
        // The height is compared with that of the short row in the same report and not with a
        // number, which would depend on the font.
        EXPECT_GT(o->rect.height(), shortName->rect.height()) << t.toStdString();
    }
}

// ------------------------------------------------------- look-up lists

TEST_F(ItemsTest, CategoryButtonAddsAndPicksIntoTheServiceDialog)
{
    exec("insert into [服务类别]([类别名称]) values('足部'),('推拿')");
    QString picked;
    // A combo box gives -1 or higher, so -2 would show that the script never got to read it.
    int current = -2;
    inWindow("TfwxmszForm", [&](QWidget* w) {
        // Three windows open inside one another: the service dialog, the category editor and the
        // editor's add dialog. Each script is queued just before the click that opens its window.
        nextDialog([&](QDialog* d) {
            modals.next([&](QWidget* editor) {
                EXPECT_EQ(editor->windowTitle(), "服务项目类别");
                auto* grid = find<ui::DataGrid>(editor, "DBGrid1");
                EXPECT_TRUE(grid->isColumnHidden(0));
                EXPECT_EQ(grid->columnWidth(1), 234);
                modals.next([&](QWidget* add) {
                    EXPECT_EQ(add->windowTitle(), "添加服务项目类别");
                    EXPECT_EQ(find<QLabel>(add, "Label1")->text(), "类别名称：");
                    type(add, "Edit1", "  ");
                    // The refused blank name leaves the add dialog open, and the same dialog then
                    // takes the valid one.
                    click(add, "BitBtn1");
                    EXPECT_EQ(messages.last().text, "项目名称不能为空！");
                    EXPECT_EQ(messages.last().flags, 16);
                    type(add, "Edit1", " 刮痧 ");
                    click(add, "BitBtn1");
                    return 0;
                });
                click(editor, "BitBtn1");
                EXPECT_EQ(gridRows(editor), 3);
                // A pick takes the current row of the editor's data set, so the new category has
                // to be made current first.
                dm_->ADODS_fwlb.locate("类别名称", "刮痧");
                click(editor, "BitBtn3");
                return 0;
            });
            click(d, "SpeedButton1");
            auto* box = find<QComboBox>(d, "ComboBox1");
            picked = box->currentText();
            current = box->currentIndex();
            // The box was filled again after the pick, so it has the added category as its third
            // entry, at index 2.
            EXPECT_EQ(box->count(), 3);
        });
        click(w, "BitBtn1");
    });
    EXPECT_EQ(picked, "刮痧");
    EXPECT_EQ(current, 2);
    EXPECT_EQ(count("select count(*) from [服务类别] where [类别名称]='刮痧'"), 1);
    // The look-up data set must not stay open after the editor is gone.
    EXPECT_FALSE(dm_->ADODS_fwlb.isOpen());
}

TEST_F(ItemsTest, EditorForEachListUsesItsTableAndTexts)
{
    // One editor serves the different lists. The kind decides the table, the name column, the
    // caption and the wording of the question.
    struct Case { int kind; const char* table; const char* column; const char* caption; const char* question; };
    const Case cases[] = {
        {2, "产品类别", "类别名称", "产品类别", "是否要删除该类别？"},
        {3, "单位", "单位名称", "单位信息", "是否要删除该单位？"},
        {5, "护理项目", "项目名称", "护理项目", "是否要删除该项目？"},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table), column = QString::fromUtf8(c.column);
        // Names in these lists may repeat. The second 甲 is there to show which of two equal names
        // a pick selects.
        exec(QStringLiteral("insert into [%1]([%2]) values('甲'),('乙'),('甲')").arg(table, column));
        QComboBox caller;
        // This entry is not in the table, so it has to disappear when a pick fills the box again.
        caller.addItem("旧");
        messages.clear();
        modals.next([&](QWidget* editor) {
            EXPECT_EQ(editor->windowTitle(), QString::fromUtf8(c.caption));
            db::DataSet* ds = find<TfwlbszForm>(editor, "fwlbszForm")->DS_jbxx;
            ds->locate(column, "乙");
            // The question gets the default answer, so 乙 is deleted and the two rows named 甲
            // remain.
            click(editor, "BitBtn2");
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.question));
            EXPECT_EQ(messages.last().flags, 33);
            ds->last();   // the second 甲: a pick selects the first of that name
            click(editor, "BitBtn3");
            return 0;
        });
        // True tells the caller that a name was picked and its box was filled again.
        EXPECT_TRUE(services::entries().editLookupList(c.kind, &caller));
        EXPECT_EQ(caller.count(), 2) << c.table;
        EXPECT_EQ(caller.currentIndex(), 0);
        EXPECT_EQ(caller.currentText(), "甲");
        EXPECT_EQ(count(QStringLiteral("select count(*) from [%1]").arg(table)), 2);
    }
}

TEST_F(ItemsTest, EditorExitLeavesTheCallerAsItWas)
{
    // The two entries are not in the table, so filling the box again would be noticed at once.
    QComboBox caller;
    caller.addItems({"一", "二"});
    caller.setCurrentIndex(1);
    modals.next([&](QWidget* editor) {
        EXPECT_EQ(gridRows(editor), 0);
        click(editor, "BitBtn3");   // a pick on an empty list does nothing
        EXPECT_TRUE(editor->isVisible());
        // A name is added before leaving, so the table really has changed when the caller's box is
        // checked.
        modals.next([&](QWidget* add) {
            type(add, "Edit1", "新名称");
            click(add, "BitBtn1");
            return 0;
        });
        click(editor, "BitBtn1");
        click(editor, "BitBtn4");
        return 0;
    });
    // Leaving without a pick returns false and does not touch the box, although the added name
    // stays in the table.
    EXPECT_FALSE(services::entries().editLookupList(services::EmployeeTypeList, &caller));
    EXPECT_EQ(caller.count(), 2);
    EXPECT_EQ(caller.currentText(), "二");
    EXPECT_EQ(count("select count(*) from [员工类型]"), 1);
    EXPECT_FALSE(dm_->ADODS_yglx.isOpen());
    // An unknown kind returns false, and no window may open for it: no script is queued here to
    // close one.
    EXPECT_FALSE(services::entries().editLookupList(9, &caller));
}

// ------------------------------------------------------------ employees

TEST_F(ItemsTest, EmployeeAddModifyAndTypePick)
{
    exec("insert into [员工类型]([类型名称]) values('技师'),('顾问')");
    inWindow("TygglForm", [&](QWidget* w) {
        nextDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "添加员工");
            EXPECT_EQ(find<QComboBox>(d, "ComboBox1")->currentText(), "技师");
            modals.next([&](QWidget* editor) {
                EXPECT_EQ(editor->windowTitle(), "员工类型");
                // The first type is preselected, so picking the second shows that the choice came
                // from the editor.
                dm_->ADODS_yglx.locate("类型名称", "顾问");
                click(editor, "BitBtn3");
                return 0;
            });
            click(d, "SpeedButton1");
            EXPECT_EQ(find<QComboBox>(d, "ComboBox1")->currentText(), "顾问");
            type(d, "Edit1", " E01 ");
            type(d, "Edit2", " 张三 ");
            type(d, "Edit3", " 13800000000 ");
            type(d, "Edit4", " 老员工 ");
            click(d, "BitBtn1");
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        click(w, "BitBtn1");
        EXPECT_EQ(gridRows(w), 1);

        // The type is deleted while the employee still carries it, so the modify dialog finds no
        // match and selects nothing.
        exec("delete from [员工类型] where [类型名称]='顾问'");
        nextDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "修改员工");
            EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
            EXPECT_EQ(find<QComboBox>(d, "ComboBox1")->currentIndex(), -1);
            EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "张三");
            type(d, "Edit2", "张三丰");
            click(d, "BitBtn1");
        });
        // A double click on a row opens the modify dialog, just as the button does. The signal is
        // sent directly, so no mouse position is needed.
        find<ui::DataGrid>(w, "DBGrid1")->doubleClicked(find<ui::DataGrid>(w, "DBGrid1")->model()->index(0, 1));
    });
    // The type comes back as an empty text. A NULL there would have made the whole joined result
    // NULL.
    EXPECT_EQ(text("select [员工编号]||'|'||[员工姓名]||'|'||[员工类型]||'|'||[员工电话]||'|'||[禁用]||'|'||[备注] "
                   "from [员工信息]"),
              "E01|张三丰||13800000000|0|老员工");
}

TEST_F(ItemsTest, EmployeeSaveRefusals)
{
    exec("insert into [员工信息]([员工编号],[员工姓名]) values('E01','张三')");
    struct Case { const char* code; const char* name; const char* message; };
    // As with the services, each case breaks one rule, and the blanks around E01 show that the
    // code is trimmed before the search for a duplicate.
    const Case cases[] = {
        {" ", "李四", "员工编号不能为空！"},
        {"E02", "", "员工姓名不能为空！"},
        {" E01 ", "李四", "重复的员工编号！"},
    };
    for (const Case& c : cases) {
        messages.clear();
        inWindow("TygglForm", [&](QWidget* w) {
            nextDialog([&](QDialog* d) {
                type(d, "Edit1", QString::fromUtf8(c.code));
                type(d, "Edit2", QString::fromUtf8(c.name));
                click(d, "BitBtn1");
                EXPECT_TRUE(d->isVisible());
            });
            click(w, "BitBtn1");
        });
        // One message per case means that the save stops at the first rule broken.
        ASSERT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.last().flags, 16);
    }
    EXPECT_EQ(count("select count(*) from [员工信息]"), 1);
}

TEST_F(ItemsTest, EmployeeSearchDisableAndDelete)
{
    // Two employees share the name 张三, so a search can find more than one. The only 李 is disabled,
    // which sets the name search against the tick box.
    exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('E01','张三',0),('E02','张三',0),"
         "('E03','李四',1),('E04','王五',0)");
    inWindow("TygglForm", [&](QWidget* w) {
        auto* disabled = find<QCheckBox>(w, "CheckBox1");
        EXPECT_EQ(gridRows(w), 3);
        type(w, "Edit1", " 张 ");
        click(w, "BitBtn5");
        EXPECT_EQ(gridRows(w), 2);
        type(w, "Edit1", "李");
        click(w, "BitBtn5");
        // 李四 matches the name but is disabled, so the search finds nothing until the box is
        // ticked.
        EXPECT_EQ(gridRows(w), 0);
        disabled->click();                  // drops the name: every employee
        EXPECT_EQ(gridRows(w), 4);
        // The name is still in the field and applies again with this click, now to the disabled
        // employees too.
        click(w, "BitBtn5");
        EXPECT_EQ(gridRows(w), 1);
        disabled->click();
        EXPECT_EQ(gridRows(w), 3);

        auto& ds = dm_->ADODS_ygxx;
        ds.locate("员工编号", "E04");
        // The entry disables 王五, who leaves the list of enabled employees, so two remain.
        trigger(w, "N5");
        EXPECT_EQ(gridRows(w), 2);
        ds.locate("员工编号", "E02");
        messages.answerNext(ui::ID_CANCEL);
        trigger(w, "N3");
        EXPECT_EQ(messages.last().text, "是否要删除该员工？");
        EXPECT_EQ(messages.last().flags, 33);
        // The cancelled question left E02 in place and current, so the button can delete it
        // without another search.
        click(w, "BitBtn3");
        EXPECT_EQ(gridRows(w), 1);
        click(w, "BitBtn4");
    });
    // Each piece is the code followed by the flag: E01 is enabled, E03 and E04 are disabled, and
    // E02 is gone.
    EXPECT_EQ(text("select group_concat([员工编号]||[禁用]) from (select * from [员工信息] order by 1)"),
              "E010,E031,E041");
    EXPECT_FALSE(dm_->ADODS_ygxx.isOpen());
}

// ----------------------------------------------------------------- beds

TEST_F(ItemsTest, BedsAddInARowThenOneAtATime)
{
    inWindow("TcwszForm", [&](QWidget* w) {
        nextDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "添加座位");
            // While this box is ticked, a save keeps the dialog open and empties both fields for
            // the next seat.
            EXPECT_TRUE(find<QCheckBox>(d, "CheckBox1")->isChecked());
            for (const char* seat : {" 2 ", "10", "1"}) {
                type(d, "Edit1", QString::fromUtf8(seat));
                type(d, "Edit2", " 靠窗 ");
                click(d, "BitBtn1");
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "");
                EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "");
            }
            // The list behind the dialog already has the three seats while the dialog is still
            // open.
            EXPECT_EQ(gridRows(w), 3);
            // Without the tick, the next save closes the dialog as usual.
            find<QCheckBox>(d, "CheckBox1")->setChecked(false);
            type(d, "Edit1", "3");
            click(d, "BitBtn1");
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        click(w, "BitBtn1");
        nextDialog([&](QDialog* d) {
            // The next dialog comes up with the box as it was last left, not with the tick it had
            // at first.
            EXPECT_FALSE(find<QCheckBox>(d, "CheckBox1")->isChecked());
            d->reject();
        });
        trigger(w, "N1");
        auto* grid = find<ui::DataGrid>(w, "DBGrid1");
        EXPECT_EQ(grid->columnWidth(0), 144);
        EXPECT_EQ(grid->columnWidth(1), 400);
    });
    // Seat numbers are text and sort as text.
    EXPECT_EQ(text("select group_concat([座号]) from (select [座号] from [床位信息] order by [座号])"), "1,10,2,3");
    EXPECT_EQ(text("select [备注] from [床位信息] where [座号]='2'"), "靠窗");
}

TEST_F(ItemsTest, BedRefusalsModifyAndDelete)
{
    exec("insert into [床位信息]([座号],[备注]) values('A1','旧'),('A2','')");
    inWindow("TcwszForm", [&](QWidget* w) {
        // Blanks alone count as empty, and " a1 " is the same seat as A1, since the number is
        // trimmed and compared without Latin case.
        for (const char* seat : {"  ", " a1 "}) {
            nextDialog([&](QDialog* d) {
                type(d, "Edit1", QString::fromUtf8(seat));
                click(d, "BitBtn1");
                EXPECT_TRUE(d->isVisible());
            });
            click(w, "BitBtn1");
        }
        // The messages were not cleared between the two rounds, so their order is checked along
        // with their text.
        EXPECT_EQ(messages.texts(), (QStringList{"座号不能为空！", "重复的座号！"}));
        EXPECT_EQ(messages.last().flags, 16);

        // The modify dialog takes the seat that is current in the shared data set.
        dm_->ADODS_cwxx.locate("座号", "A1");
        nextDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "修改座位");
            EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
            // Adding in a row makes no sense for an existing seat, so the box is hidden here and
            // the save closes the dialog.
            EXPECT_FALSE(find<QCheckBox>(d, "CheckBox1")->isVisible());
            type(d, "Edit2", " 新备注 ");
            click(d, "BitBtn1");
            EXPECT_EQ(d->result(), QDialog::Accepted);
        });
        click(w, "BitBtn2");

        dm_->ADODS_cwxx.locate("座号", "A2");
        messages.clear();
        // Only the default answer is given, so the seat is deleted and one row remains.
        trigger(w, "N3");
        EXPECT_EQ(messages.last().text, "是否要删除该座位？");
        EXPECT_EQ(gridRows(w), 1);
    });
    // The remark was trimmed on saving, and the seat number came through the change as it was.
    EXPECT_EQ(text("select group_concat([座号]||':'||[备注]) from [床位信息]"), "A1:新备注");
}

} // namespace
