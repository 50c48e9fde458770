// The seam between subsystems: once every window is made, as start-up
// makes them, no entry of core/services.h is left empty.
#include "support/testenv.h"
#include "shell/windows.h"
#include "core/registry.h"
#include "core/services.h"

namespace {

// Each test makes its own full set of windows, so TearDown has to take them away again before the
// next test builds another.
class ServicesTest : public testenv::ProgramTest {
protected:
    void TearDown() override
    {
        destroyAllForms();
        registry::clear();
        ProgramTest::TearDown();
    }
};

TEST_F(ServicesTest, EveryEntryIsFilledOnceAllWindowsAreMade)
{
    createAllForms();
    const services::Entries& e = services::entries();
    struct Entry {
        const char* name;
        bool set;
    };
    // Converting an entry to bool asks whether it holds something to call, without calling it. The
    // table is written by hand, so an entry added to services::Entries needs a row here to be
    // covered.
    const Entry entries[] = {
        {"consoleLabel", bool(e.consoleLabel)},
        {"setConsoleLabel", bool(e.setConsoleLabel)},
        {"loadConsoleMember", bool(e.loadConsoleMember)},
        {"reopenMemberGrids", bool(e.reopenMemberGrids)},
        {"clearMemberPanel", bool(e.clearMemberPanel)},
        {"consoleNote", bool(e.consoleNote)},
        {"editLookupList", bool(e.editLookupList)},
        {"addPackageLine", bool(e.addPackageLine)},
        {"changePackageLine", bool(e.changePackageLine)},
        {"sendSms", bool(e.sendSms)},                    // customer care's SMS client
        {"checkCardPassword", bool(e.checkCardPassword)},  // members' card password
        {"openShiftChange", bool(e.openShiftChange)},      // the shell's shift-change sign-in
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run names each empty entry.
    for (const Entry& entry : entries)
        EXPECT_TRUE(entry.set) << entry.name;
}

TEST_F(ServicesTest, ConsoleEntriesReachTheFrontDesksConsole)
{
    createAllForms();
    exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[会员生日],[永久会员],[禁用]) "
         "values('HY001','王小红','金卡','05-12',1,0)");
    services::Entries& e = services::entries();
    // The card number is passed in lower case with spaces around it, yet the label has to read
    // HY001.
    e.loadConsoleMember(" hy001 ");
    EXPECT_EQ(e.consoleLabel("Label11"), QStringLiteral("HY001"));
    // Label11 was just seen holding HY001, so an empty text afterwards can only come from this
    // call.
    e.clearMemberPanel(false);
    EXPECT_EQ(e.consoleLabel("Label11"), QString());
}

} // namespace
