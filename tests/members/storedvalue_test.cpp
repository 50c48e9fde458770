// Top-up, refund and the card-password prompt, driven through their
// windows as the front desk and the member list open them.
#include "support/testenv.h"
#include "members/hycz.h"
#include "members/hymm.h"
#include "members/hytk.h"
#include "members/data/storedvalue.h"
#include "members/storedvaluewindows.h"
#include "core/data/commission.h"
#include "core/data/consoletext.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/data/session.h"
#include "core/data/smsstate.h"
#include "platform/crypto/crypto.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using testenv::find;
using testenv::click;
using testenv::type;

namespace {

// Saves a window's picture when SORVIK_SHOT_DIR names a folder.
void shot(QWidget* w, const QString& name)
{
    // An unset variable reads as empty, so ordinary runs write no picture. The result of the save
    // is ignored, and a folder that cannot be written does not fail a test.
    const QByteArray dir = qgetenv("SORVIK_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

class StoredValueTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = QStringLiteral("前台小王");
        // Emptied before the forms are created, so that an opener left by another test cannot
        // answer in their place.
        registry::clear();
        members::createStoredValueForms();
        // With the time held still, the rows and the receipt can be compared to the second.
        text::setFixedNow(QDateTime(QDate(2024, 5, 9), QTime(14, 0, 0)));
        // Keeps the document and closes the preview at once, so no preview is left waiting for
        // someone to close it.
        report::setPreviewHook([this](TVornPreview* p) {
            receipt = p->document();
            p->close();
        });
        keepConsoleLabels();
        services::entries().reopenMemberGrids = [this](const QString& card) { reopened << card; };
        services::entries().sendSms = [this](const QString& mobile, const QString& text, bool quiet) {
            sent << mobile + " " + text;
            EXPECT_FALSE(quiet);
            return services::SmsResult::Sent;
        };
        // These switches are shared by the whole program, so they are kept here and put back in
        // TearDown.
        savedSms = smsState();
        smsState().SmsOnTopUp = true;

        // Two employees are active and one is disabled, which lets the tests see that a window
        // offers just the two.
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型],[禁用]) values"
             "('01','小王','前台',0),('02','停用','前台',1),('03','小李','技师',0)");
        // A1 starts with a balance of 300, 500 paid in so far and no card password; the sums in
        // the tests build on these figures.
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[累计交费],[联系电话],[会员密码],[套餐编号]) "
             "values('A1','王芳','金卡',300,500,'13800000000','','无')");
    }
    void TearDown() override
    {
        smsState() = savedSms;
        // The entries and the preview hook hold lambdas that point to this fixture, so they have
        // to go before it is destroyed.
        services::entries() = {};
        report::setPreviewHook({});
        // A form lives on between opens and keeps some of its choices, such as the receipt tick,
        // so it is destroyed to give the next test a fresh one.
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        session::CurrentOperator().clear();
        ProgramTest::TearDown();
    }

    // The front desk showing the member, as its lookup fills the panel.
    void frontDeskShows(const QString& card, const QString& type = QStringLiteral("金卡"))
    {
        // The same figures as the stored row, set by hand. A window opened from the front desk
        // reads its member from these labels, so a test can also make them differ from the table.
        consoleLabels["Label11"] = card;
        consoleLabels["Label12"] = "王芳";
        consoleLabels["Label13"] = type;
        consoleLabels["Label15"] = console::balanceText(500);
        consoleLabels["Label16"] = console::balanceText(300);
        consoleLabels["Label17"] = "13800000000";
    }
    // The member list on the member's row.
    void listOn(const QString& card)
    {
        db::DataSet& list = dm_->ADODS_hyxx;
        // Closed and opened again to read the table afresh. This serves both to place the list
        // before a window opens and to show the result after a posting.
        list.close();
        list.open();
        list.locate("会员卡号", card);
    }
    // Stands in for the member list, which opens the window for the card
    // of its current row and shows the member again when told of a posting.
    template <class W, class Signal> void fromList(const QString& card, const char* opener, Signal posted)
    {
        listOn(card);
        // The form's name is the part before the dot: "ThyczForm.list" gives "ThyczForm", and a
        // name without a dot stays whole.
        auto* w = registry::form<W>(QString::fromLatin1(opener).section('.', 0, 0));
        const QMetaObject::Connection c = QObject::connect(w, posted, w, [this](const QString& k) { listOn(k); });
        EXPECT_TRUE(registry::open(QString::fromLatin1(opener), card));
        // The form outlives this call, so the connection is cut; otherwise a later posting would
        // move the list again.
        QObject::disconnect(c);
    }
    void brackets(int scheme, double percent = 0)
    {
        exec(QStringLiteral("update [充值提成设置] set [充值方案]=%1,[充值提成]=%2").arg(scheme).arg(percent));
        // Two brackets, 5% up to 1000 and 8% from 1000.01 to 5000. The ranges do not overlap, so a
        // payment of exactly 1000 belongs to the first alone.
        exec("insert into [储值卡充值提成设置]([起始金额],[结束金额],[提成比率]) values(0,1000,0.05),(1000.01,5000,0.08)");
    }
    std::string row(const QString& sql)
    {
        db::DataSet ds(&dm_->mainADOC, sql);
        ds.open();
        // Several rows fail the test here without stopping it, so the text returned may then be
        // that of one row among them.
        EXPECT_EQ(ds.recordCount(), 1) << sql.toStdString();
        QStringList out;
        // Values follow the order of the query's columns. For a "select *" that is the table's own
        // order, so a column added or moved changes the expected texts below.
        for (int i = 0; i < ds.fieldCount(); ++i) out << ds.value(i).toString();
        return out.join('|').toStdString();
    }
    int count(const QString& table) { return scalar("select count(*) from [" + table + "]").toInt(); }
    // Empty when no receipt was printed; otherwise the first page's texts in one line.
    std::string receiptText() { return receipt ? receipt->pageTexts(0).join(' ').toStdString() : std::string(); }

    QStringList reopened;
    QStringList sent;
    SmsState savedSms;
    // Shared ownership keeps the document readable after its preview has closed. It stays null
    // until a receipt is made, which is how tests see that none was.
    std::shared_ptr<const report::Document> receipt;
};
}

