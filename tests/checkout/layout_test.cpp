// The package-line dialog keeps its captions whole under a larger CJK
// font, in each of its presets and with its service list dropped down.
#include "support/layoutcheck.h"
#include "support/testenv.h"
#include "checkout/tcxftjxm.h"

namespace {
// Builds the checkout windows under a 15-point font, with long amounts filled in, and expects the
// layout check to report no clipped caption.
class CheckoutLayoutTest : public testenv::ProgramTest {};
}

TEST_F(CheckoutLayoutTest, PackageLineDialogFitsUnderALargeFont)
{
    // Set before the window is constructed, so that its layout is made with the large font.
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    TtcxftjxmForm w;
    w.PreparePackageAdd(0, 0);
    EXPECT_EQ(testenv::clippedTexts(&w).join(", ").toStdString(), "");
    // Dropping down the service list changes what is visible, so the captions are checked a second
    // time.
    w.SpeedButton1Click();
    EXPECT_EQ(testenv::clippedTexts(&w).join(", ").toStdString(), "") << "service list shown";
    w.reject();
}

#include "checkout/czkjz.h"
#include "checkout/jdyh.h"
#include "checkout/lhjz.h"
#include "checkout/qk.h"
#include "checkout/singlemeans.h"
#include "checkout/tjcpxf.h"
#include "checkout/tjfwxf.h"
#include "checkout/tjtcxf.h"
#include "checkout/tjxf.h"
#include "checkout/tjygtc.h"
#include "checkout/xjjz.h"

TEST_F(CheckoutLayoutTest, SaleWindowAndItsDialogsFitUnderALargeFont)
{
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    TtjxfForm sale;
    TtjfwxfForm service;
    TtjcpxfForm product;
    TtjtcxfForm package;
    TtjygtcForm staff;
    TxjjzForm cash;
    // Amounts with five digits before the point make the captions long enough to test the width.
    cash.Prepare(12345.67);
    TczkjzForm stored;
    stored.Prepare(12345.67, 23456.78, "A001", "");
    TzfbjzForm alipay;
    alipay.Prepare(12345.67);
    TlhjzForm combined;
    combined.Prepare(12345.67, 23456.78, "A001", "");
    // Switches the combined payment to another part before it is measured.
    combined.PartClicked(1);
    TqkForm debt;
    debt.Prepare(12345.67, 23456.78, "A001", "");
    TjdyhForm signOff;
    signOff.Prepare(12345.67, 12345, 500, "超级用户");
    for (QWidget* w : std::initializer_list<QWidget*>{&sale, &service, &product, &package, &staff, &cash, &stored,
                                                      &alipay, &combined, &debt, &signOff}) {
        // The object name in the failure text tells which of the windows clips, since they share
        // this one assertion.
        EXPECT_EQ(testenv::clippedTexts(w).join(", ").toStdString(), "") << w->objectName().toStdString();
        w->hide();
    }
}
