// The catalogue's windows keep every caption whole under a larger CJK
// font: their layouts give each text the room it needs.
#include "support/layoutcheck.h"
#include "support/testenv.h"
#include "catalogue/cwsz.h"
#include "catalogue/cwxx.h"
#include "catalogue/fwlbsz.h"
#include "catalogue/fwlbszs.h"
#include "catalogue/fwxmsz.h"
#include "catalogue/fwxmszs.h"
#include "catalogue/jfspsz.h"
#include "catalogue/qtsz.h"
#include "catalogue/tcsz.h"
#include "catalogue/tcxx.h"
#include "catalogue/yggl.h"
#include "catalogue/ygxx.h"

#include <QTabWidget>
#include <functional>
#include <memory>

namespace {
// Adds nothing of its own: both tests take their environment from ProgramTest.
class CatalogueLayoutTest : public testenv::ProgramTest {};

// One window to check. make is called inside the loop, so each widget is built after the large
// font is in place and destroyed before the next one; window names the case when a check fails.
struct Case {
    const char* window;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The list's constructor takes the dialog, so the dialog must exist first. Reparenting then gives
// the list ownership, and destroying the returned pointer deletes both.
template <class List, class Dialog>
std::unique_ptr<QWidget> listWith()
{
    auto* dialog = new Dialog;
    auto list = std::make_unique<List>(dialog);
    // Passing the old flags keeps the dialog a window of its own; setParent with a parent alone
    // would clear them and embed it in the list.
    dialog->setParent(list.get(), dialog->windowFlags());
    return list;
}
}

TEST_F(CatalogueLayoutTest, CaptionsFitUnderALargeFont)
{
    const Case cases[] = {
        {"cwsz", [] { return listWith<TcwszForm, TcwxxForm>(); }},
        {"cwxx", [] { return std::make_unique<TcwxxForm>(); }},
        {"fwlbsz", [] { return listWith<TfwlbszForm, TfwlbszsForm>(); }},
        {"fwlbszs", [] { return std::make_unique<TfwlbszsForm>(); }},
        {"fwxmsz", [] { return listWith<TfwxmszForm, TfwxmszsForm>(); }},
        {"fwxmszs", [] { return std::make_unique<TfwxmszsForm>(); }},
        {"jfspsz", [] { return std::make_unique<TjfspszForm>(); }},
        {"tcsz", [] { return listWith<TtcszForm, TtcxxForm>(); }},
        {"tcxx", [] { return std::make_unique<TtcxxForm>(); }},
        {"yggl", [] { return listWith<TygglForm, TygxxForm>(); }},
        {"ygxx", [] { return std::make_unique<TygxxForm>(); }},
    };
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w = c.make();
        EXPECT_EQ(testenv::clippedTexts(w.get()), QStringList()) << c.window;
    }
}

// Every tab of the settings window, each shown in turn.
TEST_F(CatalogueLayoutTest, SettingsTabsFitUnderALargeFont)
{
    // Declared before the form, so it exists while the form is built and outlives it.
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    TqtszForm w;
    auto* tabs = testenv::find<QTabWidget>(&w, "PageControl1");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // A QTabWidget shows just its current page, so each page is brought forward before its
        // texts are measured.
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(testenv::clippedTexts(&w).join(", ").toStdString(), "") << tabs->tabText(tab).toStdString();
    }
}
