// The front desk's member console, driven as the operator drives it:
// typing a card number, the walk-in button, the search panel, the tabs.
#include "shell/memberconsole.h"
#include "members/photo.h"
#include "members/storedvaluewindows.h"
#include "core/services.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QHeaderView>
#include <QStyleOptionViewItem>

using testenv::find;

namespace {
// Each test gets freshly seeded rows and a new console on a shown page of fixed size, and drives
// it through its child widgets, found by object name. The tests then compare labels, grid rows,
// recorded messages and, for writes, the database itself. The seeded figures are tied together, so
// changing one amount usually breaks expectations in several tests.
class ConsoleTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The registry outlives a single test. An opener left from another test would enable
        // commands that CommandsCheckTheRightThenOpen expects to find disabled.
        registry::clear();
        // The super user needs no rows in the rights table, so tests that are not about rights are
        // never refused. CommandsCheckTheRightThenOpen switches to another operator itself.
        session::CurrentOperator() = session::SuperUser;
        // Seeding comes before the console is built, so anything it reads while being created or
        // filled already finds these rows.
        seed();
        page_ = std::make_unique<QWidget>();
        page_->resize(1000, 620);
        c = createMemberConsole(page_.get());
        fillConsoleEntries(c);
        page_->show();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the page goes first, while the base fixture's surroundings
        // still stand. From here on c must not be used.
        page_.reset();
        registry::clear();
        ProgramTest::TearDown();
    }

    // Fills the tables with three members, their bills, payments, packages and ledgers. The sums
    // are meant to agree: HY001 owes 20 on a bill and 30 on a payment, which gives the 50.00 in
    // the debt notice.
    void seed()
    {
        // Hy002 is stored in mixed case so that a test can tell the stored number from the typed
        // one, and its doubled quote is SQL for O'Brien. HY001 has a null adviser, which must show
        // as 未指定. HY003 is disabled and must stay out of the search list.
        exec("insert into [会员信息]([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],"
             "[禁用],[联系电话],[备注],[会员顾问],[累计交费]) values"
             "('HY001','王小红','女','金卡',350.5,1288,86,'05-12',0,'13800138000','喜欢安静',null,2000),"
             "('Hy002','O''Brien','男','银卡',0,0,0,'00-00',0,'13900000002','',  '李顾问',0),"
             "('HY003','停用会员','女','金卡',0,0,0,'00-00',1,'','','',0)");
        // An update, not an insert: the walk-in row 00000 has to exist already. Its balance of 9
        // differs from the fixed 0.00 the walk-in button shows, which lets the tests tell the
        // button from a typed 00000.
        exec("update [会员信息] set [已消费金额]=66.6, [备注]='散客备注', [卡内余额]=9 where [会员卡号]='00000'");
        // Bills: two posted (the newer one with a debt) and one held.
        exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[欠款金额],[现金],[所得积分],"
             "[操作员],[消费备注],[挂单]) values"
             "('X001','HY001','2024-03-01 10:00:00',100,100,0,100,10,'超级用户','',0),"
             "('X002','HY001','2024-03-10 15:30:00',220,200,20,200,20,'超级用户','补差',0),"
             "('X003','HY001','2024-03-11 09:00:00',50,0,0,0,0,'超级用户','',1),"
             "('X100','00000','2024-03-12 09:00:00',30,30,5,30,0,'超级用户','',0)");
        // The two lines of X002 add up to its amount due: 120 + 100 = 220. X001 has a single line,
        // so the row count alone tells which bill the lines grid shows.
        exec("insert into [消费明细]([消费单号],[消费类型],[项目编号],[项目名称],[员工],[单价],[数量],[总额]) values"
             "('X001','护理消费','F01','足底按摩','张技师',100,1,100),"
             "('X002','护理消费','F02','面部护理','李技师',120,1,120),"
             "('X002','产品消费','P01','精油','',50,2,100)");
        // The package renewal of HY001 owes 300 - 270 = 30. Both members have one payment of each
        // type, so a type filter leaves exactly one row for either of them.
        exec("insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[实际到账],[欠款金额],[现金])"
             " values('HY001','2024-02-01 09:00:00','储值卡交费',500,500,500,0,500),"
             "('HY001','2024-02-05 09:00:00','套餐续费',300,270,0,30,270),"
             "('Hy002','2024-02-07 09:00:00','储值卡交费',100,100,100,0,100),"
             "('Hy002','2024-02-08 09:00:00','套餐续费',80,80,0,0,80)");
        exec("insert into [服务项目]([项目编号],[项目名称],[服务时间(分钟)]) values('F01','足底按摩',60)");
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) values('HY001','F01',5,30,'')");
        // The running balance ends at the member's stored points: 106 after the first row, then
        // 106 - 20 = 86. One row is an exchange and one is not, which the points filter test
        // needs.
        exec("insert into [会员积分管理]([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注])"
             " values('HY001','2024-03-01 10:00:00','消费积分',10,0,106,'超级用户','消费单：X001'),"
             "('HY001','2024-03-02 10:00:00','积分兑换',0,20,86,'超级用户','')");
        exec("insert into [会员余额变动]([会员卡号],[变动日期],[变动类型],[余额增加],[当时卡内余额],[操作员],[备注])"
             " values('HY001','2024-02-01 09:00:00','储值卡交费',500,0,'超级用户','')");
    }

    // Keys are added to whatever the box already holds, so it must be empty beforehand. A
    // successful load and a refused number both leave it empty; the walk-in button does not.
    void typeCard(const QString& typed)
    {
        QTest::keyClicks(testenv::find<QLineEdit>(c, "Edit1"), typed);
        QTest::keyClick(testenv::find<QLineEdit>(c, "Edit1"), Qt::Key_Return);
    }
    int rows(ui::DataGrid* g) { return g->model()->rowCount(); }
    ui::DataGrid* grid(const char* name) { return testenv::find<ui::DataGrid>(c, name); }
    // Looks the column up by the dataset's field name, so hidden columns do not shift the result.
    // That name can differ from the table's column: a bill's 消费备注 is read here as 备注. The value
    // returned is the displayed text.
    QString cell(ui::DataGrid* g, int row, const QString& field)
    {
        const int col = g->dataSet()->fieldIndex(field);
        return g->model()->index(row, col).data().toString();
    }
    // Takes the first button as the reference and expects the other three to agree, so a
    // half-switched group fails here. It uses isHidden() because isVisible() would also be false
    // for a button on a tab that is not current.
    bool memberButtonsShown()
    {
        const bool shown = !testenv::find<QToolButton>(c, "SpeedButton10")->isHidden();
        for (QToolButton* b : {testenv::find<QToolButton>(c, "SpeedButton11"), testenv::find<QToolButton>(c, "SpeedButton14"), testenv::find<QToolButton>(c, "SpeedButton15")})
            EXPECT_EQ(!b->isHidden(), shown) << b->objectName().toStdString();
        return shown;
    }
    // Collects the panel's texts in label order, skipping Label21. The tenth entry is the
    // consumption total and the eleventh the debt notice; comparing the whole list also catches a
    // label that changed by mistake.
    QStringList summary()
    {
        QStringList s;
        for (const char* n : {"Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
                              "Label19", "Label20", "Label22"})
            s << c->label(QLatin1String(n));
        return s;
    }

    // Owns the page the console is built on; resetting it ends the console's life in these tests.
    std::unique_ptr<QWidget> page_;
    // Borrowed pointer, set in SetUp and never deleted here.
    TmemberConsole* c = nullptr;
};
}

