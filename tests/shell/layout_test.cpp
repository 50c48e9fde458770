// The shell's windows keep every caption whole under a larger CJK font:
// their layouts give each text the room it needs.
#include "support/layoutcheck.h"
#include "support/testenv.h"
#include "shell/bqxx.h"
#include "shell/changemm.h"
#include "shell/czsz.h"
#include "shell/gzrysingle.h"
#include "shell/login.h"
#include "shell/memberconsole.h"
#include "shell/relogin.h"
#include "shell/srf.h"
#include "shell/userinfo.h"
#include "shell/xtjs.h"

#include <functional>
#include <memory>

namespace {
// Adds nothing to the shared program fixture; it exists so the test runs under its own suite name.
class ShellLayoutTest : public testenv::ProgramTest {};

// The label serves the failure message. The factory delays construction, so no window exists until
// the loop calls it.
struct Case {
    const char* window;
    std::function<std::unique_ptr<QWidget>()> make;
};
}

TEST_F(ShellLayoutTest, CaptionsFitUnderALargeFont)
{
    const Case cases[] = {
        {"login", [] { return std::make_unique<TLoginForm>(); }},
        {"srf", [] { return std::make_unique<TsrfForm>(); }},
        {"xtjs", [] { return std::make_unique<TxtjsForm>(); }},
        {"bqxx", [] { return std::make_unique<TbqxxForm>(); }},
        {"userinfo", [] { return std::make_unique<TuserinfoForm>(); }},
        {"relogin", [] { return std::make_unique<TreloginForm>(); }},
        {"changemm", [] { return std::make_unique<TchangemmForm>(); }},
        {"gzrysingle", [] { return std::make_unique<TgzrysingleForm>(); }},
        {"czsz", [] { return std::make_unique<TczszForm>(); }},
        {"memberConsole", [] { return std::make_unique<TmemberConsole>(); }},
    };
    // Made before the first factory runs and alive to the end of the test, so each window is both
    // built and measured while this font object exists.
    const testenv::AppFont large(QFont(QStringLiteral("Noto Sans CJK SC"), 15));
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> w = c.make();
        // Joining the clipped captions and comparing with an empty string makes a failure print
        // the captions themselves, next to the window's label.
        EXPECT_EQ(testenv::clippedTexts(w.get()).join(", ").toStdString(), "") << c.window;
    }
}