// ------------------------------------------------------------- top-up

TEST_F(StoredValueTest, FrontDeskTopUpPostsItsRowsCommissionReceiptAndNotice)
{
    // The percentage is left at 0, so the commission expected below can come only from the
    // brackets.
    brackets(1);
    frontDeskShows("A1");
    modals.next([this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "会员卡充值");
        auto* d = qobject_cast<ThyczForm*>(w);
        // 2 when opened from the front desk and 1 when opened from the member list; it goes with
        // which of the two is refreshed after the posting.
        EXPECT_EQ(d->CallerMode, 2);
        EXPECT_EQ(d->MemberType, "金卡");
        EXPECT_EQ(find<QLineEdit>(w, "Edit1")->text(), "A1");
        EXPECT_EQ(find<QLineEdit>(w, "Edit4")->text(), "300.00元");
        auto* means = find<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(means->currentText(), "现金");
        EXPECT_EQ(means->count(), 3);
        auto* staff = find<QComboBox>(w, "ComboBox2");
        EXPECT_EQ(staff->count(), 2);   // the disabled employee is not offered
        // Nobody is chosen beforehand, so a commission goes to an employee only by the operator's
        // choice.
        EXPECT_EQ(staff->currentIndex(), -1);
        EXPECT_TRUE(find<QCheckBox>(w, "CheckBox1")->isChecked());
        // The stored amount follows the payment until changed.
        type(w, "CurrencyEdit1", "1000");
        EXPECT_EQ(find<QLineEdit>(w, "CurrencyEdit2")->text(), "1000");
        // Storing 1200 for a payment of 1000 makes the other 200 a gift.
        type(w, "CurrencyEdit2", "1200");
        means->setCurrentText("支付宝");
        staff->setCurrentText("小王");
        type(w, "Edit5", " 生日充值 ");
        shot(w, "topup");
        click(w, "BitBtn1");
        EXPECT_FALSE(w->isVisible());
        return 0;
    });
    ASSERT_TRUE(registry::open("ThyczForm"));
    EXPECT_TRUE(messages.empty()) << messages.last().text.toStdString();

    // 1000 paid, 200 given and 1200 stored. The payment appears again after the operator's name,
    // in the column for 支付宝, while the cash column stays 0.
    EXPECT_EQ(row("select * from [会员交费]"),
              "A1|2024-05-09 14:00:00|储值卡交费|1000|1000|200|0|1200|0|0|0|0|0|小王|前台小王|1000|0|生日充值");
    // This table records the 1200 put on the card and the balance of 300 from before it, not the
    // one after.
    EXPECT_EQ(row("select * from [会员余额变动]"), "A1|2024-05-09 14:00:00|储值卡交费||1200|0|0|0|300|0|前台小王|生日充值");
    // The two figures agree by chance: the balance is 300 + 1200 with the gift, the total paid is
    // 500 + 1000 without it.
    EXPECT_EQ(row("select [卡内余额],[累计交费] from [会员信息] where [会员卡号]='A1'"), "1500|1500");
    // Commission goes by the payment: 1000 at 5% is 50. Taken on the stored 1200, it would have
    // fallen into the 8% bracket.
    EXPECT_EQ(row("select * from [提成明细]"),
              "01|2024-05-09 14:00:00|储值卡充值提成|无|储值卡充值|1000|1|按充值金额的5.00%提成||50|前台小王|客人：王芳(A1)");
    // The front desk shows the new figures and its grids are read again.
    EXPECT_EQ(consoleLabels["Label15"], "1500.00元");
    EXPECT_EQ(consoleLabels["Label16"], "1500.00元");
    EXPECT_EQ(reopened, QStringList{"A1"});
    EXPECT_EQ(sent, QStringList{"13800000000 尊敬的会员王芳(卡号A1)充值成功！收银员前台小王,交费金额1000,"
                                "赠送金额200,实际充值1200"});
    EXPECT_EQ(receiptText(),
              "会员交费单据 会员卡号：A1 会员姓名：王芳 会员类型：金卡 卡内余额：1500.00元 储值卡交费情况 "
              "交费金额：1000.00元 赠送金额：200.00元 实际存入：1200.00元 备注：生日充值 经办员工：小王 "
              "合计金额：1000.00元 现金付款：0.00元 支付宝付款：1000.00元 微信付款：0.00元 找零金额：0.00元 "
              "欠款金额：0.00元 优惠金额：0.00元 操作员：前台小王 打印时间：2024-05-09 14:00:00");
    const QByteArray shots = qgetenv("SORVIK_SHOT_DIR");
    if (!shots.isEmpty() && receipt) report::renderToPdf(*receipt, QString::fromLocal8Bit(shots) + "/topup_receipt.pdf");
}