TEST_F(ConsoleTest, StartsEmpty)
{
    // The total keeps its prefix and a plain 0 without decimals, while the other labels are blank.
    // ClearEmptiesTheConsole expects this same list, so both states must stay alike.
    EXPECT_EQ(summary(), (QStringList{"", "", "", "", "", "", "", "", "", "消费总额：0元", ""}));
    EXPECT_TRUE(memberButtonsShown());
    EXPECT_TRUE(testenv::find<QFrame>(c, "Panel11")->isHidden());
    EXPECT_EQ(testenv::find<QTabWidget>(c, "PageControl1")->currentIndex(), 0);
    EXPECT_EQ(testenv::find<QComboBox>(c, "ComboBox1")->currentText(), QStringLiteral("所有类型"));
    // All types plus the two payment types; PaymentAndPointsFilters selects them by index 1 and 2,
    // so their order matters as well.
    EXPECT_EQ(testenv::find<QComboBox>(c, "ComboBox1")->count(), 3);
    EXPECT_FALSE(testenv::find<QLabel>(c, "Image1")->isHidden());
    EXPECT_TRUE(testenv::find<QLabel>(c, "Image2")->isHidden());
    // Empty means an open dataset with no rows, not a closed one.
    for (ui::DataGrid* g : {grid("DBGrid1"), grid("DBGrid2"), grid("DBGrid3"), grid("DBGrid4"), grid("DBGrid5"), grid("DBGrid6")}) {
        EXPECT_TRUE(g->dataSet()->isOpen()) << g->objectName().toStdString();
        EXPECT_EQ(rows(g), 0);
    }
}

