// Points per item: the window that gives services and products a fixed
// number of points per unit sold, driven through its opener as the
// other-settings window opens it.
#include "catalogue/jfspsz.h"
#include "catalogue/pointswindows.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/ui/grid.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testenv::find;

namespace {

// Drives the points window against the test database, from the opening to the rows it leaves
// behind. A test seeds services and products, hands openWindow a script that works the controls
// while the window is shown, and afterwards reads the tables to see what was written. The window
// works on the list table [临时积分设置], reached through the data set ADODS_tmpjfsz, and a save must
// land both there and in the service or product the row came from. Seeding has to come before
// openWindow, because the list is built from the source tables at the opening.
class PointsTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the forms are made on top of it, and the lookup
        // has to follow createPointsForms, which registers the window under this name.
        ProgramTest::SetUp();
        catalogue::createPointsForms();
        w = registry::form<TjfspszForm>("TjfspszForm");
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the forms go first, then their registrations, and the base
        // environment they were built on last. After this w dangles.
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // The defaults give an enabled service without points of its own: own fills the switch [启用积分]
    // and pts the value [积分]. The two are independent, so a test can store a value whose switch is
    // off.
    void addService(const QString& code, const QString& name, double price, bool disabled = false,
                    bool own = false, int pts = 0, const QString& note = {})
    {
        dm_->mainADOC.exec("insert into [服务项目]([项目编号],[项目名称],[单价],[禁用],[启用积分],[积分],[备注]) "
                           "values(:bh,:mc,:dj,:jy,:qy,:jf,:bz)",
                           {{"bh", code}, {"mc", name}, {"dj", price}, {"jy", disabled}, {"qy", own},
                            {"jf", pts}, {"bz", note}});
    }
    // The price goes to the sale price, while the purchase price is fixed at 1. A window that read
    // the wrong one of the two would therefore show 1 instead of, say, 66.6.
    void addProduct(const QString& code, const QString& name, double price, bool disabled = false,
                    bool own = false, int pts = 0, const QString& note = {})
    {
        dm_->mainADOC.exec("insert into [产品信息]([产品编号],[产品名称],[售价],[进价],[禁用],[启用积分],[积分],[备注]) "
                           "values(:bh,:mc,:dj,1,:jy,:qy,:jf,:bz)",
                           {{"bh", code}, {"mc", name}, {"dj", price}, {"jy", disabled}, {"qy", own},
                            {"jf", pts}, {"bz", note}});
    }
    // A few services and products, one of each disabled.
    void addCatalogue()
    {
        // S002 goes in before S001 on purpose: the expected list starts with S001, so it must come
        // from sorting by code and not from the order of insertion.
        addService("S002", QStringLiteral("足底按摩"), 88, false, true, 3, QStringLiteral("热门"));
        addService("S001", QStringLiteral("全身推拿"), 128.5);
        // Disabled although it carries 7 points of its own: the switch for points must not bring a
        // disabled service into the list, and a save on another row must leave this 7 alone.
        addService("S003", QStringLiteral("旧项目"), 50, true, true, 7);
        addProduct("P001", QStringLiteral("按摩精油"), 66.6, false, false, 0, QStringLiteral("瓶装"));
        addProduct("P002", QStringLiteral("足浴药包"), 20);
        addProduct("P009", QStringLiteral("停售精油"), 30, true);
    }

    // Opens the window the way the other-settings window does and runs the
    // script on it while it is shown.
    void openWindow(std::function<void(TjfspszForm*)> script)
    {
        // The script is queued before the opening because registry::open shows the window modally
        // and comes back when it is closed. The checks after openWindow therefore see what the
        // window left behind.
        modals.next([script](QWidget* shown) {
            script(qobject_cast<TjfspszForm*>(shown));
            return 0;
        });
        // A failed ASSERT leaves this helper but not the test that called it, so later failures in
        // the same test may merely follow from this one.
        ASSERT_TRUE(registry::open("TjfspszForm"));
        ASSERT_EQ(modals.shown().last(), w->objectName());
    }

    // Visible rows of the list as "类型/编号".
    QStringList listed() const
    {
        QStringList r;
        // Counts the rows that pass the current filter, which is what lets the tests see a
        // narrowed list. Column 0 holds the type and column 1 the code, giving for example
        // "产品/P001".
        auto& ds = dorvexDMForm->ADODS_tmpjfsz;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.valueAt(i, 0).toString() + "/" + ds.valueAt(i, 1).toString();
        return r;
    }

