// The commission console, driven as the front desk opens it: the item
// list and the rules of the current item, the rule editor and its row
// editor, and the top-up and renewal scheme with its bracket dialog.
#include "catalogue/commissionwindows.h"
#include "catalogue/cztc.h"
#include "catalogue/sztc.h"
#include "catalogue/tccl.h"
#include "catalogue/xgtc.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/settings.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using testenv::find;

namespace {

// Runs the console as a chain of modal windows. A test fills the tables, queues a script for each
// window that will appear, and opens the console; the scripts then run nested, console first, then
// rule editor, then row editor. The scripts and the windows share the datasets of dorvexDMForm, so
// moving a row there changes what the windows show. Results are read from the grids while a window
// is open and from the tables afterwards.
class CommissionConsoleTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        catalogue::createCommissionForms();
        // The form is looked up once it has been created, and a missing one fails here, before a
        // test body can use the pointer.
        w = registry::form<TtcclForm>("TtcclForm");
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        // The forms go first, then their registrations, and the base class comes last because the
        // forms work on data it set up.
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // The rule lists show types in the order they were added, so the order of these calls decides
    // which row a test finds at index 0 or 1.
    void addType(const QString& name)
    {
        dm_->mainADOC.exec("insert into [员工类型]([类型名称]) values(:n)", {{"n", name}});
    }
    void addService(const QString& code, const QString& name, double price, bool disabled = false)
    {
        dm_->mainADOC.exec("insert into [服务项目]([项目编号],[项目名称],[单价],[禁用],[备注]) values(:b,:m,:p,:d,'')",
                           {{"b", code}, {"m", name}, {"p", price}, {"d", disabled}});
    }
    void addProduct(const QString& code, const QString& name, double price, bool disabled = false)
    {
        dm_->mainADOC.exec("insert into [产品信息]([产品编号],[产品名称],[售价],[禁用],[备注]) values(:b,:m,:p,:d,'')",
                           {{"b", code}, {"m", name}, {"p", price}, {"d", disabled}});
    }
    // Card types have no code column. The returned key is what the console lists and what the
    // rules store as [编号].
    qint64 addCardType(const QString& name, double price, bool disabled = false)
    {
        dm_->mainADOC.exec("insert into [会员卡信息]([会员卡名称],[售价],[禁用],[备注]) values(:m,:p,:d,'')",
                           {{"m", name}, {"p", price}, {"d", disabled}});
        return dm_->mainADOC.lastInsertId();
    }
    void addPackage(const QString& code, const QString& name, double price, bool disabled = false)
    {
        dm_->mainADOC.exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[禁用],[备注]) values(:b,:m,:p,:d,'')",
                           {{"b", code}, {"m", name}, {"p", price}, {"d", disabled}});
    }
    // Writes a bracket straight to the table, past the range checks of the bracket dialog. A table
    // name cannot be a bound value, so it is put into the text, while the three figures are bound.
    void addBracket(const char* table, double from, double to, double rate)
    {
        dm_->mainADOC.exec(QStringLiteral("insert into [%1]([起始金额],[结束金额],[提成比率]) values(:a,:b,:r)")
                               .arg(QString::fromUtf8(table)),
                           {{"a", from}, {"b", to}, {"r", rate}});
    }

    // Opens the console through its opener and runs the script on it.
    void openConsole(std::function<void(TtcclForm*)> script)
    {
        modals.next([script](QWidget* shown) {
            script(qobject_cast<TtcclForm*>(shown));
            return 0;
        });
        ASSERT_TRUE(registry::open("TtcclForm"));
        // Compares with the first window ever shown in the test, so it also holds when a test
        // opens the console a second time.
        ASSERT_EQ(modals.shown().first(), w->objectName());
    }

    // These are the live datasets behind the two console grids, not copies: row i of items() is
    // row i of DBGrid1.
    static db::DataSet& items() { return dorvexDMForm->ADODS_tmptcxm; }
    static db::DataSet& rules() { return dorvexDMForm->ADODS_tmpxstc1; }

    // Visible items as "类别/编号".
    static QStringList listed()
    {
        QStringList r;
        for (int i = 0; i < items().recordCount(); ++i)
            r << items().valueAt(i, 0).toString() + "/" + items().valueAt(i, 1).toString();
        return r;
    }
    // The rule list as "员工类型 方式 轮单% 轮单额 点单% 点单额 其它% 其它额", with
    // the grid's own texts.
    static QStringList ruleTexts(ui::DataGrid* g)
    {
        QStringList r;
        for (int row = 0; row < g->model()->rowCount(); ++row) {
            QStringList cells;
            for (int c = 1; c < g->model()->columnCount(); ++c)
                cells << g->model()->index(row, c).data().toString();
            r << cells.join(' ');
        }
        return r;
    }
    // Finds the row by number alone, so a test must not use one number for two kinds. An unknown
    // number is reported as a failure, yet the calling script continues on whatever item is
    // current.
    static void clickItem(TtcclForm* f, const QString& number)
    {
        for (int i = 0; i < items().recordCount(); ++i)
            if (items().valueAt(i, 1).toString() == number) {
                const QModelIndex idx = find<ui::DataGrid>(f, "DBGrid1")->model()->index(i, 2);
                find<ui::DataGrid>(f, "DBGrid1")->setCurrentIndex(idx);
                // Setting the current index does not send clicked by itself, so the signal is
                // emitted by hand to act as a full mouse click.
                Q_EMIT find<ui::DataGrid>(f, "DBGrid1")->clicked(idx);
                return;
            }
        ADD_FAILURE() << "not listed: " << number.toStdString();
    }
    // Scripts the rule editor for the next "设置提成".
    void nextEditor(std::function<void(TsztcForm*)> script)
    {
        modals.next([script](QWidget* shown) {
            auto* e = qobject_cast<TsztcForm*>(shown);
            EXPECT_NE(e, nullptr);
            if (e) script(e);
            return 0;
        });
    }
    // Joins one rule row into a single text: the method, three pairs of percentage and amount,
    // [提成形式], [提成结果], and the three figures as typed. In [提成形式] 1 is one rule for all types and 2
    // is a rule per type. With || a NULL in one column makes the whole text NULL, so a column left
    // unset shows up as a mismatch. The % in the column names is not followed by a digit, so arg
    // leaves it alone.
    QString stored(const QString& kind, const QString& number, const QString& type)
    {
        return scalar(QStringLiteral(
                          "select [提成方式]||' '||[轮单提成比例(%)]||' '||[轮单提成金额]||' '||[点单提成比例(%)]||' '||"
                          "[点单提成金额]||' '||[其它提成比例(%)]||' '||[其它提成金额]||' '||[提成形式]||' '||[提成结果]||' '||"
                          "[轮单提成]||' '||[点单提成]||' '||[其它提成] from [销售提成设置] "
                          "where [类别]='%1' and [编号]='%2' and [员工类型]='%3'")
                          .arg(kind, number, type))
            .toString();
    }

    // Owned by the registry, fetched anew by SetUp and invalid once TearDown has destroyed the
    // forms.
    TtcclForm* w = nullptr;
};

