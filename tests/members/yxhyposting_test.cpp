// "意向会员": the list, the dialog's checks, the delete and the
// conversion into a member, driven through their windows.
#include "memberlist_fixture.h"
#include "members/data/yxhyposting.h"
#include "members/yxhy.h"
#include "platform/ui/grid.h"
#include "core/data/datamodule.h"
#include "platform/crypto/crypto.h"
#include "platform/ui/msgbox.h"

#include <QDateEdit>

using namespace memberlist_test;

namespace {
// Fixture for the prospect windows. Y1 comes from addProspect and is recent, Y0 is an old prospect
// and A1 is a full member, so the tests have a row inside the list's opening range, one outside
// it, and a member's number to clash with.
class ProspectsTest : public MemberWindowsTest {
protected:
    void SetUp() override
    {
        MemberWindowsTest::SetUp();
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型],[禁用]) values('01','小王','前台',0),('02','停用','前台',1)");
        exec("insert into [会员卡信息]([会员卡名称],[卡内金额],[售价]) values('金卡',1000,800)");
        addMember("A1", "王芳", "金卡");
        members::Prospect p;
        p.number = "Y1";
        p.name = "张意向";
        p.sex = "女";
        p.birthday = "03-08";
        p.adviser = "小王";
        p.deposit = 200;
        ASSERT_TRUE(members::addProspect(dorvexDMForm->mainADOC, p));
        // Written straight to the table so that 办理时间 can be 2024-03-01. That lies before the
        // list's opening start date, so Y0 stays hidden until a test moves DateEdit1 back.
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[办理时间]) "
             "values('Y0','旧意向','意向会员','2024-03-01 09:00:00')");
    }
    // Runs the script while the list window is open, then presses BitBtn5. The handler is queued
    // before registry::open because the window runs inside that call.
    void withList(std::function<void(TyxhyForm*)> script)
    {
        modals.next([script](QWidget* w) {
            auto* l = qobject_cast<TyxhyForm*>(w);
            script(l);
            testenv::find<QPushButton>(l, "BitBtn5")->click();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open("TyxhyForm"));
    }
    // Reads the data set behind the list by row index, so the result follows the list's current
    // range, filter and order.
    static QStringList numbers()
    {
        QStringList out;
        db::DataSet& ds = dorvexDMForm->ADOQ_yxhy;
        for (int i = 0; i < ds.recordCount(); ++i) out << db::asText(ds.valueAt(i, 0));
        return out;
    }
    // Fills the prospect dialog and presses "保存".
    static std::function<int(QWidget*)> fill(QString no, QString name, QString month, QString day,
                                             QString deposit = "0")
    {
        // Captures by copy: the handler runs when the dialog opens, after fill has returned.
        return [=](QWidget* w) {
            // The number box is disabled when an existing prospect is edited; the number passed in
            // is then ignored.
            if (find<QLineEdit>(w, "Edit1")->isEnabled()) type(w, "Edit1", no);
            type(w, "Edit2", name);
            type(w, "Edit4", month);
            type(w, "Edit5", day);
            type(w, "Edit6", deposit);
            click(w, "BitBtn1");
            return int(QDialog::Rejected);
        };
    }
};
}

TEST_F(ProspectsTest, ListShowsTheLast30DaysAndFiltersByName)
{
    withList([](TyxhyForm* l) {
        shot(l, "prospects");
        EXPECT_EQ(numbers(), QStringList({"Y1"}));
        // 30 days before 2024-05-09, the day the tests run under. Y0 is 69 days old and so falls
        // outside.
        EXPECT_EQ(testenv::find<QDateEdit>(l, "DateEdit1")->date(), QDate(2024, 4, 9));
        EXPECT_EQ(testenv::find<ui::DataGrid>(l, "DBGrid1")->columnWidth(7), 190);
        // Moving the start back lets Y0 in, and the name filter then drops Y1, whose name has no
        // 旧. Seeing Y0 alone shows that both conditions apply.
        testenv::find<QDateEdit>(l, "DateEdit1")->setDate(QDate(2024, 1, 1));
        type(l, "Edit1", "旧");
        click(l, "BitBtn6");
        EXPECT_EQ(numbers(), QStringList({"Y0"}));
    });
}

