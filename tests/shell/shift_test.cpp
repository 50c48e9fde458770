// The shift change sign-in: the hand-over row for the outgoing operator,
// the new shift start and the new current operator, all or nothing.
#include "support/testenv.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "shell/relogin.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/rights.h"
#include "core/data/session.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Incoming = QStringLiteral("王五");

// Two operators take part: the super user goes out and 王五 comes in. SetUp leaves a running shift
// and a filled hand-over behind, so a test only has to queue what happens in the window and then
// open it.
class ShiftTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Stored as a hash, so the sign-in has no plain password to replace here; the last test
        // adds its own operator for that.
        dm_->mainADOC.exec("insert into [操作人员]([操作人员],[操作密码],[签单额度]) values(:n,:p,0)",
                           {{"n", Incoming}, {"p", crypto::hashPassword("pw")}});
        // A known old start, which the refusal and cancel tests expect to find unchanged.
        exec("update [当前时间] set [当前时间]='2024-03-14 20:00:00'");
        createShellForms();
        session::CurrentOperator() = session::SuperUser;
        // Puts the outgoing name into the status bar, so that a change to it, or the lack of one,
        // can be seen in panel 1.
        forms().mainForm->setOperatorName(session::SuperUser);
        // The shift statistics window reaches the form only by its class
        // name and fills the hand-over as properties.
        QWidget* relogin = registry::form("TreloginForm");
        relogin->setProperty("ShiftStart", QStringLiteral("2024-03-14 20:00:00"));
        relogin->setProperty("ShiftEnd", QStringLiteral("2024-03-15 02:10:30"));
        // The six amounts all differ, so two columns swapped in the hand-over row would fail a
        // check.
        relogin->setProperty("HandoverCash", 1234.5);
        relogin->setProperty("HandoverStoredValue", 300.25);
        relogin->setProperty("HandoverAlipay", 88.0);
        relogin->setProperty("HandoverWeChat", 0.1);
        relogin->setProperty("HandoverCreditCard", 0.0);
        relogin->setProperty("HandoverVoucher", 50.0);
        // The clock stands 30 seconds after ShiftEnd (02:11:00 against 02:10:30), which tells a
        // shift start taken from the clock from one copied out of the hand-over.
        text::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(2, 11, 0)));
    }
    void TearDown() override
    {
        destroyAllForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // The window as the incoming operator fills it.
    static void fill(QWidget* w, const QString& name, const QString& password)
    {
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand. A name that is not in the list gives index -1, which
        // clears the choice.
        auto* list = testenv::find<QComboBox>(w, "ComboBox1");
        const int i = list->findText(name);
        list->setCurrentIndex(i);
        emit list->activated(i);
        testenv::find<QLineEdit>(w, "Edit1")->setText(password);
    }

    QString shiftStart() { return scalar("select [当前时间] from [当前时间]").toString(); }
    int handovers() { return scalar("select count(*) from [交班信息]").toInt(); }
};