TEST_F(CommissionConsoleTest, ListsEnabledItemsOfEveryKindWithCardTypesByTheirKey)
{
    addType(QStringLiteral("技师"));
    addType(QStringLiteral("顾问"));
    addService("S002", QStringLiteral("足底按摩"), 88);
    addService("S001", QStringLiteral("全身推拿"), 125);
    addService("S009", QStringLiteral("停用项目"), 50, true);
    addService("S000", QStringLiteral("免费体验"), 0);
    addProduct("P001", QStringLiteral("按摩精油"), 80);
    addProduct("P002", QStringLiteral("停售精油"), 30, true);
    const qint64 gold = addCardType(QStringLiteral("金卡"), 500);
    addCardType(QStringLiteral("旧卡"), 300, true);
    addPackage("T001", QStringLiteral("十次足疗"), 200);
    addPackage("T002", QStringLiteral("停售套餐"), 100, true);
    openConsole([&](TtcclForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("提成策略"));
        // The seed type "意向会员" is priced 0 and stays listed.
        EXPECT_EQ(listed(), QStringList({"服务项目/S000", "服务项目/S001", "服务项目/S002", "产品/P001",
                                         "会员卡/1", "会员卡/" + QString::number(gold), "套餐/T001"}));
        EXPECT_EQ(find<QComboBox>(f, "ComboBox1")->currentText(), QStringLiteral("所有类型"));
        EXPECT_EQ(find<QTabWidget>(f, "PageControl1")->currentIndex(), 0);
        EXPECT_TRUE(find<ui::DataGrid>(f, "DBGrid1")->isColumnHidden(0));
        EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid1")->columnWidth(1), 120);
        EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid1")->columnWidth(4), 336);
        EXPECT_TRUE(find<ui::DataGrid>(f, "DBGrid2")->isColumnHidden(0));
        EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid2")->columnWidth(1), 72);
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QStringLiteral("免费体验"));
        // No rules are stored yet, but each employee type still has a row, filled with the
        // no-commission method and zeros.
        EXPECT_EQ(ruleTexts(find<ui::DataGrid>(f, "DBGrid2")), QStringList({"技师 不参与提成 0 0 0 0 0 0", "顾问 不参与提成 0 0 0 0 0 0"}));

        // A kind with a text in the search box lists the whole kind; "查询"
        // then narrows it by name.
        find<QLineEdit>(f, "Edit1")->setText(QStringLiteral("金"));
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(3);
        EXPECT_EQ(listed(), QStringList({"会员卡/1", "会员卡/" + QString::number(gold)}));
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QStringLiteral("意向会员"));
        find<QPushButton>(f, "BitBtn1")->click();
        EXPECT_EQ(listed(), QStringList({"会员卡/" + QString::number(gold)}));
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QStringLiteral("金卡"));
        find<QLineEdit>(f, "Edit1")->setText(QStringLiteral("没有"));
        find<QPushButton>(f, "BitBtn1")->click();
        // With no match there is no current item: the name label is cleared, while the rule list
        // keeps its two rows because it is built from the employee types.
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QString());
        EXPECT_EQ(ruleTexts(find<ui::DataGrid>(f, "DBGrid2")).size(), 2);
        find<QPushButton>(f, "BitBtn2")->click();   // nothing to edit: nothing happens
        find<QLineEdit>(f, "Edit1")->clear();
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(0);
        // Clearing the box and returning to all types brings the full seven items back.
        find<QPushButton>(f, "BitBtn1")->click();
        EXPECT_EQ(listed().size(), 7);
        // The console is left with a kind still selected, so the checks after closing start from a
        // filter that was really in force.
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(2);
        find<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
        find<QPushButton>(f, "BitBtn11")->click();   // "退出" of the second tab
    });
    EXPECT_TRUE(messages.empty());
    // One window in total means that the edit button opened no editor while the list was empty.
    EXPECT_EQ(modals.shown().size(), 1);
    // Closing drops the filter and closes the lists.
    EXPECT_FALSE(items().isOpen());
    EXPECT_FALSE(items().filtered());
    EXPECT_FALSE(dm_->ADODS_listhyk.filtered());
}

TEST_F(CommissionConsoleTest, OpeningWithAnEmptyCatalogueStillListsEveryType)
{
    addType(QStringLiteral("技师"));
    // Removes the card type that is there from the start; without this the catalogue would not be
    // empty.
    exec("delete from [会员卡信息]");
    openConsole([&](TtcclForm* f) {
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QString());
        EXPECT_EQ(ruleTexts(find<ui::DataGrid>(f, "DBGrid2")), QStringList({"技师 不参与提成 0 0 0 0 0 0"}));
    });
}

