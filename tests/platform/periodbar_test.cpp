// The period bar: which click position is which zone, the period of each
// zone, and what a click does to the strip, its edits and the period.
#include "platform/text/clock.h"
#include "platform/ui/periodbar.h"

#include <QDateEdit>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(PeriodBar, ZonesByPositionWithExclusiveBounds)
{
    const struct { int x, zone; } cases[] = {
        {0, 0}, {35, 0}, {36, 1}, {59, 1}, {60, 0}, {75, 0}, {76, 2}, {100, 0}, {110, 0}, {111, 3}, {140, 0},
        {145, 0}, {150, 4}, {180, 0}, {185, 0}, {200, 5}, {210, 0}, {220, 0}, {230, 6}, {250, 0}, {260, 0},
        {270, 7}, {290, 0}, {300, 0}, {310, 8}, {330, 0}, {335, 0}, {336, 9}, {409, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::periodZoneAt(c.x), c.zone) << c.x;
}

TEST(PeriodBar, PeriodsOfTheFixedZones)
{
    const auto d = [](int y, int m, int day) { return QDate(y, m, day); };
    const struct { QDate today; int zone; QDate from, to; } cases[] = {
        {d(2024, 5, 15), 1, d(2010, 1, 1), d(2024, 5, 15)},
        {d(2024, 1, 10), 2, d(2023, 12, 1), d(2023, 12, 31)},   // January: December before
        {d(2024, 3, 31), 2, d(2024, 2, 1), d(2024, 2, 29)},
        {d(2023, 3, 1), 2, d(2023, 2, 1), d(2023, 2, 28)},
        {d(2024, 5, 1), 3, d(2024, 5, 1), d(2024, 5, 1)},
        {d(2024, 5, 15), 4, d(2024, 4, 15), d(2024, 5, 15)},
        {d(2024, 5, 15), 5, d(2024, 5, 8), d(2024, 5, 15)},
        {d(2024, 5, 15), 6, d(2024, 5, 13), d(2024, 5, 13)},
        {d(2024, 5, 15), 7, d(2024, 5, 14), d(2024, 5, 14)},
        {d(2024, 5, 15), 8, d(2024, 5, 15), d(2024, 5, 15)},
    };
    for (const auto& c : cases) {
        const auto p = ui::periodOfZone(c.zone, c.today);
        EXPECT_EQ(p.first, c.from) << c.zone << " " << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(p.second, c.to) << c.zone;
    }
}

TEST(PeriodBar, ClicksSetThePeriodShowTheEditsOrKeepThem)
{
    text::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
    QWidget window;
    ui::PeriodBar bar{new ui::PeriodStrip(&window), new QDateEdit(&window), new QDateEdit(&window),
                      new QLabel(QStringLiteral("至"), &window)};
    window.show();
    QString start, end;
    ui::SetPeriodToday(bar, start, end);
    EXPECT_EQ(start + "/" + end, "2024-05-15/2024-05-15");
    EXPECT_TRUE(bar.from->isHidden());
    EXPECT_EQ(bar.strip->zone(), 8);

    EXPECT_TRUE(ui::PickPeriodFromBar(bar, 200, start, end));   // 7天
    EXPECT_EQ(start + "/" + end, "2024-05-08/2024-05-15");
    EXPECT_EQ(bar.from->date(), QDate(2024, 5, 8));
    EXPECT_EQ(bar.strip->zone(), 5);

    // 指定时间: the edits show the stored period; nothing is queried.
    EXPECT_FALSE(ui::PickPeriodFromBar(bar, 350, start, end));
    EXPECT_FALSE(bar.from->isHidden());
    EXPECT_FALSE(bar.between->isHidden());
    EXPECT_EQ(bar.strip->zone(), 9);
    bar.from->setDate(QDate(2024, 1, 1));

    // A gap keeps the picture and the edits' visibility, re-queries the
    // stored period and puts it back into the edits.
    EXPECT_TRUE(ui::PickPeriodFromBar(bar, 60, start, end));
    EXPECT_EQ(start + "/" + end, "2024-05-08/2024-05-15");
    EXPECT_EQ(bar.from->date(), QDate(2024, 5, 8));
    EXPECT_EQ(bar.strip->zone(), 9);
    EXPECT_FALSE(bar.from->isHidden());
    text::clearFixedNow();
}

} // namespace
