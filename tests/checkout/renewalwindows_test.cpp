// Package renewal and return through their windows: the basket with its
// item dialog and package picker, the payment with its shortfall, the
// ticket and the front desk, and the return with its refund means.
#include "checkout/tcxf.h"
#include "core/data/settings.h"
#include "paymentenv.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QGroupBox>

using namespace paymenttest;

namespace {
// Runs package renewal and return from the basket to the stored payment, checking remaining uses,
// money, commission, points, the ticket and the front desk's labels. The fixture gives A001 a
// package plus two catalogue packages that share the item S03. renewLine() and addPackage() fill
// the basket through its dialogs; the test then scripts the payment dialog and, where too little
// is paid, the shortfall dialog inside it. Failure cases use database triggers and expect that
// nothing was written.
class RenewalWindowTest : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        exec("update [会员信息] set [套餐编号]='T01' where [会员卡号]='A001'");
        // S09 is missing from the service catalogue, so the windows do not list it, yet its row
        // has to survive renewals and returns unchanged.
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) "
             "values('A001','S01',10,7,'老客'),('A001','S09',4,0,'停用的项目')");
        // T01 sells for 180 although its items add up to 90 + 100 = 190, so a total of 180 shows
        // that the package price counts, not the sum of the items.
        exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价]) values('T01','美体套餐',180),('T02','理疗套餐',60)");
        exec("insert into [套餐明细]([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期]) "
             "values('T01','S02',80,3,30,90,0),('T01','S03',30,2,50,100,14),('T02','S03',30,2,30,60,0)");
    }
    QStringList column(QWidget* w, const char* field)
    {
        return testenv::shownColumn(find<ui::DataGrid>(w, "DBGrid1"), QString::fromUtf8(field));
    }
    // Each row reads item|uses|cycle, ordered by item, S09 included although the grid hides it.
    QStringList packages()
    {
        return rows("select [项目编号],[剩余次数],[周期(天)] from [会员套餐] where [会员卡号]='A001' order by [项目编号]");
    }
    // "续费" on the current line with count and unit price.
    void renewLine(QWidget* w, const QString& count, const QString& price)
    {
        // The count is entered last and its field is left, so the line is worked out with both
        // values in place. The lambda copies its arguments because it runs later, inside the
        // dialog.
        then([=](QWidget* d) {
            type(d, "CurrencyEdit1", price);
            type(d, "Edit2", count);
            leave(d, "Edit2");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn3");
    }
    void addPackage(QWidget* w, const QString& no)
    {
        then([=](QWidget* p) {
            // A failed ASSERT_TRUE leaves this script before the confirming click, so no other
            // package is added by mistake.
            ASSERT_TRUE(dm_->ADODS_xztc.locate("套餐编号", no));
            click(p, "BitBtn1");
        });
        click(w, "BitBtn5");
    }
};
}

