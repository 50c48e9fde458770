// The member list opened from the front desk with every window made as
// start-up makes them: what the console shows after the list changed its
// member behind it, and the console's buttons that this work enables.
#include "support/testenv.h"
#include "members/hyxx.h"
#include "shell/windows.h"
#include "shell/main.h"
#include "shell/memberconsole.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/data/session.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
class MemberListFrontDeskTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        createAllForms();
        console = forms().mainForm->memberConsole;
        // Shown as after the sign-in: the commands take their states.
        forms().mainForm->show();
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[积分],[禁用],[套餐编号]) "
             "values('A1','王芳','金卡',300,120,0,'无'),('A2','李丽','金卡',0,0,0,'无')");
        services::loadConsoleMember("A1");
        ASSERT_EQ(console->Label11->text(), "A1");
    }
    void TearDown() override
    {
        destroyAllForms();
        registry::clear();
        session::CurrentOperator().clear();
        ProgramTest::TearDown();
    }
    // "会员信息" of the menu, the script run on the list, then "退出".
    void inList(std::function<void(ThyxxForm*)> script)
    {
        modals.next([script](QWidget* w) {
            auto* l = qobject_cast<ThyxxForm*>(w);
            script(l);
            testenv::find<QPushButton>(l, "ToolButton10")->click();
            return 0;
        });
        QAction* n8 = forms().mainForm->findChild<QAction*>("N8");
        ASSERT_TRUE(n8 && n8->isEnabled());
        n8->trigger();
    }
    TmemberConsole* console = nullptr;
};
}

TEST_F(MemberListFrontDeskTest, ConsoleFollowsARenumberedMember)
{
    inList([this](ThyxxForm* l) {
        modals.next([](QWidget* w) {
            testenv::find<QLineEdit>(w, "Edit3")->setText("B1");
            testenv::find<QPushButton>(w, "BitBtn1")->click();
            return 0;
        });
        testenv::find<QAction>(l, "N7")->trigger();
    });
    EXPECT_EQ(console->Label11->text(), "B1");
    EXPECT_EQ(console->Label12->text(), "王芳");
}

TEST_F(MemberListFrontDeskTest, ConsoleClearsWhenItsMemberIsDeleted)
{
    inList([this](ThyxxForm* l) { testenv::find<QPushButton>(l, "ToolButton3")->click(); });
    EXPECT_EQ(messages.last().flags, ui::MB_QUESTION);
    EXPECT_EQ(console->Label11->text(), "");
}

TEST_F(MemberListFrontDeskTest, ConsoleButtonsOfThisWorkAreEnabled)
{
    for (const char* b : {"SpeedButton12", "SpeedButton9", "SpeedButton14", "SpeedButton15", "SpeedButton16",
                          "SpeedButton19"})
        EXPECT_TRUE(testenv::find<QToolButton>(console, b)->isEnabled()) << b;
    EXPECT_TRUE(forms().mainForm->findChild<QAction*>("N13")->isEnabled());
}
