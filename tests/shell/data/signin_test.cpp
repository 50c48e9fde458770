// The shift change's posting: the hand-over row and the new shift start,
// all or nothing.
#include "shell/data/signin.h"
#include "support/data/dataenv.h"

#include <QDateTime>

namespace {
class ShiftPostingTest : public testenv::DataTest {
protected:
    int handovers() { return scalar("select count(*) from [交班信息]").toInt(); }
    QString shiftStart() { return scalar("select [当前时间] from [当前时间]").toString(); }
};

TEST_F(ShiftPostingTest, HandOverAndNewShiftStartAreOneTransaction)
{
    exec("update [当前时间] set [当前时间]='2024-03-14 20:00:00'");
    const signin::ShiftHandover h{"2024-03-14 20:00:00", "2024-03-15 02:10:30", 1, 2, 3, 4, 5, 6};
    const QDateTime now(QDate(2024, 3, 15), QTime(2, 10, 31));

    // When the new shift cannot start, the hand-over row is not kept.
    exec("create trigger [refuse_start] before update on [当前时间] begin select raise(abort, 'locked'); end");
    EXPECT_THROW(signin::recordShiftChange(dm_->mainADOC, h, QStringLiteral("超级用户"), now), db::Error);
    EXPECT_EQ(handovers(), 0);
    EXPECT_EQ(shiftStart(), QStringLiteral("2024-03-14 20:00:00"));

    exec("drop trigger [refuse_start]");
    signin::recordShiftChange(dm_->mainADOC, h, QStringLiteral("超级用户"), now);
    EXPECT_EQ(handovers(), 1);
    EXPECT_EQ(scalar("select [操作员] || '/' || [现金] || '/' || [代金券] from [交班信息]").toString(),
              QStringLiteral("超级用户/1.0/6.0"));
    EXPECT_EQ(shiftStart(), QStringLiteral("2024-03-15 02:10:31"));
}
}