// The whole hand-over in one pass: the row, the new shift start, the current operator, the status
// bar and the statistics window.
TEST_F(ShiftTest, HandsOverToTheIncomingOperator)
{
    // Registered under the class name by which it is looked up, and shown first, because the check
    // at the end that it is hidden means nothing for a window that was never visible.
    auto* stats = new QWidget;   // stands in for the shift statistics window
    registry::addForm("TjbtjForm", stats);
    stats->show();
    QStringList listed;
    // Queued before registry::open, since the handler runs while the modal window is up. It fills
    // listed by reference, and the checks below the open call see the finished result.
    modals.next([&](QWidget* w) {
        auto* list = testenv::find<QComboBox>(w, "ComboBox1");
        for (int i = 0; i < list->count(); ++i) listed << list->itemText(i);
        fill(w, Incoming, "pw");
        testenv::find<QPushButton>(w, "BitBtn1")->click();
        return 0;
    });
    registry::open("TreloginForm");

    EXPECT_EQ(listed, QStringList({session::SuperUser, Incoming}));
    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
    // ASSERT, because the column checks that follow read this one row.
    ASSERT_EQ(handovers(), 1);
    // The three columns are joined into one text and compared at once. The operator in the row is
    // the one who leaves, although the current operator has already changed by the time it is
    // read.
    EXPECT_EQ(scalar("select [开始时间]||'|'||[结束时间]||'|'||[操作员] from [交班信息]").toString(),
              QStringLiteral("2024-03-14 20:00:00|2024-03-15 02:10:30|超级用户"));
    EXPECT_DOUBLE_EQ(scalar("select [现金] from [交班信息]").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(scalar("select [储值卡] from [交班信息]").toDouble(), 300.25);
    EXPECT_DOUBLE_EQ(scalar("select [支付宝] from [交班信息]").toDouble(), 88.0);
    // 0.1 has no exact binary form; EXPECT_DOUBLE_EQ allows the few last-place steps that a trip
    // through the database may cost.
    EXPECT_DOUBLE_EQ(scalar("select [微信] from [交班信息]").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(scalar("select [信用卡] from [交班信息]").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(scalar("select [代金券] from [交班信息]").toDouble(), 50.0);
    // The new shift begins at the clock's 02:11:00, not at the 02:10:30 where the old one ended.
    EXPECT_EQ(shiftStart(), QStringLiteral("2024-03-15 02:11:00"));
    EXPECT_EQ(session::CurrentOperator(), Incoming);
    EXPECT_EQ(forms().mainForm->panelText(1), QStringLiteral(" 操作人员：王五"));
    EXPECT_FALSE(stats->isVisible());

    // The next rights check is the incoming operator's (no rights rows).
    EXPECT_FALSE(CheckOperatorRight(QStringLiteral("综合统计")));
    EXPECT_EQ(messages.last().text, QStringLiteral("对不起，您无权进行综合统计操作！"));
}

// Three refusals in one opening of the window, then a cancel. Each press leaves the window open
// for the next.
TEST_F(ShiftTest, RefusalsWriteNothing)
{
    modals.next([&](QWidget* w) {
        auto* ok = testenv::find<QPushButton>(w, "BitBtn1");
        // The stored password is "pw", so this differs only in case and must still be refused.
        fill(w, Incoming, "PW");
        // What is typed shows as "*".
        EXPECT_EQ(testenv::find<QLineEdit>(w, "Edit1")->displayText(), QStringLiteral("**"));
        ok->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("密码不正确，不能换班登录！"));
        EXPECT_EQ(messages.last().flags, ui::MB_EXCLAMATION);
        // A refused password is wiped, so the next try starts from an empty field.
        EXPECT_TRUE(testenv::find<QLineEdit>(w, "Edit1")->text().isEmpty());

        // Deleted after the list was filled; pressing again without a
        // pick looks up the empty text and refuses again.
        exec("delete from [操作人员] where [操作人员]='王五'");
        fill(w, Incoming, "pw");
        ok->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("查无此人！"));
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        // The refusal also drops the choice in the list, which is why the press that follows has
        // no name to look up.
        EXPECT_EQ(testenv::find<QComboBox>(w, "ComboBox1")->currentIndex(), -1);
        ok->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("查无此人！"));
        EXPECT_TRUE(w->isVisible());
        // Then the operator gives up.
        testenv::find<QPushButton>(w, "BitBtn2")->click();
        return 0;
    });
    registry::open("TreloginForm");

    // One message for the wrong password, one for the deleted operator and one for the press
    // without a choice; the cancel adds none.
    EXPECT_EQ(messages.all().size(), 3u);
    EXPECT_EQ(handovers(), 0);
    EXPECT_EQ(shiftStart(), QStringLiteral("2024-03-14 20:00:00"));
    EXPECT_EQ(session::CurrentOperator(), session::SuperUser);
    EXPECT_EQ(forms().mainForm->panelText(1), QStringLiteral(" 操作人员：超级用户"));
}

// Name and password are both right here, so the cancel button is the only thing that keeps the
// hand-over from being written.
TEST_F(ShiftTest, CancelWritesNothing)
{
    modals.next([&](QWidget* w) {
        fill(w, Incoming, "pw");
        testenv::find<QPushButton>(w, "BitBtn2")->click();
        return 0;
    });
    registry::open("TreloginForm");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(handovers(), 0);
    EXPECT_EQ(shiftStart(), QStringLiteral("2024-03-14 20:00:00"));
    EXPECT_EQ(session::CurrentOperator(), session::SuperUser);
}

// The incoming operator's plain password is replaced with the hand-over:
// when that fails nothing is kept, and the next "登录" writes one row.
TEST_F(ShiftTest, APlainPasswordReplacedWithTheHandOverOrNotAtAll)
{
    dm_->mainADOC.exec("insert into [操作人员]([操作人员],[操作密码],[签单额度]) values('赵六','plain',0)");
    // Refuses every update of the operator table, so storing the hash is the step that fails. In
    // SQLite, raise(abort) undoes only the statement that hit it; rows written earlier in the same
    // transaction stay until that is rolled back, which is what the count of 0 below checks.
    exec("create trigger [refuse] before update on [操作人员] begin select raise(abort, '拒绝'); end");
    modals.next([&](QWidget* w) {
        fill(w, QStringLiteral("赵六"), "plain");
        // The database error has to end as a message inside the click handler, because an
        // exception must not travel out through Qt's signal delivery.
        EXPECT_NO_THROW(testenv::find<QPushButton>(w, "BitBtn1")->click());
        EXPECT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_EQ(handovers(), 0);
        EXPECT_EQ(session::CurrentOperator(), session::SuperUser);
        EXPECT_TRUE(w->isVisible());

        exec("drop trigger [refuse]");
        // Filled in again, so the second press does not depend on what the failed one left in the
        // fields.
        fill(w, QStringLiteral("赵六"), "plain");
        testenv::find<QPushButton>(w, "BitBtn1")->click();
        return 0;
    });
    registry::open("TreloginForm");
    // Exactly one row: the failed press left nothing behind, and the second wrote its own.
    EXPECT_EQ(handovers(), 1);
    EXPECT_EQ(session::CurrentOperator(), QStringLiteral("赵六"));
    EXPECT_TRUE(crypto::isHashed(scalar("select [操作密码] from [操作人员] where [操作人员]='赵六'").toString()));
}

}
