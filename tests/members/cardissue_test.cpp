// The card issue of the member dialog's add-save: the rows it writes in
// their order, the adviser's commission, the points on the package price
// and the card-issue receipt.
#include "support/testenv.h"
#include "members/data/cardissue.h"
#include "members/cardtypewindows.h"
#include "members/hyjfreport.h"
#include "members/hyxxs.h"
#include "members/memberwindows.h"
#include "core/data/commission.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "core/data/settings.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using testenv::find;
using testenv::click;
using testenv::type;

namespace {

// Drives the add-member dialog through its registry opener, then reads the database to see what
// one save wrote. The fixture seeds a card type, an employee, two service items and a package, and
// temp triggers log the inserts into six tables in the order they happen. Tests fill the dialog
// through addMember, then compare the log and single rows as exact text, which works because the
// clock and the operator are fixed. The preview hook keeps the printed document for the receipt
// test and closes the window at once.
class CardIssueTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = QStringLiteral("前台小王");
        registry::clear();
        members::createCardTypeForms();
        members::createMemberForms();
        keepConsoleLabels();
        text::setFixedNow(QDateTime(QDate(2024, 5, 9), QTime(14, 0, 0)));
        // The hook captures this fixture, so TearDown has to remove it. The document is held by a
        // shared pointer and can still be read after its preview has closed.
        report::setPreviewHook([this](TVornPreview* p) {
            receipt = p->document();
            p->close();
        });
        // Stored value 1000 sold for 800: the gap of 200 is what the payment row later shows as
        // the bonus.
        exec("insert into [会员卡信息]([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) "
             "values('金卡',1000,800,1,1,0,'')");
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型],[禁用]) values('03','小张','技师',0)");
        exec("insert into [服务项目]([项目编号],[项目名称],[单价]) values('F1','足浴',50),('F2','推拿',80)");
        exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[禁用]) values('T1','足浴套餐',1280,0)");
        // F2 goes in before F1, yet the grants are expected as F1 then F2, so the order of these
        // rows does not decide the order of the grants.
        exec("insert into [套餐明细]([套餐编号],[项目编号],[服务次数],[周期],[备注]) "
             "values('T1','F2',2,30,'每月'),('T1','F1',4,7,'')");
        // The order in which rows reach the tables, written by the
        // connection's own triggers.
        exec("create temp table written(what text)");
        // Each pair is a table and the column whose new value is logged. An insert into 会员交费 can
        // leave the entry "会员交费:储值卡交费", for example.
        const char* const tables[][2] = {
            {"会员套餐", "new.[项目编号]"}, {"会员交费", "new.[交费类型]"}, {"会员余额变动", "new.[变动类型]"},
            {"提成明细", "new.[提成类型]"}, {"会员积分管理", "new.[变动类型]"}, {"会员信息", "new.[会员卡号]"},
        };
        // Gives the triggers distinct names, log0 to log5.
        int i = 0;
        for (const auto& t : tables)
            exec(QStringLiteral("create temp trigger log%1 after insert on main.[%2] begin "
                                "insert into written values('%2:' || %3); end")
                     .arg(i++).arg(QString::fromUtf8(t[0]), QString::fromUtf8(t[1])));
    }
    void TearDown() override
    {
        // The hook, the clock and the operator are shared by the whole process; left set, they
        // would reach into the next test, and the hook would point at a fixture that is gone.
        report::setPreviewHook({});
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        session::CurrentOperator().clear();
        ProgramTest::TearDown();
    }

    // Adds a member through the front desk's "添加会员" as the operator does.
    void addMember(std::function<void(ThyxxsForm*)> fill)
    {
        // The script is queued before the opener is called, because the dialog is modal and the
        // opener does not return until it has closed.
        modals.next([fill](QWidget* w) {
            auto* d = qobject_cast<ThyxxsForm*>(w);
            type(d, "Edit1", "A100");
            type(d, "Edit2", "王芳");
            // Runs after the number and name are typed and before the save, so a test can add
            // fields or replace these two.
            fill(d);
            find<QPushButton>(d, "BitBtn6")->click();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open("ThyxxsForm.add"));
        // A message here means that the save was refused. The streamed text is evaluated only on
        // failure, so last() is not called on an empty list.
        EXPECT_TRUE(messages.empty()) << messages.last().text.toStdString();
    }
    void pointsOn(bool birthdayDouble)
    {
        // Reads the stored rules first, so that the fields not set here keep their values when the
        // whole record is written back.
        settings::PointsRules p = settings::readPointsRules();
        p.enabled = true;
        p.topUpStep = 100;
        p.topUpPoints = 5;
        p.carryRemainder = true;
        p.birthdayDouble = birthdayDouble;
        p.periodDouble = false;
        settings::writePointsRules(p);
    }
    std::string written() { return scalar("select group_concat(what, ' ') from written").toString().toStdString(); }
    // The insert in SetUp names no key, so the database picks one and it has to be looked up.
    QString cardTypeKey() { return scalar("select [编号] from [会员卡信息] where [会员卡名称]='金卡'").toString(); }
    // The columns of the only row of a select, joined with '|'.
    std::string row(const QString& sql)
    {
        db::DataSet ds(&dm_->mainADOC, sql);
        ds.open();
        EXPECT_EQ(ds.recordCount(), 1) << sql.toStdString();
        QStringList out;
        // A Null turns into an empty string here, so a comparison with this text cannot tell the
        // two apart.
        for (int i = 0; i < ds.fieldCount(); ++i) out << ds.value(i).toString();
        return out.join('|').toStdString();
    }

    std::shared_ptr<const report::Document> receipt;
};
}

