/*
 * Draws a strip of period labels and turns a click on it into a pair of dates. One table of pixel
 * ranges serves both the painting and the hit test, so labels and click areas stay aligned.
 * PeriodStrip only reports the X of a press; PickPeriodFromBar takes such an X, repaints the strip
 * and writes the dates into the caller's texts. Zones count from 1 while the table counts from 0,
 * hence the i + 1 throughout.
 */
#include "platform/ui/periodbar.h"
#include "platform/text/clock.h"

#include <QDateEdit>
#include <QMouseEvent>
#include <QPainter>

namespace ui {
namespace {

struct Zone {
    int left, right;   // both exclusive
    const char* label;
};
// The last zone has no real right bound: an X above 335 belongs to it. Painting needs a finite one
// and cuts it at the picture's width of 410.
const Zone zones[] = {
    {35, 60, "所有"},   {75, 100, "上月"},  {110, 140, "本月"}, {145, 180, "30天"}, {185, 210, "7天"},
    {220, 250, "前天"}, {260, 290, "昨天"}, {300, 330, "今天"}, {335, 1 << 30, "指定时间"},
};

QPixmap zonePicture(int zone)
{
    QPixmap pm(410, 38);
    pm.fill(QColor(236, 240, 248));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The clock symbol at the left.
    p.setPen(QPen(QColor(60, 90, 150), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(18, 19), 12, 12);
    p.drawLine(QPointF(18, 19), QPointF(18, 11));
    p.drawLine(QPointF(18, 19), QPointF(24, 19));
    QFont f = p.font();
    f.setPixelSize(13);
    p.setFont(f);
    for (int i = 0; i < 9; ++i) {
        const Zone& z = zones[i];
        const QRect r(z.left, 0, (i == 8 ? 410 : z.right) - z.left, 38);
        p.setPen(i + 1 == zone ? QColor(Qt::red) : QColor(Qt::black));
        f.setBold(i + 1 == zone);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(z.label));
    }
    return pm;
}

} // namespace

int periodZoneAt(int x)
{
    // With the bounds exclusive, 35 and 60 give 0, while 36 to 59 give zone 1.
    for (int i = 0; i < 9; ++i)
        if (x > zones[i].left && x < zones[i].right) return i + 1;
    return 0;
}

QPair<QDate, QDate> periodOfZone(int zone, const QDate& today)
{
    switch (zone) {
    case 1: return {QDate(2010, 1, 1), today};
    case 2: {
        // Steps back from the first of the month, so a short month cannot shift the day:
        // 2024-03-31 gives 2024-02-01, then 28 days more give 2024-02-29. January leads to
        // December of the year before.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return {first, first.addDays(first.daysInMonth() - 1)};
    }
    case 3: return {QDate(today.year(), today.month(), 1), today};
    case 4: return {today.addDays(-30), today};
    case 5: return {today.addDays(-7), today};
    case 6: return {today.addDays(-2), today.addDays(-2)};
    case 7: return {today.addDays(-1), today.addDays(-1)};
    default: return {today, today};
    }
}

PeriodStrip::PeriodStrip(QWidget* parent) : QLabel(parent)
{
    // Same size as the picture, so a mouse X is directly an X of the zone table.
    setFixedSize(410, 38);
    showZone(8);
}

void PeriodStrip::showZone(int zone)
{
    zone_ = zone;
    setPixmap(zonePicture(zone));
}

void PeriodStrip::mousePressEvent(QMouseEvent* e)
{
    emit pressed(int(e->position().x()));
}

bool PickPeriodFromBar(const PeriodBar& bar, int x, QString& periodStart, QString& periodEnd)
{
    const int zone = periodZoneAt(x);
    auto showEdits = [&](bool on) {
        // The casts give the list one element type. Edits and label may be null and are skipped,
        // but bar.strip is used unchecked and must be set.
        for (QWidget* w : {static_cast<QWidget*>(bar.from), static_cast<QWidget*>(bar.to),
                           static_cast<QWidget*>(bar.between)})
            if (w) w->setVisible(on);
    };
    // Reads the caller's texts when called, so it must run after a new period has been written to
    // them.
    auto fillEdits = [&] {
        const QString f = QStringLiteral("yyyy-MM-dd");
        if (bar.from) bar.from->setDate(QDate::fromString(periodStart, f));
        if (bar.to) bar.to->setDate(QDate::fromString(periodEnd, f));
    };
    // The stored period stays as it is and only becomes visible for editing; false keeps the
    // caller from querying before the user has chosen.
    if (zone == 9) {
        bar.strip->showZone(9);
        showEdits(true);
        fillEdits();
        return false;
    }
    // A click on no zone keeps picture and period, yet still returns true, so the caller queries
    // the same period again.
    if (zone != 0) {
        bar.strip->showZone(zone);
        showEdits(false);
        const auto period = periodOfZone(zone, text::today());
        periodStart = period.first.toString(QStringLiteral("yyyy-MM-dd"));
        periodEnd = period.second.toString(QStringLiteral("yyyy-MM-dd"));
    }
    fillEdits();
    return true;
}

void SetPeriodToday(const PeriodBar& bar, QString& periodStart, QString& periodEnd)
{
    bar.strip->showZone(8);
    for (QWidget* w : {static_cast<QWidget*>(bar.from), static_cast<QWidget*>(bar.to),
                       static_cast<QWidget*>(bar.between)})
        if (w) w->hide();
    periodStart = periodEnd = text::today().toString(QStringLiteral("yyyy-MM-dd"));
    if (bar.from) bar.from->setDate(text::today());
    if (bar.to) bar.to->setDate(text::today());
}

} // namespace ui
