// Proposed codes: the examples of the numbering rules, read through the
// services window where a window proposes them, and directly for the
// kinds whose dialogs live elsewhere.
#include "support/testenv.h"
#include "catalogue/fwxmsz.h"
#include "catalogue/fwxmszs.h"
#include "catalogue/itemwindows.h"
#include "core/data/autonumber.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// An empty string passes as all digits, so a caller that needs a number must test for emptiness
// itself. Signs, blanks, tabs, points and full-width digits fail, and 23 digits pass, so no
// conversion to a machine integer is involved.
TEST(IsAllDigits, TellsDigitStringsApart)
{
    struct Case { const char* text; bool digits; };
    const Case cases[] = {
        {"", true},   {"0", true},     {"0042", true},  {"12345678901234567890123", true},
        {" 1", false}, {"1 ", false},  {"-1", false},   {"+1", false},  {"12.5", false},
        {"12-3", false}, {"A001", false}, {"一二", false}, {"１２", false}, {"1\t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAllDigits(QString::fromUtf8(c.text)), c.digits) << c.text;
}

// The width is a minimum, not a fixed length. "9" at width 3 becomes "010", while "0099" keeps its
// four characters and becomes "0100", and "999" grows to "1000". Text with anything but digits
// gives an empty code, and so does the empty string, although IsAllDigits accepts it.
TEST(NextCodeAfter, CountsOnTheDigitString)
{
    struct Case { const char* last; int width; const char* next; };
    const Case cases[] = {
        {"007", 3, "008"},
        {"0099", 3, "0100"},
        {"999", 3, "1000"},
        {"9", 3, "010"},
        {"0042", 3, "0043"},
        {"5", 0, "6"},
        // Past 32 and 64 bits nothing wraps or is cut.
        {"2147483647", 3, "2147483648"},
        {"4294967295", 12, "004294967296"},
        {"99999999999", 3, "100000000000"},
        {"9223372036854775807", 3, "9223372036854775808"},
        {"99999999999999999999", 3, "100000000000000000000"},
        // Nothing to continue from.
        {"", 3, ""},
        {"A001", 3, ""},
        {"12-3", 3, ""},
        {"12.5", 3, ""},
        {"会员", 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextCodeAfter(QString::fromUtf8(c.last), c.width), QString::fromUtf8(c.next)) << c.last;
}

class AutoNumberTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        catalogue::createCatalogueItemForms();
    }
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // Sets the switch and the width for one kind, whose name is the prefix of both columns: "服务"
    // addresses [服务编号] and [服务长度]. Both %1 places are filled by the first arg call. There is no
    // where clause, so the settings table is taken to hold a single row.
    void numbering(const char* kind, bool on, int width)
    {
        exec(QStringLiteral("update [系统参数] set [%1编号]=%2,[%1长度]=%3")
                 .arg(QString::fromUtf8(kind)).arg(on ? 1 : 0).arg(width));
    }
    void addService(const QString& code)
    {
        exec(QStringLiteral("insert into [服务项目]([项目编号],[项目名称]) values('%1','x')").arg(code));
    }

    // The code box of the service dialog as "添加" opens it.
    QString proposedByAddButton()
    {
        QString code;
        // Both scripts are queued before the window opens: the first runs on the list window and
        // clicks the add button, the second runs on the dialog that click brings up. Rejecting the
        // dialog saves no row, so reading a proposal leaves the table as the case set it up.
        modals.next([&](QWidget* w) {
            testenv::find<QPushButton>(w, "BitBtn1")->click();
            return 0;
        });
        modals.next([&](QWidget* d) {
            code = testenv::find<QLineEdit>(d, "Edit1")->text();
            return int(QDialog::Rejected);
        });
        registry::open("TfwxmszForm");
        return code;
    }
};

// The proposal comes from the most recently added row: "010" followed by "005" gives "006", not
// "011". An empty table starts at 1 padded to the width, and a last row that is blank or not all
// digits gives no proposal.
TEST_F(AutoNumberTest, ServiceAddDialogProposesFromTheRowAddedLast)
{
    struct Case {
        int width;
        QStringList codesAdded;   // in this order
        const char* proposal;
    };
    const Case cases[] = {
        {3, {}, "001"},
        {5, {}, "00001"},
        {3, {"007"}, "008"},
        {3, {"0099"}, "0100"},
        {3, {"999"}, "1000"},
        {3, {"9"}, "010"},
        {3, {"A001"}, ""},
        {3, {"12-3"}, ""},
        {3, {"12.5"}, ""},
        {3, {"足疗"}, ""},
        {3, {""}, ""},
        // The row added last counts, not the largest code.
        {3, {"010", "005"}, "006"},
        {3, {"2147483647"}, "2147483648"},
        {3, {"99999999999"}, "100000000000"},
    };
    for (const Case& c : cases) {
        // The cases share one database, so the table is emptied first; otherwise a row left by the
        // previous case would count as the last one.
        exec("delete from [服务项目]");
        numbering("服务", true, c.width);
        for (const QString& code : c.codesAdded) addService(code);
        EXPECT_EQ(proposedByAddButton(), QString::fromUtf8(c.proposal)) << c.codesAdded.join(",").toStdString();
    }
}

// No counter is kept beside the table. Once "003" is gone the last row is "002", and its successor
// "003" is offered again.
TEST_F(AutoNumberTest, DeletedLastRowHandsTheProposalBack)
{
    numbering("服务", true, 3);
    for (const char* c : {"001", "002", "003"}) addService(c);
    exec("delete from [服务项目] where [项目编号]='003'");
    EXPECT_EQ(proposedByAddButton(), "003");
}

TEST_F(AutoNumberTest, SwitchedOffProposesNothing)
{
    addService("007");
    numbering("服务", false, 3);
    EXPECT_EQ(proposedByAddButton(), "");
    // The code "007" would continue to "008" if the switch were on, so the empty result shows that
    // save mode obeys the switch too.
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Service, AutoNumberOccasion::SaveMode, "007"), "");
}