TEST_F(CommissionConsoleTest, RuleListAndEditorFollowTheCurrentItemHoweverItMoved)
{
    addType(QStringLiteral("技师"));
    addService("S001", QStringLiteral("全身推拿"), 100);
    addService("S002", QStringLiteral("足底按摩"), 200);
    // The stored row is a per-type rule, [提成形式] 2, worth 10 percent of 200, that is 20. S001 has
    // no rule, so the two items must look different in both the list and the editor.
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
         "[提成形式]) values('服务项目','S002','技师','按比例提成(%)',10,20,2)");
    openConsole([&](TtcclForm* f) {
        EXPECT_EQ(ruleTexts(find<ui::DataGrid>(f, "DBGrid2")), QStringList({"技师 不参与提成 0 0 0 0 0 0"}));
        // The arrow key, not a click.
        find<ui::DataGrid>(f, "DBGrid1")->setFocus();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(find<ui::DataGrid>(f, "DBGrid1"), &down);
        // A row that did not move ends the script here, since the checks below would then describe
        // the wrong item.
        ASSERT_EQ(items().asString("编号"), "S002");
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QStringLiteral("足底按摩"));
        EXPECT_EQ(ruleTexts(find<ui::DataGrid>(f, "DBGrid2")), QStringList({"技师 按比例提成(%) 10 20 0 0 0 0"}));
        // An item with per-type rules opens the editor in that mode: the row editor button is on,
        // the shared method box is off and the label is blue.
        nextEditor([](TsztcForm* e) {
            EXPECT_EQ(find<QLabel>(e, "Label5")->text(), "S002");
            EXPECT_TRUE(find<QRadioButton>(e, "RadioButton2")->isChecked());
            EXPECT_TRUE(find<QPushButton>(e, "BitBtn3")->isEnabled());
            EXPECT_FALSE(find<QComboBox>(e, "ComboBox1")->isEnabled());
            EXPECT_EQ(find<QLabel>(e, "Label13")->palette().color(QPalette::WindowText), QColor(Qt::blue));
            EXPECT_EQ(ruleTexts(find<ui::DataGrid>(e, "DBGrid1")), QStringList({"技师 按比例提成(%) 10 20 0 0 0 0"}));
        });
        find<QPushButton>(f, "BitBtn2")->click();
        // Moves the dataset directly, without a key or a click in the grid. The label and the next
        // editor must follow the dataset itself, not the grid's events.
        items().first();
        EXPECT_EQ(find<QLabel>(f, "Label4")->text(), QStringLiteral("全身推拿"));
        // Without stored rules the editor starts in the mode of one rule for all types, and
        // nothing is carried over from the per-type item edited just before.
        nextEditor([](TsztcForm* e) {
            EXPECT_EQ(find<QLabel>(e, "Label5")->text(), "S001");
            EXPECT_TRUE(find<QRadioButton>(e, "RadioButton1")->isChecked());
            EXPECT_FALSE(find<QPushButton>(e, "BitBtn3")->isEnabled());
            EXPECT_EQ(find<QLabel>(e, "Label13")->palette().color(QPalette::WindowText), QColor(128, 128, 128));
            EXPECT_EQ(ruleTexts(find<ui::DataGrid>(e, "DBGrid1")), QStringList({"技师 不参与提成 0 0 0 0 0 0"}));
        });
        find<QPushButton>(f, "BitBtn2")->click();
    });
    // The console and two editors.
    EXPECT_EQ(modals.shown().size(), 3);
    // Cancelled editors write nothing.
    EXPECT_EQ(scalar("select count(*) from [销售提成设置]").toInt(), 1);
}

TEST_F(CommissionConsoleTest, PercentageRulesStoreTheAmountOnThePriceHalvesToEven)
{
    addType(QStringLiteral("技师"));
    addType(QStringLiteral("助理"));
    addService("S125", QStringLiteral("推拿125"), 125);
    addService("S135", QStringLiteral("推拿135"), 135);
    addService("S400", QStringLiteral("推拿400"), 400);
    // The method is the index in the editor's combo box, 1 for a percentage and 2 for a fixed
    // amount. The boxes follow the order of the three rate pairs in the row.
    struct Case { const char* number; int method; const char* boxes[3]; const char* row; };
    const Case cases[] = {
        {"S125", 1, {"10.5", "", "100"}, "按比例提成(%) 10.5 13.12 0 0 100 125"},
        {"S135", 1, {"10.5", "1", "0"}, "按比例提成(%) 10.5 14.18 1 1.35 0 0"},
        {"S400", 2, {"0.5", "10", "400"}, "按固定金额提成 0.12 0.5 2.5 10 100 400"},
    };
    openConsole([&](TtcclForm* f) {
        for (const Case& c : cases) {
            clickItem(f, c.number);
            nextEditor([&](TsztcForm* e) {
                EXPECT_EQ(e->windowTitle(), QStringLiteral("设置提成"));
                EXPECT_EQ(find<QGroupBox>(e, "GroupBox1")->title(), QStringLiteral("服务项目信息"));
                // The codes carry the price after the letter, so "S125" gives the price text "125"
                // expected in the label.
                EXPECT_EQ(find<QLabel>(e, "Label7")->text(), QString(c.number).mid(1));
                EXPECT_TRUE(find<QRadioButton>(e, "RadioButton1")->isChecked());
                EXPECT_FALSE(find<QCheckBox>(e, "CheckBox1")->isChecked());
                find<QComboBox>(e, "ComboBox1")->setCurrentIndex(c.method);
                find<QLineEdit>(e, "Edit1")->setText(c.boxes[0]);
                find<QLineEdit>(e, "Edit2")->setText(c.boxes[1]);
                find<QLineEdit>(e, "Edit3")->setText(c.boxes[2]);
                find<QPushButton>(e, "BitBtn1")->click();
            });
            find<QPushButton>(f, "BitBtn2")->click();
            // The console shows what was saved.
            EXPECT_EQ(ruleTexts(find<ui::DataGrid>(f, "DBGrid2")),
                      QStringList({QStringLiteral("技师 ") + c.row, QStringLiteral("助理 ") + c.row}));
        }
    });
    EXPECT_TRUE(messages.empty());
    // The last three figures are the boxes as typed, 10.5, 0 and 100, kept apart from the
    // calculated pairs so that the editor can show them again.
    EXPECT_EQ(stored("服务项目", "S125", "助理"), "按比例提成(%) 10.5 13.12 0.0 0.0 100.0 125.0 1 1 10.5 0.0 100.0");
    EXPECT_EQ(stored("服务项目", "S400", "技师"), "按固定金额提成 0.12 0.5 2.5 10.0 100.0 400.0 1 2 0.5 10.0 400.0");
    // Three items times two employee types.
    EXPECT_EQ(scalar("select count(*) from [销售提成设置]").toInt(), 6);
}