TEST_F(ProspectsTest, DialogChecksNumberNameAndBirthday)
{
    struct Case { const char* no; const char* name; const char* month; const char* day; const char* deposit; const char* text; };
    // Each row provokes one refusal. a1 clashes with A1, so case is ignored. Month 13 and day 32
    // fail on range, while 5/0, 2/29 and 4/31 are refused as pairs and quoted padded, as in 05-00.
    // A birthday of 0/0 is accepted as none given.
    const Case cases[] = {
        {" ", "甲", "0", "0", "0", "编号不能为空！"},
        {"N1", " ", "0", "0", "0", "会员姓名不能为空！"},
        {"a1", "甲", "0", "0", "0", "会员编号已存在(不能和会员及现有意向会员有重复)，请重新输入！"},
        {"Y1", "甲", "0", "0", "0", "会员编号已存在(不能和会员及现有意向会员有重复)，请重新输入！"},
        // The key empty lists open with, in any case.
        {" xxxYYYzzz ", "甲", "0", "0", "0", "“XXXYYYZZZ”是系统保留的卡号，不能作为会员卡号！"},
        {"N1", "甲", "13", "1", "0", "请输入正确的会员生日！"},
        {"N1", "甲", "1", "32", "0", "请输入正确的会员生日！"},
        {"N1", "甲", "5", "0", "0", "会员生日“05-00”不合法！"},
        {"N1", "甲", "2", "29", "0", "会员生日“02-29”不合法！"},
        {"N1", "甲", "4", "31", "0", "会员生日“04-31”不合法！"},
        {"N1", "甲", "1", "1", "-50", "意向定金不能小于0！"},
    };
    withList([&](TyxhyForm* l) {
        for (const Case& c : cases) {
            messages.clear();
            QString month, day;
            modals.next([&](QWidget* w) {
                int r = fill(c.no, c.name, c.month, c.day, c.deposit)(w);
                // Read inside the handler, after the refusal, while the dialog's boxes can still
                // be reached.
                month = find<QLineEdit>(w, "Edit4")->text();
                day = find<QLineEdit>(w, "Edit5")->text();
                return r;
            });
            click(l, "BitBtn1");
            // Exactly one message: checking stops at the first failure.
            ASSERT_EQ(messages.all().size(), 1u) << c.text;
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.text));
            // 5 and 0 were typed, but the two boxes together now read 00: the refused month has
            // been cleared.
            if (QString::fromUtf8(c.text).contains("05-00")) EXPECT_EQ(month + day, "00");
        }
    });
    EXPECT_EQ(scalar("select count(*) from [会员信息]").toInt(), 4);
}

TEST_F(ProspectsTest, AddAndEditWriteTheProspectsRowOnly)
{
    withList([this](TyxhyForm* l) {
        modals.next([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "添加意向会员");
            shot(w, "prospect_dialog");
            // The spaces around the number and name are trimmed; the row is later found as N1 and
            // 陈新.
            return fill(" N1 ", " 陈新 ", "0", "0", "150")(w);
        });
        click(l, "BitBtn1");
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(numbers(), QStringList({"N1", "Y1"}));
        // BitBtn2 edits the current row of the set, so Y1 has to be made current first.
        ASSERT_TRUE(dorvexDMForm->ADOQ_yxhy.locate("编号", "Y1"));
        modals.next([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "修改意向会员");
            EXPECT_FALSE(find<QLineEdit>(w, "Edit1")->isEnabled());
            EXPECT_EQ(find<QLineEdit>(w, "Edit4")->text(), "03");
            EXPECT_EQ(find<QComboBox>(w, "ComboBox2")->currentText(), "小王");
            return fill("", "张改", "12", "31", "260")(w);
        });
        click(l, "BitBtn2");
    });
    // Joining with || gives NULL as soon as one part is NULL, hence the ifnull around the expiry
    // date, which a prospect does not have.
    EXPECT_EQ(scalar("select [会员卡号]||'|'||[会员姓名]||'|'||[会员类型]||'|'||[卡内余额]||'|'||[会员生日]||'|'||[永久会员]"
                     "||'|'||[套餐编号]||'|'||[办理时间]||'|'||ifnull([到期日期],'null') from [会员信息] where [会员卡号]='N1'")
                  .toString(),
              "N1|陈新|意向会员|150.0|00-00|1|无|2024-05-09 14:00:00|null");
    EXPECT_EQ(scalar("select [会员姓名]||'|'||[卡内余额]||'|'||[会员生日] from [会员信息] where [会员卡号]='Y1'").toString(),
              "张改|260.0|12-31");
    // The deposit lives in the prospect's own balance and leaves no payment or balance movement.
    // Counts cannot be negative, so a sum of 0 means both tables are empty.
    EXPECT_EQ(scalar("select count(*) from [会员交费]").toInt() + scalar("select count(*) from [会员余额变动]").toInt(), 0);
}