    // Finds the row by its code in the data set and uses the same index for the grid, as both show
    // the same filtered rows. It stops at the first match, so a code shared by a service and a
    // product needs the type filter first.
    void selectRow(TjfspszForm* f, const QString& code)
    {
        auto& ds = dorvexDMForm->ADODS_tmpjfsz;
        for (int i = 0; i < ds.recordCount(); ++i)
            if (ds.valueAt(i, 1).toString() == code) {
                // Column 2 is a shown column, while column 0 is hidden. Making the cell current
                // must also move the data set's cursor, which the next check confirms, because the
                // buttons work on that current record.
                find<ui::DataGrid>(f, "DBGrid1")->setCurrentIndex(find<ui::DataGrid>(f, "DBGrid1")->model()->index(i, 2));
                ASSERT_EQ(ds.asString("编号"), code);
                return;
            }
        FAIL() << "not listed: " << code.toStdString();
    }

    QColor colour(QLabel* l) const { return l->palette().color(QPalette::WindowText); }

    TjfspszForm* w = nullptr;
};

TEST_F(PointsTest, OpeningListsEnabledServicesThenProductsWithTheirValues)
{
    addCatalogue();
    // Left over from an earlier opening: must be thrown away.
    exec("insert into [临时积分设置]([类型],[编号],[名称]) values('产品','OLD','旧行')");
    openWindow([this](TjfspszForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("指定服务或产品积分设置"));
        EXPECT_EQ(listed(), QStringList({QStringLiteral("服务项目/S001"), QStringLiteral("服务项目/S002"),
                                         QStringLiteral("产品/P001"), QStringLiteral("产品/P002")}));
        EXPECT_FALSE(find<QFrame>(f, "Panel1")->isVisible());
        EXPECT_EQ(find<QComboBox>(f, "ComboBox1")->currentText(), QStringLiteral("所有类型"));
        EXPECT_TRUE(find<QLineEdit>(f, "Edit1")->text().isEmpty());
        EXPECT_TRUE(find<ui::DataGrid>(f, "DBGrid1")->isColumnHidden(0));
        // Widths of columns 1 to 6. The hidden type column 0 has none to check, hence the c + 1
        // below: widths[0], 90, belongs to column 1.
        const QList<int> widths{90, 140, 80, 140, 50, 350};
        for (int c = 0; c < widths.size(); ++c)
            EXPECT_EQ(find<ui::DataGrid>(f, "DBGrid1")->columnWidth(c + 1), widths[c]) << c;
    });
    // The list keeps, per item, its price (a product's sale price), points,
    // switch and note.
    EXPECT_EQ(scalar("select count(*) from [临时积分设置]").toInt(), 4);
    // Joining the five columns lets one comparison cover them all, and a null in one of them would
    // turn the whole text null and fail it. The price reads back as 88.0 because it is stored as a
    // real number, and the switch as 1.
    EXPECT_EQ(scalar("select [名称]||'|'||[单价]||'|'||[每消费一件可以积多少分]||'|'||[启用]||'|'||[备注] "
                     "from [临时积分设置] where [编号]='S002'").toString(),
              QStringLiteral("足底按摩|88.0|3|1|热门"));
    // 66.6 is the sale price; the purchase price of this product is 1.
    EXPECT_EQ(scalar("select [名称]||'|'||[单价]||'|'||[每消费一件可以积多少分]||'|'||[启用]||'|'||[备注] "
                     "from [临时积分设置] where [编号]='P001'").toString(),
              QStringLiteral("按摩精油|66.6|0|0|瓶装"));
    // The shared source lists are not left filtered for their other users.
    EXPECT_FALSE(dm_->ADODS_listfwxm.filtered());
    EXPECT_FALSE(dm_->ADODS_listcpxx.filtered());
}