TEST_F(RenewalWindowTest, RenewalItemByItemPaysCommissionAndPoints)
{
    // Ten points for each full 100 paid, with the doubling rules off: 260 holds two full hundreds,
    // so 20 points are added to the 80.
    exec("update [积分设置] set [启用积分]=1,[充值满元]=100,[充值积分]=10,[余额累计]=0,[生日双倍积分]=0,[日期双倍积分]=0");
    // 5 % on amounts from 0 to 1000: 260 × 0.05 = 13 for the chosen employee.
    exec("insert into [套餐续费提成设置]([起始金额],[结束金额],[提成比率]) values(0,1000,0.05)");
    bool closed = false;
    open("TtcxfForm", [&](QWidget* w) {
        EXPECT_EQ(find<QGroupBox>(w, "GroupBox2")->title(), "美体套餐");
        EXPECT_EQ(shown(w, "Label8"), "500.00元");
        EXPECT_EQ(column(w, "项目编号"), QStringList{"S01"});   // S09 has no service
        EXPECT_EQ(find<QComboBox>(w, "ComboBox1")->currentIndex(), -1);
        renewLine(w, "5", "20");
        EXPECT_EQ(column(w, "本次(次)"), QStringList{"5"});
        EXPECT_EQ(column(w, "实收"), QStringList{"100"});
        // The new item comes from the catalogue: S02 costs 80, two uses make 160, and with the 100
        // of the first line the total is 260.
        then([](QWidget* d) {   // 添加项目
            click(d, "SpeedButton1");
            ASSERT_TRUE(dorvexDMForm->ADODS_fwxmxz.locate("项目编号", "S02"));
            click(d, "BitBtn3");
            type(d, "Edit2", "2");
            leave(d, "Edit2");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn4");
        EXPECT_EQ(registry::form<TtcxfForm>("TtcxfForm")->RenewalTotal, 260);
        find<QComboBox>(w, "ComboBox1")->setCurrentText("小张");
        then([this](QWidget* d) {
            EXPECT_EQ(d->objectName(), "TfkForm");
            EXPECT_EQ(shown(d, "Edit1"), "260.00");
            // 300 handed over for 260 gives 40 change. The payment row below stores 260, not the
            // money handed over.
            type(d, "Edit2", "300");
            EXPECT_EQ(shown(d, "Edit3"), "40.00");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
        closed = !w->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(messages.empty()) << messages.texts().join(",").toStdString();
    EXPECT_EQ(rows("select [交费类型],[应付金额],[实付金额],[欠款金额],[现金],[经办员工],[操作员] from [会员交费]"),
              QStringList{"套餐续费|260|260|0|260|小张|收银小李"});
    // S01 grows from 10 to 15 and keeps its cycle of 7; S02 is a new row with 2 uses; S09 is
    // untouched.
    EXPECT_EQ(packages(), (QStringList{"S01|15|7", "S02|2|0", "S09|4|0"}));
    EXPECT_EQ(rows("select [员工编号],[提成类型],[业绩],[提成方式],[提成金额] from [提成明细]"),
              QStringList{"E01|套餐续费提成|260|按充值金额的5.00%提成|13"});
    EXPECT_EQ(rows("select [变动类型],[积分增加],[剩余积分] from [会员积分管理]"), QStringList{"套餐续费积分|20|100"});
    // Paid so far rises from 2000 to 2260, while the card balance stays at 500 because the payment
    // was in cash.
    EXPECT_EQ(consoleLabels.value("Label15"), "2260.00元");
    EXPECT_EQ(consoleLabels.value("Label16"), "500.00元");
    EXPECT_EQ(consoleLabels.value("Label18"), "100分");
    // The ticket lists the basket with the uses before the renewal.
    for (const char* t : {"会员套餐续费单据", "会员卡号：A001", "经办员工：小张", "合计栏：", "足疗", "推拿", "合计金额：260.00元",
                          "现金付款：260.00元", "储值卡付款：0.00元", "找零金额：40.00元", "打印时间：2024-02-27 10:15"})
        EXPECT_TRUE(printed(QString::fromUtf8(t))) << t;
}

TEST_F(RenewalWindowTest, PackagesAddTheirPricesAndAShortfallBecomesDebt)
{
    open("TtcxfForm", [&](QWidget* w) {
        addPackage(w, "T01");
        EXPECT_EQ(find<QGroupBox>(w, "GroupBox2")->title(), "美体套餐(T01)");
        EXPECT_EQ(column(w, "项目编号"), (QStringList{"S01", "S02", "S03"}));
        EXPECT_EQ(registry::form<TtcxfForm>("TtcxfForm")->RenewalTotal, 180);
        // A second package adds its price; its S03 joins the line at 50.
        addPackage(w, "T02");
        EXPECT_EQ(registry::form<TtcxfForm>("TtcxfForm")->RenewalTotal, 240);
        // S01 is listed but not renewed, S02 gets 3, and S03 gets 2 from each package. The second
        // package adds no separate line.
        EXPECT_EQ(column(w, "本次(次)"), (QStringList{"0", "3", "4"}));
        then([this](QWidget* d) {
            // 190 against 240 leaves 50, the figure both choices of the shortfall dialog name: as
            // a debt or as a discount.
            type(d, "Edit2", "190");
            then([](QWidget* s) {
                EXPECT_EQ(find<QRadioButton>(s, "RadioButton1")->text(), "本次交费该会员欠款50.00元");
                EXPECT_EQ(find<QRadioButton>(s, "RadioButton2")->text(), "本次交费对该会员优惠50.00元");
            });   // cancelled: nothing written
            click(d, "BitBtn1");
            // Confirmed without touching the radio buttons, so this also fixes the preset choice:
            // the difference becomes a debt.
            then([](QWidget* s) { click(s, "BitBtn1"); });
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    });
    EXPECT_EQ(rows("select [应付金额],[实付金额],[优惠金额],[欠款金额],[现金] from [会员交费]"),
              QStringList{"240|190|0|50|190"});
    // S01 with a count of 0 keeps its 10 uses. S03 has 4 with the cycle of 14 from T01, which was
    // added first, not the 0 of T02.
    EXPECT_EQ(packages(), (QStringList{"S01|10|7", "S02|3|0", "S03|4|14", "S09|4|0"}));
    EXPECT_EQ(consoleLabels.value("Label22"), "该会员有欠款：50.00元");
}

TEST_F(RenewalWindowTest, StoredValueAsksThePasswordAndTheOpenersRefuse)
{
    exec("update [会员信息] set [会员密码]='1234',[卡内余额]=100");
    int asked = 0;
    // Refuses the first request and accepts the second. It refers to the local counter, and
    // TearDown resets the entries.
    services::entries().checkCardPassword = [&](const QString&) { return ++asked > 1; };
    // From the member list, for the card: no prospect check there.
    open("TtcxfForm.list", [&](QWidget* w) {
        EXPECT_EQ(shown(w, "Label8"), "100.00元");
        // 2 × 50.01 = 100.02, just above the balance of 100, so paying it in full from the card
        // has to fail.
        renewLine(w, "2", "50.01");
        then([this](QWidget* d) {
            choose(d, "RadioButton4");
            click(d, "BitBtn1");   // 100.02 > 100
            type(d, "Edit2", "100");
            then([](QWidget* s) { click(s, "BitBtn1"); });
            click(d, "BitBtn1");   // password refused
            then([](QWidget* s) { click(s, "BitBtn1"); });
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    }, "A001");
    EXPECT_EQ(messages.texts(), QStringList{"会员储值不足，请选择其它付款方式！"});
    // The three confirmations ask for the password twice: the one with too little balance is
    // turned down before it comes to that.
    EXPECT_EQ(asked, 2);
    // The 0.02 not covered by the card is kept as debt, and the refused password left no second
    // payment row.
    EXPECT_EQ(rows("select [应付金额],[实付金额],[欠款金额],[储值卡] from [会员交费]"), QStringList{"100.02|100|0.02|100"});
    EXPECT_EQ(rows("select [变动类型],[余额减少],[备注] from [会员余额变动]"), QStringList{"储值消费|100|为套餐续费"});
    EXPECT_EQ(registry::form<TtcxfForm>("TtcxfForm")->CallerMode, 1);
    messages.clear();

    // The front desk's labels tell the opener which member is selected and of what type; a
    // prospect is refused here, and an empty card number below.
    services::setConsoleLabel("Label13", "意向会员");
    registry::open("TtcxfForm");
    services::setConsoleLabel("Label11", "");
    registry::open("TtcxfForm");
    EXPECT_EQ(messages.texts(), (QStringList{"意向会员不能进行续费，请先将意向会员转为正式会员！", "请先选择会员，再进行续费！"}));
    // Only the list's renewal with its item, payment and shortfall dialogs.
    EXPECT_EQ(modals.shown(), (QStringList{"TtcxfForm", "tcxftjxmForm", "TfkForm", "TceclForm", "TceclForm"}));
}

TEST_F(RenewalWindowTest, FailedRenewalWritesNothingAndKeepsTheDialog)
{
    // The abort hits the new uses row, one part of the renewal, so the checks show whether the
    // other writes are undone with it.
    exec("create trigger [fail_uses] before insert on [会员套餐] begin select raise(abort, '磁盘已满'); end");
    bool dialogOpen = false;
    open("TtcxfForm", [&](QWidget* w) {
        renewLine(w, "1", "100");
        then([&](QWidget* d) {
            // Paying by stored value brings the card balance and its log into the transaction, and
            // both must come out unchanged.
            choose(d, "RadioButton4");
            click(d, "BitBtn1");
            dialogOpen = d->isVisible();
        });
        click(w, "BitBtn1");
    });
    EXPECT_TRUE(dialogOpen);
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_EQ(count("会员交费"), 0);
    EXPECT_EQ(count("会员余额变动"), 0);
    EXPECT_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='A001'").toDouble(), 500);
    EXPECT_EQ(packages(), (QStringList{"S01|10|7", "S09|4|0"}));
    // No ticket may be printed for a renewal that was not stored.
    EXPECT_FALSE(receipt);
}

TEST_F(RenewalWindowTest, ReturnIntoCashOrStoredValue)
{
    struct Case {
        const char* radio;
        const char* payment;  // 应付 实付 现金 储值卡
        double total, balance;
    };
    // A cash refund of 200 lowers the paid total from 2000 to 1800 and leaves the balance at 500.
    // A refund to the card leaves the total and raises the balance to 700.
    for (const Case& k : {Case{"RadioButton1", "-200|-200|-200|0", 1800, 500},
                          Case{"RadioButton2", "-200|-200|0|-200", 2000, 700}}) {
        // Both cases run in one database, so the rows and sums the first one changed are put back
        // before the next.
        exec("delete from [会员交费]");
        exec("delete from [会员余额变动]");
        exec("update [会员信息] set [累计交费]=2000,[卡内余额]=500");
        exec("delete from [会员套餐] where [项目编号]='S01'");
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)]) values('A001','S01',10,7)");
        bool closed = false;
        open("TttcForm", [&](QWidget* w) {
            EXPECT_EQ(column(w, "项目编号"), QStringList{"S01"});
            then([this](QWidget* d) {
                EXPECT_EQ(d->windowTitle(), "修改服务项目数量");
                // 11 is one more than the 10 remaining. The refusal leaves the dialog open, and
                // the script goes on with valid values.
                type(d, "Edit2", "11");
                leave(d, "Edit2");
                click(d, "BitBtn1");   // more than remain
                type(d, "CurrencyEdit1", "50");
                // 4 uses at 50 make the refund of 200, and 10 − 4 leaves the 6 uses checked below.
                type(d, "Edit2", "4");
                leave(d, "Edit2");
                EXPECT_EQ(shown(d, "CurrencyEdit2"), "200.00");
                click(d, "BitBtn1");
            });
            click(w, "BitBtn3");
            EXPECT_EQ(shown(w, "CurrencyEdit1"), "200.00");
            find<QComboBox>(w, "ComboBox1")->setCurrentText("小张");
            type(w, "Edit1", " 搬家 ");
            then([&](QWidget* d) {
                EXPECT_EQ(shown(d, "Label2"), "200.00");
                choose(d, k.radio);
                click(d, "BitBtn1");
            });
            click(w, "BitBtn1");
            closed = !w->isVisible();
        }, "A001");
        EXPECT_TRUE(closed);
        EXPECT_EQ(messages.texts(), QStringList{"所退次数不能大于项目剩余次数！"});
        // Cleared on each pass, otherwise the second case would find the refusal of the first as
        // well.
        messages.clear();
        // A return is stored as a payment with negative amounts, in the column of the chosen
        // means.
        EXPECT_EQ(rows("select [应付金额],[实付金额],[现金],[储值卡] from [会员交费]"), QStringList{k.payment});
        EXPECT_EQ(rows("select [交费类型],[经办员工],[备注] from [会员交费]"), QStringList{"套餐退费|小张|搬家"});
        EXPECT_EQ(scalar("select [累计交费] from [会员信息] where [会员卡号]='A001'").toDouble(), k.total);
        EXPECT_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='A001'").toDouble(), k.balance);
        EXPECT_EQ(packages(), (QStringList{"S01|6|7", "S09|4|0"}));
        EXPECT_EQ(consoleLabels.value("Label16"), console::balanceText(k.balance));
    }
}

TEST_F(RenewalWindowTest, ReturnTakesTheTypedRefundAndRefusesMoneyForNothing)
{
    // The trigger lets the return get as far as the log of uses and then aborts it, so the earlier
    // writes have to be undone.
    exec("create trigger [fail_log] before insert on [会员余额变动] begin select raise(abort, '磁盘已满'); end");
    QStringList seen;
    open("TttcForm", [&](QWidget* w) {
        type(w, "CurrencyEdit1", "150");
        then([](QWidget* d) { click(d, "BitBtn1"); });
        click(w, "BitBtn1");   // money with no use returned
        then([this](QWidget* d) {
            type(d, "Edit2", "10");
            leave(d, "Edit2");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn3");
        // Typed after the item dialog, so that this amount is the one refunded, whatever the
        // returned line comes to.
        type(w, "CurrencyEdit1", "150");
        then([](QWidget* d) { click(d, "BitBtn1"); });
        click(w, "BitBtn1");   // the uses row fails
        // Counted while the window is still open, between the failed attempt and the repeated one;
        // 0 means the payment row was undone.
        seen << QString::number(count("会员交费"));
        exec("drop trigger [fail_log]");
        then([](QWidget* d) { click(d, "BitBtn1"); });
        click(w, "BitBtn1");
    }, "A001");
    EXPECT_EQ(seen, QStringList{"0"});
    // Stops here if the count is wrong, because the next lines index into the list.
    ASSERT_EQ(messages.all().size(), 2u);
    EXPECT_EQ(messages.all()[0].text, "没有退还套餐次数，不能退款！");
    EXPECT_EQ(messages.all()[1].flags, ui::MB_ERROR);
    EXPECT_EQ(rows("select [实付金额],[现金] from [会员交费]"), QStringList{"-150|-150"});
    // Returning the full 10 uses removes the S01 row instead of leaving it at 0.
    EXPECT_EQ(packages(), QStringList{"S09|4|0"});
}