// A card with stored value, a package and an adviser with a rule for each,
// on the member's birthday: every row in its place and order.
TEST_F(CardIssueTest, StoredValueAndPackageWriteTheirRowsInOrder)
{
    // A card type is named in the rules by its key as decimal text.
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额]) values"
         "('会员卡','" + cardTypeKey() + "','技师','按比例提成(%)',3.25,0),('套餐','T1','技师','按固定金额提成',0,50)");
    pointsOn(true);
    addMember([](ThyxxsForm* d) {
        // Together with the next line this gives 5 and 9, the month and day of the fixed clock, so
        // the points are doubled.
        type(d, "Edit3", "5");
        type(d, "Edit4", "9");
        find<QComboBox>(d, "ComboBox2")->setCurrentText("小张");
        find<QComboBox>(d, "ComboBox4")->setCurrentIndex(1);
    });

    // The member row comes last. The test of a failing row depends on this: refusing that insert
    // fails the save after the other rows were written.
    EXPECT_EQ(written(), "会员套餐:F1 会员套餐:F2 会员交费:储值卡交费 会员余额变动:储值卡交费 提成明细:会员卡销售提成 "
                         "会员交费:套餐续费 提成明细:套餐销售提成 会员积分管理:套餐续费积分 会员信息:A100");
    const std::string now = "2024-05-09 14:00:00";
    // The amounts read 1000 due, 800 paid, 200 bonus and 1000 credited, with the 800 taken in
    // cash.
    EXPECT_EQ(row("select * from [会员交费] where [交费类型]='储值卡交费'"),
              std::string("A100|") + now + "|储值卡交费|1000|800|200|0|1000|0|800|0|0|0||前台小王|0|0|添加会员时办卡交费");
    EXPECT_EQ(row("select * from [会员交费] where [交费类型]='套餐续费'"),
              std::string("A100|") + now + "|套餐续费|1280|1280|0|0|0|0|1280|0|0|0||前台小王|0|0|添加会员时办卡交费");
    EXPECT_EQ(row("select * from [会员余额变动]"), std::string("A100|") + now + "|储值卡交费||1000|0|0|0|0|0|前台小王|添加会员时办卡交费");
    // 3.25% of the 800 paid is 26; the stored value of 1000 is not the base.
    EXPECT_EQ(row("select * from [提成明细] where [提成类型]='会员卡销售提成'"),
              std::string("03|") + now + "|会员卡销售提成|" + cardTypeKey().toStdString() + "|金卡|800|1|按比例提成(%)||26|前台小王|"
                            "技师按比例提成(%)，提成比例：3.25%  客人：王芳(A100)");
    EXPECT_EQ(row("select * from [提成明细] where [提成类型]='套餐销售提成'"),
              std::string("03|") + now + "|套餐销售提成|T1|足浴套餐|1280|1|按固定金额提成||50|前台小王|"
                            "技师按固定金额提成，提成金额：50元  客人：王芳(A100)");
    // 12 steps of 100 at 5 points, doubled on the birthday; 80 carried.
    EXPECT_EQ(row("select * from [会员积分管理]"), std::string("A100|") + now + "|套餐续费积分|120|0|120|前台小王|会员生日或指定日期双倍积分");
    // The total paid of 2080 is 800 for the card plus 1280 for the package, and the 80 is the part
    // of the package price carried to the next points.
    EXPECT_EQ(row("select [卡内余额],[售价],[累计交费],[积分],[余额累计],[套餐编号],[已消费金额] from [会员信息] "
                  "where [会员卡号]='A100'"),
              "1000|800|2080|120|80|T1|0");
}