TEST_F(PointsTest, TypeListAndQueryNarrowTheList)
{
    addCatalogue();
    addService("S010", QStringLiteral("精油开背"), 98);
    struct Case {
        int type;            // index in the type list
        QString name;        // name box before "查询"
        QStringList codes;
    };
    // The name matches anywhere in the text: "精油" finds both 精油开背 (S010) and 按摩精油 (P001), while
    // 停售精油 stays out as disabled. A name of blanks counts as none, and a lone quote is a text to
    // look for that matches nothing and must not break the filter.
    const std::vector<Case> cases = {
        {2, QStringLiteral("精油"), {"P001"}},
        {0, QStringLiteral("精油"), {"S010", "P001"}},
        {1, QString(), {"S001", "S002", "S010"}},
        {0, QStringLiteral("  "), {"S001", "S002", "S010", "P001", "P002"}},
        {1, QStringLiteral("'"), {}},
    };
    openWindow([&](TjfspszForm* f) {
        for (const Case& c : cases) {
            // The type is set before the name, since changing the type refreshes the list without
            // regard to the name. The click then applies both together.
            find<QComboBox>(f, "ComboBox1")->setCurrentIndex(c.type);
            find<QLineEdit>(f, "Edit1")->setText(c.name);
            find<QPushButton>(f, "BitBtn1")->click();
            QStringList codes;
            // Keeps the part after the slash, so "产品/P001" becomes "P001" and the cases can list
            // bare codes.
            for (const QString& s : listed()) codes << s.section('/', 1);
            EXPECT_EQ(codes, c.codes) << c.type << " " << c.name.toStdString();
        }
        // A change of type alone filters on the type and drops the name.
        find<QLineEdit>(f, "Edit1")->setText(QStringLiteral("精油"));
        find<QPushButton>(f, "BitBtn1")->click();
        // With the name still in force this would list P001 alone; P002, 足浴药包, shows that it was
        // dropped. Back on index 0 the five enabled items return.
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(2);
        EXPECT_EQ(listed(), QStringList({QStringLiteral("产品/P001"), QStringLiteral("产品/P002")}));
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(0);
        EXPECT_EQ(listed().size(), 5);
    });
    EXPECT_TRUE(messages.empty());
}

TEST_F(PointsTest, SavingGivesTheServiceItsOwnPoints)
{
    addCatalogue();
    openWindow([this](TjfspszForm* f) {
        selectRow(f, "S001");
        find<QPushButton>(f, "BitBtn2")->click();
        ASSERT_TRUE(find<QFrame>(f, "Panel1")->isVisible());
        EXPECT_EQ(find<QLabel>(f, "Label3")->text(), QStringLiteral("服务项目：全身推拿"));
        EXPECT_FALSE(find<QCheckBox>(f, "CheckBox1")->isChecked());
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "0");
        // An item whose switch is off shows its points greyed and locked. Ticking the box unlocks
        // them, and the labels beside the edit change colour along with it.
        EXPECT_FALSE(find<QLineEdit>(f, "Edit2")->isEnabled());
        EXPECT_EQ(colour(find<QLabel>(f, "Label4")), QColor(128, 128, 128));
        EXPECT_EQ(colour(find<QLabel>(f, "Label5")), QColor(128, 128, 128));

        find<QCheckBox>(f, "CheckBox1")->click();
        EXPECT_TRUE(find<QLineEdit>(f, "Edit2")->isEnabled());
        EXPECT_EQ(colour(find<QLabel>(f, "Label4")), QColor(Qt::black));
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "0");  // ticking keeps the value
        find<QLineEdit>(f, "Edit2")->setText("15");
        find<QPushButton>(f, "BitBtn4")->click();
        EXPECT_FALSE(find<QFrame>(f, "Panel1")->isVisible());
        auto& ds = dorvexDMForm->ADODS_tmpjfsz;
        // Read without selecting the row again: the save must leave the cursor on the item it
        // changed and show the new values in the open list.
        EXPECT_EQ(ds.asString("编号"), "S001");
        EXPECT_TRUE(ds.asBool("启用"));
        EXPECT_EQ(ds.asInt("每消费一件可以积多少分"), 15);
    });
    EXPECT_TRUE(messages.empty());
    // The cast makes the points compare as "15" whether the column holds them as an integer or as
    // a real number, which would read "15.0".
    EXPECT_EQ(scalar("select [启用积分]||'|'||cast([积分] as integer) from [服务项目] where [项目编号]='S001'").toString(),
              "1|15");
    EXPECT_EQ(scalar("select [启用]||'|'||[每消费一件可以积多少分] from [临时积分设置] where [编号]='S001'").toString(),
              "1|15");
    // The other items and the disabled one are untouched.
    EXPECT_EQ(scalar("select [启用积分]||'|'||cast([积分] as integer) from [服务项目] where [项目编号]='S003'").toString(),
              "1|7");
    // Both enabled products and the disabled one start with the switch off, so a save that strayed
    // into the product table would raise this sum above 0.
    EXPECT_EQ(scalar("select sum([启用积分]) from [产品信息]").toInt(), 0);
}

