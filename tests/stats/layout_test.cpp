// The statistics windows keep every caption whole under a larger CJK
// font, and each opening starts again on today.
#include "statswindowtest.h"
#include "support/layoutcheck.h"
#include "stats/hyjftj.h"
#include "stats/hyxftj.h"
#include "stats/jblscx.h"
#include "stats/jbtj.h"
#include "stats/jfdhtj.h"
#include "stats/xffx.h"
#include "stats/ygtctj.h"
#include "stats/zhtj.h"
#include "platform/ui/periodbar.h"

#include <QDateEdit>

namespace {

// Checks all eight statistics windows in two ways: built directly under a large font, no caption
// may be clipped; opened twice by name, each must start on the same period again. The names here
// drive the second test and must match the openers that createForms registers.
const char* const Windows[] = {"TjbtjForm", "TzhtjForm", "TjblscxForm", "ThyxftjForm",
                               "TxffxForm", "ThyjftjForm", "TygtctjForm", "TjfdhtjForm"};

class StatsLayoutTest : public StatsWindowTest {};

TEST_F(StatsLayoutTest, CaptionsFitUnderALargeFont)
{
    // Declared before the windows so that they are built under this font, and destroyed after
    // them, since locals go in reverse order.
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    TjbtjForm jbtj;
    TzhtjForm zhtj;
    TjblscxForm jblscx;
    ThyxftjForm hyxftj;
    TxffxForm xffx;
    ThyjftjForm hyjftj;
    TygtctjForm ygtctj;
    TjfdhtjForm jfdhtj;
    const std::pair<const char*, QWidget*> cases[] = {
        {"jbtj", &jbtj}, {"zhtj", &zhtj}, {"jblscx", &jblscx}, {"hyxftj", &hyxftj},
        {"xffx", &xffx}, {"hyjftj", &hyjftj}, {"ygtctj", &ygtctj}, {"jfdhtj", &jfdhtj},
    };
    // Comparing the joined texts with an empty string makes a failure print the clipped captions
    // themselves.
    for (const auto& [name, w] : cases) EXPECT_EQ(testenv::clippedTexts(w).join(", ").toStdString(), "") << name;
}

TEST_F(StatsLayoutTest, EveryOpeningStartsOnToday)
{
    stats::createForms();
    for (const char* name : Windows) {
        ASSERT_TRUE(registry::hasOpener(name)) << name;
        // The first round leaves the strips moved; the second shows that reopening resets them.
        for (int round = 0; round < 2; ++round) {
            modals.next([&](QWidget* w) {
                // isHidden asks whether the box itself was hidden, so one merely sitting on a tab
                // in the background would still fail.
                for (auto* d : w->findChildren<QDateEdit*>())
                    if (QString(name) != "TjbtjForm") EXPECT_TRUE(d->isHidden()) << name << " round " << round;
                // A strip is checked before it is pressed but after the earlier ones were, so
                // strips in one window must not move each other.
                for (auto* strip : w->findChildren<ui::PeriodStrip*>()) {
                    EXPECT_EQ(strip->zone(), 8) << name;
                    // 所有, then 指定时间: the next opening must undo both.
                    emit strip->pressed(50);
                    emit strip->pressed(400);
                }
                return 0;
            });
            registry::open(name);
        }
    }
    EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
}

} // namespace
