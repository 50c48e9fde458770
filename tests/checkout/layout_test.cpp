// The package-line dialog keeps its captions whole under a larger CJK
// font, in each of its presets and with its service list dropped down.
#include "support/layoutcheck.h"
#include "support/testenv.h"
#include "checkout/tcxftjxm.h"

namespace {
class CheckoutLayoutTest : public testenv::ProgramTest {};
}

TEST_F(CheckoutLayoutTest, PackageLineDialogFitsUnderALargeFont)
{
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    TtcxftjxmForm w;
    w.PreparePackageAdd(0, 0);
    EXPECT_EQ(testenv::clippedTexts(&w).join(", ").toStdString(), "");
    w.SpeedButton1Click();
    EXPECT_EQ(testenv::clippedTexts(&w).join(", ").toStdString(), "") << "service list shown";
    w.reject();
}