TEST_F(ProspectsTest, ConversionWithANewNumberCarriesTheRowsOver)
{
    // Ten tables keyed by 会员卡号, the two below keyed by 卡号 and the row in 会员信息 itself make the 13
    // that rowsUnder must find.
    for (const char* t : {"回访信息", "会员护理", "会员护理计划", "会员回访", "会员积分管理", "会员消费", "会员余额变动",
                          "会员照片", "事件提醒", "预约信息"})
        exec(QStringLiteral("insert into [%1]([会员卡号]) values('Y1')").arg(QString::fromUtf8(t)));
    exec("insert into [商品寄存]([卡号]) values('Y1')");
    exec("insert into [商品取出]([卡号]) values('Y1')");
    withList([this](TyxhyForm* l) {
        // One attempt at converting: queues the dialog's handler, then presses BitBtn4. The
        // deposit of 200 must show each time, so a refused attempt has not used it up.
        auto convert = [&](QString card, QString password, QString confirm) {
            modals.next([=](QWidget* w) {
                shot(w, "prospect_conversion");
                EXPECT_EQ(find<QLabel>(w, "Label7")->text(), "200.00");
                type(w, "Edit1", card);
                type(w, "Edit2", password);
                type(w, "Edit3", confirm);
                click(w, "BitBtn1");
                return int(QDialog::Rejected);
            });
            click(l, "BitBtn4");
        };
        convert(" ", "", "");
        EXPECT_EQ(messages.last().text, "会员卡号不能为空！");
        convert("K9", "abc", "abd");
        EXPECT_EQ(messages.last().text, "会员密码与确认密码不同，请重新输入！");
        convert("K9", "abd", "abc");
        EXPECT_EQ(messages.last().text, "会员密码与确认密码不同，请重新输入！");
        convert("A1", "", "");
        EXPECT_EQ(messages.last().text, "会员卡号已存在(不能和会员及现有意向会员有重复)，请重新输入！");
        convert("XxxYyyZzz", "", "");
        EXPECT_EQ(messages.last().text, "“XXXYYYZZZ”是系统保留的卡号，不能作为会员卡号！");
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        // After five refusals the rows are still under the old number.
        EXPECT_EQ(rowsUnder("Y1"), 13);
        // Emptied so that the check after the next attempt speaks of that attempt alone.
        messages.clear();
        convert(" K9 ", "6688", "6688");
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(numbers().isEmpty());
    });
    EXPECT_EQ(rowsUnder("Y1"), 0);
    EXPECT_EQ(rowsUnder("K9"), 13);
    db::DataSet m(&dorvexDMForm->mainADOC, "select * from [会员信息] where [会员卡号]='K9'");
    m.open();
    EXPECT_EQ(m.asString("会员类型"), "金卡");
    // The balance is the deposit carried over. Neither the 1000 held by a 金卡 nor its price of 800
    // is applied.
    EXPECT_EQ(m.asFloat("卡内余额"), 200);
    EXPECT_EQ(m.asFloat("售价"), 0);
    EXPECT_EQ(m.asString("会员顾问"), "小王");
    EXPECT_TRUE(crypto::passwordMatches("6688", m.value("会员密码")));
}

TEST_F(ProspectsTest, DeleteTakesTheProspectsRowsWithIt)
{
    exec("insert into [会员余额变动]([会员卡号]) values('Y1')");
    exec("insert into [预约信息]([会员卡号]) values('Y1')");
    withList([this](TyxhyForm* l) {
        // Cancels the first question only; the second press is accepted and deletes.
        messages.answerNext(ui::ID_CANCEL);
        click(l, "BitBtn3");
        EXPECT_EQ(messages.last().text, "是否删除该意向会员？");
        EXPECT_EQ(numbers(), QStringList({"Y1"}));
        click(l, "BitBtn3");
        EXPECT_TRUE(numbers().isEmpty());
    });
    EXPECT_EQ(rowsUnder("Y1"), 0);
    // The member's own row stays: the delete goes by card number.
    EXPECT_EQ(rowsUnder("A1"), 1);
}