TEST_F(StoredValueTest, TopUpRefusesBeforeWritingAnything)
{
    // No member at the front desk, and a prospect.
    frontDeskShows("");
    // No script is queued for these two opens, because both are refused before a window appears.
    registry::open("ThyczForm");
    frontDeskShows("A1", "意向会员");
    registry::open("ThyczForm");
    EXPECT_EQ(messages.texts(), (QStringList{"请先选择会员，再进行交费！", "意向会员不能进行充值，请先将意向会员转为正式会员！"}));
    EXPECT_TRUE(modals.shown().isEmpty());

    // Amounts that are no top-up keep the window open.
    messages.clear();
    frontDeskShows("A1");
    modals.next([this](QWidget* w) {
        // An empty field and a lone point count as no amount and get the same message as 0, while
        // -50 gets one of its own.
        for (const char* amount : {"0", "", "-50", "."}) {
            type(w, "CurrencyEdit1", amount);
            click(w, "BitBtn1");
            EXPECT_TRUE(w->isVisible()) << amount;
            // The focus returns to the amount, so the operator can correct it right away.
            EXPECT_EQ(w->focusWidget(), find<QWidget>(w, "CurrencyEdit1"));
        }
        // The member's row went away since the front desk loaded it.
        exec("delete from [会员信息] where [会员卡号]='A1'");
        // 100 is a proper amount, so the refusal now comes from the missing member's row. The
        // window was filled from the front desk and could not know of it.
        type(w, "CurrencyEdit1", "100");
        click(w, "BitBtn1");
        return 0;
    });
    registry::open("ThyczForm");
    // One message for each press, in the order of the amounts above, the last being for the
    // deleted member.
    EXPECT_EQ(messages.texts(), (QStringList{"请输入交费金额！", "请输入交费金额！", "交费金额必须大于0！", "请输入交费金额！",
                                             "会员卡号不存在！"}));
    for (const auto& m : messages.all()) EXPECT_EQ(m.flags, 48);
    for (const char* t : {"会员交费", "会员余额变动", "提成明细"}) EXPECT_EQ(count(t), 0) << t;
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(receipt);
}