// The stored figures let the editor restore its method and boxes on the next opening. The box for
// applying the rule to the whole kind is not restored: it starts unticked.
TEST_F(CommissionConsoleTest, ReopeningShowsTheEditorAsItWasLeftAndNoCommissionStoresZeros)
{
    addType(QStringLiteral("技师"));
    addService("S001", QStringLiteral("全身推拿"), 100);
    openConsole([&](TtcclForm* f) {
        nextEditor([](TsztcForm* e) {
            find<QComboBox>(e, "ComboBox1")->setCurrentIndex(1);
            find<QLineEdit>(e, "Edit1")->setText("5");
            find<QLineEdit>(e, "Edit2")->setText("6");
            find<QLineEdit>(e, "Edit3")->setText("");
            find<QCheckBox>(e, "CheckBox1")->setChecked(true);   // left ticked: unticked next time
            find<QCheckBox>(e, "CheckBox1")->setChecked(false);
            find<QPushButton>(e, "BitBtn1")->click();
        });
        find<QPushButton>(f, "BitBtn2")->click();
        nextEditor([](TsztcForm* e) {
            EXPECT_TRUE(find<QRadioButton>(e, "RadioButton1")->isChecked());
            EXPECT_EQ(find<QComboBox>(e, "ComboBox1")->currentIndex(), 1);
            EXPECT_EQ(find<QLineEdit>(e, "Edit1")->text(), "5");
            EXPECT_EQ(find<QLineEdit>(e, "Edit2")->text(), "6");
            // The box was saved empty and comes back as "0".
            EXPECT_EQ(find<QLineEdit>(e, "Edit3")->text(), "0");
            EXPECT_FALSE(find<QCheckBox>(e, "CheckBox1")->isChecked());
            // The boxes still hold 5 and 6 when this method is saved. They are disabled, and zeros
            // are stored in their place, both in the rate pairs and in the typed figures.
            find<QComboBox>(e, "ComboBox1")->setCurrentIndex(0);
            EXPECT_FALSE(find<QLineEdit>(e, "Edit1")->isEnabled());
            find<QPushButton>(e, "BitBtn1")->click();
        });
        find<QPushButton>(f, "BitBtn2")->click();
    });
    EXPECT_EQ(stored("服务项目", "S001", "技师"), "不参与提成 0.0 0.0 0.0 0.0 0.0 0.0 1 0 0.0 0.0 0.0");
}

// The boxes are checked before a rule is touched. Saving replaces stored rules, so a refusal that
// came later could lose the old ones, above all when the rule covers the whole kind. That is why
// both ways of saving are tried.
TEST_F(CommissionConsoleTest, ABoxThatHoldsNoNumberIsRefusedAndTheRulesStay)
{
    addType(QStringLiteral("技师"));
    addService("S001", QStringLiteral("全身推拿"), 100);
    addService("S002", QStringLiteral("足底按摩"), 100);
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额]) "
         "values('服务项目','S001','技师','按比例提成(%)',10,10),('服务项目','S002','技师','按比例提成(%)',7,7)");
    for (bool allOfKind : {false, true}) {
        messages.clear();
        openConsole([&](TtcclForm* f) {
            nextEditor([&](TsztcForm* e) {
                find<QComboBox>(e, "ComboBox1")->setCurrentIndex(1);
                find<QLineEdit>(e, "Edit1")->setText("5");
                // The first box is valid and the second is not, so the message has to name the
                // second one. Text set by the program does not pass a validator, which lets the
                // malformed number reach the save button.
                find<QLineEdit>(e, "Edit2")->setText("1..2");
                find<QCheckBox>(e, "CheckBox1")->setChecked(allOfKind);
                find<QPushButton>(e, "BitBtn1")->click();
                EXPECT_TRUE(e->isVisible());   // stays open for correction
            });
            find<QPushButton>(f, "BitBtn2")->click();
        });
        ASSERT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().text, QStringLiteral("请在“点单提成”中输入一个数字！"));
        EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
        // Number and percentage are joined without a separator: "S00110.0" is S001 with 10.0. Both
        // rows still hold what was inserted above.
        EXPECT_EQ(scalar("select group_concat([编号]||[轮单提成比例(%)]) from [销售提成设置]").toString(),
                  "S00110.0,S0027.0");
    }
}

// A fixed amount is turned into a percentage by dividing by the price, so a price of zero is
// turned away before the editor opens. The single window shown is the console.
TEST_F(CommissionConsoleTest, AnItemPricedZeroGetsNoEditor)
{
    addService("S000", QStringLiteral("免费体验"), 0);
    openConsole([&](TtcclForm* f) { find<QPushButton>(f, "BitBtn2")->click(); });
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("设置提成时价格不能为零！"));
    EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
    EXPECT_EQ(modals.shown().size(), 1);
}

