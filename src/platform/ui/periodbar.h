// The period bar of the query windows: a 410 x 38 picture strip on which
// one click picks a reporting period ("所有", "上月", "本月", "30天", "7天",
// "前天", "昨天", "今天") or shows two date edits for a period of the
// user's own ("指定时间"). The window keeps one period for all its strips.
#pragma once
#include <QDate>
#include <QLabel>
#include <QPair>
#include <QString>

class QDateEdit;

namespace ui {

// The zone of a click X pixels from the strip's left edge: 1 to 9 in the
// order of the labels, 0 for none (the clock symbol and the gaps; every
// bound is exclusive).
int periodZoneAt(int x);
// The period of a fixed zone (1 to 8) for the given day.
QPair<QDate, QDate> periodOfZone(int zone, const QDate& today);

// The strip: the picture of the zone last picked, with its label in red.
// Reacts to any mouse button going down.
class PeriodStrip : public QLabel {
    Q_OBJECT
public:
    explicit PeriodStrip(QWidget* parent = nullptr);
    int zone() const { return zone_; }
    // Shows the picture of a zone (1 to 9).
    void showZone(int zone);
Q_SIGNALS:
    void pressed(int x);
protected:
    void mousePressEvent(QMouseEvent* e) override;
private:
    int zone_ = 8;
};

// One strip with its date edits and the "至" between them.
struct PeriodBar {
    PeriodStrip* strip = nullptr;
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    QLabel* between = nullptr;
};

// PickPeriodFromBar: picks the zone of X on the bar and sets the window's
// period (texts "yyyy-mm-dd") as a fixed zone says; the custom zone shows
// the edits with the stored period. True when the caller runs its period
// query (every click except "指定时间").
bool PickPeriodFromBar(const PeriodBar& bar, int x, QString& periodStart, QString& periodEnd);
// The state an opener leaves: the picture of "今天", the edits hidden and
// set to today, and the period today.
void SetPeriodToday(const PeriodBar& bar, QString& periodStart, QString& periodEnd);

} // namespace ui
