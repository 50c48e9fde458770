// The windows of held bills, debts, renewal and return keep their
// captions whole under a larger CJK font.
#include "checkout/cecl.h"
#include "checkout/fk.h"
#include "checkout/fk1.h"
#include "checkout/gd.h"
#include "checkout/hk.h"
#include "checkout/sk.h"
#include "checkout/skfk.h"
#include "checkout/tcxf.h"
#include "checkout/tcxfxztc.h"
#include "checkout/tkfs.h"
#include "checkout/ttc.h"
#include "support/layoutcheck.h"
#include "support/testenv.h"

namespace {
// Builds the windows for held bills, debts, renewal and return under a 15-point font, with long
// amounts and a member who has a debt, and expects no clipped caption in them.
class PaymentLayoutTest : public testenv::ProgramTest {};
}

TEST_F(PaymentLayoutTest, WindowsFitUnderALargeFont)
{
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    // The rows come before the windows, whose Prepare calls below are given this card number.
    exec("insert into [会员信息]([会员卡号],[会员姓名],[卡内余额]) values('A001','王芳',12345.67)");
    exec("insert into [会员交费]([会员卡号],[交费日期],[应付金额],[欠款金额]) values('A001','2024-01-02 10:00:00',99999,88888.88)");
    TgdForm held;
    ThkForm repay;
    Tfk1Form repayMeans;
    repayMeans.Prepare(12345.67, "A001", "XF202401010001");
    TskForm collect;
    // These Prepare calls report success; stopping on false avoids measuring a window that was not
    // filled.
    ASSERT_TRUE(collect.Prepare("A001"));
    TskfkForm collectMeans;
    collectMeans.Prepare(88888.88, 12345.67, 0, "A001", "王芳");
    TtcxfForm renewal;
    ASSERT_TRUE(renewal.PrepareFromList("A001"));
    TtcxfxztcForm picker;
    picker.Prepare();
    TfkForm renewalMeans;
    // The amounts are long on purpose: five digits and two decimals need the most room in the
    // captions and fields.
    renewalMeans.Prepare(12345.67, "A001", "王芳", "05-20", "", 1);
    TceclForm settle;
    settle.Prepare(QStringLiteral("本次交费该会员欠款12345.67元"), QStringLiteral("本次交费对该会员优惠12345.67元"));
    TttcForm giveBack;
    ASSERT_TRUE(giveBack.Prepare("A001"));
    TtkfsForm refund;
    refund.Prepare(12345.67, "A001", "", "");
    for (QWidget* w : std::initializer_list<QWidget*>{&held, &repay, &repayMeans, &collect, &collectMeans, &renewal,
                                                      &picker, &renewalMeans, &settle, &giveBack, &refund}) {
        // Expecting an empty string instead of a count puts the clipped captions themselves into
        // the failure text, next to the window's name.
        EXPECT_EQ(testenv::clippedTexts(w).join(", ").toStdString(), "") << w->objectName().toStdString();
        w->hide();
    }
}
