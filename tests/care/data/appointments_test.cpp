// Appointments without windows: the time rules, the refusals, the boards
// and the keyed read of a member.
#include "care/data/appointments.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"
#include "care/data/appointmentrows.h"

namespace {

using testenv::rowsOf;

// Exercises the appointment rules first as plain functions on clock texts, then against the rows
// seeded by AppointmentRows. Most database tests take one path: book() asks care::refusal and
// saves, RebuildAppointmentBoards fills the two board tables for the given windows, and board()
// reads them back as joined texts. Bookings therefore come before the rebuild, and the rebuild
// before a read. Appointment numbers follow the order of the book() calls, so moving a call
// changes the numbers expected later.
class AppointmentData : public AppointmentRows<testenv::DataTest> {};

// ------------------------------------------------------------- rules

TEST(AppointmentTimes, ValidPaddedAndCounted)
{
    // Both ends of the clock count: midnight is 00:00:00 and the last valid second is 23:59:59.
    for (const char* ok : {"00:00:00", "09:30:00", "23:59:59"}) EXPECT_TRUE(care::validTimeOfDay(ok)) << ok;
    // Two digits and seconds are required, so 9:30:00 and 09:30 fail although they name real
    // times, and 24:00:00 is no way to write midnight.
    for (const char* bad : {"24:00:00", "09:60:00", "09:30:61", "9:30:00", "  :  :  ", "", "09:30"})
        EXPECT_FALSE(care::validTimeOfDay(bad)) << bad;
    // Each numeric part is filled to two digits; a text that holds no numbers comes back unchanged
    // instead of being turned into a time.
    EXPECT_EQ(care::paddedTime("9:30:0"), "09:30:00");
    EXPECT_EQ(care::paddedTime("ab:cd"), "ab:cd");
    // Seconds play no part in the count: from 11:00:59 to 10:00:00 is 600 + 1440 - 660 = 1380
    // minutes, not one less.
    EXPECT_EQ(care::minutesBetween("10:00:00", "11:00:00"), 60);
    // An end earlier on the clock is the next day.
    EXPECT_EQ(care::minutesBetween("11:00:59", "10:00:00"), 23 * 60);
    // 00:30 is minute 30 and 23:30 is minute 1410, so the day is added: 30 + 1440 - 1410 = 60.
    EXPECT_EQ(care::minutesBetween("23:30:00", "00:30:00"), 60);
    // An unreadable time gives 0 minutes, not a length worked out from hour 99.
    EXPECT_EQ(care::minutesBetween("99:00:00", "10:00:00"), 0);
    // 1350 + 90 = 1440 wraps to 00:00:00, which validTimeOfDay accepts, whereas 24:00:00 would be
    // refused.
    EXPECT_EQ(care::addMinutes("22:30:00", 90), "00:00:00");

    // A proposal starts at the next half hour and lasts one hour: 09:05 gives 09:30, 09:35 gives
    // 10:00. The end may pass midnight while the date stays that of the start.
    const struct { QTime now; const char *date, *start, *end; } cases[] = {
        {QTime(9, 5), "2024-05-01", "09:30:00", "10:30:00"},
        {QTime(9, 35), "2024-05-01", "10:00:00", "11:00:00"},
        {QTime(23, 10), "2024-05-01", "23:30:00", "00:30:00"},
        // Late in the evening the proposal starts after midnight and is dated so.
        {QTime(23, 40), "2024-05-02", "00:00:00", "01:00:00"},
    };
    for (const auto& c : cases) {
        const auto p = care::proposeTimes(QDateTime(QDate(2024, 5, 1), c.now));
        EXPECT_EQ(QStringList({p.date, p.start, p.end}), QStringList({c.date, c.start, c.end})) << c.start;
    }
}

TEST_F(AppointmentData, RefusalsOfSaving)
{
    care::Appointment a;
    a.card = "M1"; a.technician = "E1"; a.item = "F01"; a.date = "2024-05-01"; a.start = "09:00:00"; a.end = "10:00:00";
    // Each case breaks one rule. Equal times are refused because an end at the start has no
    // length, while an end earlier on the clock would count as the next day.
    const struct { const char *start, *end, *item, *tech, *message; } cases[] = {
        {"09:00:00", "10:00:00", "", "E1", "预约项目不能为空！"},
        {"09:00:00", "10:00:00", "F01", "", "预约美容师不能为空！"},
        {"25:00:00", "26:00:00", "F01", "E1", "预约时间不正确！"},
        {"10:00:00", "10:00:00", "F01", "E1", "结束时间必须晚于开始时间！"},
    };
    // Runs before anything is booked, so no clash can be the cause of a message; the copy keeps
    // the valid slot in a for the checks below.
    for (const auto& c : cases) {
        care::Appointment b = a;
        b.start = c.start; b.end = c.end; b.item = c.item; b.technician = c.tech;
        EXPECT_EQ(care::refusal(b, true), QString::fromUtf8(c.message)) << c.start;
    }
    book("M1", "E1", "2024-05-01", "09:00:00", "10:00:00");
    // Both the member and the technician clash here, and the member's message is the one returned,
    // so that check comes first.
    EXPECT_EQ(care::refusal(a, true), "该会员在此时间段已经有预约了！");
    a.card = "M2";
    EXPECT_EQ(care::refusal(a, true), "所选美容师在该时段已经有预约了！");
    // An overlap, another technician and any modification pass.
    EXPECT_EQ(care::refusal(a, false), QString());
    // Shares 09:30-10:00 with the saved booking of the same technician and still passes: a partial
    // overlap is not a clash.
    a.start = "09:30:00"; a.end = "10:30:00";
    EXPECT_EQ(care::refusal(a, true), QString());
}

TEST_F(AppointmentData, BoardsShowTheFirstAppointmentInsideTheWindow)
{
    book("M1", "E1", "2024-05-01", "09:00:00", "10:00:00", "F01", "A1");
    book("M2", "E1", "2024-05-01", "10:00:00", "11:00:00", "F02");
    book("M2", "E1", "2024-05-01", "12:00:00", "13:00:00", "F01");
    book("M1", "E2", "2024-05-01", "09:00:00", "11:00:00", "F02", "A2");
    book("M1", "E3", "2024-05-01", "15:00:00", "16:00:00");   // disabled: no row
    book("M1", "E2", "2024-05-02", "09:00:00", "10:00:00");   // another day
    care::RebuildAppointmentBoards({"2024-05-01", "00:00:00", "23:59:59"}, {"2024-05-01", "00:00:00", "23:59:59"});
    // E1 has three bookings that day: the earliest fills the row, and the note counts the other
    // two and names the next. E2 has one, so the note stays empty.
    EXPECT_EQ(board("临时预约技师", "[技师],[状态],[预约会员],[预约时间],[预约项目],[预约床位],[备注]"),
              QStringList({"王师傅|预约|张三|09:00-10:00|足疗|A1|还有2条预约,下个预约为:李四 10:00-11:00 推拿",
                           "李师傅|预约|张三|09:00-11:00|推拿|A2|"}));
    // A free row carries number 0, so the test for a number above 0 shows that a booking stands
    // behind the bed.
    EXPECT_EQ(board("临时预约床位", "[编号]>0,[床位],[状态],[预约会员],[预约技师],[备注]"),
              QStringList({"1|A1|预约|张三|王师傅|", "1|A2|预约|张三|李师傅|"}));
    // The 09:00-11:00 appointment starts before a window from 10:00.
    care::RebuildAppointmentBoards({"2024-05-01", "10:00:00", "23:59:59"}, {"2024-05-01", "10:00:00", "23:59:59"});
    // A start equal to the window's start is inside, so E1 now shows the second booking, number 2,
    // with only the 12:00 one left to count.
    EXPECT_EQ(board("临时预约技师", "[技师],[状态],[编号],[备注]"),
              QStringList({"王师傅|预约|2|还有1条预约,下个预约为:李四 12:00-13:00 足疗", "李师傅|空闲|0|"}));
    EXPECT_EQ(board("临时预约床位", "[床位],[状态],[编号]"), QStringList({"A1|空闲|0", "A2|空闲|0"}));
}

TEST_F(AppointmentData, AcrossMidnightIsBookedAndShownByItsRealInterval)
{
    // The late proposal and an item that ends at midnight are booked.
    const care::Proposal late = care::proposeTimes(QDateTime(QDate(2024, 5, 1), QTime(23, 10)));
    book("M1", "E1", late.date, late.start, late.end, "F01", "A1");
    book("M2", "E2", "2024-05-01", "22:30:00", care::addMinutes("22:30:00", 90), "F02", "A2");
    book("M2", "E1", "2024-05-02", "00:40:00", "01:10:00");
    // The stored date is that of the start, and the end keeps its clock time only; an end before
    // the start is what tells that midnight was crossed.
    EXPECT_EQ(rowsOf(dm_->mainADOC, "select [预约时间],[开始时间],[结束时间] from [预约信息] order by [编号]"),
              QStringList({"2024-05-01 23:30-00:30|23:30:00|00:30:00", "2024-05-01 22:30-00:00|22:30:00|00:00:00",
                           "2024-05-02 00:40-01:10|00:40:00|01:10:00"}));
    // The same slot again is still a double booking.
    care::Appointment again;
    // E2 is not the technician of the saved slot, so only the member can clash.
    again.card = "M1"; again.technician = "E2"; again.item = "F01"; again.date = "2024-05-01";
    again.start = "23:30:00"; again.end = "00:30:00";
    EXPECT_EQ(care::refusal(again, true), "该会员在此时间段已经有预约了！");

    // The window is an interval too: 22:00-02:00 runs to 02:00 on 2 May. Comparing clock times
    // alone would wrongly put the 00:30 end inside 00:00-01:00 on 1 May.
    const struct { const char *date, *from, *to; QStringList technicians, beds; } cases[] = {
        // They end the next day: not inside the day's window.
        {"2024-05-01", "00:00:00", "23:59:59", {"王师傅|空闲|", "李师傅|空闲|"}, {"A1|空闲", "A2|空闲"}},
        // Nor in the small hours of the day they start on.
        {"2024-05-01", "00:00:00", "01:00:00", {"王师傅|空闲|", "李师傅|空闲|"}, {"A1|空闲", "A2|空闲"}},
        // A window over midnight holds them, and the next day's early one too.
        {"2024-05-01", "22:00:00", "02:00:00",
         {"王师傅|23:30-00:30|还有1条预约,下个预约为:李四 00:40-01:10 足疗", "李师傅|22:30-00:00|"},
         {"A1|23:30-00:30", "A2|22:30-00:00"}},
        {"2024-05-02", "00:00:00", "23:59:59", {"王师傅|00:40-01:10|", "李师傅|空闲|"}, {"A1|空闲", "A2|空闲"}},
    };
    for (const auto& c : cases) {
        care::RebuildAppointmentBoards({c.date, c.from, c.to}, {c.date, c.from, c.to});
        EXPECT_EQ(board("临时预约技师", "[技师],case when [状态]='空闲' then '空闲' else [预约时间] end,[备注]"),
                  c.technicians) << c.date << " " << c.from;
        EXPECT_EQ(board("临时预约床位", "[床位],case when [状态]='空闲' then '空闲' else [预约时间] end"), c.beds)
            << c.date << " " << c.from;
    }
}

TEST_F(AppointmentData, OccupyingMarksTheAppointmentAndTheBoardRowTogether)
{
    book("M1", "E1", "2024-05-01", "09:00:00", "10:00:00", "F01", "A1");
    care::RebuildAppointmentBoards({"2024-05-01", "00:00:00", "23:59:59"}, {"2024-05-01", "00:00:00", "23:59:59"});
    care::occupyShown(care::Board::Beds, 1);
    EXPECT_EQ(scalar("select [状态] from [预约信息]").toString(), "占用");
    EXPECT_EQ(board("临时预约床位", "[床位],[状态]"), QStringList({"A1|占用", "A2|空闲"}));
    // Only the board named in the call changes; the technicians' row for the same appointment
    // still reads 预约.
    EXPECT_EQ(board("临时预约技师", "[技师],[状态]"), QStringList({"王师傅|预约", "李师傅|空闲"}));
}

TEST_F(AppointmentData, AMemberByCardIsOneKeyedRead)
{
    // M10 begins with M1, so a match on part of the number would return two rows below.
    exec("insert into [会员信息]([会员卡号],[会员姓名],[禁用]) values('M10','张十',0),('M3','停卡',1)");
    const auto one = care::openMemberByCard("M1");
    ASSERT_EQ(one->recordCount(), 1);
    EXPECT_EQ(one->fieldNames(), QStringList({"会员卡号", "会员姓名", "性别", "会员生日", "会员类型", "联系电话", "备注"}));
    EXPECT_EQ(one->asString("会员姓名"), "张三");
    EXPECT_EQ(care::openMemberByCard("M3")->recordCount(), 0);   // disabled
    EXPECT_EQ(care::openMemberByCard("M")->recordCount(), 0);    // a part of a number is no card
}

} // namespace
