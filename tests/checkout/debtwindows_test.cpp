// Debts paid later through their windows: "还款" of a bill from the front
// desk's bill grid with "付款", and "收款" of payment debts with its
// payment dialog, as the statistics window opens it for a card.
#include "checkout/sk.h"
#include "paymentenv.h"

#include <QCheckBox>

using namespace paymenttest;

namespace {
// Runs the debt windows as a user would, by typing into and clicking named widgets, and then
// checks the database, messages, receipt and front-desk labels. ThkForm repays the bill that is
// current in the front desk's grid, so selectBill() must come before it is opened; TskForm takes
// the card number and collects over the rows of 会员交费. Payment dialogs open inside a click, which
// is why then() is given the dialog's script before that click.
class DebtWindowTest : public PaymentWindowTest {
protected:
    // A bill of 150 whose paid part, 150 - debt, was all cash: a debt of 100 means 50 is already
    // in both 实收金额 and 现金.
    void bill(const QString& no, double debt)
    {
        dm_->mainADOC.exec("insert into [会员消费]([消费单号],[会员卡号],[消费日期],[应收金额],[实收金额],[现金],[欠款金额],[挂单]) "
                           "values(:no,'A001','2024-01-05 10:00:00',150,:ss,:ss,:qk,0)",
                           {{"no", no}, {"ss", 150 - debt}, {"qk", debt}});
    }
    // The front desk's bill grid on the card, its current row the bill.
    void selectBill(const QString& no)
    {
        // The card parameter is set while the query is closed, and the query is run afresh so that
        // a bill just inserted can be found. A failed ASSERT leaves this helper only; the calling
        // test goes on.
        auto& b = dm_->ADOQ_mainhyxf;
        b.close();
        b.setParam("hykh", "A001");
        b.open();
        ASSERT_TRUE(b.locate("消费单号", no));
    }
    // a, p and q are the sums due, paid and owed, with the paid part booked as cash. They are
    // stored as given, so the caller keeps a = p + q.
    void payment(const QString& date, double a, double p, double q)
    {
        dm_->mainADOC.exec("insert into [会员交费]([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[欠款金额],[现金]) "
                           "values('A001',:d,'储值卡交费',:a,:p,:q,:p)",
                           {{"d", date}, {"a", a}, {"p", p}, {"q", q}});
    }
    QString balance() { return scalar("select [卡内余额] from [会员信息] where [会员卡号]='A001'").toString(); }
};
}