TEST_F(PointsTest, ProductRowsUpdateTheProductOfTheSameCodeOnly)
{
    // A service and a product may share a code; the row's type decides.
    addService("001", QStringLiteral("面部护理"), 100);
    addProduct("001", QStringLiteral("洗面奶"), 45);
    openWindow([this](TjfspszForm* f) {
        // Filtering on products comes first because both rows carry the code 001 and services are
        // listed first, so a search by code would stop at the service.
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(2);
        ASSERT_EQ(listed(), QStringList({QStringLiteral("产品/001")}));
        // Emitting the signal by hand does not move the current row as a real double click would,
        // so the row is made current first.
        find<ui::DataGrid>(f, "DBGrid1")->setCurrentIndex(find<ui::DataGrid>(f, "DBGrid1")->model()->index(0, 2));
        // A double click opens the panel as "设置积分" does.
        Q_EMIT find<ui::DataGrid>(f, "DBGrid1")->doubleClicked(find<ui::DataGrid>(f, "DBGrid1")->model()->index(0, 2));
        ASSERT_TRUE(find<QFrame>(f, "Panel1")->isVisible());
        EXPECT_EQ(find<QLabel>(f, "Label3")->text(), QStringLiteral("产品：洗面奶"));
        find<QCheckBox>(f, "CheckBox1")->click();
        find<QLineEdit>(f, "Edit2")->setText("2");
        find<QPushButton>(f, "BitBtn4")->click();
    });
    EXPECT_EQ(scalar("select [启用积分]||'|'||[积分] from [产品信息] where [产品编号]='001'").toString(), "1|2");
    // An update that went by the code alone would have changed this service as well.
    EXPECT_EQ(scalar("select [启用积分]||'|'||cast([积分] as integer) from [服务项目] where [项目编号]='001'").toString(),
              "0|0");
}