// The card number is typed with blanks and in another Latin case: the
// member is found, the label shows the stored card number and the box is
// emptied for the next customer.
TEST_F(ConsoleTest, LoadByCardNumber)
{
    typeCard(QStringLiteral("  hy001 "));
    EXPECT_TRUE(messages.empty());
    // The figures come from the seeded row with two decimals added, such as 350.5 to 350.50元. The
    // debt is 20 from bill X002 plus 30 from the package renewal.
    EXPECT_EQ(summary(), (QStringList{"HY001", "王小红", "金卡", "05-12", "2000.00元", "350.50元", "13800138000",
                                      "86分", "未指定", "消费总额：1288.00元", "该会员有欠款：50.00元"}));
    EXPECT_EQ(testenv::find<QPlainTextEdit>(c, "Memo1")->toPlainText(), QStringLiteral("喜欢安静"));
    EXPECT_EQ(testenv::find<QLineEdit>(c, "Edit1")->text(), QString());
    // The focus must return to the card box, so that the next number can be typed without touching
    // the mouse.
    EXPECT_EQ(page_->focusWidget(), testenv::find<QLineEdit>(c, "Edit1"));
    EXPECT_TRUE(memberButtonsShown());

    // Posted bills newest first; the held bill is not listed. The lines
    // grid shows the newest bill.
    ASSERT_EQ(rows(grid("DBGrid1")), 2);
    EXPECT_EQ(cell(grid("DBGrid1"), 0, "消费单号"), QStringLiteral("X002"));
    EXPECT_EQ(cell(grid("DBGrid1"), 0, "备注"), QStringLiteral("补差"));
    EXPECT_EQ(rows(grid("DBGrid2")), 2);
    EXPECT_EQ(cell(grid("DBGrid2"), 1, "名称"), QStringLiteral("精油"));
    EXPECT_EQ(rows(grid("DBGrid3")), 2);
    EXPECT_EQ(cell(grid("DBGrid3"), 0, "交费类型"), QStringLiteral("套餐续费"));
    EXPECT_EQ(rows(grid("DBGrid6")), 1);
    // The package row stores just the code F01; this name comes from the service table.
    EXPECT_EQ(cell(grid("DBGrid6"), 0, "项目名称"), QStringLiteral("足底按摩"));
    EXPECT_EQ(rows(grid("DBGrid4")), 2);
    EXPECT_EQ(rows(grid("DBGrid5")), 1);
    // The ledgers are shown whole, their leading card number hidden.
    EXPECT_EQ(grid("DBGrid3")->model()->columnCount(), 18);
    EXPECT_EQ(grid("DBGrid5")->model()->columnCount(), 12);
    EXPECT_EQ(grid("DBGrid4")->model()->columnCount(), 8);
    for (ui::DataGrid* g : {grid("DBGrid3"), grid("DBGrid4"), grid("DBGrid5")}) {
        EXPECT_TRUE(g->isColumnHidden(0));
        EXPECT_EQ(g->columnWidth(1), 120);
    }
    EXPECT_EQ(grid("DBGrid1")->columnWidth(14), 120);
    EXPECT_EQ(grid("DBGrid3")->columnWidth(17), 200);

    // Clicking the older bill shows its lines.
    testenv::find<QTabWidget>(c, "PageControl1")->setCurrentIndex(0);
    // visualRect() answers in viewport coordinates, so the click must go to the viewport and not
    // to the grid. Row 1 is X001 because the newer X002 comes first.
    const QRect r = grid("DBGrid1")->visualRect(grid("DBGrid1")->model()->index(1, 1));
    QTest::mouseClick(grid("DBGrid1")->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(rows(grid("DBGrid2")), 1);
    EXPECT_EQ(cell(grid("DBGrid2"), 0, "名称"), QStringLiteral("足底按摩"));
}

// The labels are a contract read back by GBK byte position.
// Whatever the font, the bills grid shows each bill's number, date and
// figures whole, the titles too.
TEST_F(ConsoleTest, TheBillsGridShowsEveryTextWhole)
{
    // A long bill number, a full date and time, and seven-digit amounts make demanding content.
    // The 2026 date also puts this bill ahead of the seeded ones, in row 0.
    exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[欠款金额],[现金],[操作员],"
         "[消费备注],[挂单]) values('XF202612260001','HY001','2026-12-26 10:15:30',12345.67,12345.67,0,12345.67,"
         "'超级用户','',0)");
    typeCard("HY001");
    ui::DataGrid* g = grid("DBGrid1");
    ASSERT_EQ(cell(g, 0, "消费单号"), QStringLiteral("XF202612260001"));
    // What the grid's cell drawing needs for each text, margins included.
    QStyleOptionViewItem opt;
    // Gives the option the grid's palette, state and font metrics, since a default one would not
    // measure as the grid does; the font itself is set on the next line.
    opt.initFrom(g);
    opt.font = g->font();
    QAbstractItemModel* m = g->model();
    for (int col = 0; col < m->columnCount(); ++col) {
        // A hidden column reports a width of 0 and would fail both comparisons.
        if (g->isColumnHidden(col)) continue;
        const QString title = m->headerData(col, Qt::Horizontal).toString();
        // Titles are measured with the header's own font, which may differ from that of the cells.
        // This is the bare text advance, without margins.
        EXPECT_GE(g->columnWidth(col), QFontMetrics(g->horizontalHeader()->font()).horizontalAdvance(title))
            << title.toStdString();
        for (int row = 0; row < m->rowCount(); ++row) {
            const QModelIndex i = m->index(row, col);
            // The delegate's size hint covers the text plus its margins, so a column just as wide
            // as the text would still be too narrow.
            EXPECT_GE(g->columnWidth(col), g->itemDelegate()->sizeHint(opt, i).width())
                << title.toStdString() << ": " << i.data().toString().toStdString();
        }
    }
}

// Other code takes amounts back out of the label texts, so their wording and byte lengths matter.
// In GBK each of these Chinese characters and the full-width colon takes two bytes.
TEST_F(ConsoleTest, LabelsReadBackByBytePosition)
{
    typeCard("HY001");
    const QString total = c->label("Label20");
    // The prefix 消费总额： is five characters, so 10 bytes are dropped and 1288.00元 remains. Rewording
    // the prefix would shift the cut.
    EXPECT_EQ(text::gbkDropLeft(total, 10), QStringLiteral("1288.00元"));
    EXPECT_EQ(console::consumptionTotalAmount(total), QStringLiteral("1288.00元"));
    EXPECT_DOUBLE_EQ(console::readConsumptionTotal(total), 1288);
    const QString points = c->label("Label18");
    // The unit 分 is one character of two bytes; dropping it from 86分 leaves 86.
    EXPECT_EQ(text::gbkDropRight(points, 2), QStringLiteral("86"));
    EXPECT_EQ(console::readPoints(points), 86);
    EXPECT_DOUBLE_EQ(console::readBalance(c->label("Label16")), 350.5);
    EXPECT_DOUBLE_EQ(console::readDebtNotice(c->label("Label22")), 50);
    // A member without stored value is told by the zero balance text.
    typeCard("HY002");
    EXPECT_TRUE(console::isZeroBalance(c->label("Label16")));
    EXPECT_EQ(c->label("Label19"), QStringLiteral("李顾问"));
}

TEST_F(ConsoleTest, UnknownCardKeepsThePreviousMember)
{
    typeCard("HY001");
    typeCard(" NOSUCH ");
    ASSERT_EQ(messages.all().size(), 1u);
    // Compared word for word with its flags and caption, since these are what the operator sees.
    EXPECT_EQ(messages.last().text, QStringLiteral("会员卡号不存在！"));
    EXPECT_EQ(messages.last().flags, 48);
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(testenv::find<QLineEdit>(c, "Edit1")->text(), QString());
    // A failed lookup must leave the labels and the grids on the same member. Clearing one without
    // the other would mix two customers.
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    EXPECT_EQ(rows(grid("DBGrid1")), 2);
    // An empty box does nothing at all.
    typeCard("   ");
    EXPECT_EQ(messages.all().size(), 1u);
}

// "查询" opens the search panel whatever the card-number box holds.
TEST_F(ConsoleTest, QueryButtonOpensTheSearchPanelAlsoWithATypedCard)
{
    QTest::keyClicks(testenv::find<QLineEdit>(c, "Edit1"), "hy002");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(testenv::find<QFrame>(c, "Panel11")->isHidden());
    // Three rows means the full list of enabled members: the typed hy002 was not taken over as a
    // filter, which would have left one. It was not loaded either, as the blank card label shows.
    EXPECT_EQ(rows(grid("DBGrid7")), 3);
    EXPECT_EQ(c->label("Label11"), QString());
    EXPECT_TRUE(messages.empty());
}

