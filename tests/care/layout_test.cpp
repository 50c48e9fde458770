// The daily reminder keeps its captions whole under a larger CJK font.
#include "support/layoutcheck.h"
#include "support/testenv.h"
#include "care/mrtx.h"

namespace {
class CareLayoutTest : public testenv::ProgramTest {};
}

TEST_F(CareLayoutTest, DailyReminderFitsUnderALargeFont)
{
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    TmrtxForm w;
    EXPECT_EQ(testenv::clippedTexts(&w).join(", ").toStdString(), "");
    w.done(0);
}