TEST_F(CardIssueTest, StoredValueWithoutPackageOrAdviserAndTheBareMember)
{
    // Points are on, so the lack of a points row below comes from there being no package: stored
    // value alone earns none.
    pointsOn(false);
    addMember([](ThyxxsForm*) {});
    EXPECT_EQ(written(), "会员交费:储值卡交费 会员余额变动:储值卡交费 会员信息:A100");
    EXPECT_EQ(row("select [卡内余额],[售价],[累计交费],[积分],[余额累计] from [会员信息] where [会员卡号]='A100'"),
              "1000|800|800|0|0");

    // No stored value and a package of price 0: only the grant and the member.
    exec("delete from [会员信息] where [会员卡号]='A100'");
    // The log is emptied along with the member, or the entries of the first save would show up in
    // the second comparison.
    exec("delete from written");
    exec("update [会员卡信息] set [卡内金额]=0,[售价]=0");
    exec("update [套餐信息] set [售价]=0");
    addMember([](ThyxxsForm* d) { find<QComboBox>(d, "ComboBox4")->setCurrentIndex(1); });
    // Choosing a package grants its services even at price 0, but no payment or points row is
    // written for it.
    EXPECT_EQ(written(), "会员套餐:F1 会员套餐:F2 会员信息:A100");
}

TEST_F(CardIssueTest, AFailingRowLeavesNoneOfTheCardIssue)
{
    pointsOn(false);
    exec("create trigger no_member before insert on [会员信息] begin select raise(abort, 'disk full'); end");
    // Scripted by hand, since addMember expects a save without messages and this one must show
    // one.
    modals.next([](QWidget* w) {
        type(w, "Edit1", "A100");
        type(w, "Edit2", "王芳");
        find<QComboBox>(w, "ComboBox4")->setCurrentIndex(1);
        find<QPushButton>(w, "BitBtn6")->click();
        return int(QDialog::Rejected);
    });
    registry::open("ThyxxsForm.add");
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.last().text.contains("disk full"));
    // The package puts grants and payments into the save before the member is refused, so zero
    // rows here mean that they were rolled back together.
    for (const char* t : {"会员交费", "会员余额变动", "会员套餐", "会员积分管理", "提成明细"})
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(t))).toInt(), 0) << t;
}

// "打印会员办卡信息": the receipt shows the card's stored value only.
TEST_F(CardIssueTest, ReceiptShowsTheCardTypeAndTheStoredValuePayment)
{
    addMember([](ThyxxsForm* d) {
        find<QCheckBox>(d, "CheckBox3")->setChecked(true);
        // A package of 1280 is sold in the same save, yet the total on the receipt has to stay at
        // 800.
        find<QComboBox>(d, "ComboBox4")->setCurrentIndex(1);
    });
    ASSERT_TRUE(receipt);
    ASSERT_EQ(receipt->pageCount(), 1);
    EXPECT_EQ(receipt->pageTexts(0),
              (QStringList{"会员交费单据", "会员卡号：A100", "会员姓名：王芳", "会员类型：金卡", "卡内余额：1000.00元",
                           "储值卡交费情况", "交费金额：800.00元", "赠送金额：200.00元", "实际存入：1000.00元",
                           "备注：添加会员时办卡交费", "经办员工：", "合计金额：800.00元", "现金付款：800.00元",
                           "支付宝付款：0.00元", "微信付款：0.00元", "找零金额：0.00元", "欠款金额：0.00元",
                           "优惠金额：0.00元", "操作员：前台小王", "打印时间：2024-05-09 14:00:00"}));
    // Writes a PDF to look at only when the variable names a folder; a normal run leaves no file
    // behind.
    const QByteArray shots = qgetenv("SORVIK_SHOT_DIR");
    if (!shots.isEmpty()) report::renderToPdf(*receipt, QString::fromLocal8Bit(shots) + "/cardissue_receipt.pdf");
}