TEST_F(CommissionConsoleTest, CardTypesTakeOneFigureForEveryOrderKind)
{
    addType(QStringLiteral("顾问"));
    // The initial card type is priced 0 and would be listed first, so the edit button would be
    // refused. Removing it makes the gold card the current item.
    exec("delete from [会员卡信息]");
    const qint64 gold = addCardType(QStringLiteral("金卡"), 500);
    openConsole([&](TtcclForm* f) {
        nextEditor([](TsztcForm* e) {
            EXPECT_EQ(find<QGroupBox>(e, "GroupBox1")->title(), QStringLiteral("会员卡信息"));
            EXPECT_EQ(find<QLabel>(e, "Label1")->text(), QStringLiteral("卡 编 号："));
            EXPECT_EQ(find<QLabel>(e, "Label10")->text(), QStringLiteral("销售提成："));
            EXPECT_FALSE(find<QLineEdit>(e, "Edit2")->isVisible());
            EXPECT_FALSE(find<QLabel>(e, "Label12")->isVisible());
            EXPECT_EQ(find<QCheckBox>(e, "CheckBox1")->text(), QStringLiteral("所有会员卡都按照该策略提成"));
            EXPECT_EQ(find<QLabel>(e, "Label14")->text(), QStringLiteral("说明：指会员卡在销售时美容顾问的提成。"));
            find<QComboBox>(e, "ComboBox1")->setCurrentIndex(2);
            find<QLineEdit>(e, "Edit1")->setText("50");
            find<QLineEdit>(e, "Edit2")->setText("1..2");   // hidden: not read
            find<QPushButton>(e, "BitBtn1")->click();
        });
        find<QPushButton>(f, "BitBtn2")->click();
    });
    EXPECT_TRUE(messages.empty());
    // The single figure fills all three pairs and all three typed figures: 50 on a price of 500 is
    // 10 percent.
    EXPECT_EQ(stored("会员卡", QString::number(gold), "顾问"),
              "按固定金额提成 10.0 50.0 10.0 50.0 10.0 50.0 1 2 50.0 50.0 50.0");
}

TEST_F(CommissionConsoleTest, PerTypeRulesForAllItemsKeepTheGivenSideOnEachPrice)
{
    addType(QStringLiteral("技师"));
    addType(QStringLiteral("助理"));
    addType(QStringLiteral("前台"));
    addProduct("P080", QStringLiteral("精油80"), 80);
    addProduct("P200", QStringLiteral("精油200"), 200);
    addProduct("P000", QStringLiteral("赠品"), 0);
    addProduct("P999", QStringLiteral("停售"), 50, true);
    // Three rules from before the save: two on products the save leaves out, one disabled and one
    // priced zero, and one of another kind, to show how far the replacement reaches.
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式]) values('产品','P999','技师','按比例提成(%)'),"
         "('产品','P000','技师','按比例提成(%)'),('服务项目','S1','技师','按比例提成(%)')");
    openConsole([&](TtcclForm* f) {
        // P000 sorts before P080 and has a price of zero, so the editor can only be reached after
        // choosing another item.
        clickItem(f, "P080");
        nextEditor([&](TsztcForm* e) {
            find<QRadioButton>(e, "RadioButton2")->click();
            EXPECT_TRUE(find<QPushButton>(e, "BitBtn3")->isEnabled());
            // In per-type mode the shared boxes are off; figures are entered through the row
            // editor instead.
            EXPECT_FALSE(find<QLineEdit>(e, "Edit1")->isEnabled());
            // 技师: a fixed amount; 助理: a percentage; 前台 is left alone.
            modals.next([](QWidget* shown) {
                auto* r = qobject_cast<TxgtcForm*>(shown);
                EXPECT_EQ(r->windowTitle(), QStringLiteral("修改提成"));
                EXPECT_EQ(find<QLabel>(r, "Label2")->text(), QStringLiteral("技师"));
                EXPECT_EQ(find<QLabel>(r, "Label4")->text(), "80");
                EXPECT_FALSE(r->SingleValueMode);
                EXPECT_FALSE(find<QLineEdit>(r, "Edit1")->isEnabled());
                // The row starts without commission and its boxes are disabled, so the method is
                // chosen before the figures are typed.
                find<QComboBox>(r, "ComboBox1")->setCurrentIndex(2);
                find<QLineEdit>(r, "Edit1")->setText("10");
                find<QLineEdit>(r, "Edit2")->setText("");
                find<QLineEdit>(r, "Edit3")->setText("4");
                find<QPushButton>(r, "BitBtn1")->click();
                return 0;
            });
            find<QPushButton>(e, "BitBtn3")->click();
            // The row editor writes to the editor's working list. 10 of 80 is 12.5 percent and 4
            // of 80 is 5 percent; the empty box gives 0. The rule table is written later, by the
            // editor's own save button.
            EXPECT_EQ(ruleTexts(find<ui::DataGrid>(e, "DBGrid1")).value(0), "技师 按固定金额提成 12.5 10 0 0 5 4");
            // Record numbers count from 0 here, so 1 is the second type, 助理.
            dorvexDMForm->ADODS_tmpxstc2.setRecNo(1);
            modals.next([](QWidget* shown) {
                auto* r = qobject_cast<TxgtcForm*>(shown);
                find<QComboBox>(r, "ComboBox1")->setCurrentIndex(1);
                find<QLineEdit>(r, "Edit1")->setText("5");
                find<QLineEdit>(r, "Edit2")->setText("2.5");
                find<QLineEdit>(r, "Edit3")->setText("x");
                find<QPushButton>(r, "BitBtn1")->click();   // refused: the row stays as it was
                EXPECT_TRUE(r->isVisible());
                // The refusal kept the dialog and its other boxes, so correcting the one bad box
                // is enough for the second click to succeed.
                find<QLineEdit>(r, "Edit3")->setText("1");
                find<QPushButton>(r, "BitBtn1")->click();
                return 0;
            });
            find<QPushButton>(e, "BitBtn3")->click();
            find<QCheckBox>(e, "CheckBox1")->setChecked(true);
            find<QPushButton>(e, "BitBtn1")->click();
        });
        find<QPushButton>(f, "BitBtn2")->click();
        EXPECT_EQ(ruleTexts(find<ui::DataGrid>(f, "DBGrid2")).value(0), "技师 按固定金额提成 12.5 10 0 0 5 4");
    });
    ASSERT_EQ(messages.texts(), QStringList({QStringLiteral("请在“其它”中输入一个数字！")}));
    // Per-type rules are stored with [提成形式] 2, and [提成结果] and the three typed figures are 0,
    // because those belong to the mode of one rule for all types.
    EXPECT_EQ(stored("产品", "P080", "技师"), "按固定金额提成 12.5 10.0 0.0 0.0 5.0 4.0 2 0 0.0 0.0 0.0");
    EXPECT_EQ(stored("产品", "P200", "技师"), "按固定金额提成 5.0 10.0 0.0 0.0 2.0 4.0 2 0 0.0 0.0 0.0");
    EXPECT_EQ(stored("产品", "P200", "助理"), "按比例提成(%) 5.0 10.0 2.5 5.0 1.0 2.0 2 0 0.0 0.0 0.0");
    // A type whose row was not opened still gets a stored row on the other product, with no
    // commission.
    EXPECT_EQ(stored("产品", "P200", "前台"), "不参与提成 0.0 0.0 0.0 0.0 0.0 0.0 2 0 0.0 0.0 0.0");
    // Disabled and zero-priced products lose their rules; other kinds keep theirs.
    EXPECT_EQ(scalar("select group_concat(distinct [编号]) from [销售提成设置] where [类别]='产品'").toString(),
              "P080,P200");
    EXPECT_EQ(scalar("select count(*) from [销售提成设置] where [类别]='服务项目'").toInt(), 1);
}