// A name too long for its place shows whole in the label's tooltip.
TEST_F(ConsoleTest, ALongNameShowsWholeInTheTooltip)
{
    // Two characters plus thirty make a name of 32. It is written through a bound parameter, so it
    // needs no quoting in the SQL.
    const QString longName = QStringLiteral("欧阳").append(QString(30, QChar(u'长')));
    dm_->mainADOC.exec("update [会员信息] set [会员姓名]=:n where [会员卡号]='HY001'", {{"n", longName}});
    typeCard("HY001");
    QLabel* name = testenv::find<QLabel>(c, "Label12");
    // The label's text property must stay the full name. Any shortening has to happen when it is
    // painted, or code reading the label would get a cut name.
    ASSERT_EQ(name->text(), longName);
    // Sends the tooltip event straight to the label, so the test does not depend on a real pointer
    // resting there.
    QHelpEvent tip(QEvent::ToolTip, name->rect().center(), name->mapToGlobal(name->rect().center()));
    QApplication::sendEvent(name, &tip);
    EXPECT_EQ(QToolTip::text(), longName);
    // The tooltip belongs to the whole application; left open, its text could still be there for a
    // later test.
    QToolTip::hideText();
}

TEST_F(ConsoleTest, WalkIn)
{
    QTest::keyClicks(testenv::find<QLineEdit>(c, "Edit1"), "abc");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton2"), Qt::LeftButton);
    // Fixed texts, not the stored walk-in values; no debt is computed.
    EXPECT_EQ(summary(), (QStringList{"00000", "散客", "无", "00-00", "0.00元", "0.00元", "", "0分", "未指定",
                                      "消费总额：66.60元", ""}));
    EXPECT_EQ(testenv::find<QPlainTextEdit>(c, "Memo1")->toPlainText(), QStringLiteral("散客备注"));
    // Unlike a typed card number, the button leaves the half-typed text where it is.
    EXPECT_EQ(testenv::find<QLineEdit>(c, "Edit1")->text(), QStringLiteral("abc"));
    EXPECT_FALSE(memberButtonsShown());
    EXPECT_EQ(rows(grid("DBGrid1")), 1);
    EXPECT_TRUE(messages.empty());

    // "清除会员" leaves the member buttons hidden; loading a member shows them.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton5"), Qt::LeftButton);
    EXPECT_FALSE(memberButtonsShown());
    typeCard("HY001");
    EXPECT_TRUE(memberButtonsShown());
}

// Typed as a card number, the walk-in row loads as a member row: stored
// values, its debt, and the member buttons hidden.
TEST_F(ConsoleTest, WalkInTypedAsCardNumber)
{
    typeCard("00000");
    // Here the balance is the stored 9.00, and the debt of 5.00 comes from bill X100.
    EXPECT_EQ(summary(), (QStringList{"00000", "散客", "无", "00-00", "0.00元", "9.00元", "", "0分", "未指定",
                                      "消费总额：66.60元", "该会员有欠款：5.00元"}));
    EXPECT_FALSE(memberButtonsShown());
}

// The button hides the member buttons even when the walk-in row cannot be read, while the member
// shown before stays. The two effects are separate, and neither brings up a message.
TEST_F(ConsoleTest, WalkInRowMissing)
{
    typeCard("HY001");
    exec("delete from [会员信息] where [会员卡号]='00000'");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton2"), Qt::LeftButton);
    EXPECT_FALSE(memberButtonsShown());
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConsoleTest, ClearEmptiesTheConsole)
{
    typeCard("HY001");
    testenv::find<QCheckBox>(c, "CheckBox1")->setChecked(true);
    QTest::keyClicks(testenv::find<QLineEdit>(c, "Edit1"), "half typed");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton5"), Qt::LeftButton);
    EXPECT_EQ(summary(), (QStringList{"", "", "", "", "", "", "", "", "", "消费总额：0元", ""}));
    EXPECT_EQ(testenv::find<QLineEdit>(c, "Edit1")->text(), QString());
    EXPECT_EQ(testenv::find<QPlainTextEdit>(c, "Memo1")->toPlainText(), QString());
    for (ui::DataGrid* g : {grid("DBGrid1"), grid("DBGrid2"), grid("DBGrid3"), grid("DBGrid4"), grid("DBGrid5"), grid("DBGrid6")})
        EXPECT_EQ(rows(g), 0) << g->objectName().toStdString();
    // "清除会员" leaves the points box as it is; the restore's form clears
    // it and shows the member buttons.
    EXPECT_TRUE(testenv::find<QCheckBox>(c, "CheckBox1")->isChecked());
    // The walk-in button hides the member buttons first; without this step the check that the
    // clear shows them again would prove nothing.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton2"), Qt::LeftButton);
    c->ClearMemberPanel(true);
    EXPECT_FALSE(testenv::find<QCheckBox>(c, "CheckBox1")->isChecked());
    EXPECT_TRUE(memberButtonsShown());
    // Clearing the box must also lift the filter from the shared points dataset, or rows would
    // stay filtered behind an unchecked box.
    EXPECT_FALSE(dm_->ADOQ_mainjfgl.filtered());
}

