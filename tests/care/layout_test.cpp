// The care windows keep every caption whole under a larger CJK font.
#include "support/layoutcheck.h"
#include "support/testenv.h"
#include "care/hyhf.h"
#include "care/hytx.h"
#include "care/hyyy.h"
#include "care/hyyys.h"
#include "care/zzfsdx.h"

#include <functional>
#include <memory>

namespace {
// The test builds each care window under a 15-point CJK font and expects no clipped text in it.
class CareLayoutTest : public testenv::ProgramTest {};
}

TEST_F(CareLayoutTest, CaptionsFitUnderALargeFont)
{
    // Set before the windows are built, so that they are laid out with it.
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    TyytxForm popup;
    ThyyysForm dialog;
    TxfhfForm record;
    TdyhfForm add;
    TzjtxForm reminder;
    // Windows that take dialogs are declared after them, so they are destroyed first and never
    // hold a dangling pointer.
    ThyyyForm console(&dialog, &popup);
    ThyhfForm followUps(&record, &add);
    ThytxForm reminders(&reminder);
    TzzfsdxForm waiting;
    const std::pair<const char*, QWidget*> cases[] = {
        {"yytx", &popup}, {"hyyys", &dialog}, {"xfhf", &record}, {"dyhf", &add}, {"zjtx", &reminder},
        {"hyyy", &console}, {"hyhf", &followUps}, {"hytx", &reminders}, {"zzfsdx", &waiting},
    };
    // The joined list names the clipped captions on failure.
    for (const auto& [name, w] : cases) EXPECT_EQ(testenv::clippedTexts(w).join(", ").toStdString(), "") << name;
}
