// The member dialog driven as an operator would: through the front desk's
// openers and the member list's preparation, filling the boxes and
// pressing "保存".
#include "support/testenv.h"
#include "members/cardtypewindows.h"
#include "members/hykxx.h"
#include "members/hyxxs.h"
#include "members/jfqk.h"
#include "members/pfzk.h"
#include "members/memberwindows.h"
#include "members/windows.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

using testenv::find;
using testenv::click;
using testenv::type;

namespace {


// Runs the member dialog end to end: an opener prepares it, a queued script fills boxes and
// presses buttons, and the test then reads the tables, the messages and the console loads. One
// dialog object lives in the registry for the whole test and is reused by every opening, so tests
// can see what a new preparation resets and what carries over. Front-desk saves are expected to
// load the member into the console, while saves from the member list leave the console alone.
class MemberDialogTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The super user passes the rights checks; the card-type test switches to an operator
        // without the right.
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        members::createCardTypeForms();
        members::createMemberForms();
        // The registry's own instance, the same one the openers show, so its signals and
        // visibility can be watched from outside a script.
        dialog = registry::form<ThyxxsForm>("ThyxxsForm");
        keepConsoleLabels();
    }
    void TearDown() override
    {
        // The forms are destroyed while the database of the base fixture is still there; the
        // global operator is cleared so that it does not leak into the next test.
        registry::destroyForms();
        registry::clear();
        session::CurrentOperator().clear();
        ProgramTest::TearDown();
    }

    // Runs the script in the dialog shown by the opener.
    void open(const char* opener, std::function<void(ThyxxsForm*)> script)
    {
        // Queued first, because registry::open shows the dialog and returns when it has closed. A
        // script that ends without "保存" or "取消" closes it with Rejected.
        modals.next([script](QWidget* w) {
            script(qobject_cast<ThyxxsForm*>(w));
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open(opener));
    }
    void frontDeskAdd(std::function<void(ThyxxsForm*)> script) { open("ThyxxsForm.add", std::move(script)); }
    void frontDeskEdit(const QString& card, std::function<void(ThyxxsForm*)> script)
    {
        // The edit opener takes its card number from this console label, so it has to be set
        // before the dialog is opened.
        consoleLabels.insert("Label11", card);
        open("ThyxxsForm.edit", std::move(script));
    }
    // The member list's add (CallerMode 1), where "保存后继续添加" is offered.
    // The list stays open afterwards (its data set with it).
    void listAdd(std::function<void(ThyxxsForm*)> script)
    {
        members::createForms();
        // Two scripts nest here: the outer one runs in the list window and queues the inner one
        // before pressing its add button, which shows the member dialog on top of the list.
        modals.next([this, script](QWidget* list) {
            modals.next([script](QWidget* w) {
                script(qobject_cast<ThyxxsForm*>(w));
                return int(QDialog::Rejected);
            });
            click(list, "ToolButton1");
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open("ThyxxForm"));
    }

    // Reads one column of one member. The column name is spliced in, since a name cannot be bound,
    // and the brackets admit names such as 身高(cm); the card number is bound. A missing member
    // gives a null value just as a null column does, so tests that expect no row can check
    // isNull().
    QVariant value(const QString& card, const QString& column)
    {
        // Borrows a query of the data module: it is closed before new SQL is set and again after
        // reading, so no result stays open on it.
        db::DataSet& q = dm_->ADOQ_change;
        q.close();
        q.setSql(QStringLiteral("select [%1] from [会员信息] where [会员卡号]=:k").arg(column));
        q.setParam("k", card);
        q.open();
        const QVariant v = q.isEmpty() ? QVariant() : q.value(0);
        q.close();
        return v;
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }

    // Both discounts default to 1, that is no reduction, and the type is enabled, so it is offered
    // in the dialog.
    void addCardType(const QString& name, double stored, double price, double sd = 1, double pd = 1,
                     const QString& note = {})
    {
        exec(QStringLiteral("insert into [会员卡信息]([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) "
                            "values('%1',%2,%3,%4,%5,0,'%6')")
                 .arg(name).arg(stored).arg(price).arg(sd).arg(pd).arg(note));
    }
    // Gives the member the birthday 03-08, permanent membership, no password and no package. Tests
    // that need an expiry date, a password or a package set them with an update afterwards.
    void addMember(const QString& card, const QString& name, const QString& cardType = QStringLiteral("金卡"))
    {
        exec(QStringLiteral("insert into [会员信息]([会员卡号],[会员姓名],[性别],[会员类型],[会员生日],[永久会员],"
                            "[会员密码],[套餐编号]) values('%1','%2','女','%3','03-08',1,'','无')")
                 .arg(card, name, cardType));
    }
    // A name and nothing else wrong: the minimum a save needs.
    void fillMinimal(ThyxxsForm* d, const QString& card, const QString& name)
    {
        type(d, "Edit1", card);
        type(d, "Edit2", name);
    }

    // Belongs to the registry, so TearDown destroys it there and not through this pointer.
    ThyxxsForm* dialog = nullptr;
};

// ------------------------------------------------------------- adding

TEST_F(MemberDialogTest, FrontDeskAddPreparesAndWritesTheNewMember)
{
    addCardType("金卡", 1000, 800, 0.9, 0.85, "九折卡");
    addCardType("银卡", 500, 500);
    // The second employee is disabled, so the adviser list has two entries and index 1 is the
    // third employee.
    exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('01','小王',0),('02','小李',1),('03','小张',0)");
    exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价]) values('F1','足浴','足部',50),('F2','推拿','按摩',80)");
    exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[禁用]) values('T1','足浴套餐',260,0),('T2','停用套餐',10,1)");
    // The lines are inserted with F2 before F1, so the order F1, F2 found at the end must come
    // from the item number and not from insertion.
    exec("insert into [套餐明细]([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期],[备注]) "
         "values('T1','F2',80,2,60,120,30,'每月'),('T1','F1',50,4,35,140,7,'')");
    // Turns on proposed card numbers with a length of 4. The proposal is nevertheless five digits
    // wide, because it continues from the existing row "00000".
    exec("update [系统参数] set [会员编号]=1,[会员长度]=4");
    // Fixes the clock, so the default expiry date and the stored 办理时间 can be compared exactly.
    text::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));

    frontDeskAdd([&](ThyxxsForm* d) {
        EXPECT_EQ(d->windowTitle(), "添加会员");
        EXPECT_EQ(d->CallerMode, 2);
        EXPECT_TRUE(d->AddMode);
        EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "00001");  // after the walk-in row "00000"
        EXPECT_TRUE(find<QLineEdit>(d, "Edit1")->isEnabled());
        auto* types = find<QComboBox>(d, "ComboBox3");
        ASSERT_EQ(types->count(), 2);  // "意向会员" is not offered
        EXPECT_EQ(types->currentText(), "金卡");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "1000.00");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit2")->text(), "800.00");
        EXPECT_EQ(find<QLabel>(d, "Label31")->text(), "0.9");
        EXPECT_EQ(find<QLabel>(d, "Label32")->text(), "0.85");
        EXPECT_EQ(find<QLabel>(d, "Label33")->text(), "九折卡");
        auto* advisers = find<QComboBox>(d, "ComboBox2");
        EXPECT_EQ(advisers->count(), 2);
        // No adviser is preselected, so a save without a choice does not credit anyone by
        // accident.
        EXPECT_EQ(advisers->currentIndex(), -1);
        auto* packages = find<QComboBox>(d, "ComboBox4");
        // "无" and the enabled package; the disabled one is left out.
        ASSERT_EQ(packages->count(), 2);
        EXPECT_EQ(packages->itemText(0), "无");
        EXPECT_EQ(find<ui::DataGrid>(d, "DBGrid1")->model()->rowCount(), 0);
        EXPECT_EQ(find<QComboBox>(d, "ComboBox1")->currentText(), "女");
        EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "0");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit9")->text(), "0.0");
        // A new member is permanent by default, so the date is locked until the expiry box is
        // ticked.
        EXPECT_FALSE(find<QDateEdit>(d, "DateEdit1")->isEnabled());
        EXPECT_EQ(find<QDateEdit>(d, "DateEdit1")->date(), QDate(2024, 3, 5));
        EXPECT_TRUE(find<QCheckBox>(d, "CheckBox2")->isHidden());
        EXPECT_FALSE(find<QCheckBox>(d, "CheckBox3")->isHidden());
        auto* tabs = find<QTabWidget>(d, "PageControl1");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(tabs->isTabVisible(0));
        EXPECT_TRUE(tabs->isTabVisible(1));

        // The blanks around this and the following texts are there to be trimmed: the member is
        // looked up below as "A100".
        type(d, "Edit1", " A100 ");
        type(d, "Edit2", " 王芳 ");
        find<QComboBox>(d, "ComboBox1")->setCurrentIndex(1);
        type(d, "Edit3", "5");
        type(d, "Edit4", "9");
        type(d, "Edit5", " 13800000000 ");
        find<QCheckBox>(d, "CheckBox1")->setChecked(true);
        EXPECT_TRUE(find<QDateEdit>(d, "DateEdit1")->isEnabled());
        find<QDateEdit>(d, "DateEdit1")->setDate(QDate(2025, 3, 4));
        type(d, "Edit8", "165");
        type(d, "Edit9", "32");
        type(d, "Edit10", "52.5");
        // Picks by position, which works because the list skips the disabled employee.
        advisers->setCurrentIndex(1);
        type(d, "Edit11", " 朋友介绍 ");
        type(d, "Edit12", " 长安路1号 ");
        type(d, "Edit13", " 过敏体质 ");
        // Choosing a type refills the stored value and the payment from that type. It has to
        // happen before 450 is typed, or the typed payment would be overwritten.
        types->setCurrentIndex(1);
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "500.00");
        type(d, "CurrencyEdit2", "450");
        // Choosing the package shows its price of 260 and its two lines at once, before anything
        // is saved.
        packages->setCurrentIndex(1);
        EXPECT_EQ(find<QLabel>(d, "Label34")->text(), "260");
        EXPECT_EQ(find<ui::DataGrid>(d, "DBGrid1")->model()->rowCount(), 2);
        find<QPlainTextEdit>(d, "Memo1")->setPlainText(" 干性皮肤 ");
        find<QPlainTextEdit>(d, "Memo2")->setPlainText("早睡");
        type(d, "CurrencyEdit3", "70.5");
        type(d, "CurrencyEdit16", "40");
        click(d, "BitBtn6");
        // The text after the check is evaluated only when the check fails, so last() is not called
        // on an empty list.
        EXPECT_TRUE(messages.empty()) << messages.last().text.toStdString();
    });

    EXPECT_FALSE(dialog->isVisible());
    // The front desk's save makes the console load the new member by the trimmed number.
    EXPECT_EQ(consoleLoads, QStringList{"A100"});
    EXPECT_EQ(value("A100", "会员姓名").toString(), "王芳");
    EXPECT_EQ(value("A100", "性别").toString(), "男");
    EXPECT_EQ(value("A100", "会员类型").toString(), "银卡");
    EXPECT_DOUBLE_EQ(value("A100", "卡内余额").toDouble(), 500);
    EXPECT_DOUBLE_EQ(value("A100", "售价").toDouble(), 450);
    // The card payment plus the package price: 450 + 260 = 710. The stored value of 500 does not
    // enter into it.
    EXPECT_DOUBLE_EQ(value("A100", "累计交费").toDouble(), 710);
    EXPECT_DOUBLE_EQ(value("A100", "已消费金额").toDouble(), 0);
    EXPECT_EQ(value("A100", "积分").toInt(), 0);
    EXPECT_EQ(value("A100", "身高(cm)").toInt(), 165);
    EXPECT_DOUBLE_EQ(value("A100", "体重(kg)").toDouble(), 52.5);
    EXPECT_EQ(value("A100", "年龄").toInt(), 32);
    EXPECT_EQ(value("A100", "会员生日").toString(), "05-09");
    // Ticking the expiry box is what turns permanent membership off; the two are stored as
    // opposites.
    EXPECT_EQ(value("A100", "永久会员").toInt(), 0);
    EXPECT_EQ(text::parseDate(value("A100", "到期日期").toString()), QDate(2025, 3, 4));
    EXPECT_EQ(value("A100", "禁用").toInt(), 0);
    EXPECT_EQ(value("A100", "联系电话").toString(), "13800000000");
    EXPECT_EQ(value("A100", "地址").toString(), "长安路1号");
    EXPECT_EQ(value("A100", "办理时间").toString(), "2024-03-05 10:20:30");
    EXPECT_EQ(value("A100", "备注").toString(), "过敏体质");
    EXPECT_EQ(value("A100", "套餐编号").toString(), "T1");
    EXPECT_EQ(value("A100", "皮肤状况").toString(), "干性皮肤");
    EXPECT_EQ(value("A100", "减肥情况").toString(), "早睡");
    // No password typed is stored as an empty text and not as the hash of one.
    EXPECT_EQ(value("A100", "会员密码").toString(), "");
    EXPECT_EQ(value("A100", "会员顾问").toString(), "小张");
    EXPECT_EQ(value("A100", "信息来源").toString(), "朋友介绍");
    EXPECT_DOUBLE_EQ(value("A100", "腰围开始").toDouble(), 70.5);
    EXPECT_DOUBLE_EQ(value("A100", "腿围右结束").toDouble(), 40);
    EXPECT_DOUBLE_EQ(value("A100", "余额累计").toDouble(), 0);
    EXPECT_TRUE(value("A100", "最后一次消费时间").isNull());
    // The package's uses, one row per line in item order.
    EXPECT_EQ(count("select count(*) from [会员套餐] where [会员卡号]='A100'"), 2);
    // The inner select fixes the order before group_concat joins the rows. The uses left start at
    // the package's counts, 4 for F1 and 2 for F2.
    EXPECT_EQ(scalar("select group_concat([项目编号]||':'||[剩余次数]||':'||[周期(天)]||':'||[备注], ',') from "
                     "(select * from [会员套餐] where [会员卡号]='A100' order by [编号])").toString(),
              "F1:4:7:,F2:2:30:每月");
}