// Saving recalculates just the row that went through the row editor. The rule of 技师 keeps 10
// percent with the amount 5 from the old price, although 10 percent of today's 100 would be 10.
// The opened row of 助理 uses the current price: 3 percent gives 3.
TEST_F(CommissionConsoleTest, PerTypeRulesOfOneItemKeepTheRowsNotOpened)
{
    addType(QStringLiteral("技师"));
    addType(QStringLiteral("助理"));
    addService("S001", QStringLiteral("全身推拿"), 100);
    // Saved when the price was 50.
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],[提成形式]) "
         "values('服务项目','S001','技师','按比例提成(%)',10,5,2)");
    openConsole([&](TtcclForm* f) {
        // The stored rule is per type, so the editor opens in that mode and the row editor can be
        // used without switching first.
        nextEditor([&](TsztcForm* e) {
            dorvexDMForm->ADODS_tmpxstc2.setRecNo(1);
            modals.next([](QWidget* shown) {
                auto* r = qobject_cast<TxgtcForm*>(shown);
                EXPECT_EQ(find<QLabel>(r, "Label2")->text(), QStringLiteral("助理"));
                find<QComboBox>(r, "ComboBox1")->setCurrentIndex(1);
                find<QLineEdit>(r, "Edit1")->setText("3");
                find<QPushButton>(r, "BitBtn1")->click();
                return 0;
            });
            find<QPushButton>(e, "BitBtn3")->click();
            find<QPushButton>(e, "BitBtn1")->click();
        });
        find<QPushButton>(f, "BitBtn2")->click();
    });
    EXPECT_EQ(stored("服务项目", "S001", "技师"), "按比例提成(%) 10.0 5.0 0.0 0.0 0.0 0.0 2 0 0.0 0.0 0.0");
    EXPECT_EQ(stored("服务项目", "S001", "助理"), "按比例提成(%) 3.0 3.0 0.0 0.0 0.0 0.0 2 0 0.0 0.0 0.0");
}

// --- top-up and renewal ---

class CommissionSchemeTest : public CommissionConsoleTest {
protected:
    // Scripts the bracket dialog for the next "添加" or "修改".
    void nextBracket(const QString& from, const QString& to, const QString& rate, bool expectClosed = true)
    {
        // The script runs after this function has returned. Capturing by value copies the three
        // strings, which the callers pass as temporaries that are gone by then.
        modals.next([=](QWidget* shown) {
            auto* d = qobject_cast<TcztcForm*>(shown);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("充值提成"));
            find<QLineEdit>(d, "Edit1")->setText(from);
            find<QLineEdit>(d, "Edit2")->setText(to);
            find<QLineEdit>(d, "Edit3")->setText(rate);
            find<QPushButton>(d, "BitBtn1")->click();
            // A refused bracket leaves the dialog open, so its visibility after the click tells
            // whether the range was accepted.
            EXPECT_EQ(d->isVisible(), !expectClosed) << from.toStdString() << "-" << to.toStdString();
            return 0;
        });
    }
    QString bracketRows(const char* table)
    {
        return scalar(QStringLiteral("select group_concat([起始金额]||'-'||[结束金额]||'@'||[提成比率], ' ') from [%1]")
                          .arg(QString::fromUtf8(table)))
            .toString();
    }
};

