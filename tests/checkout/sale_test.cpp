// The sale window "添加消费" driven as a cashier drives it: lines from the
// pickers and by barcode, package uses, staff, the sign-bill discount,
// every payment dialog, and what the posting leaves in the tables, on
// the front desk, on the receipt and in the SMS notice.
#include "care/smssender.h"
#include "checkout/windows.h"
#include "checkout/tjxf.h"
#include "core/services.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "core/data/settings.h"
#include "core/data/smsstate.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QScreen>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

// Drives whole sales through the real windows against a test database, then compares table rows,
// console labels, message texts and the receipt with exact values. Control runs inside out: a
// script is queued first, then a click opens the modal window that runs it, so scripts nest just
// as the dialogs do. Widgets are found by object name and list rows by moving the data module's
// cursors. Expected figures derive from the prices, stock and 0.9 card rate inserted by the
// fixture; many tests set that rate to 1 to work with list prices. Session, service hooks, SMS
// state and form registry are process-wide, so the fixture sets and resets them around each test.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using testenv::find;
using testenv::click;
using testenv::type;

namespace {
using Script = std::function<void(QWidget*)>;

// Qt sends editingFinished when Return is pressed or the focus goes. Emitting it by hand runs the
// handler at once, without depending on which widget holds the focus.
void leave(QWidget* w, const char* name) { Q_EMIT find<QLineEdit>(w, name)->editingFinished(); }
// Reads a figure whether the window shows it in a label or in an edit box. The label is tried
// first; if no label has the name, the edit box of that name is read.
QString shown(QWidget* w, const char* name)
{
    // findChild gives null when no label carries the name, and null here just means that the
    // figure sits in an edit box.
    if (auto* l = w->findChild<QLabel*>(name)) return l->text();
    return find<QLineEdit>(w, name)->text();
}
void choose(QWidget* w, const char* name) { find<QRadioButton>(w, name)->click(); }
// Presses without a release, which is enough for handlers that act on the press itself: the
// sign-off label of the sale window and the boxes of the combined payment that fill themselves in.
void pressMouse(QWidget* target)
{
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so a dialog opened by the press has already run its
    // script, and a filled box already shows its value, when the next line reads it.
    QCoreApplication::sendEvent(target, &e);
}
// Sends Return straight to the widget, whether or not it has the focus. Qt passes a key the widget
// ignores on to its parents, which is how Return in a child can still reach the dialog.
void enter(QWidget* target)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}
// Pastes the text over the whole box, as Ctrl+V on a selection does.
void paste(QWidget* w, const char* name, const QString& text)
{
    QApplication::clipboard()->setText(text);
    auto* box = find<QLineEdit>(w, name);
    // Without the selection the pasted text would be inserted at the cursor, and "3" pasted into a
    // box holding "1" would give a two-digit number. paste() also goes through the box's own input
    // checks, which setText() does not.
    box->selectAll();
    box->paste();
}

// Fixture with one gold card member, three services, two products, one package and one employee.
// Its helpers take the steps of a cashier, and its queries turn tables into strings that can be
// compared whole.
class SaleTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = QStringLiteral("收银小李");
        // The clock stands still, so bill numbers and dates can be written out: the first bill is
        // XF202402270001, and 7 days later is 2024-03-05 because February 2024 has 29 days.
        text::setFixedNow(QDateTime(QDate(2024, 2, 27), QTime(10, 15, 0)));
        registry::clear();
        checkout::createForms();
        // Services cost 90 % on this card and products full price, so 足疗 at 100 becomes 90 while
        // 精油 stays at 50.
        exec("insert into [会员卡信息]([会员卡名称],[服务折扣],[产品折扣]) values('金卡',0.9,1)");
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[已消费金额],[积分],[会员生日],[联系电话],[会员密码]) "
             "values('A001','王芳','金卡',500,1000,80,'05-20','13800000000','')");
        // S01 has a follow-up after 7 days and care every 30, S02 has neither, and S03 has a floor
        // price of 0 so that tests can type nearly any price for it.
        exec("insert into [服务项目]([项目编号],[项目名称],[单价],[底价],[服务时间(分钟)],[几天后回访],[几天护理一次]) "
             "values('S01','足疗',100,60,45,7,30),('S02','推拿',80,50,60,0,0),('S03','刮痧',10.01,0,20,0,0)");
        // P01 has just 3 in stock, for the stock checks. P02 sells at 20 under a floor of 25, so
        // at its list price it is refused until a test lowers the floor.
        exec("insert into [产品信息]([产品编号],[产品名称],[条码],[售价],[底价],[库存数量]) "
             "values('P01','精油','690001',50,30,3),('P02','面膜','690002',20,25,10)");
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('A001','S02',5)");
        exec("insert into [员工类型]([类型名称]) values('技师')");
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型]) values('E01','小张','技师')");
        // The one commission plan covers S01 for 技师: 10 % for 轮单 and 12 % for 点单. Products have no
        // plan, which the staff dialog test relies on.
        exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
             "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) "
             "values('服务项目','S01','技师','按比例提成(%)',10,10,12,12,0,0)");
        exec("insert into [床位信息]([座号]) values('1号床'),('2号床')");
        // Keeps the document in a shared pointer, which outlives the preview, and closes the
        // preview so the posting can go on. A receipt that is still null afterwards therefore
        // means that nothing was printed.
        report::setPreviewHook([this](TVornPreview* p) {
            receipt = p->document();
            p->close();
        });
        keepConsoleLabels();
        showMember("A001", "王芳", "金卡", 500, 80, 1000, "13800000000");
        smsState() = SmsState{};
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does; a later preview
        // would otherwise call into a destroyed object.
        report::setPreviewHook({});
        // Tests put lambdas here that refer to their own local variables. Resetting the entries
        // keeps those references from being used once the test body has returned.
        services::entries() = services::Entries{};
        smsState() = SmsState{};
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }

    // The front desk's member panel, as the console writes it.
    void showMember(const QString& card, const QString& name, const QString& type, double balance, qint64 points,
                    double consumed, const QString& phone)
    {
        // The sale window takes its member from these labels, so a test that changes the card or
        // balance in the table has to call this again with the same figures. An empty Label11
        // means that no member is chosen.
        services::setConsoleLabel("Label11", card);
        services::setConsoleLabel("Label12", name);
        services::setConsoleLabel("Label13", type);
        services::setConsoleLabel("Label16", console::balanceText(balance));
        services::setConsoleLabel("Label17", phone);
        services::setConsoleLabel("Label18", console::pointsLabelText(points));
        services::setConsoleLabel("Label20", console::consumptionTotalText(consumed));
        services::setConsoleLabel("Label22", QString());
    }

    // Opens the sale window as the front desk's "添加消费" does and runs the
    // cashier's steps in it.
    void sale(const Script& steps)
    {
        // The script is taken by value, since it is held until the window opens. It must be queued
        // before registry::open, which runs the window and with it the cashier's steps.
        modals.next([steps](QWidget* w) {
            steps(w);
            return 0;
        });
        registry::open("TtjxfForm");
    }
    // The next modal window, when it opens, runs the script.
    void then(const Script& s)
    {
        modals.next([s](QWidget* w) {
            s(w);
            return 0;
        });
    }

    // Opens the picker, puts the list's cursor on the item and takes it, which opens the line
    // dialog for inDialog. A failed ASSERT leaves only this helper: the script is then not queued
    // and the dialog not opened, but the caller carries on.
    void pickService(QWidget* w, const QString& no, const Script& inDialog)
    {
        click(w, "SpeedButton1");
        ASSERT_TRUE(dm_->ADODS_fwxmxz.locate("项目编号", no));
        // Has to stand before the click, because the click returns only after the line dialog has
        // closed.
        then(inDialog);
        click(w, "SpeedButton3");
    }
    void pickProduct(QWidget* w, const QString& no, const Script& inDialog)
    {
        click(w, "SpeedButton2");
        ASSERT_TRUE(dm_->ADODS_xscpxz.locate("产品编号", no));
        then(inDialog);
        click(w, "SpeedButton5");
    }
    static Script okAsProposed() { return [](QWidget* d) { click(d, "BitBtn1"); }; }
    // Adds the employee E01 with the order kind in the staff dialog.
    static void addStaff(QWidget* lineDialog, const char* orderKind, SaleTest* t)
    {
        // The employee is taken from the list first and the order kind chosen afterwards, so the
        // rate and amount are worked out for that employee's type. RadioButton1 is 轮单 and
        // RadioButton2 点单.
        t->then([orderKind](QWidget* s) {
            click(s, "SpeedButton1");
            ASSERT_TRUE(dorvexDMForm->ADODS_xzjs.locate("技师编号", "E01"));
            click(s, "BitBtn3");
            choose(s, orderKind);
            click(s, "BitBtn1");
        });
        click(lineDialog, "SpeedButton1");
    }
    // Works on the row the package list's cursor is on. With the fixture's single package that is
    // S02 with 5 uses; a test that adds a second package locates the row itself.
    void usePackage(QWidget* w, int uses)
    {
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
        then([uses](QWidget* d) {
            type(d, "Edit1", QString::number(uses));
            click(d, "BitBtn1");
        });
        click(w, "BitBtn5");
    }
    // For sales that do reach a payment dialog. If the window refuses before opening one, the
    // queued script would stay behind and run in the next modal window, so tests of such refusals
    // press the buttons directly.
    void pay(QWidget* w, const char* means, const Script& inDialog)
    {
        choose(w, means);
        then(inDialog);
        click(w, "BitBtn7");
    }

    // Gives each row as its cells joined with "|". A null cell reads "<null>" to tell it from an
    // empty text, and numbers lose trailing zeros, so 21.60 reads "21.6".
    QStringList rows(const QString& sql)
    {
        db::DataSet ds(&dm_->mainADOC, sql);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (int i = 0; i < ds.fieldCount(); ++i)
                cells << (ds.value(i).isNull() ? QStringLiteral("<null>") : ds.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
    // Balance, points, consumption total and debt notice, in this order, as the front desk shows
    // them after the posting.
    QStringList consoleLabels()
    {
        return {services::consoleLabel("Label16"), services::consoleLabel("Label18"), services::consoleLabel("Label20"),
                services::consoleLabel("Label22")};
    }
    // The column order fixes how the expected strings read: due, signed off, received, cash,
    // stored value, 支付宝, 微信, credit card, voucher, owed. It gives an empty string when there is no
    // bill.
    QString billPayments() { return rows("select [应收金额],[签单金额],[实收金额],[现金],[储值卡],[支付宝],[微信],[信用卡],"
                                         "[代金券],[欠款金额] from [会员消费]").value(0); }
    qint64 count(const QString& table) { return scalar("select count(*) from [" + table + "]").toLongLong(); }

    std::shared_ptr<const report::Document> receipt;
};
} // namespace