TEST_F(StoredValueTest, NoNoticeWithoutPhoneOrSwitchAndNotLoggedInStillCloses)
{
    // Runs one top-up of 100 without a receipt and checks that the window closes. It is called
    // three times under different conditions, and the sums at the end count on all three being
    // posted.
    auto topUp = [this] {
        modals.next([](QWidget* w) {
            type(w, "CurrencyEdit1", "100");
            find<QCheckBox>(w, "CheckBox1")->setChecked(false);
            click(w, "BitBtn1");
            EXPECT_FALSE(w->isVisible());
            return 0;
        });
        registry::open("ThyczForm");
    };
    frontDeskShows("A1");
    // The two reasons for sending nothing are tried one at a time: first no phone number with the
    // switch on, then a number with the switch off.
    consoleLabels["Label17"] = "";
    topUp();
    consoleLabels["Label17"] = "13800000000";
    smsState().SmsOnTopUp = false;
    topUp();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_FALSE(receipt) << "打印小票 unticked";

    // The sender reports its own failure; the top-up stays posted.
    smsState().SmsOnTopUp = true;
    // Replaces the fixture's sender with one that takes the text but reports that it is not logged
    // in. That must neither keep the window open nor take back the posting.
    services::entries().sendSms = [this](const QString&, const QString& text, bool) {
        sent << text;
        return services::SmsResult::NotLoggedIn;
    };
    topUp();
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(count("会员交费"), 3);
    // Three top-ups of 100 on the 300 at the start.
    EXPECT_EQ(row("select [卡内余额] from [会员信息] where [会员卡号]='A1'"), "600");
    // "打印小票" keeps the operator's choice.
    EXPECT_FALSE(testenv::find<QCheckBox>(registry::form<ThyczForm>("ThyczForm"), "CheckBox1")->isChecked());
}

TEST_F(StoredValueTest, AFailureAfterThePostingLeavesItWholeAndCloses)
{
    // The grids are read again after the rows are written, so this failure comes when the posting
    // can no longer be refused. Keeping the window open would invite the operator to post the same
    // amount twice.
    services::entries().reopenMemberGrids = [](const QString&) { throw db::Error(QStringLiteral("grid gone")); };
    frontDeskShows("A1");
    modals.next([](QWidget* w) {
        type(w, "CurrencyEdit1", "100");
        click(w, "BitBtn1");
        EXPECT_FALSE(w->isVisible());
        return 0;
    });
    registry::open("ThyczForm");
    // The error is caught and told once; it does not travel on through the click.
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, "grid gone");
    EXPECT_EQ(count("会员交费"), 1);
    EXPECT_EQ(row("select [卡内余额] from [会员信息] where [会员卡号]='A1'"), "400");
}

TEST_F(StoredValueTest, MemberListTopUpRefreshesTheListNotTheFrontDesk)
{
    // The front desk shows the same member on purpose, so the test can see that a posting from the
    // list leaves its labels and grids alone.
    frontDeskShows("A1");
    modals.next([](QWidget* w) {
        EXPECT_EQ(qobject_cast<ThyczForm*>(w)->CallerMode, 1);
        EXPECT_EQ(find<QLineEdit>(w, "Edit4")->text(), "300.00元");
        type(w, "CurrencyEdit1", "100");
        click(w, "BitBtn1");
        return 0;
    });
    fromList<ThyczForm>("A1", "ThyczForm.list", &ThyczForm::toppedUp);
    EXPECT_EQ(consoleLabels["Label16"], "300.00元");
    EXPECT_TRUE(reopened.isEmpty());
    // Read from the list's current row: 300 + 100, with the list still standing on the same
    // member.
    EXPECT_DOUBLE_EQ(dm_->ADODS_hyxx.asFloat("卡内余额"), 400);
    EXPECT_EQ(dm_->ADODS_hyxx.asString("会员卡号"), "A1");
}

// ------------------------------------------------------------- refund