TEST_F(CommissionSchemeTest, BracketsAreRefusedWhenTheyShareAnAmount)
{
    openConsole([&](TtcclForm* f) {
        find<QTabWidget>(f, "PageControl1")->setCurrentIndex(1);
        EXPECT_TRUE(find<QRadioButton>(f, "RadioButton1")->isChecked());
        // Both ends belong to a bracket, so 1000-2000 clashes with 0-1000 over the single amount
        // 1000, while 1000.01-5000 fits. A range inside an existing one clashes as well. From 6000
        // to 6000 is valid and covers one amount. The rate is a fraction, not a percentage.
        struct Step { const char* from; const char* to; const char* rate; const char* message; } steps[] = {
            {"0", "1000", "0.05", nullptr},
            {"1000", "2000", "0.08", "起始结束金额范围和已添加提成规则的范围有重复，请仔细检查！"},
            {"1000.01", "5000", "0.08", nullptr},
            {"200", "300", "0.1", "起始结束金额范围和已添加提成规则的范围有重复，请仔细检查！"},
            {"6000", "5000.01", "0.1", "起始金额不能大于结束金额！"},
            {"6000", "6000", "1.5", nullptr},       // capped to 1 at "确定"
            {".", "7000", "0.1", "请在“起始金额”中输入一个数字！"},
            {"7000", "8000", "0..1", "请在“提成比率”中输入一个数字！"},
        };
        for (const Step& s : steps) {
            messages.clear();
            // A step without a message is expected to close the dialog, one with a message to keep
            // it open.
            nextBracket(s.from, s.to, s.rate, !s.message);
            find<QPushButton>(f, "BitBtn4")->click();
            if (s.message) {
                EXPECT_EQ(messages.texts(), QStringList({QString::fromUtf8(s.message)})) << s.from;
            } else {
                EXPECT_TRUE(messages.empty()) << s.from;
            }
        }
        // The refused range's partner is the list's current row.
        nextBracket("5000", "5500", "0.1", false);
        find<QPushButton>(f, "BitBtn4")->click();
        EXPECT_DOUBLE_EQ(dorvexDMForm->ADODS_czkcztcsz.asFloat("起始金额"), 1000.01);
        EXPECT_TRUE(find<ui::DataGrid>(f, "DBGrid3")->isColumnHidden(0));
        EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid3")->columnWidth(1), 110);
        EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid3")->columnWidth(3), 100);

        // A renewal bracket may cover the top-up amounts.
        nextBracket("0", "1000", "0.02");
        find<QPushButton>(f, "BitBtn7")->click();

        // Modifying 0-1000 into 0-999 is no clash with itself.
        dorvexDMForm->ADODS_czkcztcsz.first();
        modals.next([](QWidget* shown) {
            auto* d = qobject_cast<TcztcForm*>(shown);
            EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "0");
            EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "1000");
            EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "0.05");
            find<QLineEdit>(d, "Edit2")->setText("999");
            find<QPushButton>(d, "BitBtn1")->click();
            return 0;
        });
        find<QPushButton>(f, "BitBtn5")->click();
    });
    EXPECT_EQ(bracketRows("储值卡充值提成设置"), "0.0-999.0@0.05 1000.01-5000.0@0.08 6000.0-6000.0@1.0");
    EXPECT_EQ(bracketRows("套餐续费提成设置"), "0.0-1000.0@0.02");
    // 1000.01 at 0.08 is 80.0008, which comes out as 80. Since 0-1000 became 0-999, the amount
    // 999.5 lies in no bracket and earns nothing. Renewals use their own table: 1000 at 0.02 is
    // 20.
    EXPECT_DOUBLE_EQ(commission::topUpCommission(1000.01).amount, 80);
    EXPECT_DOUBLE_EQ(commission::topUpCommission(999.5).amount, 0);   // in the gap
    EXPECT_DOUBLE_EQ(commission::renewalCommission(1000).amount, 20);
}

TEST_F(CommissionSchemeTest, DeletingABracketAsksFirst)
{
    addBracket("套餐续费提成设置", 0, 100, 0.1);
    addBracket("套餐续费提成设置", 200, 300, 0.1);
    openConsole([&](TtcclForm* f) {
        // With no current bracket, neither the delete nor the modify button asks a question or
        // opens a dialog; the message and window counts at the end would show it.
        find<QPushButton>(f, "BitBtn6")->click();   // empty top-up list: nothing happens
        find<QPushButton>(f, "BitBtn5")->click();
        // Selects 200-300, so the bracket that is left shows whether the current row was the one
        // deleted.
        dorvexDMForm->ADODS_tcxftcsz.last();
        // The prepared answer serves the first question alone. The second click gets the test's
        // usual answer, which confirms, so the count falls from 2 to 1.
        messages.answerNext(ui::ID_CANCEL);
        find<QPushButton>(f, "BitBtn9")->click();
        EXPECT_EQ(dorvexDMForm->ADODS_tcxftcsz.recordCount(), 2);
        find<QPushButton>(f, "BitBtn9")->click();
        EXPECT_EQ(dorvexDMForm->ADODS_tcxftcsz.recordCount(), 1);
    });
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("是否要删除这个提成规则？"),
                                             QStringLiteral("是否要删除这个提成规则？")}));
    EXPECT_EQ(messages.last().flags, ui::MB_QUESTION);
    // The console was the one window shown, so modifying in the empty list brought up no bracket
    // dialog.
    EXPECT_EQ(modals.shown().size(), 1);
    EXPECT_EQ(bracketRows("套餐续费提成设置"), "0.0-100.0@0.1");
}