// An installation without card types must still be able to save a member: type empty, stored value
// 0, no expiry date, and a birthday left at 0/0 stored as 00-00.
TEST_F(MemberDialogTest, WithoutCardTypesAPermanentMemberIsSavedWithNoTypeAndNoValue)
{
    frontDeskAdd([&](ThyxxsForm* d) {
        EXPECT_EQ(find<QComboBox>(d, "ComboBox3")->count(), 0);
        fillMinimal(d, "B1", "李");
        click(d, "BitBtn6");
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(value("B1", "会员类型").toString(), "");
    EXPECT_DOUBLE_EQ(value("B1", "卡内余额").toDouble(), 0);
    EXPECT_EQ(value("B1", "永久会员").toInt(), 1);
    EXPECT_TRUE(value("B1", "到期日期").isNull());
    EXPECT_EQ(value("B1", "会员生日").toString(), "00-00");
    EXPECT_EQ(value("B1", "套餐编号").toString(), "无");
    EXPECT_EQ(count("select count(*) from [会员套餐]"), 0);
}

// ------------------------------------------------------------- validation

TEST_F(MemberDialogTest, SaveRefusesInTheOrderOfItsChecks)
{
    addCardType("金卡", 100, 100);
    // A prospect occupies a card number too; it serves the duplicate check typed as "p1" further
    // down.
    addMember("P1", "意向甲", "意向会员");
    // One step changes some boxes and names the single message, icon flags and focused box
    // expected next. Steps build on each other: each repairs the fault reported before it, which
    // lets the following check come to light, so their order cannot be changed freely.
    struct Step {
        std::function<void(ThyxxsForm*)> change;
        QString message;
        int flags;
        const char* focus;
    };
    const std::vector<Step> steps = {
        // Every box wrong at once: the card number is judged first.
        {[](ThyxxsForm* d) {
             type(d, "Edit1", "  ");
             type(d, "Edit2", "");
             type(d, "Edit6", "abc");
             type(d, "Edit7", "abd");
             type(d, "Edit3", "13");
         },
         "会员卡号不能为空！", 16, "Edit1"},
        // The key that matches nothing, in any Latin case.
        {[](ThyxxsForm* d) { type(d, "Edit1", " xxxYYYzzz "); },
         "“XXXYYYZZZ”是系统保留的卡号，不能作为会员卡号！", 16, "Edit1"},
        {[](ThyxxsForm* d) { type(d, "Edit1", "00000"); }, "会员姓名不能为空！", 16, "Edit2"},
        {[](ThyxxsForm* d) { type(d, "Edit2", "张三"); }, "会员密码与确认密码不同，请重新输入！", 48, "Edit6"},
        {[](ThyxxsForm* d) {
             type(d, "Edit6", "abd");
             type(d, "Edit7", "abc");
         },
         "会员密码与确认密码不同，请重新输入！", 48, "Edit6"},
        {[](ThyxxsForm* d) {
             type(d, "Edit6", "");
             type(d, "Edit7", "");
         },
         "请输入正确的会员生日！", 48, "Edit3"},
        {[](ThyxxsForm* d) {
             type(d, "Edit3", "5");
             type(d, "Edit4", "");
         },
         "会员生日“05-00”不合法！", 48, "Edit3"},
        {[](ThyxxsForm* d) {
             type(d, "Edit3", "");
             type(d, "Edit4", "");
             type(d, "Edit8", "1.5");
         },
         "请输入正确的身高！", 48, "Edit8"},
        {[](ThyxxsForm* d) { type(d, "Edit8", "165"); }, "重复的会员卡号！", 16, "Edit1"},
        // A prospect's card is taken as well.
        {[](ThyxxsForm* d) { type(d, "Edit1", "p1"); }, "重复的会员卡号！", 16, "Edit1"},
        {[](ThyxxsForm* d) {
             type(d, "Edit1", "C1");
             // One cent above the stored value of 100, the smallest excess that must be refused.
             type(d, "CurrencyEdit2", "100.01");
         },
         "交费金额不能高于卡内金额！", 48, "CurrencyEdit2"},
    };
    frontDeskAdd([&](ThyxxsForm* d) {
        for (const Step& s : steps) {
            // Cleared for each step, so the count below covers one press of "保存".
            messages.clear();
            s.change(d);
            click(d, "BitBtn6");
            // Exactly one message per press shows that the save stops at its first failed check
            // instead of reporting several.
            ASSERT_EQ(messages.all().size(), 1u) << s.message.toStdString();
            EXPECT_EQ(messages.last().text, s.message);
            EXPECT_EQ(messages.last().flags, s.flags);
            EXPECT_EQ(messages.last().caption, "提示信息");
            // The cursor must land in the box to be corrected, which for a half birthday is the
            // month box even when the day is what is lacking.
            EXPECT_EQ(d->focusWidget(), find<QWidget>(d, s.focus)) << s.message.toStdString();
            EXPECT_TRUE(d->isVisible());
        }
        // What the refusals reset: the password pair and the half birthday.
        EXPECT_EQ(find<QLineEdit>(d, "Edit6")->text(), "");
        type(d, "Edit7", "ab");
        EXPECT_EQ(find<QLineEdit>(d, "Edit7")->displayText(), "**") << "password boxes show *";
        type(d, "Edit7", "");
        EXPECT_EQ(find<QLineEdit>(d, "Edit4")->text(), "0");
        EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "张三");
        messages.clear();
        type(d, "CurrencyEdit2", "100");  // equal to the stored value is fine
        click(d, "BitBtn6");
        EXPECT_TRUE(messages.empty());
    });
    // The walk-in row, the prospect and C1; none of the refused attempts has left a row.
    EXPECT_EQ(count("select count(*) from [会员信息]"), 3);
    EXPECT_EQ(value("C1", "会员生日").toString(), "00-00");
    EXPECT_DOUBLE_EQ(value("C1", "售价").toDouble(), 100);
}

// Runs accepted and refused birthdays through one open dialog. A value outside 0 to 12 or 0 to 31
// is rejected by itself, with focus on its box; a pair that is no calendar day names the date.
// There the focus goes to the day, or to the month when one half is 0. February ends at 28, so
// 2/29 is refused.
TEST_F(MemberDialogTest, BirthdayRules)
{
    // Either stored or message is filled; an empty message marks the case as one to be accepted.
    struct Case {
        QString month, day;
        QString stored;   // accepted: what is stored
        QString message;  // refused: the message
        const char* focus;
    };
    const std::vector<Case> cases = {
        {"0", "0", "00-00", {}, nullptr},
        {"", "", "00-00", {}, nullptr},
        {"2", "28", "02-28", {}, nullptr},
        {"5", "31", "05-31", {}, nullptr},
        {"12", "31", "12-31", {}, nullptr},
        {"1", "31", "01-31", {}, nullptr},
        {"05", "09", "05-09", {}, nullptr},
        {"2", "29", {}, "会员生日“02-29”不合法！", "Edit4"},
        {"2", "30", {}, "会员生日“02-30”不合法！", "Edit4"},
        {"4", "31", {}, "会员生日“04-31”不合法！", "Edit4"},
        {"11", "31", {}, "会员生日“11-31”不合法！", "Edit4"},
        {"5", "0", {}, "会员生日“05-00”不合法！", "Edit3"},
        {"0", "7", {}, "会员生日“00-07”不合法！", "Edit3"},
        {"13", "1", {}, "请输入正确的会员生日！", "Edit3"},
        {"1", "32", {}, "请输入正确的会员生日！", "Edit4"},
        {"x", "1", {}, "请输入正确的会员生日！", "Edit3"},  // pasted past the key filter
        {"1", "-1", {}, "请输入正确的会员生日！", "Edit4"},
    };
    // Gives each case its own card, K1 to K17, so no case fails as a duplicate of another. The
    // first seven are accepted and make up the count at the end.
    int n = 0;
    listAdd([&](ThyxxsForm* d) {
        // "保存后继续添加" keeps the dialog open after an accepted save, so the loop can go on in the
        // same window.
        find<QCheckBox>(d, "CheckBox2")->setChecked(true);
        for (const Case& c : cases) {
            const QString card = QStringLiteral("K%1").arg(++n);
            messages.clear();
            fillMinimal(d, card, "会员");
            type(d, "Edit3", c.month);
            type(d, "Edit4", c.day);
            click(d, "BitBtn6");
            const std::string what = (c.month + "/" + c.day).toStdString();
            if (c.message.isEmpty()) {
                EXPECT_TRUE(messages.empty()) << what;
                EXPECT_EQ(value(card, "会员生日").toString(), c.stored) << what;
            } else {
                ASSERT_FALSE(messages.empty()) << what;
                EXPECT_EQ(messages.last().text, c.message) << what;
                EXPECT_EQ(messages.last().flags, 48) << what;
                EXPECT_EQ(d->focusWidget(), find<QWidget>(d, c.focus)) << what;
                // No member row was found under the card, so the refused save wrote nothing.
                EXPECT_TRUE(value(card, "会员姓名").isNull()) << what;
            }
        }
    });
    // A half birthday puts both boxes back to 0.
    EXPECT_EQ(count("select count(*) from [会员信息] where [会员卡号] like 'K%'"), 7);
}

// Covers both lines of defence for numbers: the box's own filter on pasted text, and the save's
// check for values that got into the box another way.
TEST_F(MemberDialogTest, NumericBoxesRefuseWhatIsNoNumber)
{
    frontDeskAdd([&](ThyxxsForm* d) {
        auto* height = find<QLineEdit>(d, "Edit8");
        // Pasted text that is not a whole number never reaches the box.
        height->clear();
        // The whole paste is turned away rather than reduced to its digits; the box stays empty
        // and does not show 12.
        QApplication::clipboard()->setText("1a2");
        height->paste();
        EXPECT_EQ(height->text(), "");
        QApplication::clipboard()->setText("170");
        height->paste();
        EXPECT_EQ(height->text(), "170");

        fillMinimal(d, "N1", "数");
        // These are put in with setText, which bypasses the input filter, so the save itself has
        // to find them. Each entry pairs with the message at the same index in texts.
        const std::vector<std::pair<const char*, QString>> wrong = {
            {"Edit9", "1000"}, {"Edit10", "5..2"}, {"Edit10", "abc"}, {"CurrencyEdit5", "-1"}, {"CurrencyEdit2", "x"},
        };
        const QStringList texts = {"请输入正确的年龄！", "请输入正确的体重！", "请输入正确的体重！",
                                   "请输入正确的身体数据！", "请输入正确的交费金额！"};
        for (size_t i = 0; i < wrong.size(); ++i) {
            messages.clear();
            auto* box = find<QLineEdit>(d, wrong[i].first);
            // Remembered and put back at the end of the pass, so exactly one box is wrong at a
            // time and the last save succeeds.
            const QString before = box->text();
            box->setText(wrong[i].second);
            // Text that cannot be converted has to end in a message; an exception escaping from
            // the click would fail here.
            EXPECT_NO_THROW(click(d, "BitBtn6"));
            ASSERT_FALSE(messages.empty()) << wrong[i].first;
            EXPECT_EQ(messages.last().text, texts[int(i)]);
            EXPECT_EQ(d->focusWidget(), box);
            box->setText(before);
        }
        messages.clear();
        click(d, "BitBtn6");
        EXPECT_TRUE(messages.empty());
    });
    EXPECT_EQ(value("N1", "身高(cm)").toInt(), 170);
}

// Follows an emptied amount along two paths: leaving the box, which fills in a zero, and pressing
// "保存" while it is still empty, which must store zero without an error.
TEST_F(MemberDialogTest, AnEmptiedAmountBoxIsZero)
{
    addCardType("金卡", 100, 80);
    frontDeskAdd([&](ThyxxsForm* d) {
        fillMinimal(d, "Z1", "零");
        auto* paid = find<QLineEdit>(d, "CurrencyEdit2");
        auto* waist = find<QLineEdit>(d, "CurrencyEdit3");
        // Left empty: the box reads 0, a measurement 0.0 as the others show.
        paid->clear();
        // The event is sent by hand, so the box's reaction does not depend on whether the test
        // window really holds the keyboard focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(paid, &out);
        EXPECT_EQ(paid->text(), "0");
        // Leaves the box once untouched before it is emptied, so the 0.0 below follows a normal
        // visit as well.
        QApplication::sendEvent(waist, &out);
        waist->clear();
        QApplication::sendEvent(waist, &out);
        EXPECT_EQ(waist->text(), "0.0");
        // Emptied and "保存" pressed at once: still 0, not a wrong amount.
        paid->clear();
        find<QLineEdit>(d, "CurrencyEdit16")->clear();
        click(d, "BitBtn6");
        EXPECT_TRUE(messages.empty()) << messages.texts().join(' ').toStdString();
    });
    // The payment becomes 0 while the stored value keeps the card type's 100; emptying one amount
    // does not affect the other.
    EXPECT_DOUBLE_EQ(value("Z1", "售价").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("Z1", "卡内余额").toDouble(), 100);
    EXPECT_DOUBLE_EQ(value("Z1", "腿围右结束").toDouble(), 0);

    // Two stored measurements, one to be emptied and one left alone. The save must tell them
    // apart: 12.345 becomes 0, and 60.5 stays.
    exec("update [会员信息] set [腰围开始]=12.345,[腹围开始]=60.5 where [会员卡号]='Z1'");
    frontDeskEdit("Z1", [&](ThyxxsForm* d) {
        find<QLineEdit>(d, "CurrencyEdit3")->clear();
        click(d, "BitBtn6");
        EXPECT_TRUE(messages.empty()) << messages.texts().join(' ').toStdString();
    });
    EXPECT_DOUBLE_EQ(value("Z1", "腰围开始").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("Z1", "腹围开始").toDouble(), 60.5);
}

// ------------------------------------------------------------- passwords

TEST_F(MemberDialogTest, PasswordIsStoredHashedAndKeptUntouchedOnEdit)
{
    frontDeskAdd([&](ThyxxsForm* d) {
        fillMinimal(d, "M1", "甲");
        // The blanks around the password are dropped before the comparison, so it agrees with the
        // confirmation "abc" and is also the password that matches afterwards.
        type(d, "Edit6", "  abc ");
        type(d, "Edit7", "abc");
        click(d, "BitBtn6");
    });
    ASSERT_TRUE(messages.empty());
    const QString stored = value("M1", "会员密码").toString();
    EXPECT_TRUE(crypto::isHashed(stored));
    EXPECT_TRUE(crypto::passwordMatches("abc", stored));

    // Untouched: the stored hash stays, and neither box holds it.
    frontDeskEdit("M1", [&](ThyxxsForm* d) {
        // The box is filled, which shows that a password exists, but its content is not the stored
        // hash. The save therefore has to recognise an untouched box and leave the column as it
        // is.
        EXPECT_FALSE(find<QLineEdit>(d, "Edit6")->text().isEmpty());
        EXPECT_NE(find<QLineEdit>(d, "Edit6")->text(), stored);
        EXPECT_EQ(find<QLineEdit>(d, "Edit6")->echoMode(), QLineEdit::Password);
        type(d, "Edit2", "甲乙");
        click(d, "BitBtn6");
    });
    EXPECT_EQ(value("M1", "会员密码").toString(), stored);
    // Both typed anew: a new hash.
    frontDeskEdit("M1", [&](ThyxxsForm* d) {
        type(d, "Edit6", "xyz");
        type(d, "Edit7", "xyz");
        click(d, "BitBtn6");
    });
    EXPECT_TRUE(crypto::passwordMatches("xyz", value("M1", "会员密码")));
    // Only one emptied: refused.
    frontDeskEdit("M1", [&](ThyxxsForm* d) {
        // The confirmation box still holds its initial content, so emptying one box alone makes
        // the pair differ.
        type(d, "Edit6", "");
        click(d, "BitBtn6");
        // The dialog is still open after the refusal, and the same script goes on to empty both
        // boxes.
        EXPECT_EQ(messages.last().text, "会员密码与确认密码不同，请重新输入！");
        // Both emptied: no password any more.
        type(d, "Edit6", "");
        type(d, "Edit7", "");
        click(d, "BitBtn6");
    });
    EXPECT_EQ(value("M1", "会员密码").toString(), "");

    // A plain-text password of an older database is kept untouched and
    // hashed when a new one is set.
    exec("update [会员信息] set [会员密码]='1234' where [会员卡号]='M1'");
    frontDeskEdit("M1", [&](ThyxxsForm* d) { click(d, "BitBtn6"); });
    EXPECT_EQ(value("M1", "会员密码").toString(), "1234");
    frontDeskEdit("M1", [&](ThyxxsForm* d) {
        // The same text as the stored one, but typed: that counts as setting a new password, so it
        // is hashed this time.
        type(d, "Edit6", "1234");
        type(d, "Edit7", "1234");
        click(d, "BitBtn6");
    });
    EXPECT_TRUE(crypto::isHashed(value("M1", "会员密码").toString()));
    EXPECT_TRUE(crypto::passwordMatches("1234", value("M1", "会员密码")));
}

// ------------------------------------------------------------- editing

TEST_F(MemberDialogTest, EditKeepsPlanPhotosAndStoredMeasurements)
{
    addCardType("金卡", 1000, 900, 0.8, 0.95, "八折");
    exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('01','小王',0)");
    exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[禁用]) values('T1','美容套餐',300.5,0)");
    addMember("E1", "旧名");
    // The measurements have more decimals than their boxes show, and balance, points and total
    // differ from anything the dialog could compute, so an unwanted write to any of them would
    // show.
    exec("update [会员信息] set [腰围开始]=12.345,[臀围结束]=88.88,[体重(kg)]=55.555,[身高(cm)]=160,[年龄]=40,"
         "[卡内余额]=321.5,[售价]=900,[积分]=77,[累计交费]=1200,[套餐编号]='T1',[会员顾问]='小王',"
         "[永久会员]=0,[到期日期]='2026-01-31 00:00:00',[皮肤状况]='油性',[减肥情况]='夜宵',[会员类型]='金卡' "
         "where [会员卡号]='E1'");
    exec("insert into [会员护理计划] values('E1','面部护理','每周一次'),('E1','肩颈','每月两次')");
    // Real image files are written, because the photo rows hold paths and the dialog is expected
    // to load two pictures from them.
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString a = programDir() + "a.jpg", b = programDir() + "b.bmp";
    ASSERT_TRUE(picture.save(a, "JPG"));
    ASSERT_TRUE(picture.save(b, "BMP"));
    exec(QStringLiteral("insert into [会员照片] values('E1',0,'%1','正面','说明一'),('E1',1,'%2','侧面','说明二')").arg(a, b));
    // Read before the edit, to compare that the save does not stamp a new 办理时间.
    const QString before = scalar("select [办理时间] from [会员信息] where [会员卡号]='E1'").toString();

    frontDeskEdit("E1", [&](ThyxxsForm* d) {
        EXPECT_EQ(d->windowTitle(), "修改会员");
        EXPECT_FALSE(d->AddMode);
        EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
        auto* tabs = find<QTabWidget>(d, "PageControl1");
        // The first two tabs are hidden when editing, so the dialog opens on index 2, the first
        // one still visible.
        EXPECT_FALSE(tabs->isTabVisible(0));
        EXPECT_FALSE(tabs->isTabVisible(1));
        EXPECT_EQ(tabs->currentIndex(), 2);
        EXPECT_TRUE(find<QCheckBox>(d, "CheckBox2")->isHidden());
        EXPECT_TRUE(find<QCheckBox>(d, "CheckBox3")->isHidden());
        EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "03");
        EXPECT_EQ(find<QLineEdit>(d, "Edit4")->text(), "08");
        EXPECT_EQ(find<QLineEdit>(d, "Edit10")->text(), "55.555");
        // Rounded for display: 12.345 shows as 12.3 and 88.88 as 88.9. Writing the shown text back
        // would lose decimals, so an untouched box must leave its column alone.
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit3")->text(), "12.3");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit14")->text(), "88.9");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "321.50");
        EXPECT_EQ(find<QLabel>(d, "Label31")->text(), "0.8");
        EXPECT_EQ(find<QLabel>(d, "Label34")->text(), "300.5");
        EXPECT_EQ(find<QComboBox>(d, "ComboBox2")->currentText(), "小王");
        EXPECT_EQ(find<QComboBox>(d, "ComboBox4")->currentText(), "美容套餐");
        EXPECT_TRUE(find<QCheckBox>(d, "CheckBox1")->isChecked());
        EXPECT_EQ(find<QDateEdit>(d, "DateEdit1")->date(), QDate(2026, 1, 31));
        EXPECT_EQ(find<QPlainTextEdit>(d, "Memo1")->toPlainText(), "油性");
        EXPECT_EQ(find<ui::DataGrid>(d, "DBGrid2")->model()->rowCount(), 2);
        EXPECT_EQ(d->PhotoCount, 2);
        // Captions count from 0, so index 1 belongs to the photo stored with number 1.
        EXPECT_EQ(d->captionPanel(1)->text(), "侧面");
        type(d, "Edit2", "新名");
        type(d, "CurrencyEdit14", "90");  // a touched box takes what is typed
        click(d, "BitBtn6");
        EXPECT_TRUE(messages.empty());
    });
    EXPECT_EQ(consoleLoads, QStringList{"E1"});
    EXPECT_EQ(value("E1", "会员姓名").toString(), "新名");
    // Shown as 12.3 and not touched, the measurement keeps its full 12.345; the touched 臀围结束 takes
    // the typed 90.
    EXPECT_DOUBLE_EQ(value("E1", "腰围开始").toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(value("E1", "体重(kg)").toDouble(), 55.555);
    EXPECT_DOUBLE_EQ(value("E1", "臀围结束").toDouble(), 90);
    EXPECT_EQ(value("E1", "会员生日").toString(), "03-08");
    EXPECT_EQ(value("E1", "永久会员").toInt(), 0);
    EXPECT_EQ(text::parseDate(value("E1", "到期日期").toString()), QDate(2026, 1, 31));
    // What the edit never touches.
    EXPECT_DOUBLE_EQ(value("E1", "卡内余额").toDouble(), 321.5);
    EXPECT_EQ(value("E1", "积分").toInt(), 77);
    EXPECT_DOUBLE_EQ(value("E1", "累计交费").toDouble(), 1200);
    EXPECT_EQ(value("E1", "套餐编号").toString(), "T1");
    EXPECT_EQ(value("E1", "会员类型").toString(), "金卡");
    EXPECT_EQ(value("E1", "办理时间").toString(), before);
    // The plan was not edited, yet it must survive the save complete and in its order.
    EXPECT_EQ(scalar("select group_concat([护理项目名称]||'='||[护理内容], ';') from [会员护理计划] where [会员卡号]='E1'")
                  .toString(),
              "面部护理=每周一次;肩颈=每月两次");
    // The inner select orders by number, so the joined text also shows that both photos kept their
    // places and descriptions.
    EXPECT_EQ(scalar("select group_concat([序号]||[简要说明]||[详细说明], ';') from "
                     "(select * from [会员照片] where [会员卡号]='E1' order by [序号])")
                  .toString(),
              "0正面说明一;1侧面说明二");
}