// The empty console opens its grids on no card at all: whatever number
// a member holds, none of their rows shows there.
TEST_F(ConsoleTest, TheEmptyConsoleShowsNoMembersRows)
{
    // Gives a real member the very key that is meant to match nobody, with a row in each of the
    // ledgers. A console that relied on nobody holding this number would show those rows.
    const QString card = ui::NoMatchKey;
    dm_->mainADOC.exec("insert into [会员信息]([会员卡号],[会员姓名]) values(:k,'占位')", {{"k", card}});
    dm_->mainADOC.exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[挂单]) values(:d,:k,'2024-03-01',0)",
                       {{"d", QStringLiteral("XF-") + card}, {"k", card}});
    dm_->mainADOC.exec("insert into [会员交费]([会员卡号],[交费类型]) values(:k,'储值卡交费')", {{"k", card}});
    dm_->mainADOC.exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values(:k,'F01',1)", {{"k", card}});
    dm_->mainADOC.exec("insert into [会员积分管理]([会员卡号],[变动类型]) values(:k,'积分兑换')", {{"k", card}});
    dm_->mainADOC.exec("insert into [会员余额变动]([会员卡号],[变动类型]) values(:k,'储值卡交费')", {{"k", card}});
    // Loading a member and clearing again makes the grids go from filled to empty, so the check
    // covers the cleared state and not just the first opening.
    typeCard("HY001");
    testenv::click(c, "SpeedButton5");  // 清除会员
    for (const char* g : {"DBGrid1", "DBGrid2", "DBGrid3", "DBGrid4", "DBGrid5", "DBGrid6"}) {
        EXPECT_TRUE(grid(g)->dataSet()->isOpen()) << g;
        EXPECT_EQ(rows(grid(g)), 0) << g;
    }
}

TEST_F(ConsoleTest, SearchPanelNarrowsOnEveryKeystroke)
{
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton1"), Qt::LeftButton);
    ASSERT_FALSE(testenv::find<QFrame>(c, "Panel11")->isHidden());
    // The panel has a fixed place on the page; moving or resizing it must be matched here.
    EXPECT_EQ(testenv::find<QFrame>(c, "Panel11")->geometry(), QRect(118, 44, 620, 250));
    // The disabled member is left out; the walk-in row is listed like any member.
    ASSERT_EQ(rows(grid("DBGrid7")), 3);
    EXPECT_EQ(cell(grid("DBGrid7"), 0, "会员卡号"), QStringLiteral("00000"));
    EXPECT_EQ(cell(grid("DBGrid7"), 1, "会员卡号"), QStringLiteral("HY001"));
    EXPECT_EQ(cell(grid("DBGrid7"), 2, "会员卡号"), QStringLiteral("Hy002"));

    QTest::keyClick(testenv::find<QLineEdit>(c, "Edit2"), '\'');  // a quote matches literally
    ASSERT_EQ(rows(grid("DBGrid7")), 1);
    EXPECT_EQ(cell(grid("DBGrid7"), 0, "会员姓名"), QStringLiteral("O'Brien"));
    QTest::keyClicks(testenv::find<QLineEdit>(c, "Edit2"), "b");
    EXPECT_EQ(rows(grid("DBGrid7")), 1);  // "'b" in "O'Brien", any Latin case
    // The search text is now 'bx, which no field contains. An empty result is a normal state, with
    // no message.
    QTest::keyClicks(testenv::find<QLineEdit>(c, "Edit2"), "x");
    EXPECT_EQ(rows(grid("DBGrid7")), 0);
    testenv::find<QLineEdit>(c, "Edit2")->clear();
    EXPECT_EQ(rows(grid("DBGrid7")), 3);
    // Blanks alone count as no search text, so the full list stays.
    QTest::keyClicks(testenv::find<QLineEdit>(c, "Edit2"), "   ");
    EXPECT_EQ(rows(grid("DBGrid7")), 3);
    testenv::find<QLineEdit>(c, "Edit2")->setText("散客");
    ASSERT_EQ(rows(grid("DBGrid7")), 1);
    EXPECT_EQ(cell(grid("DBGrid7"), 0, "会员卡号"), QStringLiteral("00000"));
    // HY001 and HY003 both hold this card type, but the disabled HY003 is not in the list, which
    // leaves one row. The search therefore covers the type as well as the name.
    testenv::find<QLineEdit>(c, "Edit2")->setText("金卡");
    EXPECT_EQ(rows(grid("DBGrid7")), 1);
    // Part of a phone number is enough: it occurs in 13900000002 but not in 13800138000.
    testenv::find<QLineEdit>(c, "Edit2")->setText("1390000");
    EXPECT_EQ(rows(grid("DBGrid7")), 1);
    testenv::find<QLineEdit>(c, "Edit2")->setText("安静");        // the note
    EXPECT_EQ(rows(grid("DBGrid7")), 1);
    testenv::find<QLineEdit>(c, "Edit2")->setText("hy00");
    EXPECT_EQ(rows(grid("DBGrid7")), 2);

    // A double-click on a row loads it and closes the panel.
    const QRect r = grid("DBGrid7")->visualRect(grid("DBGrid7")->model()->index(1, 1));
    // (QTest's double-click alone does not make the first press.)
    QTest::mouseClick(grid("DBGrid7")->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid("DBGrid7")->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(c->label("Label11"), QStringLiteral("Hy002"));
    EXPECT_EQ(c->label("Label12"), QStringLiteral("O'Brien"));
    EXPECT_TRUE(testenv::find<QFrame>(c, "Panel11")->isHidden());
    // Closing the panel must both close its shared dataset and drop the filter, so that the next
    // opening starts from the full list.
    EXPECT_FALSE(dm_->ADODS_xfhy.isOpen());
    EXPECT_FALSE(dm_->ADODS_xfhy.filtered());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConsoleTest, SearchPanelPickCancelAndEmptyList)
{
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton1"), Qt::LeftButton);
    testenv::find<QLineEdit>(c, "Edit2")->setText("王小红");
    // This button takes the list's current row, which after the filter is the single match.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton21"), Qt::LeftButton);
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    EXPECT_TRUE(memberButtonsShown());

    // Reopened: the old search text is gone.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(testenv::find<QLineEdit>(c, "Edit2")->text(), QString());
    EXPECT_EQ(rows(grid("DBGrid7")), 3);
    testenv::find<QLineEdit>(c, "Edit2")->setText("nobody");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton21"), Qt::LeftButton);  // empty list: nothing
    EXPECT_FALSE(testenv::find<QFrame>(c, "Panel11")->isHidden());
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    // Cancelling closes the panel and its dataset and leaves the member already shown.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton22"), Qt::LeftButton);
    EXPECT_TRUE(testenv::find<QFrame>(c, "Panel11")->isHidden());
    EXPECT_FALSE(dm_->ADODS_xfhy.isOpen());

    // A member deleted after the list was read: nothing happens.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton1"), Qt::LeftButton);
    testenv::find<QLineEdit>(c, "Edit2")->setText("O'B");
    // The row is deleted while the open list still offers it, so the pick finds no such member.
    // The console must keep HY001 and stay silent, unlike the card box, which reports an unknown
    // number.
    exec("delete from [会员信息] where [会员卡号]='Hy002'");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton21"), Qt::LeftButton);
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConsoleTest, NoteSaveReportsOnlyWhatWasWritten)
{
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton18"), Qt::LeftButton);  // no member: nothing
    EXPECT_TRUE(messages.empty());

    typeCard("hy001");
    // The blanks in front and the line break at the end are there to be trimmed; the stored note
    // is expected without them.
    testenv::find<QPlainTextEdit>(c, "Memo1")->setPlainText("  下次预约周五\n");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton18"), Qt::LeftButton);
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("备注信息保存成功！"));
    EXPECT_EQ(messages.last().flags, 48);
    EXPECT_EQ(scalar("select [备注] from [会员信息] where [会员卡号]='HY001'").toString(), QStringLiteral("下次预约周五"));

    // The member was deleted elsewhere: no row took the note.
    exec("delete from [会员信息] where [会员卡号]='HY001'");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton18"), Qt::LeftButton);
    ASSERT_EQ(messages.all().size(), 2u);
    // Some message must appear, as the count shows, but its wording is left open.
    EXPECT_NE(messages.last().text, QStringLiteral("备注信息保存成功！"));

    // The walk-in card keeps a note too.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton2"), Qt::LeftButton);
    testenv::find<QPlainTextEdit>(c, "Memo1")->setPlainText("常客");
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton18"), Qt::LeftButton);
    EXPECT_EQ(messages.last().text, QStringLiteral("备注信息保存成功！"));
    EXPECT_EQ(scalar("select [备注] from [会员信息] where [会员卡号]='00000'").toString(), QStringLiteral("常客"));
}