TEST_F(CommissionSchemeTest, TheFlatSchemeIsSavedAndPricesTheTopUp)
{
    // Scheme 0 means that none is in force: the percentages are stored, yet a top-up earns 0. The
    // console still shows them with the flat scheme selected, and the save button turns that into
    // scheme 2.
    exec("update [充值提成设置] set [充值方案]=0,[充值提成]=3,[套餐提成]=1.5,[套餐储值提成]=1");
    EXPECT_DOUBLE_EQ(commission::topUpCommission(333.5).amount, 0);   // no scheme in force yet
    openConsole([&](TtcclForm* f) {
        EXPECT_FALSE(find<QRadioButton>(f, "RadioButton1")->isChecked());
        EXPECT_TRUE(find<QRadioButton>(f, "RadioButton2")->isChecked());
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "3");
        EXPECT_EQ(find<QLineEdit>(f, "Edit3")->text(), "1.5");
        EXPECT_TRUE(find<QCheckBox>(f, "CheckBox1")->isChecked());
        // An emptied percentage is saved as 0, and the box shows "0" after saving.
        find<QLineEdit>(f, "Edit3")->setText("");
        find<QCheckBox>(f, "CheckBox1")->setChecked(false);
        find<QPushButton>(f, "BitBtn10")->click();
        EXPECT_EQ(find<QLineEdit>(f, "Edit3")->text(), "0");
    });
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("设置保存成功！")}));
    const settings::CommissionScheme s = settings::readCommissionScheme();
    EXPECT_EQ(s.scheme, 2);
    EXPECT_DOUBLE_EQ(s.renewalPercent, 0);
    EXPECT_FALSE(s.renewalOnStoredValue);
    // 3 percent of 333.5 is 10.005, which comes out as 10.00.
    EXPECT_DOUBLE_EQ(commission::topUpCommission(333.5).amount, 10.00);
}

TEST_F(CommissionSchemeTest, SaveReportsSuccessOnlyWhenTheRowWasWritten)
{
    openConsole([&](TtcclForm* f) {
        // A malformed percentage stops the save with its own message, so of the two clicks just
        // the second gets as far as writing.
        find<QLineEdit>(f, "Edit2")->setText("1..2");
        find<QPushButton>(f, "BitBtn10")->click();
        find<QLineEdit>(f, "Edit2")->setText("5");
        // Takes the settings row away while the console is open, so the update finds nothing to
        // change. The console has to notice this and report an error in place of success.
        exec("delete from [充值提成设置]");
        find<QPushButton>(f, "BitBtn10")->click();
    });
    ASSERT_EQ(messages.all().size(), 2u);
    EXPECT_EQ(messages.all()[0].text, QStringLiteral("请在“储值卡充值提成”中输入一个数字！"));
    EXPECT_NE(messages.all()[1].text, QStringLiteral("设置保存成功！"));
    EXPECT_EQ(messages.all()[1].flags, ui::MB_ERROR);
}

} // namespace

// Percentages are typed key by key, as the boxes take them: every decimal
// stays, in the rule editor, its row editor and the flat scheme alike.
TEST_F(CommissionSchemeTest, RatesKeepEveryDecimalTyped)
{
    addType(QStringLiteral("技师"));
    addType(QStringLiteral("助理"));
    addService("S200", QStringLiteral("推拿200"), 200);
    addService("S900", QStringLiteral("推拿900"), 900);
    // Types through key events, which pass the box's input checks, unlike setText. A box that
    // limits the decimals would swallow a key, and the comparison with the full text would fail.
    const auto keyIn = [](QWidget* window, const char* box, const QString& keys) {
        auto* e = find<QLineEdit>(window, box);
        e->clear();
        QTest::keyClicks(e, keys);
        EXPECT_EQ(e->text().toStdString(), keys.toStdString()) << box;
    };
    openConsole([&](TtcclForm* f) {
        clickItem(f, "S200");
        nextEditor([&](TsztcForm* e) {
            find<QComboBox>(e, "ComboBox1")->setCurrentIndex(1);
            // Three decimals in the rule for all types: 2.775 percent of 200 is 5.55. A rate cut
            // to 2.78 would give 5.56.
            keyIn(e, "Edit1", "2.775");
            find<QPushButton>(e, "BitBtn1")->click();
        });
        find<QPushButton>(f, "BitBtn2")->click();

        clickItem(f, "S900");
        nextEditor([&](TsztcForm* e) {
            find<QRadioButton>(e, "RadioButton2")->click();
            modals.next([&](QWidget* shown) {
                auto* r = qobject_cast<TxgtcForm*>(shown);
                find<QComboBox>(r, "ComboBox1")->setCurrentIndex(1);
                // The row editor has boxes of its own, so it is tried separately. 0.125 percent of
                // 900 is 1.125, and the half goes to the even digit: 1.12.
                keyIn(r, "Edit1", "0.125");
                find<QPushButton>(r, "BitBtn1")->click();
                return 0;
            });
            find<QPushButton>(e, "BitBtn3")->click();
            find<QPushButton>(e, "BitBtn1")->click();
        });
        find<QPushButton>(f, "BitBtn2")->click();

        // Selects the flat scheme, whose two percentages are typed next and saved together.
        find<QRadioButton>(f, "RadioButton2")->setChecked(true);
        keyIn(f, "Edit2", "2.775");
        keyIn(f, "Edit3", "0.0625");
        find<QPushButton>(f, "BitBtn10")->click();
    });
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("设置保存成功！")}));
    // The rate keeps its three decimals both in the pair and in the typed figure; the two-decimal
    // rounding applies to the calculated amount.
    EXPECT_EQ(stored("服务项目", "S200", "助理"), "按比例提成(%) 2.775 5.55 0.0 0.0 0.0 0.0 1 1 2.775 0.0 0.0");
    EXPECT_EQ(stored("服务项目", "S900", "技师"), "按比例提成(%) 0.125 1.12 0.0 0.0 0.0 0.0 2 0 0.0 0.0 0.0");
    const settings::CommissionScheme s = settings::readCommissionScheme();
    EXPECT_DOUBLE_EQ(s.topUpPercent, 2.775);
    EXPECT_DOUBLE_EQ(s.renewalPercent, 0.0625);
}