// Minimising and restoring must not count as a new opening or a closing that empties the plan and
// the photos; a save afterwards would carry such a loss into the tables.
TEST_F(MemberDialogTest, MinimisingAndRestoringKeepsPlanAndPhotosForTheSave)
{
    addMember("E1", "旧名");
    exec("insert into [会员护理计划] values('E1','面部护理','每周一次')");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString a = programDir() + "a.png";
    ASSERT_TRUE(picture.save(a, "PNG"));
    exec(QStringLiteral("insert into [会员照片] values('E1',0,'%1','正面','说明')").arg(a));

    frontDeskEdit("E1", [&](ThyxxsForm* d) {
        d->setWindowState(Qt::WindowMinimized);
        // Lets the minimise events be delivered before the window is restored; without it both
        // changes could arrive together and the case would not be exercised.
        QApplication::processEvents();
        d->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        EXPECT_EQ(find<ui::DataGrid>(d, "DBGrid2")->model()->rowCount(), 1);
        EXPECT_EQ(d->PhotoCount, 1);
        click(d, "BitBtn6");
        EXPECT_TRUE(messages.empty());
    });
    EXPECT_EQ(scalar("select group_concat([护理项目名称]||'='||[护理内容]) from [会员护理计划] where [会员卡号]='E1'")
                  .toString(),
              "面部护理=每周一次");
    EXPECT_EQ(scalar("select group_concat([序号]||[简要说明]) from [会员照片] where [会员卡号]='E1'").toString(), "0正面");
}