TEST_F(PointsTest, UntickingSavesNoPointsAndAnEmptyEditSavesZero)
{
    addService("S001", QStringLiteral("全身推拿"), 128, false, true, 6);
    addProduct("P001", QStringLiteral("按摩精油"), 66, false, true, 4);
    openWindow([this](TjfspszForm* f) {
        selectRow(f, "S001");
        find<QPushButton>(f, "BitBtn2")->click();
        EXPECT_TRUE(find<QCheckBox>(f, "CheckBox1")->isChecked());
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "6");
        EXPECT_TRUE(find<QLineEdit>(f, "Edit2")->isEnabled());
        // Unticking clears the 6 in the edit at once, before the save, so an item without points
        // of its own is stored as 0|0 and keeps no old value behind a switch that is off.
        find<QCheckBox>(f, "CheckBox1")->click();
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "0");
        EXPECT_FALSE(find<QLineEdit>(f, "Edit2")->isEnabled());
        EXPECT_EQ(colour(find<QLabel>(f, "Label5")), QColor(128, 128, 128));
        find<QPushButton>(f, "BitBtn4")->click();

        selectRow(f, "P001");
        find<QPushButton>(f, "BitBtn2")->click();
        // The switch stays on here, so the empty edit has to become a real 0: the product ends as
        // 1|0, which differs from the 0|0 of an unticked item.
        find<QLineEdit>(f, "Edit2")->clear();
        find<QPushButton>(f, "BitBtn4")->click();
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "0");
    });
    EXPECT_EQ(scalar("select [启用积分]||'|'||cast([积分] as integer) from [服务项目] where [项目编号]='S001'").toString(),
              "0|0");
    EXPECT_EQ(scalar("select [启用积分]||'|'||[积分] from [产品信息] where [产品编号]='P001'").toString(), "1|0");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PointsTest, CancelWritesNothingAndAnEmptyListOpensNoPanel)
{
    // No item exists yet, so there is no current row for the button to work on. The service is
    // added after this window has closed, and the second opening picks it up.
    openWindow([](TjfspszForm* f) {
        find<QPushButton>(f, "BitBtn2")->click();
        EXPECT_FALSE(find<QFrame>(f, "Panel1")->isVisible());
    });
    addService("S001", QStringLiteral("全身推拿"), 128);
    openWindow([](TjfspszForm* f) {
        // No row is selected by the script: the opening itself leaves the first row current.
        find<QPushButton>(f, "BitBtn2")->click();
        ASSERT_TRUE(find<QFrame>(f, "Panel1")->isVisible());
        find<QCheckBox>(f, "CheckBox1")->click();
        find<QLineEdit>(f, "Edit2")->setText("9");
        find<QPushButton>(f, "BitBtn5")->click();
        EXPECT_FALSE(find<QFrame>(f, "Panel1")->isVisible());
        // A filter that hides every row leaves nothing to set.
        find<QLineEdit>(f, "Edit1")->setText(QStringLiteral("没有这个"));
        find<QPushButton>(f, "BitBtn1")->click();
        find<QPushButton>(f, "BitBtn2")->click();
        EXPECT_FALSE(find<QFrame>(f, "Panel1")->isVisible());
    });
    // The table holds a single service, so no condition is needed. Both it and its row in the list
    // must still read 0|0, although the box was ticked and 9 typed before the cancel.
    EXPECT_EQ(scalar("select [启用积分]||'|'||cast([积分] as integer) from [服务项目]").toString(), "0|0");
    EXPECT_EQ(scalar("select [启用]||'|'||[每消费一件可以积多少分] from [临时积分设置]").toString(), "0|0");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PointsTest, ExitClosesTheListAndReopeningStartsAfresh)
{
    addCatalogue();
    openWindow([this](TjfspszForm* f) {
        find<QComboBox>(f, "ComboBox1")->setCurrentIndex(1);
        find<QLineEdit>(f, "Edit1")->setText(QStringLiteral("足底"));
        find<QPushButton>(f, "BitBtn1")->click();
        ASSERT_EQ(listed().size(), 1);
        selectRow(f, "S002");
        find<QPushButton>(f, "BitBtn2")->click();
        // Leaves with a type, a name filter and the open panel all in place, so that each of them
        // would show at the next opening if it were carried over.
        find<QPushButton>(f, "BitBtn3")->click();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_FALSE(dm_->ADODS_tmpjfsz.isOpen());
    EXPECT_FALSE(dm_->ADODS_tmpjfsz.filtered());
    // A product switched on meanwhile elsewhere shows with its stored values.
    exec("update [产品信息] set [启用积分]=1,[积分]=8 where [产品编号]='P002'");
    openWindow([this](TjfspszForm* f) {
        // S001, S002, P001 and P002 again; the filter of the first opening had left one row.
        EXPECT_EQ(listed().size(), 4);
        EXPECT_EQ(find<QComboBox>(f, "ComboBox1")->currentText(), QStringLiteral("所有类型"));
        EXPECT_TRUE(find<QLineEdit>(f, "Edit1")->text().isEmpty());
        EXPECT_FALSE(find<QFrame>(f, "Panel1")->isVisible());
        selectRow(f, "P002");
        find<QPushButton>(f, "BitBtn2")->click();
        EXPECT_TRUE(find<QCheckBox>(f, "CheckBox1")->isChecked());
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "8");
    });
}

TEST_F(PointsTest, PointsEditTakesDigitsOnlyAndAtMostNine)
{
    openWindow([](TjfspszForm* f) {
        // Nine digits keep the largest entry, 999999999, within a 32-bit integer, whose limit is
        // 2147483647; a tenth digit could pass it.
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->maxLength(), 9);
        // A disabled widget ignores key presses, and the edit is locked as long as no item with
        // its switch on is shown.
        find<QLineEdit>(f, "Edit2")->setEnabled(true);
        find<QLineEdit>(f, "Edit2")->clear();
        find<QLineEdit>(f, "Edit2")->setFocus();
        for (QChar c : QStringLiteral("1a2.-3")) {
            // The key code is 0 and the character travels as the event's text, so the edit has to
            // judge the text. The letter, the point and the minus are dropped, leaving 1, 2 and 3.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(find<QLineEdit>(f, "Edit2"), &press);
        }
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "123");
    });
}

// Pasted text that is not a number is refused by the box, so it is never
// saved as 0 points behind the operator's back; pasted digits get in.
TEST_F(PointsTest, PastedNonDigitsNeverReachTheSave)
{
    addCatalogue();
    openWindow([this](TjfspszForm* f) {
        selectRow(f, "S001");
        find<QPushButton>(f, "BitBtn2")->click();
        find<QCheckBox>(f, "CheckBox1")->click();
        find<QLineEdit>(f, "Edit2")->setText("7");
        find<QLineEdit>(f, "Edit2")->selectAll();
        // Starts with digits on purpose: the paste must be refused as a whole, not cut down to 12,
        // and the selected 7 must survive it.
        QGuiApplication::clipboard()->setText("12abc");
        find<QLineEdit>(f, "Edit2")->paste();
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "7");
        // Selecting the text again makes the paste replace it. Inserted behind the 7, the 25 would
        // give 725.
        find<QLineEdit>(f, "Edit2")->selectAll();
        QGuiApplication::clipboard()->setText("25");
        find<QLineEdit>(f, "Edit2")->paste();
        EXPECT_EQ(find<QLineEdit>(f, "Edit2")->text(), "25");
        find<QPushButton>(f, "BitBtn4")->click();
    });
    EXPECT_EQ(scalar("select cast([积分] as integer) from [服务项目] where [项目编号]='S001'").toInt(), 25);
}

} // namespace
