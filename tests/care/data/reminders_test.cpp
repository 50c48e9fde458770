// The reminder lists without windows: the rules by which a row is
// listed and the rows each build writes.
#include "care/data/reminders.h"
#include "care/data/customreminders.h"
#include "care/data/reminderrows.h"
#include "support/data/dataenv.h"

namespace {

using care::Kind;

// ---------------------------------------------------------------- rules

TEST(ReminderRules, BirthdayWindow)
{
    // The window runs from today to today plus days, both included: 15 March plus 3 lists 03-15 to
    // 03-18. Over the new year, 28 December 2023 plus 5 ends on 2 January, so 01-02 is in and
    // 01-03 out. 27 February 2023 plus 2 ends on 1 March, and 02-29 counts as inside although that
    // year lacks the day.
    const struct {
        QDate today;
        int days;
        const char* birthday;
        bool listed;
    } cases[] = {
        {QDate(2024, 3, 15), 3, "03-15", true},   // today
        {QDate(2024, 3, 15), 3, "03-18", true},   // last day
        {QDate(2024, 3, 15), 3, "03-19", false},
        {QDate(2024, 3, 15), 3, "03-14", false},
        {QDate(2024, 3, 15), 0, "03-15", true},
        {QDate(2024, 3, 15), 0, "03-16", false},
        {QDate(2024, 3, 15), 3, "00-00", false},  // no birthday
        // Over the new year: the rest of December and the start of January.
        {QDate(2024, 12, 28), 7, "01-02", true},
        {QDate(2023, 12, 28), 5, "01-02", true},
        {QDate(2023, 12, 28), 5, "01-03", false},
        {QDate(2023, 12, 28), 5, "12-31", true},
        {QDate(2023, 12, 28), 5, "12-27", false},
        {QDate(2023, 12, 28), 5, "06-01", false},
        {QDate(2023, 12, 28), 5, "", false},
        {QDate(2023, 12, 28), 5, "00-00", false},
        {QDate(2023, 2, 27), 2, "02-29", true},   // the leap day in a common year
        {QDate(2024, 6, 1), 365, "05-31", true},  // a whole year: everyone
        {QDate(2024, 6, 1), 365, "00-00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(care::birthdayDue(QString::fromUtf8(c.birthday), c.today, c.days), c.listed)
            << c.today.toString(Qt::ISODate).toStdString() << " +" << c.days << " " << c.birthday;
}

TEST(ReminderRules, CustomReminderDueToday)
{
    // Only the calendar day decides, never the time of day, so 23:59:59 is due from the morning
    // on. A one-time reminder compares the whole date, a monthly one the day, a yearly one month
    // and day. The parts must be padded: 5月20日 does not match where 05月20日 does.
    const struct {
        QDate today;
        const char* kind;
        const char* time;
        bool due;
    } cases[] = {
        {QDate(2024, 5, 20), "一次性提醒", "2024-05-20 08:30:00", true},
        {QDate(2024, 5, 20), "一次性提醒", "2024-05-21 08:30:00", false},
        {QDate(2024, 5, 20), "一次性提醒", "2023-05-20 08:30:00", false},
        {QDate(2024, 5, 20), "每天提醒", "23:59:59", true},
        {QDate(2024, 5, 20), "每月提醒", "20日10:00:00", true},
        {QDate(2024, 5, 20), "每月提醒", "02日10:00:00", false},
        {QDate(2024, 4, 30), "每月提醒", "31日10:00:00", false},  // no 31st in April
        {QDate(2024, 5, 5), "每月提醒", "05日00:00:00", true},
        {QDate(2024, 5, 20), "每年提醒", "05月20日23:00:00", true},
        {QDate(2025, 5, 20), "每年提醒", "05月20日00:00:01", true},
        {QDate(2024, 5, 20), "每年提醒", "05月21日08:00:00", false},
        {QDate(2024, 5, 20), "每年提醒", "5月20日08:00:00", false},
        {QDate(2024, 5, 20), "每周提醒", "08:00:00", false},        // unknown kind
        {QDate(2024, 5, 20), "", "2024-05-20 08:30:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(care::customDue(QString::fromUtf8(c.kind), QString::fromUtf8(c.time), c.today), c.due)
            << c.kind << " " << c.time;
}

// ---------------------------------------------------------------- lists

class ReminderListTest : public ReminderRows<testenv::DataTest> {};

TEST_F(ReminderListTest, BirthdaysLeaveOutDisabledAndUnknownBirthdays)
{
    // Replaces the clock set by the fixture, so that five days ahead reach from 28 December to 2
    // January.
    text::setFixedNow(QDateTime(QDate(2023, 12, 28), QTime(9, 0)));
    // Added first but listed last: the list follows neither the insert order nor the birthday
    // text, by which 01-02 would sort before 12-28.
    addMember({"A03", "王芳", "13900000003", "01-02"});
    addMember({"A01", "李娜", "13900000001", "12-28"});
    addMember({"A02", "张伟", "", "01-03"});                       // one day too far
    addMember({"A04", "赵敏", "13900000004", "12-30", {}, false, true});  // disabled
    addMember({"A05", "孙丽", "13900000005", "00-00"});
    addMember({"A06", "周杰", "13900000006", "12-27"});            // yesterday

    care::RebuildReminderList(Kind::Birthday, 5);

    // The walk-in row of the delivered database has no birthday.
    EXPECT_EQ(rows("临时生日提醒"), QStringList({"A01|李娜|13900000001|12-28|该会员快过生日了",
                                             "A03|王芳|13900000003|01-02|该会员快过生日了"}));
    // The build also leaves the list's dataset open on its first row; recNo counts from 0.
    db::DataSet& list = dm_->ADODS_tmpsrtx;
    ASSERT_TRUE(list.isOpen());
    EXPECT_EQ(list.recNo(), 0);
    EXPECT_EQ(list.asString("会员卡号"), "A01");

    // A later build replaces the list.
    care::RebuildReminderList(Kind::Birthday, 0);
    // With 0 days only today's birthday is left, and A03 from the earlier build must be gone.
    EXPECT_EQ(rows("临时生日提醒"), QStringList({"A01|李娜|13900000001|12-28|该会员快过生日了"}));
}

TEST_F(ReminderListTest, ExpiriesByCalendarDate)
{
    // B1 stores a date and B2 a text, to show that both forms are compared by calendar day.
    addMember({"B1", "今天到期", "1", "00-00", QDate(2024, 3, 15)});
    addMember({"B2", "最后一天", "2", "00-00", QStringLiteral("2024-03-18")});
    addMember({"B3", "太晚", "3", "00-00", QDate(2024, 3, 19)});
    addMember({"B4", "已过期", "4", "00-00", QDate(2024, 3, 14)});
    // B5 and B6 expire inside the window, so only the permanent and the disabled flag keep them
    // out.
    addMember({"B5", "永久", "5", "00-00", QDate(2024, 3, 16), true});
    addMember({"B6", "禁用", "6", "00-00", QDate(2024, 3, 16), false, true});
    // Neither a null date nor a null string may be read as a date that is due.
    addMember({"B7", "无日期", "7", "00-00", QVariant()});
    addMember({"B8", "空日期", "8", "00-00", QString()});

    care::RebuildReminderList(Kind::Expiry, 3);
    // The expiry is listed as it was stored: the date reads back with 00:00:00, the text without a
    // time.
    EXPECT_EQ(rows("临时到期提醒"), QStringList({"B1|今天到期|1|2024-03-15 00:00:00|该会员快到期了",
                                             "B2|最后一天|2|2024-03-18|该会员快到期了"}));

    care::RebuildReminderList(Kind::Expiry, 0);
    EXPECT_EQ(rows("临时到期提醒"), QStringList({"B1|今天到期|1|2024-03-15 00:00:00|该会员快到期了"}));
}

TEST_F(ReminderListTest, FollowUpsAndNursingByDueDateForEveryMember)
{
    addMember({"C1", "钱红", "131"});
    addMember({"C2", "吴刚", "132", "00-00", {}, false, true});  // disabled, still listed
    // The order of these calls gives the follow-ups their keys 1 to 4, which the list shows in its
    // first field.
    addFollowUp("C1", "F01", "2024-03-17");
    addFollowUp("C2", "F02", "2024-03-15", QStringLiteral("2024-03-15 11:00:00"));  // already visited
    addFollowUp("C1", "F02", "2024-03-19");  // beyond the window
    addFollowUp("C1", "F01", "2024-03-14");  // overdue, before today
    addNursing("C2", "F01", "2024-03-18");
    addNursing("C1", "F02", "2024-03-20");

    // Both lists are built before either is read, so the second build must leave the first one's
    // table alone.
    care::RebuildReminderList(Kind::FollowUp, 3);
    care::RebuildReminderList(Kind::Nursing, 3);

    // The key of the source row comes first, the dates are kept as texts,
    // ordered by due date.
    EXPECT_EQ(rows("临时回访提醒"), QStringList({"2|C2|吴刚|132|2024-03-15|推拿|该会员需要回访了",
                                             "1|C1|钱红|131|2024-03-17|足疗|该会员需要回访了"}));
    // The window ends on 18 March, so the nursing due that day is listed and the one due on 20
    // March is not.
    EXPECT_EQ(rows("临时护理提醒"), QStringList({"1|C2|吴刚|132|2024-03-18|足疗|该会员需要做护理了"}));
}

TEST_F(ReminderListTest, CustomRemindersDueTodayOrAll)
{
    addMember({"D1", "郑爽", "151"});
    addMember({"D2", "冯巩", "152", "00-00", {}, false, true});
    // Due at 14:00 while the clock stands at 09:00, and still listed, since the date alone counts.
    addCustom("D1", "一次性提醒", "2024-03-15 14:00:00", "复诊");
    addCustom("D1", "每月提醒", "16日09:00:00", "月卡结算");
    addCustom("D2", "每天提醒", "08:00:00", "喝水");
    addCustom("D1", "每年提醒", "03月15日00:00:00", "周年");
    addCustom("X9", "每天提醒", "08:00:00", "会员已删除");  // no member: not listed

    care::RebuildReminderList(Kind::CustomDueToday);
    // Keys 1, 3 and 4 are those of the source rows; 2 is absent because the 16th is not today. D2
    // is disabled and listed all the same.
    EXPECT_EQ(rows("临时自定义提醒"), QStringList({"1|D1|郑爽|151|一次性提醒|2024-03-15 14:00:00|复诊",
                                               "3|D2|冯巩|152|每天提醒|08:00:00|喝水",
                                               "4|D1|郑爽|151|每年提醒|03月15日00:00:00|周年"}));

    care::RebuildReminderList(Kind::CustomAll);
    // This kind drops the date rule but still needs a member: five reminders less the one for X9
    // leave four.
    EXPECT_EQ(rows("临时自定义提醒").size(), 4);
    EXPECT_EQ(dm_->ADODS_tmpzdytx.recordCount(), 4);
}

TEST(CustomReminderTimes, ReadBackByPositionNeverThrows)
{
    // These are the fallbacks: a part that the text does not supply keeps its value from here.
    const care::TimeParts today{"2024-12-28", "09:15:30", "28", "12"};
    // Kind 0 reads a date and time, 1 a time, 2 a day and time, 3 a month, day and time. A text
    // too short for its kind changes nothing: "5" as kind 2 leaves day 28 and 09:15:30.
    const struct { int kind; const char* text; const char *date, *time, *day, *month; } cases[] = {
        {0, "2024-05-01 08:30:00", "2024-05-01", "08:30:00", "28", "12"},
        {0, "2024-05-01", "2024-05-01", "09:15:30", "28", "12"},
        {1, "07:00:00", "2024-12-28", "07:00:00", "28", "12"},
        {2, "05日10:00:00", "2024-12-28", "10:00:00", "05", "12"},
        {2, "5", "2024-12-28", "09:15:30", "28", "12"},
        {3, "06月01日09:00:00", "2024-12-28", "09:00:00", "01", "06"},
        {3, "", "2024-12-28", "09:15:30", "28", "12"},
        {3, "月日", "2024-12-28", "09:15:30", "28", "12"},
    };
    for (const auto& c : cases) {
        const auto p = care::readTimeText(c.kind, QString::fromUtf8(c.text), today);
        EXPECT_EQ(QStringList({p.date, p.time, p.day, p.month}), QStringList({c.date, c.time, c.day, c.month})) << c.text;
    }
    // The way back pads what it writes: month 6 and day 1 become 06月01日, the form customDue
    // matches. The empty date is not used for this kind.
    EXPECT_EQ(care::timeText(3, {"", "09:00:00", "1", "6"}), "06月01日09:00:00");
}

} // namespace