// Four attempts bring up no window and just two messages: one for the walk-in customer, one for
// the prospect. A card that no longer exists is passed over silently. The opener itself still
// reports success, as open() asserts.
TEST_F(MemberDialogTest, FrontDeskEditRefusesWalkInProspectsAndMissingMembers)
{
    addMember("P1", "意向", "意向会员");
    frontDeskEdit("", [](ThyxxsForm*) {});
    frontDeskEdit("00000", [](ThyxxsForm*) {});
    frontDeskEdit("P1", [](ThyxxsForm*) {});
    frontDeskEdit("GONE", [](ThyxxsForm*) {});
    EXPECT_TRUE(modals.shown().isEmpty());
    EXPECT_EQ(messages.texts(), (QStringList{"不能对散客进行修改！", "不能对意向会员进行修改！"}));
    EXPECT_EQ(messages.last().flags, 48);
}

// A cancelled edit or add leaves both the tables and the console as they were, but the ticks of
// the options belong to the dialog and not to a member, so they are still set at the next opening.
TEST_F(MemberDialogTest, CancelWritesNothingAndTheTickBoxesCarryOver)
{
    addMember("E1", "旧名");
    frontDeskEdit("E1", [&](ThyxxsForm* d) {
        type(d, "Edit2", "新名");
        click(d, "BitBtn7");
    });
    EXPECT_EQ(value("E1", "会员姓名").toString(), "旧名");
    EXPECT_TRUE(consoleLoads.isEmpty());
    frontDeskAdd([&](ThyxxsForm* d) {
        find<QCheckBox>(d, "CheckBox3")->setChecked(true);
        click(d, "BitBtn7");
    });
    frontDeskAdd([&](ThyxxsForm* d) { EXPECT_TRUE(find<QCheckBox>(d, "CheckBox3")->isChecked()); });
    // The walk-in row and E1; two openings for adding have left no third.
    EXPECT_EQ(count("select count(*) from [会员信息]"), 2);
}

