// The single-row settings tables through their readers and writers.
#include "core/data/settings.h"
#include "support/data/dataenv.h"

namespace {
// Saves settings through the writers, loads them back through the readers, and checks the row
// count a writer returns. The reminder and SMS writers only change a row that is already there,
// while the company writer also puts back a row that is gone. The cases set up and check the
// tables with plain SQL, so a reader and its writer cannot agree on the same mistake.
class SettingsRowsTest : public testenv::DataTest {};
}

TEST_F(SettingsRowsTest, TheDailySwitchAloneLeavesTheLeadDays)
{
    settings::ReminderLeads r;
    r.birthdayDays = 3; r.expiryDays = 7; r.followUpDays = 2; r.nursingDays = 1; r.appointmentMinutes = 30;
    r.daily = true;
    ASSERT_EQ(settings::writeReminderLeads(r), 1);
    // This writer may touch one column only: the 3 and 7 days and the 30 minutes saved just before
    // must survive it.
    ASSERT_EQ(settings::writeDailyReminder(false), 1);
    const settings::ReminderLeads back = settings::readReminderLeads();
    EXPECT_FALSE(back.daily);
    EXPECT_EQ(back.birthdayDays, 3);
    EXPECT_EQ(back.expiryDays, 7);
    EXPECT_EQ(back.appointmentMinutes, 30);
}

TEST_F(SettingsRowsTest, MissingRowsReadAsDefaultsAndWriteNothing)
{
    exec("delete from [提醒设置]");
    exec("delete from [短信设置]");
    EXPECT_FALSE(settings::readReminderLeads().daily);
    EXPECT_EQ(settings::readReminderLeads().birthdayDays, 0);
    EXPECT_FALSE(settings::readSmsSwitches().onConsumption);
    // 0 means that no row was changed. A caller can tell from it that nothing was stored.
    EXPECT_EQ(settings::writeDailyReminder(true), 0);
    EXPECT_EQ(settings::writeSmsSwitches({true, true, true}), 0);
    EXPECT_EQ(scalar("select count(*) from [提醒设置]").toInt(), 0);
}

TEST_F(SettingsRowsTest, TheCompanyRowIsPutBackWhenGone)
{
    exec("delete from [用户信息]");
    EXPECT_EQ(settings::readUserInfo().name, QString());
    const settings::UserInfo u{"康乐馆", "010-1234", "a@b.cn", "www.kl.cn", "北京"};
    // The row was deleted above, so a plain update would give 0 here; 1 shows that the row was
    // inserted.
    EXPECT_EQ(settings::writeUserInfo(u), 1);
    EXPECT_EQ(scalar("select count(*) from [用户信息]").toInt(), 1);
    const settings::UserInfo back = settings::readUserInfo();
    EXPECT_EQ(back.name, u.name);
    EXPECT_EQ(back.address, u.address);
    // A second save changes the row rather than adding one.
    EXPECT_EQ(settings::writeUserInfo({"新名", "", "", "", ""}), 1);
    EXPECT_EQ(scalar("select count(*) from [用户信息]").toInt(), 1);
    EXPECT_EQ(settings::readUserInfo().name, QStringLiteral("新名"));
}
