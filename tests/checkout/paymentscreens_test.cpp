// Pictures of the windows of held bills, debts, renewal and return with
// rows in them, and their tickets as PDF, for looking at; runs only when
// PAYMENT_SHOTS names a folder.
#include "checkout/tjxf.h"
#include "paymentenv.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

using namespace paymenttest;

namespace {
// Walks through the payment windows once with sample data, saving a PNG of each stage and
// rendering the tickets to PDF. SetUp skips the test unless the environment variable names a
// folder; otherwise it seeds bills, packages and debts on top of the base data. The preview hook
// names each PDF after the ticket member, so the test sets that before the step that prints. The
// steps share one database, so later windows see what earlier ones wrote.
class PaymentScreens : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        out = qEnvironmentVariable("PAYMENT_SHOTS");
        // GTEST_SKIP returns from SetUp at this point, before the database and windows are
        // prepared.
        if (out.isEmpty()) GTEST_SKIP() << "PAYMENT_SHOTS not set";
        PaymentWindowTest::SetUp();
        QDir().mkpath(out);
        // Replaces the hook installed by the base set-up, so it has to follow that call. Here
        // receipt stays null, as the document goes straight to a file.
        report::setPreviewHook([this](TVornPreview* p) {
            report::renderToPdf(*p->document(), out + "/" + ticket + ".pdf");
            p->close();
        });
        exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) "
             "values('A001','S01',10,7,'老客'),('A001','S02',3,0,'')");
        exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价]) values('T01','美体套餐',180),('T02','理疗套餐',60)");
        exec("insert into [套餐明细]([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计]) "
             "values('T01','S02',80,3,30,90),('T01','S03',30,2,50,100)");
        // Two held bills for the list and one posted bill for the debt windows: 150 due and 50
        // paid leave the 100 owed that the update below enters.
        exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[操作员],[消费备注],[挂单]) values"
             "('XF202402260001','A001','2024-02-26 16:00:00',180,180,'收银小李','明天付',1),"
             "('XF202402260002','A001','2024-02-26 15:30:00',80,80,'收银小李','老王代付',1),"
             "('XF202401050001','A001','2024-01-05 10:00:00',150,50,'收银小李','',0)");
        exec("update [会员消费] set [现金]=50,[欠款金额]=100 where [消费单号]='XF202401050001'");
        // The lines add up to the bill's amount: 100 + 0 + 80 = 180, the package line costing
        // nothing.
        exec("insert into [消费明细]([消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额]) values"
             "('XF202402260001','护理消费','S01','足疗',100,1,100,1,100),"
             "('XF202402260001','套餐消费','S02','推拿',0,1,0,1,0),"
             "('XF202402260001','护理消费','S03','刮痧',30,1,80,1,80)");
        exec("insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[优惠金额],[欠款金额],[现金]) values"
             "('A001','2024-01-02 10:00:00','套餐续费',300,200,0,100,200)");
        exec("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
             "values('收银小李','会员消费','添加消费',1)");
    }
    void shoot(QWidget* w, const QString& name)
    {
        // The window is fitted to its content and pending events are handled before the grab, so
        // the picture shows the finished layout.
        w->adjustSize();
        QApplication::processEvents();
        w->grab().save(out + "/" + name + ".png");
    }
    QString out;
    QString ticket;
};
}

TEST_F(PaymentScreens, Windows)
{
    open("TgdForm", [&](QWidget* g) {
        shoot(g, "gd");
        then([&](QWidget* w) { shoot(w, "tjxf-resumed"); });
        click(g, "BitBtn2");
    });
    // The bill with the debt is made the current record before the repayment window opens.
    auto& bills = dm_->ADOQ_mainhyxf;
    bills.setParam("hykh", "A001");
    bills.open();
    ASSERT_TRUE(bills.locate("消费单号", "XF202401050001"));
    ticket = "qkfk";
    open("ThkForm", [&](QWidget* w) {
        // A part payment: 60 of the 100 owed on this bill.
        type(w, "CurrencyEdit1", "60");
        type(w, "Edit1", "分期还款");
        shoot(w, "hk");
        then([&](QWidget* d) {
            choose(d, "RadioButton6");
            // 100 is handed over for the 60, so the picture also shows change being given.
            type(d, "Edit2", "100");
            shoot(d, "fk1");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    });
    ticket = "qkfk-collection";
    open("TskForm", [&](QWidget* w) {
        type(w, "CurrencyEdit2", "10");
        type(w, "CurrencyEdit1", "90");
        shoot(w, "sk");
        then([&](QWidget* d) {
            shoot(d, "skfk");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    }, "A001");
    ticket = "tcxf";
    open("TtcxfForm", [&](QWidget* w) {
        then([&](QWidget* p) {
            shoot(p, "tcxfxztc");
            ASSERT_TRUE(dm_->ADODS_xztc.locate("套餐编号", "T01"));
            click(p, "BitBtn1");
        });
        click(w, "BitBtn5");
        find<QComboBox>(w, "ComboBox1")->setCurrentText("小张");
        shoot(w, "tcxf");
        then([&](QWidget* d) {
            // T01 sells for 180 and 150 is entered. The missing 30 brings up the shortfall dialog,
            // whose script is queued before the payment is confirmed.
            type(d, "Edit2", "150");
            then([&](QWidget* s) {
                shoot(s, "cecl");
                click(s, "BitBtn1");
            });
            // Taken after the amount is typed and before the confirmation, which finishes the
            // dialog.
            shoot(d, "fk");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    });
    open("TttcForm", [&](QWidget* w) {
        then([&](QWidget* d) {
            type(d, "Edit2", "4");
            // Leaving the field lets the dialog take over the typed count before it is confirmed.
            leave(d, "Edit2");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn3");
        shoot(w, "ttc");
        then([&](QWidget* d) {
            choose(d, "RadioButton2");
            shoot(d, "tkfs");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    }, "A001");
    // A message would mean that some step was refused and the pictures show something else; its
    // text is put into the failure.
    EXPECT_TRUE(messages.empty()) << messages.texts().join(",").toStdString();
}