// ------------------------------------------------------------- continuing

TEST_F(MemberDialogTest, SaveAndContinueFromTheMemberListProposesTheNextCode)
{
    addCardType("金卡", 200, 200);
    exec("update [系统参数] set [会员编号]=1,[会员长度]=3");
    // With a length of 3 set, the proposal still continues this four-digit number: 0008 first,
    // then 0009 after the first save.
    addMember("0007", "七");
    // Through the member list, whose add this is.
    members::createForms();
    int layouts = 0;
    // Counts the saves the dialog announces; two are expected, one for each member stored from the
    // single opening.
    QObject::connect(dialog, &ThyxxsForm::saved, dialog, [&] { ++layouts; });
    listAdd([&](ThyxxsForm* d) {
        auto* more = find<QCheckBox>(d, "CheckBox2");
        EXPECT_FALSE(more->isHidden());
        more->setChecked(true);
        EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "0008");
        type(d, "Edit2", "八");
        type(d, "Edit3", "6");
        type(d, "Edit4", "1");
        type(d, "CurrencyEdit4", "33.3");
        // Moves off the first tab before saving, so the return to index 0 below is a real change.
        find<QTabWidget>(d, "PageControl1")->setCurrentIndex(4);
        click(d, "BitBtn6");
        EXPECT_TRUE(messages.empty());
        // Still open, emptied for the next member, on the first tab.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "0009");
        EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "");
        EXPECT_EQ(find<QLineEdit>(d, "Edit3")->text(), "0");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit4")->text(), "0.0");
        // Not empty like the name: the preparation for the next member fills the amounts from the
        // card type again.
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "200.00");
        EXPECT_EQ(find<QTabWidget>(d, "PageControl1")->currentIndex(), 0);
        EXPECT_EQ(d->focusWidget(), find<QWidget>(d, "Edit1"));
        type(d, "Edit2", "九");
        // Unticked, so the second save closes the dialog in the usual way.
        more->setChecked(false);
        click(d, "BitBtn6");
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(value("0008", "会员姓名").toString(), "八");
    EXPECT_EQ(value("0008", "会员生日").toString(), "06-01");
    EXPECT_DOUBLE_EQ(value("0008", "腹围开始").toDouble(), 33.3);
    // The neighbouring measurement was left alone and is 0, so 33.3 went to its own column and no
    // other.
    EXPECT_DOUBLE_EQ(value("0008", "腹围结束").toDouble(), 0);
    EXPECT_EQ(value("0009", "会员姓名").toString(), "九");
    // The member list was reopened after each save; the console untouched.
    EXPECT_EQ(layouts, 2);
    EXPECT_TRUE(dm_->ADODS_hyxx.isOpen());
    // The list shows its members; the walk-in row stays hidden.
    EXPECT_EQ(dm_->ADODS_hyxx.recordCount(), 3);
    // The list stands on the member saved last, ready for the operator to go on with.
    EXPECT_EQ(dm_->ADODS_hyxx.asString("会员卡号"), "0009");
    EXPECT_TRUE(consoleLoads.isEmpty());
}