// The notice depends on payment debt plus bill debt, rounded to cents. A sum that rounds to zero
// gives no notice, while a negative one is shown with its sign.
TEST_F(ConsoleTest, DebtNoticeFollowsTheMoneySum)
{
    struct { const char* sql; const char* notice; } cases[] = {
        // Payment debt and bill debt that cancel out to less than a cent.
        {"insert into [会员交费]([会员卡号],[交费类型],[欠款金额]) values('Hy002','套餐续费',0.1),('Hy002','套餐续费',0.2);"
         "insert into [会员消费]([消费单号],[会员卡号],[欠款金额]) values('Y1','Hy002',-0.3)", ""},
        {"insert into [会员交费]([会员卡号],[交费类型],[欠款金额]) values('Hy002','套餐续费',-5)", "该会员有欠款：-5.00元"},
        {"insert into [会员消费]([消费单号],[会员卡号],[欠款金额]) values('Y2','Hy002',0.004)", ""},
    };
    for (const auto& k : cases) {
        // Both tables are emptied for this member before each case, because rows from the case
        // before would be added to the sum.
        exec("delete from [会员交费] where [会员卡号]='Hy002'");
        exec("delete from [会员消费] where [会员卡号]='Hy002'");
        // The first case holds two statements parted by a semicolon, hence the script call.
        dm_->mainADOC.execScript(QString::fromUtf8(k.sql));
        // Loaded after the rows are in place, as the notice is worked out when the member is
        // loaded.
        typeCard("HY002");
        EXPECT_EQ(c->label("Label22"), QString::fromUtf8(k.notice)) << k.sql;
    }
}

// The tab filters stay in force when another member is loaded.
TEST_F(ConsoleTest, PaymentAndPointsFilters)
{
    typeCard("HY001");
    testenv::find<QTabWidget>(c, "PageControl1")->setCurrentIndex(1);
    testenv::find<QComboBox>(c, "ComboBox1")->setCurrentIndex(1);  // 储值卡交费
    ASSERT_EQ(rows(grid("DBGrid3")), 1);
    EXPECT_EQ(cell(grid("DBGrid3"), 0, "交费日期"), QStringLiteral("2024-02-01 09:00:00"));
    // Hy002 has two payments, so a single row proves that the type filter survived the change of
    // member.
    typeCard("HY002");
    ASSERT_EQ(rows(grid("DBGrid3")), 1);
    EXPECT_EQ(cell(grid("DBGrid3"), 0, "交费日期"), QStringLiteral("2024-02-07 09:00:00"));
    testenv::find<QComboBox>(c, "ComboBox1")->setCurrentIndex(2);  // 套餐续费
    ASSERT_EQ(rows(grid("DBGrid3")), 1);
    EXPECT_EQ(cell(grid("DBGrid3"), 0, "交费类型"), QStringLiteral("套餐续费"));
    testenv::find<QComboBox>(c, "ComboBox1")->setCurrentIndex(0);
    EXPECT_EQ(rows(grid("DBGrid3")), 2);

    typeCard("HY001");
    // The points tab is brought to the front first, since a simulated mouse click needs the check
    // box to be on screen.
    testenv::find<QTabWidget>(c, "PageControl1")->setCurrentIndex(3);
    QTest::mouseClick(testenv::find<QCheckBox>(c, "CheckBox1"), Qt::LeftButton);
    ASSERT_EQ(rows(grid("DBGrid4")), 1);
    EXPECT_EQ(cell(grid("DBGrid4"), 0, "变动类型"), QStringLiteral("积分兑换"));
    // Reopening the grids must apply the points filter again; without it the count would go back
    // to two.
    c->ReopenMemberGrids("HY001");
    EXPECT_EQ(rows(grid("DBGrid4")), 1);
    QTest::mouseClick(testenv::find<QCheckBox>(c, "CheckBox1"), Qt::LeftButton);
    EXPECT_EQ(rows(grid("DBGrid4")), 2);
}