// Follows one sale with all three kinds of line through every table. Two 足疗 at 90 and one 精油 at 50
// make 230, and two package uses add nothing to it, as they were paid for earlier.
TEST_F(SaleTest, CashSaleOfServiceProductAndPackageUseWritesEveryRow)
{
    // Starts as true so that the later check fails if the script never ran. The opposite start
    // value could pass without a sale.
    bool stayedOpen = true;
    sale([&](QWidget* w) {
        EXPECT_EQ(shown(w, "Label7"), "A001");
        EXPECT_EQ(shown(w, "Label10"), "1000.00元");
        EXPECT_EQ(shown(w, "Label12"), "500.00元");
        EXPECT_TRUE(find<QRadioButton>(w, "RadioButton2")->isChecked());
        // The gold card pays 90 % of services: 100 -> 90, staff on the line.
        pickService(w, "S01", [this](QWidget* d) {
            EXPECT_EQ(shown(d, "Edit1"), "0.90");
            EXPECT_EQ(shown(d, "CurrencyEdit2"), "90.00");
            find<QComboBox>(d, "ComboBox1")->setCurrentIndex(0);
            type(d, "Edit2", "2");
            // The amount and the commission depend on the number, which is taken over on leaving
            // the box, so this comes before the staff dialog.
            leave(d, "Edit2");
            addStaff(d, "RadioButton2", this);   // 点单: 12 % of 90 = 10.80 per use
            click(d, "BitBtn1");
        });
        pickProduct(w, "P01", okAsProposed());
        usePackage(w, 2);
        EXPECT_EQ(shown(w, "Label21"), "180.00元");
        EXPECT_EQ(shown(w, "Label22"), "50.00元");
        EXPECT_EQ(shown(w, "Label23"), "2次");
        EXPECT_EQ(shown(w, "Edit3"), "230.00");
        EXPECT_EQ(shown(w, "Label31"), "230.00");
        type(w, "Edit4", " 老客户 ");
        pay(w, "RadioButton1", [](QWidget* d) {
            EXPECT_EQ(d->objectName(), "TxjjzForm");
            EXPECT_EQ(shown(d, "CurrencyEdit1"), "230.00");
            type(d, "CurrencyEdit2", "229.99");
            click(d, "BitBtn1");   // refused, one cent short
            // The bill books the 230 that was due and not the 300 handed over; the 70 of change
            // appears only in the dialog.
            type(d, "CurrencyEdit2", "300");
            EXPECT_EQ(shown(d, "CurrencyEdit3"), "70.00");
            click(d, "BitBtn1");
        });
        stayedOpen = w->isVisible();
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(messages.texts(), QStringList{"付款金额不能小于应收金额！"});
    // The list prices come to 2 x 100 + 50 = 250. The card takes off 20, which leaves 230 due,
    // received and paid in cash. Being a select *, the string also depends on the order of the
    // table's columns.
    EXPECT_EQ(rows("select * from [会员消费]"),
              QStringList{"XF202402270001|A001|2024-02-27 10:15:00|250|20|230|0|230|230|0|0|0|0|0|0|收银小李|0|收银小李|老客户|0"});
    EXPECT_EQ(rows("select [消费类型],[项目编号],[原价],[折扣],[单价],[数量],[总额],[床位],[员工] from [消费明细] order by [编号]"),
              (QStringList{"护理消费|S01|100|0.9|90|2|180|1号床|E01 ", "产品消费|P01|50|1|50|1|50||",
                           "套餐消费|S02|0|1|0|2|0||"}));
    // Commission is booked on the line's total: 12 % of 180 is 21.6, twice the 10.80 for a single
    // use.
    EXPECT_EQ(rows("select [员工编号],[提成类型],[业绩],[次数/数量],[提成方式],[点单方式],[提成金额],[说明] from [提成明细]"),
              QStringList{"E01|项目服务提成|180|2|按比例提成(%)|点单|21.6|技师按比例提成(%)，提成比例：12%  客人：王芳(A001)"});
    EXPECT_EQ(rows("select [标准回访日期] from [会员回访]"), QStringList{"2024-03-05"});
    EXPECT_EQ(rows("select [标准护理日期] from [会员护理]"), QStringList{"2024-03-28"});
    EXPECT_EQ(scalar("select [库存数量] from [产品信息] where [产品编号]='P01'").toDouble(), 2);
    EXPECT_EQ(scalar("select [剩余次数] from [会员套餐]").toInt(), 3);
    // The change row stores the uses taken and the uses held before the sale, 2 and 5; the package
    // itself is left with 3.
    EXPECT_EQ(rows("select [变动类型],[次数减少],[当时剩余次数] from [会员余额变动]"), QStringList{"套餐消费|2|5"});
    EXPECT_EQ(consoleLabels(), (QStringList{"500.00元", "80分", "消费总额：1230.00元", ""}));
    // The receipt: three lines, the package line with its uses left.
    ASSERT_TRUE(receipt);
    // contains() compares whole texts, so "3" is a printed cell of its own, the uses left, and
    // cannot be matched by a digit inside another text.
    const QStringList t = receipt->texts();
    for (const char* s : {"会员消费单据", "消费单号：XF202402270001", "会员姓名：王芳", "累计消费：1230.00元",
                          "本次消费：230.00元", "现金付款：230.00元", "储值卡付款：0.00元", "本次积分：0分",
                          "备注：老客户", "操作员：收银小李", "足疗", "E01 ", "90", "180", "精油", "推拿", "3"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

// Pays the same 80 by each means that covers a bill alone and checks that the amount lands in that
// one column. Only stored value changes the balance, from 500 to 420, and leaves a balance row.
TEST_F(SaleTest, EachSingleMeansPaysTheWholeAmount)
{
    struct Case {
        const char* radio;
        const char* dialog;
        QString texts;      // the dialog's own lines
        QString payments;   // 应收 签单 实收 现金 储值卡 支付宝 微信 信用卡 代金券 欠款
        QString balance;
    };
    const std::vector<Case> cases{
        {"RadioButton2", "TczkjzForm", "本次消费80 元|储值卡卡内剩余金额为500 元|将从卡内金额中扣除，剩余金额为420 元",
         "80|0|80|0|80|0|0|0|0|0", "420.00元"},
        {"RadioButton7", "TzfbjzForm", "本次消费80 元|将全部使用支付宝结账", "80|0|80|0|0|80|0|0|0|0", "500.00元"},
        {"RadioButton8", "TwxjzForm", "本次消费80 元|将全部使用微信结账", "80|0|80|0|0|0|80|0|0|0", "500.00元"},
        {"RadioButton3", "TxykjzForm", "本次消费80 元|将全部使用信用卡结账", "80|0|80|0|0|0|0|80|0|0", "500.00元"},
        {"RadioButton4", "TdjqjzForm", "本次消费80 元|将全部使用代金券结账", "80|0|80|0|0|0|0|0|80|0", "500.00元"},
    };
    exec("update [会员卡信息] set [服务折扣]=1");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dialog);
        // Each case begins with the same member and no bills. The table and the console labels are
        // both put back, because the window reads the labels and the posting updates the table.
        exec("delete from [会员消费]");
        exec("delete from [会员余额变动]");
        exec("update [会员信息] set [卡内余额]=500,[已消费金额]=1000");
        showMember("A001", "王芳", "金卡", 500, 80, 1000, "13800000000");
        // Hides the helper of the same name inside this loop, so the lambda below reads the label
        // texts directly.
        QString shown;
        sale([&](QWidget* w) {
            pickService(w, "S02", okAsProposed());
            pay(w, k.radio, [&](QWidget* d) {
                EXPECT_EQ(d->objectName(), k.dialog);
                QStringList lines;
                // The dialogs have different numbers of lines, so a missing label is skipped, and
                // so is one that holds only a hint.
                for (const char* l : {"Label1", "Label2", "Label3"})
                    if (auto* label = d->findChild<QLabel*>(l); label && !label->text().startsWith("提示"))
                        lines << label->text();
                shown = lines.join('|');
                click(d, "BitBtn1");
            });
        });
        EXPECT_EQ(shown, k.texts);
        EXPECT_EQ(billPayments(), k.payments);
        EXPECT_EQ(consoleLabels(), (QStringList{k.balance, "80分", "消费总额：1080.00元", ""}));
        const QStringList stored = rows("select [变动类型],[余额减少],[当时卡内余额],[备注] from [会员余额变动]");
        if (QString(k.radio) == "RadioButton2")
            EXPECT_EQ(stored, QStringList{QString("储值消费|80|500|消费单：XF2024022700%1").arg(&k - &cases[0] + 1, 2, 10, QChar('0'))});
        else
            EXPECT_TRUE(stored.isEmpty());
    }
}

// The sale window compares the amount with the balance before it opens a dialog, and the dialog
// asks for the password on OK. A bill of exactly the balance, 80 of 80, passes and leaves 0.00.
TEST_F(SaleTest, StoredValueAsksTheCardPasswordAndIsHeldAgainstTheBalance)
{
    exec("update [会员信息] set [会员密码]='1234', [卡内余额]=80");
    showMember("A001", "王芳", "金卡", 80, 80, 1000, "13800000000");
    exec("update [会员卡信息] set [服务折扣]=1");
    QStringList asked;
    bool accept = false;
    // The answer comes from the lambda and not from the stored '1234'. Both variables are captured
    // by reference, so the dialog's script can turn the answer to true between two presses of OK.
    services::entries().checkCardPassword = [&](const QString& card) {
        asked << card;
        return accept;
    };
    sale([&](QWidget* w) {
        pickService(w, "S01", okAsProposed());   // 100 > 80
        // Pressed by hand instead of through pay(), since no dialog opens to take a script.
        choose(w, "RadioButton2");
        click(w, "BitBtn7");                     // refused before any dialog
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
        click(w, "BitBtn2");                     // delete the line, answer OK
        pickService(w, "S02", okAsProposed());   // exactly the balance
        pay(w, "RadioButton2", [&](QWidget* d) {
            click(d, "BitBtn1");                 // wrong password: stays open
            EXPECT_TRUE(d->isVisible());
            accept = true;
            click(d, "BitBtn1");
        });
    });
    EXPECT_EQ(messages.texts(), (QStringList{"储值卡余额不足，请及时充值或选择其它付款方式！", "是否要删除该消费？"}));
    EXPECT_EQ(asked, (QStringList{"A001", "A001"}));
    EXPECT_EQ(billPayments(), "80|0|80|0|80|0|0|0|0|0");
    EXPECT_EQ(consoleLabels(), (QStringList{"0.00元", "80分", "消费总额：1080.00元", ""}));
    EXPECT_EQ(count("临时员工提成2"), 0);
}

// Splits 100 into 40 in cash, 9.99 by credit card, 20 by voucher and 30.01 from the card. The
// parts must add up to the bill exactly; one cent less is refused.
TEST_F(SaleTest, CombinedPaymentSplitsOverFourMeans)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    exec("update [会员信息] set [会员密码]='1234'");
    int asked = 0;
    // Counts the call and accepts it in one expression, since the counter is above 0 after the
    // increment.
    services::entries().checkCardPassword = [&](const QString&) { return ++asked > 0; };
    sale([&](QWidget* w) {
        pickService(w, "S01", okAsProposed());
        pay(w, "RadioButton5", [&](QWidget* d) {
            EXPECT_EQ(shown(d, "CurrencyEdit1"), "100.00");
            pressMouse(find<QLineEdit>(d, "CurrencyEdit2"));
            EXPECT_EQ(shown(d, "CurrencyEdit2"), "100");   // the whole amount
            type(d, "CurrencyEdit2", "40");
            type(d, "CurrencyEdit4", "9.99");
            type(d, "CurrencyEdit5", "20");
            // A press on a box fills in what the other boxes leave open: 100 - 40 - 9.99 - 20 =
            // 30.01. With the others still empty, the earlier press filled in the whole 100.
            pressMouse(find<QLineEdit>(d, "CurrencyEdit3"));
            EXPECT_EQ(shown(d, "CurrencyEdit3"), "30.01");
            EXPECT_TRUE(find<QLabel>(d, "Label7")->isVisible());
            EXPECT_EQ(shown(d, "Label7"), "500.00元");
            type(d, "CurrencyEdit3", "30");               // one cent short
            click(d, "BitBtn1");
            // The sum is checked before the password, so a split that does not add up does not
            // bother the customer.
            EXPECT_EQ(asked, 0);
            type(d, "CurrencyEdit3", "30.01");
            click(d, "BitBtn1");
        });
    });
    EXPECT_EQ(messages.texts(), QStringList{"联合结账金额不等于消费金额，请重新输入！"});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(billPayments(), "100|0|100|40|30.01|0|0|9.99|20|0");
    EXPECT_EQ(consoleLabels(), (QStringList{"469.99元", "80分", "消费总额：1100.00元", ""}));
}

// RadioButton1 leaves the whole bill owed, RadioButton2 takes a part payment. Of 100, 30 is paid
// by 微信 and 70 stays owed, yet the member's consumption grows by the full 100.
TEST_F(SaleTest, DebtSaleLeavesTheRestOnTheBill)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    QString collect;
    sale([&](QWidget* w) {
        pickService(w, "S01", okAsProposed());
        pay(w, "RadioButton6", [&](QWidget* d) {
            EXPECT_EQ(shown(d, "Label1"), "本次消费100 元");
            EXPECT_FALSE(find<QLineEdit>(d, "CurrencyEdit1")->isEnabled());
            // 全部欠款 leaves the whole bill owed, and the rest says so.
            EXPECT_EQ(shown(d, "Label4"), "100元");
            choose(d, "RadioButton2");
            EXPECT_EQ(shown(d, "Label4"), "100元");
            type(d, "CurrencyEdit1", "40");
            // Going back to "all owed" has to drop the 40 typed before; if it stayed, a hidden
            // part payment could be booked.
            choose(d, "RadioButton1");
            EXPECT_EQ(shown(d, "CurrencyEdit1"), "0");
            EXPECT_EQ(shown(d, "Label4"), "100元");
            choose(d, "RadioButton2");
            type(d, "CurrencyEdit1", "130");
            click(d, "BitBtn1");                  // more than the bill
            type(d, "CurrencyEdit1", "30");
            EXPECT_EQ(shown(d, "Label4"), "70元");
            choose(d, "RadioButton8");            // 微信
            click(d, "BitBtn1");
        });
        collect = shown(w, "Label31");
    });
    EXPECT_EQ(messages.texts(), QStringList{"付款金额不能大于本次消费金额！"});
    EXPECT_EQ(collect, "30.00");
    EXPECT_EQ(billPayments(), "100|0|30|0|0|0|30|0|0|70");
    EXPECT_EQ(consoleLabels(), (QStringList{"500.00元", "80分", "消费总额：1100.00元", "该会员有欠款：70.00元"}));
}

// The walk-in customer has card 00000, whose row is already in the test database. A member would
// earn 10 points on 100 under this rule, 1 for each 10, but the walk-in gets none.
TEST_F(SaleTest, WalkInSaleBooksNoPointsAndNoStoredValue)
{
    settings::PointsRules r;
    r.enabled = true;
    r.serviceStep = 10;
    r.servicePoints = 1;
    settings::writePointsRules(r);
    exec("update [会员信息] set [已消费金额]=10 where [会员卡号]='00000'");
    showMember("00000", "散客", "", 0, 0, 10, "");
    sale([&](QWidget* w) {
        EXPECT_TRUE(find<QRadioButton>(w, "RadioButton1")->isChecked());
        EXPECT_FALSE(find<QRadioButton>(w, "RadioButton2")->isEnabled());
        EXPECT_FALSE(find<QTabWidget>(w, "PageControl1")->isTabVisible(2));
        pickService(w, "S01", okAsProposed());   // no card type: list price
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    EXPECT_EQ(rows("select [会员卡号],[应收金额],[现金],[所得积分] from [会员消费]"), QStringList{"00000|100|100|0"});
    // Counts cannot be negative, so a sum of 0 proves that both tables are empty.
    EXPECT_EQ(count("会员积分管理") + count("会员余额变动"), 0);
    EXPECT_EQ(rows("select [卡内余额],[已消费金额],[积分] from [会员信息] where [会员卡号]='00000'"),
              QStringList{"0|110|0"});
    EXPECT_EQ(consoleLabels(), (QStringList{"0.00元", "0分", "消费总额：110.00元", ""}));
}

// Checks both limits at their edges: a price equal to the floor and a number equal to the stock
// pass, one cent less or one piece more is refused. When both are broken, the stock message comes
// first.
TEST_F(SaleTest, FloorPriceAndStockRefuseTheLine)
{
    exec("update [系统参数] set [允许负库存]=0");
    sale([&](QWidget* w) {
        pickService(w, "S01", [](QWidget* d) {
            type(d, "CurrencyEdit2", "59.99");
            click(d, "BitBtn1");
            EXPECT_TRUE(d->isVisible());
            type(d, "CurrencyEdit2", "60");      // the floor price itself passes
            click(d, "BitBtn1");
        });
        pickProduct(w, "P01", [](QWidget* d) {
            type(d, "Edit2", "4");
            type(d, "CurrencyEdit2", "1");       // below the floor too: the stock speaks first
            click(d, "BitBtn1");
            type(d, "Edit2", "3");
            type(d, "CurrencyEdit2", "50");
            click(d, "BitBtn1");
        });
        // The same product again: its other line counts against the stock;
        // the cashier gives up and the provisional line goes again.
        pickProduct(w, "P01", [](QWidget* d) {
            click(d, "BitBtn1");
            click(d, "BitBtn2");
        });
        // A scan adds its line without a dialog, but under the same checks. The three scans here
        // are refused for stock, for an unknown code and for the floor price, so the totals stay
        // at 60 and 3 x 50 = 150.
        auto* barcode = find<QLineEdit>(w, "Edit5");
        barcode->setText("690001");
        enter(barcode);
        barcode->setText("nothing");
        enter(barcode);
        // 面膜 sells at 20, below its floor of 25.
        barcode->setText("690002");
        enter(barcode);
        EXPECT_EQ(shown(w, "Label21"), "60.00元");
        EXPECT_EQ(shown(w, "Label22"), "150.00元");
        click(w, "BitBtn8");
    });
    EXPECT_EQ(messages.texts(), (QStringList{"本品底价为60元，不能低于底价销售！", "产品库存不足！", "产品库存不足！",
                                             "产品库存不足！", "没有找到与该条码相匹配的产品，请检查！",
                                             "本品底价为25元，不能低于底价销售！"}));
    // The refused product line was removed again; cancelling wrote nothing.
    EXPECT_EQ(rows("select [产品编号],[数量] from [临时消费产品]"), QStringList{"P01|3"});
    EXPECT_EQ(count("会员消费"), 0);
}

// Each scan makes a line of its own, so the same code twice gives two lines of 1 and not one line
// of 2. Spaces around the code are ignored and the box is emptied for the next scan.
TEST_F(SaleTest, BarcodeAddsAPricedLineAtOnce)
{
    exec("update [产品信息] set [底价]=0");
    // The offer ends on 2024-02-27, the fixture's own day, so its last day must still count. It
    // takes 25 off a price of 20, which is held at 0 instead of -5.
    exec("insert into [促销设置]([类别],[编号],[会员类型],[启用促销],[促销日期起],[促销日期止],[优惠方式],[优惠折扣],[优惠金额]) "
         "values('产品','P02','金卡',1,'2024-02-01','2024-02-27','按固定金额优惠',1,25)");
    sale([&](QWidget* w) {
        auto* barcode = find<QLineEdit>(w, "Edit5");
        for (int i = 0; i < 2; ++i) {
            barcode->setText("690001");
            enter(barcode);
        }
        // An amount off above the price makes it free, never negative.
        barcode->setText(" 690002 ");
        enter(barcode);
        EXPECT_EQ(shown(w, "Edit5"), "");
        EXPECT_EQ(shown(w, "Label22"), "100.00元");
        click(w, "BitBtn8");
    });
    EXPECT_EQ(rows("select [产品编号],[折扣],[优惠价],[数量],[合计],[促销方案] from [临时消费产品] order by [编号]"),
              (QStringList{"P01|1|50|1|50|无", "P01|1|50|1|50|无",
                           "P02|0|0|1|0|金卡按固定金额优惠  折扣：1折  优惠金额：25元"}));
}

// Truncation cuts to whole yuan and wins when both settings are on, so 99.90 gives 99. Rounding
// takes 99.50 up and 100.49 down to 100, and with neither the cents stay.
TEST_F(SaleTest, RoundingOfTheAmountDue)
{
    struct Case {
        bool truncate, round;
        QList<double> prices;
        QString due;
    };
    // The first case is a whole amount made of cents. Added as doubles, 10.00, 10.01 and 0.99 can
    // land just under 21, and a plain floor would then ask for 20.
    const std::vector<Case> cases{
        {true, false, {10.00, 10.01, 0.99}, "21.00"},
        {true, true, {99.90}, "99.00"},
        {false, true, {99.90}, "100.00"},
        {false, true, {99.50}, "100.00"},
        {false, true, {100.49}, "100.00"},
        {false, false, {99.90}, "99.90"},
    };
    exec("update [会员卡信息] set [服务折扣]=1");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.due.toStdString());
        // Reads the stored settings first and changes two of them, so that the rest are written
        // back as they were.
        settings::SystemParams p = settings::readSystemParams();
        p.truncateDue = k.truncate;
        p.roundDue = k.round;
        settings::writeSystemParams(p);
        QString due, collect;
        sale([&](QWidget* w) {
            for (double price : k.prices)
                pickService(w, "S03", [price](QWidget* d) {
                    type(d, "CurrencyEdit2", QString::number(price, 'f', 2));
                    click(d, "BitBtn1");
                });
            due = shown(w, "Edit3");
            collect = shown(w, "Label31");
            click(w, "BitBtn8");
        });
        EXPECT_EQ(due, k.due);
        EXPECT_EQ(collect, k.due);
    }
}

// The limit of 10 applies to the amount taken off, however it is entered. A rate of 0.8 takes 20
// off 100 and is refused; a final amount of 90 takes off exactly 10 and passes.
TEST_F(SaleTest, SignBillDiscountWithinTheOperatorsLimit)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    exec("insert into [操作人员]([操作人员],[签单额度]) values('收银小李',10)");
    sale([&](QWidget* w) {
        pickService(w, "S01", okAsProposed());
        then([](QWidget* d) {
            EXPECT_EQ(shown(d, "Label7"), "100");
            EXPECT_EQ(shown(d, "Label10"), "10");
            choose(d, "RadioButton2");
            type(d, "Edit1", "0.8");
            EXPECT_EQ(shown(d, "Label8"), "20");
            click(d, "BitBtn1");                  // above the limit
            choose(d, "RadioButton3");
            type(d, "Edit1", "90");
            click(d, "BitBtn1");
        });
        // The script was queued just above, since this press opens the discount dialog and returns
        // after it has closed.
        pressMouse(find<QLabel>(w, "Label27"));
        EXPECT_EQ(shown(w, "Label30"), "10.00");
        EXPECT_EQ(shown(w, "Label31"), "90.00");
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    EXPECT_EQ(messages.texts(), QStringList{"签单金额不能超过10，请重新输入！"});
    EXPECT_EQ(billPayments(), "100|10|90|90|0|0|0|0|0|0");
    EXPECT_EQ(rows("select [签单人] from [会员消费]"), QStringList{"收银小李"});
}

// 80 at the card's 0.9 is 72, which earns 7 whole points at 1 for each 10, so 80 points become 87.
// The notice must give the figures after the sale.
TEST_F(SaleTest, SmsNoticeGoesOutWithTheExactText)
{
    settings::PointsRules r;
    r.enabled = true;
    r.serviceStep = 10;
    r.servicePoints = 1;
    settings::writePointsRules(r);
    smsState().SmsOnConsumption = true;
    smsState().SmsStatus = "已登录";
    QStringList sent;
    // Takes the place of the sender and records each call. The quiet flag is added to the text so
    // that the comparison also shows the notice was not sent quietly.
    services::entries().sendSms = [&](const QString& mobile, const QString& text, bool quiet) {
        sent << mobile + "|" + text + (quiet ? "|quiet" : "");
        return services::SmsResult::Sent;
    };
    sale([&](QWidget* w) {
        pickService(w, "S02", okAsProposed());   // 72 after the card discount
        pay(w, "RadioButton6", [](QWidget* d) { click(d, "BitBtn1"); });   // all on credit
    });
    EXPECT_EQ(sent, QStringList{"13800000000|尊敬的会员王芳(卡号A001)产生一笔消费.收银员收银小李,消费金额72,欠款72,"
                                "卡内余额500,总积分87"});
    EXPECT_EQ(consoleLabels(), (QStringList{"500.00元", "87分", "消费总额：1072.00元", "该会员有欠款：72.00元"}));
}

// Uses the real sender with an account that is not logged in. The notice comes after the posting,
// so its failure gives a message but must not keep the window open, where the sale could be posted
// again.
TEST_F(SaleTest, LoggedOutSmsAccountStillEndsThePostedSale)
{
    smsState().SmsOnConsumption = true;
    smsState().SmsStatus = "未登录";
    services::entries().sendSms = &care::SendSmsAndCheck;
    bool open = true;
    sale([&](QWidget* w) {
        pickService(w, "S02", okAsProposed());
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
        open = w->isVisible();
        click(w, "BitBtn7");   // a second press posts nothing
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(messages.texts(), QStringList{"短信账户没有登录！"});
    EXPECT_EQ(count("会员消费"), 1);
    EXPECT_EQ(consoleLabels(), (QStringList{"500.00元", "80分", "消费总额：1072.00元", ""}));
}

// The posting has to be all or nothing. A failure halfway must leave no bill, no lines and no
// package use behind, and the basket must stay ready for another attempt.
TEST_F(SaleTest, FailedPostingKeepsTheWindowAndItsBasket)
{
    settings::PointsRules r;
    r.enabled = true;
    settings::writePointsRules(r);
    // With points enabled the posting inserts into this table, and the trigger makes that insert
    // fail after the payment dialog has been confirmed.
    exec("create trigger [fail_points] before insert on [会员积分管理] begin select raise(abort, '磁盘已满'); end");
    bool open = false;
    QString total;
    sale([&](QWidget* w) {
        pickService(w, "S01", okAsProposed());
        usePackage(w, 1);
        pay(w, "RadioButton6", [](QWidget* d) {
            choose(d, "RadioButton2");
            type(d, "CurrencyEdit1", "40");
            click(d, "BitBtn1");
        });
        open = w->isVisible();
        // The failed attempt took 40 with the rest owed. The amount to collect must be back at
        // 90.00, or the next payment would start from the 40.
        total = shown(w, "Label24") + " " + shown(w, "Label31");
        // Once the fault is gone the same basket posts.
        exec("drop trigger [fail_points]");
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(total, "90.00元 90.00");
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_TRUE(messages.last().text.contains("磁盘已满"));
    // The second attempt still gets number 0001 and carries no debt, so neither the number nor the
    // part payment of the failed attempt was kept.
    EXPECT_EQ(rows("select [消费单号],[现金],[欠款金额] from [会员消费]"), QStringList{"XF202402270001|90|0"});
    EXPECT_EQ(count("消费明细"), 2);
    EXPECT_EQ(scalar("select [剩余次数] from [会员套餐]").toInt(), 4);
}

// No script is queued, since the window must refuse before it is shown at all.
TEST_F(SaleTest, NoMemberNoSale)
{
    services::setConsoleLabel("Label11", "");
    registry::open("TtjxfForm");
    EXPECT_EQ(messages.texts(), QStringList{"请先选择会员，再添加消费！"});
    EXPECT_TRUE(modals.shown().isEmpty());
}

// A package has a single use line in the basket: opening the dialog again proposes the number
// entered before and replaces it. 5 changed to 3 therefore gives 3 uses, not 8.
TEST_F(SaleTest, PackageUseDialogHoldsTheUsesLeft)
{
    exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('A001','S03',0)");
    sale([&](QWidget* w) {
        auto* tabs = find<QTabWidget>(w, "PageControl1");
        EXPECT_TRUE(tabs->isTabVisible(2));
        tabs->setCurrentIndex(2);
        // Items with no use left are listed too.
        EXPECT_EQ(dm_->ADODS_tmpxftc.recordCount(), 2);
        ASSERT_TRUE(dm_->ADODS_tmpxftc.locate("项目编号", "S02"));
        then([](QWidget* d) {
            EXPECT_EQ(shown(d, "Edit1"), "1");          // a line without uses proposes one
            // The dialog shows what would be left after the proposed number, 5 - 1 = 4, not the
            // uses held now.
            EXPECT_EQ(shown(d, "Label9"), "4次");
            EXPECT_EQ(shown(d, "Label7"), "80.00元");
            type(d, "Edit1", "6");
            click(d, "BitBtn1");
            EXPECT_TRUE(d->isVisible());
            type(d, "Edit1", "5");                       // all that is left passes
            click(d, "BitBtn1");
        });
        click(w, "BitBtn5");
        EXPECT_EQ(shown(w, "Label23"), "5次");
        then([](QWidget* d) {
            EXPECT_EQ(shown(d, "Edit1"), "5");
            type(d, "Edit1", "3");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn5");
        EXPECT_EQ(shown(w, "Label23"), "3次");
        // Uses only: posted without a payment dialog.
        click(w, "BitBtn7");
    });
    EXPECT_EQ(messages.texts(), QStringList{"此次消费次数不能超过剩余次数！"});
    EXPECT_EQ(rows("select [应收金额],[实收金额],[现金] from [会员消费]"), QStringList{"0|0|0"});
    EXPECT_EQ(rows("select [项目编号],[剩余次数] from [会员套餐] order by [项目编号]"), (QStringList{"S02|2", "S03|0"}));
    ASSERT_TRUE(receipt);
    for (const char* s : {"本次消费：0.00元", "现金付款：0.00元", "推拿", "3", "2"})
        EXPECT_TRUE(receipt->texts().contains(QString::fromUtf8(s))) << s;
}

// Goes through the refusals of the staff dialog in turn, then changes the one accepted row. Each
// refusal leaves the dialog open, so those scripts end with the cancel button.
TEST_F(SaleTest, StaffDialogRefusesWhatEarnsNothing)
{
    exec("insert into [员工类型]([类型名称]) values('前台')");
    exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型]) values('E02','小刘','前台')");
    sale([&](QWidget* w) {
        pickService(w, "S01", [this](QWidget* d) {
            addStaff(d, "RadioButton1", this);
            // The same employee twice on one line.
            then([](QWidget* s) {
                click(s, "SpeedButton1");
                ASSERT_TRUE(dorvexDMForm->ADODS_xzjs.locate("技师编号", "E01"));
                click(s, "BitBtn3");
                click(s, "BitBtn1");
                click(s, "BitBtn2");
            });
            click(d, "SpeedButton1");
            // An employee whose type has no rule.
            then([](QWidget* s) {
                click(s, "BitBtn1");                    // nobody picked
                click(s, "SpeedButton1");
                ASSERT_TRUE(dorvexDMForm->ADODS_xzjs.locate("技师编号", "E02"));
                click(s, "BitBtn3");
                EXPECT_EQ(shown(s, "Label8"), "不参与提成");
                EXPECT_FALSE(find<QLineEdit>(s, "Edit2")->isEnabled());
                click(s, "BitBtn1");
                click(s, "BitBtn2");
            });
            click(d, "SpeedButton1");
            // Modify: 点单 instead of 轮单 on the same row.
            then([](QWidget* s) {
                EXPECT_EQ(shown(s, "Label5"), "E01");
                EXPECT_EQ(shown(s, "Edit2"), "10.00");
                choose(s, "RadioButton2");
                // 12 % of the line's 90 is 10.8. The price is changed to 80 afterwards, so the
                // basket row keeps 10.8 while the posting books 12 % of 80, which is 9.6.
                EXPECT_EQ(shown(s, "CurrencyEdit1"), "10.8");
                click(s, "BitBtn1");
            });
            click(d, "SpeedButton2");
            type(d, "CurrencyEdit2", "80");      // the commission follows the price at posting
            click(d, "BitBtn1");
        });
        // A product without any plan.
        pickProduct(w, "P01", [](QWidget* d) {
            // No staff script is queued here: a product without a plan gives a message and no
            // dialog.
            click(d, "SpeedButton1");
            click(d, "BitBtn1");
        });
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    EXPECT_EQ(messages.texts(), (QStringList{"所选员工已存在提成！", "请选择提成员工！", "所选员工类型不参与提成，请重新选择！",
                                             "该产品没有提成策略，不参与提成！"}));
    EXPECT_EQ(rows("select [类别],[员工编号],[点单方式],[提成比例(%)],[提成金额] from [临时员工提成2]"),
              QStringList{"服务项目|E01|点单|12|10.8"});
    EXPECT_EQ(rows("select [员工编号],[业绩],[提成金额] from [提成明细]"), QStringList{"E01|80|9.6"});
}

// A line's staff rows must go with it, or a commission would remain without a sale. 90 + 72 = 162
// stays after Cancel and falls to 72 after OK.
TEST_F(SaleTest, DeletingALineTakesItsStaffAndTotal)
{
    sale([&](QWidget* w) {
        pickService(w, "S01", [this](QWidget* d) {
            addStaff(d, "RadioButton1", this);
            click(d, "BitBtn1");
        });
        pickService(w, "S02", okAsProposed());
        EXPECT_EQ(shown(w, "Label24"), "162.00元");
        ASSERT_TRUE(dm_->ADODS_tmpxffw.locate("项目编号", "S01"));
        // Holds for the next question alone; the second deletion gets the usual OK.
        messages.answerNext(ui::ID_CANCEL);
        click(w, "BitBtn2");
        EXPECT_EQ(shown(w, "Label24"), "162.00元");
        ASSERT_TRUE(dm_->ADODS_tmpxffw.locate("项目编号", "S01"));
        click(w, "BitBtn2");
        EXPECT_EQ(shown(w, "Label24"), "72.00元");
        EXPECT_EQ(shown(w, "Edit3"), "72.00");
        click(w, "BitBtn8");
    });
    EXPECT_EQ(count("临时员工提成2"), 0);
    EXPECT_EQ(rows("select [项目编号] from [临时消费服务]"), QStringList{"S02"});
    EXPECT_EQ(count("会员消费"), 0);
    // The next opening starts with empty baskets, and new line ids.
    const qint64 lastId = scalar("select max([编号]) from [临时消费服务]").toLongLong();
    qint64 newId = 0;
    sale([&](QWidget* w) {
        EXPECT_EQ(dm_->ADODS_tmpxffw.recordCount(), 0);
        pickService(w, "S02", okAsProposed());
        newId = dm_->ADODS_tmpxffw.asInt("编号");
        click(w, "BitBtn8");
    });
    // Numbering goes on after the basket is emptied, so a new line does not get the number of an
    // old one.
    EXPECT_GT(newId, lastId);
}

// A reprint takes its amounts from the posted bill but the package uses from the member's current
// state. The posting left 4 uses, the test then sets 2, and the paper must show 2.
TEST_F(SaleTest, ReprintShowsThePostedBillWithTheUsesLeftNow)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    exec("insert into [操作人员]([操作人员],[签单额度]) values('收银小李',10)");
    sale([&](QWidget* w) {
        pickService(w, "S01", okAsProposed());
        usePackage(w, 1);
        then([](QWidget* d) {
            // The discount dialog opens in the mode that takes an amount off, so 10 typed without
            // another choice leaves 90 to pay.
            type(d, "Edit1", "10");
            click(d, "BitBtn1");
        });
        pressMouse(find<QLabel>(w, "Label27"));
        // Switches the receipt off for the posting, so a document found later must come from the
        // reprint.
        find<QCheckBox>(w, "CheckBox1")->setChecked(false);
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    EXPECT_FALSE(receipt);
    exec("update [会员套餐] set [剩余次数]=2");
    // The front desk's bill grid on the posted bill.
    dm_->ADOQ_mainhyxf.setParam("hykh", "A001");
    dm_->ADOQ_mainhyxf.open();
    // The reprint asks first. Cancel must print nothing, which is checked before the second
    // opening is answered with OK.
    messages.answerNext(ui::ID_CANCEL);
    registry::open("TxfdjreportForm");
    EXPECT_FALSE(receipt);
    registry::open("TxfdjreportForm");
    ASSERT_TRUE(receipt);
    const QStringList t = receipt->texts();
    for (const char* s : {"消费单号：XF202402270001", "本次消费：90.00元", "现金付款：90.00元", "足疗", "推拿", "2"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(t.contains("3"));
}

// Printing needs this table, so the receipt fails after the bill has been posted. The error is
// shown once, the window still closes, and pressing the button again does not post a second bill.
TEST_F(SaleTest, AFailingReceiptStillEndsThePostedSale)
{
    exec("drop table [临时结账单]");
    bool open = true;
    sale([&](QWidget* w) {
        pickService(w, "S02", okAsProposed());
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
        open = w->isVisible();
        click(w, "BitBtn7");
    });
    EXPECT_FALSE(open);
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_EQ(count("会员消费"), 1);
    EXPECT_EQ(consoleLabels(), (QStringList{"500.00元", "80分", "消费总额：1072.00元", ""}));
}

// In doubles, 0.10 + 0.20 - 0.20 - 0.10 leaves about 0.00000000000000003, which would pass a test
// for "more than nothing". An emptied basket must count as exactly zero.
TEST_F(SaleTest, AnEmptiedBasketIsExactlyNothingAndPostsNothing)
{
    QString total;
    sale([&](QWidget* w) {
        for (const char* price : {"0.10", "0.20"})
            pickService(w, "S03", [price](QWidget* d) {
                type(d, "CurrencyEdit2", price);
                click(d, "BitBtn1");
            });
        click(w, "BitBtn2");
        click(w, "BitBtn2");
        total = shown(w, "Label24") + " " + shown(w, "Edit3");
        pressMouse(find<QLabel>(w, "Label27"));   // no sign-off on nothing
        click(w, "BitBtn7");                      // nothing to post, silently
        click(w, "BitBtn8");
    });
    EXPECT_EQ(total, "0.00元 0.00");
    // The sale window and two line dialogs are all that opened, which proves that neither the
    // sign-off nor a payment dialog came up.
    EXPECT_EQ(modals.shown(), (QStringList{"TtjxfForm", "TtjfwxfForm", "TtjfwxfForm"}));
    EXPECT_EQ(messages.texts(), (QStringList{"是否要删除该消费？", "是否要删除该消费？"}));
    // The issued numbers are counted too, so the refused posting must not use up a bill number.
    EXPECT_EQ(count("会员消费") + count("消费明细") + count("已发单号") + count("会员积分管理"), 0);
    EXPECT_EQ(rows("select [最后一次消费时间] from [会员信息] where [会员卡号]='A001'"), QStringList{"<null>"});
}

// The amount in the staff dialog and the amount booked must agree to the cent, for rates with
// three decimals as well. 0.125 % of 900 is 1.125 and must read 1.12 in both places.
TEST_F(SaleTest, CommissionIsBookedAsTheStaffDialogShowsIt)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    exec("insert into [服务项目]([项目编号],[项目名称],[单价],[底价]) values('S09','开背',900,0)");
    // The fixed amount of 1.13 lies one cent beside the expected 1.12, so a mix-up of rate and
    // amount would show in the result.
    exec("insert into [销售提成设置]([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
         "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额]) "
         "values('服务项目','S09','技师','按比例提成(%)',0.125,1.13,1,0,0,0)");
    QStringList shownInDialog;
    auto staff = [&](const char* orderKind, const QString& typedRate) {
        // The kind and the rate are captured by value because the script runs after this lambda
        // has returned; references to its parameters would dangle by then.
        then([&, orderKind, typedRate](QWidget* s) {
            click(s, "SpeedButton1");
            ASSERT_TRUE(dorvexDMForm->ADODS_xzjs.locate("技师编号", "E01"));
            click(s, "BitBtn3");
            choose(s, orderKind);
            if (!typedRate.isEmpty()) {
                type(s, "Edit2", typedRate);
                leave(s, "Edit2");
                shownInDialog << shown(s, "Edit2") + " " + shown(s, "CurrencyEdit1");
                // Leaving the box again must not round the rate. At 2.78 % the commission on 200
                // would be 5.56 instead of 5.55.
                leave(s, "Edit2");   // left again without a change
            }
            shownInDialog << shown(s, "Edit2") + " " + shown(s, "CurrencyEdit1");
            click(s, "BitBtn1");
        });
    };
    sale([&](QWidget* w) {
        pickService(w, "S09", [&](QWidget* d) {
            staff("RadioButton1", {});              // the rule's 0.125 % of 900
            click(d, "SpeedButton1");
            click(d, "BitBtn1");
        });
        pickService(w, "S09", [&](QWidget* d) {
            type(d, "CurrencyEdit2", "200");
            staff("RadioButton2", "2.775");         // typed: 2.775 % of 200
            click(d, "SpeedButton1");
            click(d, "BitBtn1");
        });
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    EXPECT_EQ(shownInDialog, (QStringList{"0.125 1.12", "2.775 5.55", "2.775 5.55"}));
    // typeof checks how the count is stored and not just its value, since 1 and 1.0 could look
    // alike as text.
    EXPECT_EQ(rows("select [提成金额],typeof([次数/数量]),[说明] from [提成明细]"),
              (QStringList{"1.12|integer|技师按比例提成(%)，提成比例：0.125%  客人：王芳(A001)",
                           "5.55|integer|技师按比例提成(%)，提成比例：2.775%  客人：王芳(A001)"}));
}

// The lines come to 99.90 and truncation makes 99 due. The sign-off is taken from the 99.90 but
// must not exceed the 99, and the check is repeated at posting because the basket can shrink after
// the sign-off.
TEST_F(SaleTest, SignOffUnderTruncationIsHeldAgainstTheAmountDue)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    exec("insert into [操作人员]([操作人员],[签单额度]) values('收银小李',200)");
    settings::SystemParams p = settings::readSystemParams();
    p.truncateDue = true;
    settings::writeSystemParams(p);
    QStringList figures;
    sale([&](QWidget* w) {
        for (const char* price : {"60.00", "39.90"})
            pickService(w, "S03", [price](QWidget* d) {
                type(d, "CurrencyEdit2", price);
                click(d, "BitBtn1");
            });
        then([](QWidget* d) {
            choose(d, "RadioButton3");           // the final amount
            type(d, "Edit1", "90");
            click(d, "BitBtn1");
        });
        pressMouse(find<QLabel>(w, "Label27"));
        // A final amount of 90 gives a sign-off of 99.90 - 90 = 9.90, not 9, and exactly 90.00 to
        // collect.
        figures << shown(w, "Edit3") + " " + shown(w, "Label30") + " " + shown(w, "Label31");
        then([](QWidget* d) {
            type(d, "Edit1", "99.5");            // within the consumption, above the amount due
            click(d, "BitBtn1");
            type(d, "Edit1", "90");
            click(d, "BitBtn1");
        });
        pressMouse(find<QLabel>(w, "Label27"));
        figures << shown(w, "Label30") + " " + shown(w, "Label31");
        // The cursor is on the line added last, so 39.90 goes. The sign-off of 90 stays in place
        // against 60 due, which gives the -30.00 that the posting then refuses.
        click(w, "BitBtn2");                     // 39.90 goes: 60 due, 90 signed off
        figures << shown(w, "Edit3") + " " + shown(w, "Label31");
        choose(w, "RadioButton1");
        click(w, "BitBtn7");
        click(w, "BitBtn8");
    });
    EXPECT_EQ(figures, (QStringList{"99.00 9.90 90.00", "90.00 9.90", "60.00 -30.00"}));
    EXPECT_EQ(messages.texts(), (QStringList{"签单金额不能超过应收金额，请重新输入！", "是否要删除该消费？",
                                             "签单金额不能超过应收金额，请重新签单！"}));
    EXPECT_FALSE(modals.shown().contains("TxjjzForm"));
    EXPECT_EQ(count("会员消费"), 0);
}

// For the super user the dialog shows the bill's 200 as the limit, although the stored limit is 0.
// The rate 0.875 takes off 25; rounded to 0.88 it would take off 24.
TEST_F(SaleTest, SignOffRateKeepsItsDecimalsAndTheSuperUserIsBoundByTheBill)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    session::CurrentOperator() = session::SuperUser;   // delivered with a limit of 0
    QString limit;
    sale([&](QWidget* w) {
        pickService(w, "S03", [](QWidget* d) {
            type(d, "CurrencyEdit2", "200");
            click(d, "BitBtn1");
        });
        then([&](QWidget* d) {
            limit = shown(d, "Label10");
            choose(d, "RadioButton2");
            type(d, "Edit1", "0.875");
            click(d, "BitBtn1");
        });
        pressMouse(find<QLabel>(w, "Label27"));
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    EXPECT_EQ(limit, "200");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(billPayments(), "200|25|175|175|0|0|0|0|0|0");
}

// A paste bypasses key-by-key filtering, so the box has to judge the whole text. A refused paste
// leaves the old value, here 1 and 80.00, and an accepted 3 gives 3 x 80 = 240.
TEST_F(SaleTest, PastedNumbersAreCheckedAsTypedOnes)
{
    exec("update [会员卡信息] set [服务折扣]=1");
    QStringList boxes;
    sale([&](QWidget* w) {
        pickService(w, "S02", [&](QWidget* d) {
            paste(d, "Edit2", "-80");
            paste(d, "CurrencyEdit2", "1e+20");
            paste(d, "CurrencyEdit2", "12345678901");
            boxes << shown(d, "Edit2") << shown(d, "CurrencyEdit2");
            paste(d, "Edit2", "3");
            leave(d, "Edit2");
            click(d, "BitBtn1");
        });
        pay(w, "RadioButton6", [&](QWidget* d) {
            choose(d, "RadioButton2");
            // The negative amount gets into the box here, so the check behind OK is tested on its
            // own.
            type(d, "CurrencyEdit1", "-5");     // set by the program, past the box
            click(d, "BitBtn1");
            choose(d, "RadioButton1");
            click(d, "BitBtn1");
        });
    });
    EXPECT_EQ(boxes, (QStringList{"1", "80.00"}));
    EXPECT_EQ(messages.texts(), QStringList{"付款金额不能小于0！"});
    EXPECT_EQ(rows("select [数量],[总额] from [消费明细]"), QStringList{"3|240"});
    EXPECT_EQ(billPayments(), "240|0|0|0|0|0|0|0|0|240");
}

// The pickers lie over the window's contents. If they took part in its layout, opening one would
// enlarge the window, possibly beyond the screen.
TEST_F(SaleTest, PickersDropDownOverTheWindowWithoutGrowingIt)
{
    sale([&](QWidget* w) {
        w->resize(w->sizeHint());
        const QSize before = w->size();
        for (const char* button : {"SpeedButton1", "SpeedButton2"}) {
            SCOPED_TRACE(button);
            if (QString(button) == "SpeedButton2") find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
            click(w, button);
            // A layout change is only marked when it is requested. Without this the size could be
            // compared before the growth had taken place.
            w->layout()->activate();   // as the event loop would, before the next paint
            QCoreApplication::processEvents();
            auto* panel = find<QFrame>(w, QString(button) == "SpeedButton1" ? "Panel4" : "Panel5");
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(w->size(), before);
            // The panel's rectangle is mapped into the window's coordinates first, as its own
            // position is relative to its parent.
            EXPECT_TRUE(w->rect().contains(QRect(panel->mapTo(w, QPoint(0, 0)), panel->size())));
            EXPECT_LE(w->frameGeometry().height(), w->screen()->availableGeometry().height());
        }
        // Keys typed into the search keep the list's columns as it opened.
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
        auto* search = find<QLineEdit>(w, "Edit1");
        for (const char* typed : {"S", "S0", "S02"}) {
            search->setText(typed);
            // setText does not send textEdited, which Qt keeps for changes made by the user, so
            // the test sends it after each step as real typing would.
            Q_EMIT search->textEdited(typed);
        }
        auto* grid = find<ui::DataGrid>(w, "DBGrid4");
        EXPECT_EQ(testenv::shownColumn(grid, "项目编号"), QStringList{"S02"});
        // Each key filters the list afresh, and that must not bring back hidden columns or reset
        // the widths.
        EXPECT_TRUE(grid->isColumnHidden(dm_->ADODS_fwxmxz.fieldIndex("所属类别")));
        EXPECT_EQ(grid->columnWidth(dm_->ADODS_fwxmxz.fieldIndex("项目名称")), 96);
        click(w, "BitBtn8");
    });
}

// Return alone must confirm these dialogs wherever the focus is when they open. Five bills and no
// message show that each one was posted.
TEST_F(SaleTest, EnterConfirmsTheSingleMeansPayments)
{
    for (const char* radio : {"RadioButton2", "RadioButton7", "RadioButton8", "RadioButton3", "RadioButton4"}) {
        SCOPED_TRACE(radio);
        showMember("A001", "王芳", "金卡", 500, 80, 1000, "13800000000");
        sale([&](QWidget* w) {
            pickService(w, "S02", okAsProposed());
            // A dialog may have no focus widget, for example when its window is not active; the
            // key then goes to the dialog itself.
            pay(w, radio, [](QWidget* d) { enter(d->focusWidget() ? d->focusWidget() : d); });
        });
    }
    EXPECT_EQ(count("会员消费"), 5);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Reads positions from the drawing operations of the receipt instead of comparing a picture. The
// print time must lie below the operator's row and keep a distance from the lower edge of the box.
TEST_F(SaleTest, ThePrintTimeSitsInsideTheReceiptsBox)
{
    sale([&](QWidget* w) {
        pickService(w, "S02", okAsProposed());
        pay(w, "RadioButton1", [](QWidget* d) { click(d, "BitBtn1"); });
    });
    ASSERT_TRUE(receipt);
    using Op = report::Document::Op;
    // The summary ends the receipt, so its last page is searched however many pages the lines
    // fill.
    const report::Document::Page& page = receipt->page(receipt->pageCount() - 1);
    QRectF printed, operatorRow, box;
    for (const Op& op : page) {
        if (op.kind == Op::Kind::Text && op.text.startsWith(QStringLiteral("打印时间："))) printed = op.rect;
        if (op.kind == Op::Kind::Text && op.text.startsWith(QStringLiteral("操作员："))) operatorRow = op.rect;
        if (op.kind == Op::Kind::Frame) box = op.rect;   // the summary's box is drawn last
    }
    // A rectangle that was not found stays null. Checking it first keeps a missing print time from
    // being reported as a wrong position.
    ASSERT_FALSE(printed.isNull());
    EXPECT_GE(printed.top(), operatorRow.bottom());
    EXPECT_GE(box.bottom() - printed.bottom(), 1.5) << "on the box's bottom rule";
}

// Pictures of the sale window and its receipt, for looking at; runs only
// when CHECKOUT_SHOTS names a folder.
TEST_F(SaleTest, Screens)
{
    const QString out = qEnvironmentVariable("CHECKOUT_SHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "CHECKOUT_SHOTS not set";
    QDir().mkpath(out);
    sale([&](QWidget* w) {
        pickService(w, "S01", okAsProposed());
        pickProduct(w, "P01", okAsProposed());
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
        type(w, "Edit1", "S");
        // The search follows textEdited, so the signal is sent here to have the list filtered
        // before the picture is taken.
        Q_EMIT find<QLineEdit>(w, "Edit1")->textEdited("S");
        QApplication::processEvents();
        w->grab().save(out + "/tjxf-picker.png");
        click(w, "SpeedButton4");
        // This script takes the picture without confirming, so the discount dialog changes nothing
        // and the full amount goes to the payment.
        then([&](QWidget* d) {
            QApplication::processEvents();
            d->grab().save(out + "/jdyh.png");
        });
        pressMouse(find<QLabel>(w, "Label27"));
        pay(w, "RadioButton7", [&](QWidget* d) {
            QApplication::processEvents();
            d->grab().save(out + "/zfbjz.png");
            // The sale has to be posted for real, because the receipt saved at the end comes out
            // of the posting.
            click(d, "BitBtn1");
        });
    });
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(report::renderToPdf(*receipt, out + "/receipt.pdf"));
}