// ------------------------------------------------------------- one transaction

TEST_F(MemberDialogTest, AFailedSaveWritesNothing)
{
    exec("insert into [服务项目]([项目编号],[项目名称]) values('F1','足浴')");
    exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[禁用]) values('T1','足浴套餐',100,0)");
    // With this line the chosen package would give the member a row in 会员套餐, which the failed save
    // must not leave behind.
    exec("insert into [套餐明细]([套餐编号],[项目编号],[服务次数]) values('T1','F1',5)");
    exec("insert into [护理项目]([项目名称]) values('面部')");
    // Makes the save fail at the nursing plan. Whatever it has written by then, the member row or
    // the package rows, must be undone, as the counts at the end require.
    exec("create trigger no_plan before insert on [会员护理计划] begin select raise(abort, 'disk full'); end");
    frontDeskAdd([&](ThyxxsForm* d) {
        fillMinimal(d, "X1", "失败");
        find<QComboBox>(d, "ComboBox4")->setCurrentIndex(1);
        // Adds a line to the plan through its window; without one nothing would be inserted into
        // 会员护理计划 and the trigger would not fire.
        modals.next([](QWidget* plan) {
            find<QPushButton>(plan, "BitBtn1")->click();
            return int(QDialog::Accepted);
        });
        click(d, "BitBtn3");
        click(d, "BitBtn6");
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().flags, 16);
        EXPECT_TRUE(messages.last().text.contains("disk full"));
        EXPECT_TRUE(d->isVisible());
        // The dialog stays open with its entries, so the operator can try again without typing
        // them anew.
        EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "失败");
    });
    EXPECT_EQ(count("select count(*) from [会员信息] where [会员卡号]='X1'"), 0);
    EXPECT_EQ(count("select count(*) from [会员套餐]"), 0);
    EXPECT_TRUE(consoleLoads.isEmpty());
}