TEST_F(DebtWindowTest, RepaymentByEachMeansUpdatesTheBillAndTheFrontDesk)
{
    struct Case {
        const char* radio;
        const char* column;
        const char* means;
    };
    const Case cases[] = {{"RadioButton1", "现金", "现金"},   {"RadioButton2", "信用卡", "信用卡"},
                          {"RadioButton3", "代金券", "代金券"}, {"RadioButton4", "储值卡", "储值卡"},
                          {"RadioButton5", "支付宝", "支付宝"}, {"RadioButton6", "微信", "微信"}};
    int n = 0;
    for (const Case& k : cases) {
        // The numbers run from XF202401050010 to XF202401050015. Stored value is the fourth case,
        // hence the bill ending in 13 in the balance log below.
        const QString no = QStringLiteral("XF2024010500%1").arg(10 + n++);
        bill(no, 100);
        selectBill(no);
        // Drops the receipt of the previous pass, so that the printed() checks below cannot be met
        // by an old one.
        receipt.reset();
        QString seen;
        open("ThkForm", [&](QWidget* w) {
            seen = shown(w, "Label9") + " " + shown(w, "Label13") + " " + shown(w, "Label14") + " " +
                   shown(w, "Label15") + " " + shown(w, "Label16") + " " + shown(w, "CurrencyEdit1");
            type(w, "CurrencyEdit1", "30");
            // What stays owed follows the typing: 100 less 30 shows 70.00 before anything is paid.
            seen += " " + shown(w, "Label19");
            type(w, "Edit1", " 分期 ");
            then([&](QWidget* d) {
                EXPECT_EQ(d->objectName(), "Tfk1Form");
                EXPECT_EQ(shown(d, "Edit1"), "30.00");
                // 50 tendered for 30 gives 20.00 change, and 30 is what gets booked.
                type(d, "Edit2", "50");
                EXPECT_EQ(shown(d, "Edit3"), "20.00");
                choose(d, k.radio);
                click(d, "BitBtn1");
            });
            click(w, "BitBtn1");
        });
        EXPECT_EQ(seen, "A001 " + no + " 2024-01-05 10:00:00 50.00 100.00 100.00 70.00");
        // The repayment goes to the column of its means. Cash already held 50 from the bill and
        // becomes 80, while another column starts empty and holds 30. Paid and owed end at 80 and
        // 70 either way.
        EXPECT_EQ(scalar("select [" + QString::fromUtf8(k.column) + "]||'|'||[实收金额]||'|'||[欠款金额] from [会员消费] "
                         "where [消费单号]='" + no + "'").toString(),
                  QString(k.column) == "现金" ? "80.0|80.0|70.0" : "30.0|80.0|70.0")
            << k.means;
        EXPECT_TRUE(printed("付款方式：" + QString(k.means) + "30.00元")) << k.means;
        // The receipt states the debt as it stood before this repayment, 100 and not 70.
        EXPECT_TRUE(printed("欠款余额：100.00元"));
        EXPECT_TRUE(printed("备注：分期"));
    }
    EXPECT_TRUE(messages.empty()) << messages.texts().join(",").toStdString();
    // Six bills of 70 still owed; the stored-value repayment took the card down.
    EXPECT_EQ(consoleLabels.value("Label22"), "该会员有欠款：420.00元");
    EXPECT_EQ(consoleLabels.value("Label16"), "470.00元");
    EXPECT_EQ(balance(), "470");
    // One row for six repayments: only the stored-value one touches the card, and it logs the 500
    // held before the 30 was taken.
    EXPECT_EQ(rows("select [变动类型],[余额减少],[当时卡内余额],[备注] from [会员余额变动]"),
              QStringList{"储值卡交费|30|500|所还消费单号：XF202401050013"});
}