TEST_F(ConsoleTest, SummaryLabelsSwitchTabs)
{
    typeCard("HY001");
    // The labels act as links to the tab that explains their figure: total paid to the payments,
    // balance to the balance changes, points to the points ledger.
    QTest::mouseClick(testenv::find<QLabel>(c, "Label15"), Qt::LeftButton);
    EXPECT_EQ(testenv::find<QTabWidget>(c, "PageControl1")->currentIndex(), 1);
    QTest::mouseClick(testenv::find<QLabel>(c, "Label16"), Qt::LeftButton);
    EXPECT_EQ(testenv::find<QTabWidget>(c, "PageControl1")->currentIndex(), 4);
    QTest::mouseClick(testenv::find<QLabel>(c, "Label18"), Qt::LeftButton);
    EXPECT_EQ(testenv::find<QTabWidget>(c, "PageControl1")->currentIndex(), 3);
    // Pointer shape and underline are what tell the operator that these labels can be clicked.
    EXPECT_EQ(testenv::find<QLabel>(c, "Label15")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(testenv::find<QLabel>(c, "Label16")->font().underline());
}

// Commands of other windows: disabled until their window can be opened,
// then the right is checked before the window is opened.
TEST_F(ConsoleTest, CommandsCheckTheRightThenOpen)
{
    // SetUp emptied the registry, so no opener exists and these commands are off. The search and
    // note buttons are handled by the console itself and stay on.
    EXPECT_FALSE(testenv::find<QToolButton>(c, "SpeedButton3")->isEnabled());
    EXPECT_FALSE(testenv::find<QToolButton>(c, "SpeedButton6")->isEnabled());
    EXPECT_FALSE(testenv::find<QAction>(c, "N46")->isEnabled());
    EXPECT_FALSE(testenv::find<QToolButton>(c, "SpeedButton19")->isEnabled());
    EXPECT_TRUE(testenv::find<QToolButton>(c, "SpeedButton1")->isEnabled());
    EXPECT_TRUE(testenv::find<QToolButton>(c, "SpeedButton18")->isEnabled());

    QStringList opened;
    // Each opener just records its name. It captures opened by reference, so it must not run after
    // this test body ends; cls is copied because the loop changes it.
    for (const char* cls : {"ThyxxsForm.add", "ThyxxsForm.edit", "ThkForm", "TxfdjreportForm", "TdhjfForm.undo"})
        registry::setOpener(cls, [&opened, cls] { opened << cls; });
    // Asks the console to look at the registry again, now that the openers are there.
    c->UpdateCommandStates();
    EXPECT_TRUE(testenv::find<QToolButton>(c, "SpeedButton3")->isEnabled());
    EXPECT_TRUE(testenv::find<QAction>(c, "N46")->isEnabled());
    // None of the five openers belongs to this button, so it must stay off; registering some
    // windows does not enable the others.
    EXPECT_FALSE(testenv::find<QToolButton>(c, "SpeedButton6")->isEnabled());

    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton3"), Qt::LeftButton);
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton4"), Qt::LeftButton);
    testenv::find<QAction>(c, "N46")->trigger();
    EXPECT_EQ(opened, (QStringList{"ThyxxsForm.add", "ThyxxsForm.edit", "ThkForm"}));

    // An operator without rights is refused; a command without a right
    // opens for anyone.
    session::CurrentOperator() = QStringLiteral("收银员");
    // One right is granted with 1 and one is denied with 0. Deleting exchanged points gets no row
    // at all, and an absent row must refuse just as a 0 does.
    exec("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values"
         "('收银员','会员消费','还款',1),('收银员','会员管理','添加会员',0)");
    opened.clear();
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(messages.last().text, QStringLiteral("对不起，您无权进行添加会员操作！"));
    EXPECT_EQ(messages.last().flags, 16);
    testenv::find<QTabWidget>(c, "PageControl1")->setCurrentIndex(3);
    // The opener for this command is registered, so the button is on and the refusal comes from
    // the rights check alone.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton15"), Qt::LeftButton);
    EXPECT_EQ(messages.last().text, QStringLiteral("对不起，您无权进行删除兑换积分操作！"));
    testenv::find<QAction>(c, "N46")->trigger();
    testenv::find<QAction>(c, "N48")->trigger();
    // The two refused commands left no entry, so the check comes before the opener is called.
    EXPECT_EQ(opened, (QStringList{"ThkForm", "TxfdjreportForm"}));
}

// Other windows reach the console through the entries of core/services.h.
TEST_F(ConsoleTest, HooksReachTheConsole)
{
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton2"), Qt::LeftButton);  // buttons hidden
    // The member dialog's reload: the stored card number, buttons as they are.
    c->LoadMemberByCard(" hy001 ");
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    EXPECT_FALSE(memberButtonsShown());
    EXPECT_EQ(rows(grid("DBGrid1")), 2);
    // A row that cannot be read back: nothing loaded, nothing said.
    c->LoadMemberByCard("GONE");
    // A failed reload keeps the member shown. It gives no message, whereas the card box does.
    EXPECT_EQ(c->label("Label11"), QStringLiteral("HY001"));
    EXPECT_TRUE(messages.empty());

    // Sets one label without reading the database, so the balance next to it must not change.
    c->setLabel("Label18", console::pointsLabelText(7));
    EXPECT_EQ(testenv::find<QLabel>(c, "Label18")->text(), QStringLiteral("7分"));
    EXPECT_EQ(c->label("Label16"), QStringLiteral("350.50元"));

    // A posting elsewhere, then the grids reopened.
    exec("insert into [会员积分管理]([会员卡号],[变动日期],[变动类型],[剩余积分]) "
         "values('HY001','2024-04-01 10:00:00','消费积分',7)");
    // The new row makes three, but the grid shows it only once it has been reopened.
    c->ReopenMemberGrids("HY001");
    EXPECT_EQ(rows(grid("DBGrid4")), 3);
    c->ClearMemberPanel();
    EXPECT_EQ(c->label("Label11"), QString());
}

TEST_F(ConsoleTest, PhotoShownWhenItsFileExists)
{
    const QString path = programDir() + "photo1.png";
    QPixmap pm(40, 50);
    pm.fill(Qt::red);
    ASSERT_TRUE(pm.save(path));
    // The photo with the lowest sequence number is the one shown. The unreadable path has number 2
    // and is inserted first, so insertion order must not decide.
    exec("insert into [会员照片]([会员卡号],[序号],[照片路径],[简要说明]) values('HY001',2,'/no/such.jpg','旧'),"
         "('HY001',1,'" + path + "','正面')");
    typeCard("HY001");
    // The console keeps the path of the photo on display; clearing the member resets it to an
    // empty string.
    EXPECT_EQ(c->MemberPhotoPath, path);
    EXPECT_FALSE(testenv::find<QLabel>(c, "Image2")->isHidden());
    EXPECT_TRUE(testenv::find<QLabel>(c, "Image1")->isHidden());
    // A double-click enlarges it in the members' photo window.
    TphotoForm photoWindow;
    // The registry now refers to a window on this test's stack, so it must be cleared before that
    // window goes out of scope, as is done below.
    registry::addForm("TphotoForm", &photoWindow);
    QSize shownSize;
    // Queued before the double-click, because the modal window runs inside that call. The handler
    // notes the size while the window is up, and 0 is the result it closes with.
    modals.next([&](QWidget* w) {
        shownSize = w->size();
        return 0;
    });
    QTest::mouseDClick(testenv::find<QLabel>(c, "Image2"), Qt::LeftButton);
    EXPECT_EQ(modals.shown(), QStringList{"photoForm"});
    // The window takes the size of the picture saved above, 40 by 50.
    EXPECT_EQ(shownSize, QSize(40, 50));
    registry::clear();

    // The first photo's file is gone: the placeholder, and no message.
    exec("update [会员照片] set [序号]=0 where [简要说明]='旧'");
    typeCard("HY001");
    EXPECT_TRUE(testenv::find<QLabel>(c, "Image2")->isHidden());
    EXPECT_FALSE(testenv::find<QLabel>(c, "Image1")->isHidden());
    EXPECT_TRUE(messages.empty());
    // Loading stays silent about the file; the message comes when the operator asks for the photo.
    QTest::mouseDClick(testenv::find<QLabel>(c, "Image1"), Qt::LeftButton);
    EXPECT_EQ(messages.last().text, QStringLiteral("该会员照片不存在！"));
    EXPECT_EQ(messages.last().flags, 48);

    // No member: the same message.
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton5"), Qt::LeftButton);
    EXPECT_EQ(c->MemberPhotoPath, QString());
    QTest::mouseDClick(testenv::find<QLabel>(c, "Image1"), Qt::LeftButton);
    EXPECT_EQ(messages.all().size(), 2u);
}

// "会员交费" opens the top-up on the member shown; afterwards the panel
// shows the new balance and total and the payment tab the new row.
TEST_F(ConsoleTest, TopUpFromThePaymentTabShowsTheNewFigures)
{
    // Creates the stored-value windows; the update that follows is what lets the console enable
    // their commands.
    members::createStoredValueForms();
    c->UpdateCommandStates();
    typeCard("HY001");
    ASSERT_TRUE(testenv::find<QToolButton>(c, "SpeedButton10")->isEnabled());
    const int before = rows(grid("DBGrid3"));
    // The handler plays the operator inside the modal top-up, so it has to be queued before the
    // button is clicked. It first checks that the window opened with the balance of the member
    // shown.
    modals.next([](QWidget* w) {
        EXPECT_EQ(find<QLineEdit>(w, "Edit4")->text(), "350.50元");
        find<QLineEdit>(w, "CurrencyEdit1")->setText("100");
        find<QLineEdit>(w, "CurrencyEdit2")->setText("120");
        find<QCheckBox>(w, "CheckBox1")->setChecked(false);
        find<QPushButton>(w, "BitBtn1")->click();
        return 0;
    });
    QTest::mouseClick(testenv::find<QToolButton>(c, "SpeedButton10"), Qt::LeftButton);
    // The two amounts differ on purpose to show which figure each one feeds. The 100 paid raises
    // the total from 2000 to 2100.00, and the 120 credited raises the balance from 350.50 to
    // 470.50.
    EXPECT_EQ(c->label("Label15"), "2100.00元");
    EXPECT_EQ(c->label("Label16"), "470.50元");
    ASSERT_EQ(rows(grid("DBGrid3")), before + 1);
    // The new payment is the latest one, so it stands in row 0.
    EXPECT_EQ(cell(grid("DBGrid3"), 0, "实际到账"), "120");
    const QByteArray shots = qgetenv("SORVIK_SHOT_DIR");
    // Saves a picture of the page when a folder is named in the environment; an ordinary run skips
    // it, and no expectation depends on it.
    if (!shots.isEmpty()) page_->grab().save(QString::fromLocal8Bit(shots) + "/frontdesk_after_topup.png");
    // Forms and service entries are held outside the fixture, so they are emptied here, while the
    // console still exists, and do not carry over into later tests.
    registry::destroyForms();
    services::entries() = {};
}