// ------------------------------------------------------------- card types

TEST_F(MemberDialogTest, AddCardTypeNeedsTheRightAndChoosesTheNewType)
{
    addCardType("金卡", 100, 100);
    exec("insert into [操作人员]([操作人员],[操作密码]) values('小红','')");
    // The right exists for this operator but is set to 0, which refuses it.
    exec("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
         "values('小红','会员管理','会员卡设置',0)");
    session::CurrentOperator() = "小红";
    frontDeskAdd([&](ThyxxsForm* d) { click(d, "SpeedButton1"); });
    EXPECT_EQ(messages.last().text, "对不起，您无权进行会员卡设置操作！");
    // The member dialog is the one window shown; the window for a new card type did not open.
    EXPECT_EQ(modals.shown().size(), 1);

    session::CurrentOperator() = session::SuperUser;
    frontDeskAdd([&](ThyxxsForm* d) {
        // Queued from within the member dialog's script, since the button pressed below opens the
        // card-type window on top of it.
        modals.next([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "添加会员卡");
            type(w, "Edit1", "钻石卡");
            type(w, "CurrencyEdit1", "5000");
            type(w, "CurrencyEdit2", "4000");
            type(w, "Edit2", "0.7");
            type(w, "Edit4", "贵宾");
            find<QPushButton>(w, "BitBtn1")->click();
            return int(QDialog::Accepted);
        });
        click(d, "SpeedButton1");
        auto* types = find<QComboBox>(d, "ComboBox3");
        ASSERT_EQ(types->count(), 2);
        // The new type is chosen at once, and its amounts, discount and note replace those of 金卡,
        // so the member saved next gets a balance of 5000.
        EXPECT_EQ(types->currentText(), "钻石卡");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit1")->text(), "5000.00");
        EXPECT_EQ(find<QLineEdit>(d, "CurrencyEdit2")->text(), "4000.00");
        EXPECT_EQ(find<QLabel>(d, "Label31")->text(), "0.7");
        EXPECT_EQ(find<QLabel>(d, "Label33")->text(), "贵宾");
        fillMinimal(d, "D1", "钻");
        click(d, "BitBtn6");
    });
    EXPECT_EQ(value("D1", "会员类型").toString(), "钻石卡");
    EXPECT_DOUBLE_EQ(value("D1", "卡内余额").toDouble(), 5000);
}

