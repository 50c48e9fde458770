// The stock windows keep every caption whole under a larger CJK font.
#include "stock/cpgl.h"
#include "stockenv.h"
#include "support/layoutcheck.h"

#include <QTabWidget>

namespace {
// Builds the stock windows under a 15 point font and expects no clipped text in any of the listed
// forms, on the first tab or the second.
class StockLayoutTest : public stocktest::StockWindowTest {};

TEST_F(StockLayoutTest, CaptionsFitUnderALargeFont)
{
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    // The forms are dropped and built again so that they are laid out with the font set above.
    registry::destroyForms();
    registry::clear();
    stock::createForms();
    for (const char* name : {"TcpglForm", "TcpxxForm", "TtzzhcpForm", "TxgcpslForm", "TkctjForm", "TkcbdmxForm",
                             "TcprkForm", "TcpckForm", "TxzhdForm", "TcprkxxForm", "TrkcxForm", "TckcxForm",
                             "TspjcForm", "TtjjcForm", "TtjjcsForm", "TqcjcspForm"}) {
        QWidget* w = registry::form(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(testenv::clippedTexts(w), QStringList()) << name;
        // Forms without a PageControl1 are checked once. The first tab is restored afterwards.
        if (auto* tabs = w->findChild<QTabWidget*>("PageControl1")) {
            tabs->setCurrentIndex(1);
            EXPECT_EQ(testenv::clippedTexts(w), QStringList()) << name << " second tab";
            tabs->setCurrentIndex(0);
        }
        w->hide();
    }
}
}