TEST_F(StoredValueTest, RefundBeyondTheBalanceWritesNegativeAmountsAndItsReceipt)
{
    modals.next([this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "会员退款");
        EXPECT_EQ(find<QLineEdit>(w, "Edit4")->text(), "300.00元");
        // Refusals first: nothing to withdraw, a negative amount, money
        // paid back below 0.
        for (auto [r, c] : {std::pair{"0", "0"}, {"-100", "-100"}, {"100", "-1"}}) {
            type(w, "CurrencyEdit1", r);
            type(w, "CurrencyEdit2", c);
            click(w, "BitBtn1");
            EXPECT_TRUE(w->isVisible());
        }
        type(w, "CurrencyEdit1", "500");
        // The money paid back follows the refund as it is typed, until it is changed by hand.
        EXPECT_EQ(find<QLineEdit>(w, "CurrencyEdit2")->text(), "500");
        // 500 comes off the card but 450 is handed back; the other 50 is booked as a negative
        // gift.
        type(w, "CurrencyEdit2", "450");
        find<QComboBox>(w, "ComboBox1")->setCurrentText("小王");
        type(w, "Edit5", "退卡");
        click(w, "BitBtn1");
        EXPECT_FALSE(w->isVisible());
        return 0;
    });
    fromList<ThytkForm>("A1", "ThytkForm", &ThytkForm::refunded);
    EXPECT_EQ(messages.texts(), (QStringList{"请输入退款金额！", "退款金额必须大于0！", "请输入正确的实退金额！"}));

    // A refund goes into the same table as a top-up with its amounts negated, so sums over the
    // table come out net: -500 in all, -450 in cash and -50 as gift.
    EXPECT_EQ(row("select * from [会员交费]"),
              "A1|2024-05-09 14:00:00|储值卡退费|-500|-450|-50|0|-450|0|-450|0|0|0|小王|前台小王|0|0|退卡");
    // Here the 500 stands as a positive figure in the column for what was taken off, next to the
    // earlier balance of 300.
    EXPECT_EQ(row("select * from [会员余额变动]"), "A1|2024-05-09 14:00:00|储值卡退费||0|500|0|0|300|0|前台小王|退卡");
    // The balance may fall below zero: 300 - 500 = -200. The total paid drops only by the money
    // handed back, 500 - 450 = 50.
    EXPECT_EQ(row("select [卡内余额],[累计交费] from [会员信息] where [会员卡号]='A1'"), "-200|50");
    EXPECT_EQ(count("提成明细"), 0);
    // No message goes out although the top-up switch is on and the member has a phone number.
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_DOUBLE_EQ(dm_->ADODS_hyxx.asFloat("卡内余额"), -200);
    EXPECT_EQ(receiptText(),
              "会员交费单据 会员卡号：A1 会员姓名：王芳 会员类型：金卡 卡内余额：-200.00元 储值卡交费情况 "
              "交费金额：-450.00元 赠送金额：-50.00元 实际存入：-500.00元 备注：退卡 经办员工：小王 "
              "合计金额：-450.00元 现金付款：-450.00元 支付宝付款：0.00元 微信付款：0.00元 找零金额：0.00元 "
              "欠款金额：0.00元 优惠金额：0.00元 操作员：前台小王 打印时间：2024-05-09 14:00:00");
}

// ------------------------------------------------------------- card password

TEST_F(StoredValueTest, CardPasswordRefusesUntilItMatches)
{
    exec("update [会员信息] set [会员密码]='" + crypto::hashPassword("abc") + "' where [会员卡号]='A1'");
    const auto& check = services::entries().checkCardPassword;
    ASSERT_TRUE(check);
    modals.next([this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "请输入卡密码：");
        auto* box = find<QLineEdit>(w, "Edit1");
        // Wrong in its last letter only, and shown masked as it is typed.
        box->setText("abd");
        EXPECT_EQ(box->displayText(), "***");
        shot(w, "cardpassword");
        click(w, "BitBtn1");
        EXPECT_EQ(messages.last().text, "密码错误，请再次输入！");
        EXPECT_EQ(messages.last().flags, 48);
        // The box is emptied after a wrong entry, so the next attempt does not add to the old
        // text.
        EXPECT_EQ(box->text(), "");
        EXPECT_TRUE(w->isVisible());
        // Blanks around the password are dropped before it is compared.
        box->setText(" abc ");
        click(w, "BitBtn1");
        return 0;
    });
    EXPECT_TRUE(check("A1"));
    modals.next([](QWidget* w) {
        click(w, "BitBtn2");
        return 0;
    });
    // Leaving by the second button counts as a refusal, although the password was matched just
    // before: each call asks anew.
    EXPECT_FALSE(check("A1"));
    // Closed by the title bar: not accepted either.
    modals.next([](QWidget*) { return 0; });
    EXPECT_FALSE(check("A1"));
    // One prompt for each of the three calls; the wrong entry was retried in the same window.
    EXPECT_EQ(modals.shown().size(), 3);
}

TEST_F(StoredValueTest, CardPasswordNoneAsksNothingAndPlainTextIsHashedAtItsMatch)
{
    const auto& check = services::entries().checkCardPassword;
    // A1 has an empty password from the set-up, so the check passes without a prompt.
    EXPECT_TRUE(check("A1"));
    EXPECT_TRUE(modals.shown().isEmpty());

    exec("update [会员信息] set [会员密码]='123' where [会员卡号]='A1'");
    modals.next([](QWidget* w) {
        type(w, "Edit1", "123");
        click(w, "BitBtn1");
        return 0;
    });
    // A password stored as plain text is still accepted when the entry equals it.
    EXPECT_TRUE(check("A1"));
    const QString stored = scalar("select [会员密码] from [会员信息] where [会员卡号]='A1'").toString();
    // The match has replaced the plain text by its hash. Both checks are needed: the stored form
    // has changed, and the member's password still opens it.
    EXPECT_TRUE(crypto::isHashed(stored));
    EXPECT_TRUE(crypto::passwordMatches("123", stored));
}