// ------------------------------------------------------------- health profile

TEST_F(MemberDialogTest, HealthPickersReplaceTheTextOnlyWhenSaved)
{
    frontDeskAdd([&](ThyxxsForm* d) {
        auto* body = find<QPlainTextEdit>(d, "Memo1");
        auto* habits = find<QPlainTextEdit>(d, "Memo2");
        body->setPlainText("手写的");
        habits->setPlainText("手写的");
        // Queues a script for whichever picker opens next: it types into Memo1 where the window
        // has one, then presses the given button. The typed text is what a cancelled picker must
        // not pass on.
        auto press = [this](const char* button) {
            modals.next([button](QWidget* w) {
                if (auto* memo = w->findChild<QPlainTextEdit*>("Memo1")) memo->setPlainText("少食多餐");
                find<QPushButton>(w, button)->click();
                return int(QDialog::Rejected);
            });
        };
        press("BitBtn2");  // 取消
        // The dialog and the pickers both have a BitBtn1 and a BitBtn2. Pressed on the dialog they
        // open the two pickers; inside a picker they save or cancel.
        click(d, "BitBtn1");
        EXPECT_EQ(body->toPlainText(), "手写的");
        press("BitBtn1");  // 保存
        click(d, "BitBtn1");
        // Compared with what the picker composed rather than with a fixed text, so this test
        // covers the handover and not the wording.
        EXPECT_EQ(body->toPlainText(), registry::form<TpfzkForm>("TpfzkForm")->ComposedText);
        press("BitBtn2");
        click(d, "BitBtn2");
        EXPECT_EQ(habits->toPlainText(), "手写的");
        press("BitBtn1");
        click(d, "BitBtn2");
        EXPECT_EQ(habits->toPlainText(), registry::form<TjfqkForm>("TjfqkForm")->ComposedText);
        // Shows that the text typed in this picker really arrived, which equality with
        // ComposedText alone would not prove.
        EXPECT_TRUE(habits->toPlainText().contains("少食多餐"));
    });
}

} // namespace