// Save mode continues from the saved code alone, trimmed.
TEST_F(AutoNumberTest, SaveAndContinueProposesAfterTheSavedCode)
{
    numbering("服务", true, 3);
    // Opening the dialog is still add mode and does read this row, which is why the first code
    // seen is "901". After the first save the proposal is "0043", not a successor of "900".
    addService("900");   // the table is not read in save mode
    QStringList seen;
    modals.next([&](QWidget* w) {
        testenv::find<QPushButton>(w, "BitBtn1")->click();
        return 0;
    });
    modals.next([&](QWidget* d) {
        auto* code = testenv::find<QLineEdit>(d, "Edit1");
        // With this box ticked, a successful save keeps the dialog open and refills the code box;
        // the loop below depends on that to save three rows in one dialog.
        EXPECT_TRUE(testenv::find<QCheckBox>(d, "CheckBox3")->isChecked());
        seen << code->text();
        // " 0042 " is trimmed before it is stored and continued, "2147483647" crosses the 32-bit
        // limit, and "A7" is saved as a valid code but leaves the next proposal empty.
        for (const char* typed : {" 0042 ", "2147483647", "A7"}) {
            code->setText(QString::fromUtf8(typed));
            testenv::find<QLineEdit>(d, "Edit2")->setText("推拿");
            testenv::find<QPushButton>(d, "BitBtn1")->click();
            EXPECT_TRUE(d->isVisible());
            seen << code->text();
        }
        // Rejecting at the end undoes nothing: the three rows were written by their own clicks, as
        // the count below confirms.
        return int(QDialog::Rejected);
    });
    registry::open("TfwxmszForm");
    EXPECT_EQ(seen, (QStringList{"901", "0043", "2147483648", ""}));
    EXPECT_EQ(scalar("select count(*) from [服务项目] where [项目编号] in ('0042','2147483647','A7')").toInt(), 3);
    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
}

TEST_F(AutoNumberTest, MembersCountTheWalkInAndProspectRows)
{
    numbering("会员", true, 3);
    // The row "00000" stays and counts as the last member, so the next code is "00001": its own
    // five digits outweigh the width of 3.
    exec("delete from [会员信息] where [会员卡号]<>'00000'");
    ASSERT_EQ(scalar("select count(*) from [会员信息]").toInt(), 1);
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Member, AutoNumberOccasion::AddMode), "00001");
    exec("insert into [会员信息]([会员卡号],[会员类型]) values('YX01','意向会员')");
    // The prospect row "YX01" is now the last one and is not all digits, so numbering stops until
    // a numeric code such as "0120" is added.
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Member, AutoNumberOccasion::AddMode), "");
    exec("insert into [会员信息]([会员卡号]) values('0120')");
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Member, AutoNumberOccasion::AddMode), "0121");
}

TEST_F(AutoNumberTest, EachKindReadsItsOwnSwitchAndWidth)
{
    numbering("产品", true, 4);
    numbering("服务", false, 3);
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Product, AutoNumberOccasion::AddMode), "0001");
    exec("insert into [产品信息]([产品编号]) values('77')");
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Product, AutoNumberOccasion::AddMode), "0078");
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Service, AutoNumberOccasion::AddMode), "");
    // Save mode trims tabs as well as blanks: "\t0078 " is read as "0078" and continues to "0079".
    EXPECT_EQ(NextAutoNumber(AutoNumberKind::Product, AutoNumberOccasion::SaveMode, "\t0078 "), "0079");
}

} // namespace
