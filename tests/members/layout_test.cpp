// The member windows keep every caption whole under a larger CJK font:
// their layouts give each text the room it needs.
#include "support/layoutcheck.h"
#include "support/testenv.h"
#include "members/data/healthoptions.h"
#include "members/hljh.h"
#include "members/hyksz.h"
#include "members/hykxx.h"
#include "members/hyxxs.h"
#include "members/jfqk.h"
#include "members/pflx.h"
#include "members/pfzk.h"
#include "members/photo.h"
#include "members/xzzp.h"

#include <QTabWidget>
#include <functional>
#include <memory>

namespace {
// Builds the member windows under an enlarged application font and expects clippedTexts to name no
// text that is cut off. The font is set before a window is created, and the windows are made one
// at a time through a table of factories; the member dialog gets its own test, since its pages are
// checked tab by tab.
class MemberLayoutTest : public testenv::ProgramTest {};

// Holds a factory instead of a window, so that construction happens after the large font is in
// force.
struct Case {
    const char* window;
    std::function<std::unique_ptr<QWidget>()> make;
};
}

TEST_F(MemberLayoutTest, CaptionsFitUnderALargeFont)
{
    const Case cases[] = {
        {"hljh", [] { return std::make_unique<ThljhForm>(); }},
        {"hyksz", [] {
             auto* dialog = new ThykxxForm;
             auto list = std::make_unique<ThykszForm>(dialog);
             // Gives the list ownership of the dialog, so both go together. The flags are passed
             // along because setParent without them would turn the dialog into an embedded child.
             dialog->setParent(list.get(), dialog->windowFlags());
             return std::unique_ptr<QWidget>(std::move(list));
         }},
        {"hykxx", [] { return std::make_unique<ThykxxForm>(); }},
        {"jfqk", [] { return std::make_unique<TjfqkForm>(); }},
        {"pflx", [] { return std::make_unique<TpflxForm>(); }},
        {"pfzk", [] {
             auto w = std::make_unique<TpfzkForm>(nullptr);
             // Every place captioned with a long option, as a full table would.
             for (int g = 1; g <= members::OptionGroupCount; ++g)
                 w->fillGroup(g, QStringList(20, QStringLiteral("色素沉着")));
             // The move turns the pointer to the form into the base pointer that the factory
             // returns.
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"photo", [] { return std::make_unique<TphotoForm>(); }},
        {"xzzp", [] { return std::make_unique<TxzzpForm>(); }},
    };
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w = c.make();
        EXPECT_EQ(testenv::clippedTexts(w.get()).join(", ").toStdString(), "") << c.window;
    }
}

// Every tab of the member dialog, each shown in turn.
TEST_F(MemberLayoutTest, MemberDialogTabsFitUnderALargeFont)
{
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    // Declared before the dialog that holds pointers to them, so they are destroyed after it.
    ThljhForm plan;
    TxzzpForm photo;
    ThyxxsForm w(&plan, &photo);
    w.PrepareAdd(1);
    auto* tabs = testenv::find<QTabWidget>(&w, "PageControl1");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Makes the page current, so that its texts are laid out before they are measured.
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(testenv::clippedTexts(&w).join(", ").toStdString(), "") << tabs->tabText(tab).toStdString();
    }
}