TEST_F(DebtWindowTest, RepaymentRefusalsLeaveTheBillAsItWas)
{
    // A bill without debt is turned away before any window appears, so registry::open is called
    // directly with no script to run.
    bill("B0", 0);
    selectBill("B0");
    registry::open("ThkForm");
    EXPECT_EQ(messages.texts(), QStringList{"请选择欠款金额大于0的消费记录！"});
    EXPECT_TRUE(modals.shown().isEmpty());
    messages.clear();

    // One cent short of the 9.90 owed, to try the balance check at its edge. The password makes
    // the card ask before stored value is spent.
    exec("update [会员信息] set [卡内余额]=9.89,[会员密码]='1234'");
    bill("B1", 9.9);
    selectBill("B1");
    QStringList asked;
    services::entries().checkCardPassword = [&](const QString& card) {
        asked << card;
        return true;
    };
    bool stillOpen = false;
    open("ThkForm", [&](QWidget* w) {
        EXPECT_EQ(shown(w, "CurrencyEdit1"), "9.90");
        type(w, "CurrencyEdit1", "0");
        click(w, "BitBtn1");
        // One cent above the debt is refused, and the exact 9.90 that follows is accepted.
        type(w, "CurrencyEdit1", "9.91");
        click(w, "BitBtn1");
        type(w, "CurrencyEdit1", "9.90");
        then([](QWidget* d) {
            type(d, "Edit2", "9.89");
            click(d, "BitBtn1");   // tendered below
            type(d, "Edit2", "9.90");
            choose(d, "RadioButton4");
            click(d, "BitBtn1");   // 9.89 on the card
        });   // and cancelled
        click(w, "BitBtn1");
        stillOpen = w->isVisible();
        // Topped up while the window is still open: the second try succeeds, so the balance is not
        // one remembered from when the window opened.
        exec("update [会员信息] set [卡内余额]=9.90");
        then([](QWidget* d) {
            choose(d, "RadioButton4");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(messages.texts(), (QStringList{"还款金额要大于0！", "还款金额不能大于欠款金额！",
                                             "付款金额小于欠款金额，请重新输入！", "储值卡余额不足！"}));
    // Stored value was chosen twice but the password was asked for once, so a card that is short
    // is refused before the customer is troubled.
    EXPECT_EQ(asked, QStringList{"A001"});
    // The debt shown 9.90 is repaid with 9.90: nothing is left owed.
    EXPECT_EQ(scalar("select [欠款金额]||'|'||[储值卡] from [会员消费] where [消费单号]='B1'").toString(), "0.0|9.9");
    EXPECT_EQ(balance(), "0");
    EXPECT_EQ(consoleLabels.value("Label22"), "");
}

TEST_F(DebtWindowTest, FailedRepaymentWritesNothingAndKeepsTheWindow)
{
    bill("B1", 100);
    selectBill("B1");
    // Makes the update of the bill fail. Stored value is chosen so that the card's balance and its
    // log are at stake too; both must come out unchanged, along with no receipt.
    exec("create trigger [fail_bill] before update on [会员消费] begin select raise(abort, '磁盘已满'); end");
    bool stillOpen = false;
    open("ThkForm", [&](QWidget* w) {
        then([](QWidget* d) {
            choose(d, "RadioButton4");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
        stillOpen = w->isVisible();
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(messages.all().size(), 1u);
    // The failure reaches the user as a single error box.
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_EQ(balance(), "500");
    EXPECT_EQ(count("会员余额变动"), 0);
    EXPECT_FALSE(receipt);
}

TEST_F(DebtWindowTest, CollectionWalksTheRowsOldestFirstWithADiscount)
{
    // The newer debt is inserted first, so that collecting in insertion order would give different
    // rows from collecting by date.
    payment("2024-01-09 10:00:00", 100, 50, 50);
    payment("2024-01-02 10:00:00", 100, 50, 50);
    bool collected = false;
    open("TskForm", [&](QWidget* w) {
        EXPECT_EQ(shown(w, "Label5"), "A001");
        EXPECT_EQ(shown(w, "Label6"), "王芳");
        EXPECT_EQ(shown(w, "Label7"), "100.00元");
        EXPECT_EQ(shown(w, "Label8"), "0.00元");
        EXPECT_EQ(shown(w, "CurrencyEdit1"), "100.00");
        // Collected money and discount count together against the debt: 90.01 + 10 exceeds 100 by
        // a cent, and 90 + 10 settles it.
        type(w, "CurrencyEdit1", "90.01");
        type(w, "CurrencyEdit2", "10");
        click(w, "BitBtn1");   // one cent too much
        type(w, "CurrencyEdit1", "90");
        type(w, "Edit1", "结清");
        then([](QWidget* d) {
            EXPECT_EQ(d->objectName(), "TskfkForm");
            EXPECT_EQ(shown(d, "Edit1"), "90.00");
            type(d, "Edit2", "89");
            click(d, "BitBtn1");
            type(d, "Edit2", "100");
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
        // Read inside the script, straight after the click that collects, while the form can still
        // be looked up.
        collected = registry::form<TskForm>("TskForm")->Collected;
    }, "A001");
    EXPECT_TRUE(collected);
    EXPECT_EQ(messages.texts(), (QStringList{"收款金额不能大于欠款金额！", "付款金额小于收款金额，请重新输入！"}));
    // The older row uses up the discount first: its 50 is cleared by 10 of discount and 40 of
    // money, so paid goes from 50 to 90. The newer row takes the remaining 50 and reaches 100. The
    // 10 of change from the 100 tendered is not booked.
    EXPECT_EQ(rows("select [交费日期],[实付金额],[优惠金额],[欠款金额],[现金] from [会员交费] order by [交费日期]"),
              (QStringList{"2024-01-02 10:00:00|90|10|0|90", "2024-01-09 10:00:00|100|0|0|100"}));
    for (const char* t : {"欠款还款单", "会员卡号：A001", "欠款余额：100.00元", "还款金额：90.00元", "优惠金额：10.00元",
                          "付款方式：现金90.00元", "备注：结清", "操作员：收银小李", "打印时间：2024-02-27 10:15:00"})
        EXPECT_TRUE(printed(QString::fromUtf8(t))) << t;
    EXPECT_EQ(consoleLabels.value("Label22"), "");
}

TEST_F(DebtWindowTest, CollectionRefusalsAndTheCardPassword)
{
    // A card without debts gets a message and no window.
    registry::open("TskForm", "A001");
    EXPECT_EQ(messages.texts(), QStringList{"该会员没有欠款，不需要进行收款！"});
    EXPECT_TRUE(modals.shown().isEmpty());
    messages.clear();

    payment("2024-01-02 10:00:00", 800, 100, 700);
    exec("update [会员信息] set [会员密码]='1234'");
    int asked = 0;
    // Refuses the first time and agrees from the second on, so one dialog script can try both
    // answers.
    services::entries().checkCardPassword = [&](const QString&) { return ++asked > 1; };
    open("TskForm", [&](QWidget* w) {
        type(w, "CurrencyEdit1", "0");
        click(w, "BitBtn1");
        type(w, "CurrencyEdit1", "600");
        // 600 is within the debt of 700 but above the 500 on the card. The script ends after the
        // refusal, leaving the dialog without a payment. The password is not asked for here, as
        // the count of 2 at the end shows.
        then([](QWidget* d) {
            choose(d, "RadioButton4");
            click(d, "BitBtn1");   // 500 on the card
        });
        click(w, "BitBtn1");
        type(w, "CurrencyEdit1", "500");
        // With this box cleared the collection is posted without a receipt.
        find<QCheckBox>(w, "CheckBox1")->setChecked(false);
        then([](QWidget* d) {
            choose(d, "RadioButton4");
            click(d, "BitBtn1");   // password refused: stays open
            click(d, "BitBtn1");
        });
        click(w, "BitBtn1");
    }, "A001");
    EXPECT_EQ(messages.texts(), (QStringList{"收款金额不能为0！", "会员储值不足，请选择其它付款方式！"}));
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(receipt);
    // A part payment: 100 + 500 paid, 700 - 500 = 200 still owed, and the card emptied.
    EXPECT_EQ(rows("select [实付金额],[欠款金额],[储值卡] from [会员交费]"), QStringList{"600|200|500"});
    EXPECT_EQ(balance(), "0");
    EXPECT_EQ(consoleLabels.value("Label16"), "0.00元");
    EXPECT_EQ(rows("select [变动类型],[余额减少],[备注] from [会员余额变动]"), QStringList{"储值卡交费|500|欠款付款"});
}

TEST_F(DebtWindowTest, FailedCollectionWritesNothingAndKeepsTheDialog)
{
    payment("2024-01-02 10:00:00", 100, 0, 100);
    // Lets the payment row be read but not updated, so the collection fails after the dialog was
    // confirmed with stored value. Balance, log and debt must then all be as before.
    exec("create trigger [fail_pay] before update on [会员交费] begin select raise(abort, '磁盘已满'); end");
    bool dialogOpen = false;
    open("TskForm", [&](QWidget* w) {
        then([&](QWidget* d) {
            choose(d, "RadioButton4");
            click(d, "BitBtn1");
            // Taken inside the script right after the click, when a successful payment would
            // already have closed the dialog.
            dialogOpen = d->isVisible();
        });
        click(w, "BitBtn1");
    }, "A001");
    EXPECT_TRUE(dialogOpen);
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_EQ(balance(), "500");
    EXPECT_EQ(count("会员余额变动"), 0);
    EXPECT_EQ(rows("select [欠款金额] from [会员交费]"), QStringList{"100"});
}
