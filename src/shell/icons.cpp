/*
 * Paints the front desk's pictures with QPainter, so a QGuiApplication must be running before the
 * functions that return a QPixmap are called. They all reach drawGlyph() for their line art,
 * directly or through emblem(), and add their own background and text around it. Each glyph is
 * laid out in a box of 100 by 100 units, which Canvas maps onto the wanted rectangle, so one set
 * of coordinates serves every size. The colour functions and the band positions are shared, which
 * keeps the painted parts in step with each other.
 */
#include "shell/icons.h"
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>

namespace icons {

QColor headerDark() { return QColor(22, 110, 78); }
QColor headerLight() { return QColor(120, 196, 150); }
QColor stripBack() { return QColor(232, 245, 236); }

// Pages count from 1; 0 and numbers without a colour of their own get the dark header colour.
QColor accentOfPage(int page)
{
    switch (page) {
    case 1: return QColor(36, 140, 100);   // members
    case 2: return QColor(40, 110, 170);   // stock
    case 3: return QColor(190, 110, 30);   // statistics
    case 4: return QColor(120, 80, 160);   // settings
    default: return headerDark();
    }
}

namespace {
// Glyphs are drawn in a 100 by 100 box scaled into the target rectangle.
struct Canvas {
    // The painter belongs to the caller and must outlive the Canvas, whose destructor still uses
    // it.
    QPainter& p;
    QColor c;
    Canvas(QPainter& painter, const QRectF& r, const QColor& colour) : p(painter), c(colour)
    {
        // Paired with the restore in the destructor, so the glyph's scaling, pen and brush do not
        // leak into what the caller draws next.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Moving comes before scaling; the other way round the offset would be scaled as well.
        p.translate(r.topLeft());
        // The pen scales with the drawing: a width of 8 in a target 20.4 pixels wide comes out
        // about 1.6 pixels thick. A target that is not square stretches the glyph.
        p.scale(r.width() / 100.0, r.height() / 100.0);
        line();
    }
    ~Canvas() { p.restore(); }
    // Besides setting the width in box units, this removes the brush, so it also leads back from
    // fill() to outlines.
    void line(double w = 8)
    {
        QPen pen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    }
    // Without a pen a filled shape keeps its exact size instead of growing by half a line width on
    // each side.
    void fill() { p.setPen(Qt::NoPen); p.setBrush(c); }
};

// The head is two strokes running back from the tip: 14 units along the shaft and 12 to either
// side. From (50, 0) to (50, 34), u is (0, 1) and n is (-1, 0), so they end at (38, 20) and (62,
// 20).
void arrow(Canvas& k, QPointF from, QPointF to)
{
    k.p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    // Equal points have no direction, and the division below would be by zero.
    if (len <= 0) return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    k.p.drawLine(to, to - u * 14 + n * 12);
    k.p.drawLine(to, to - u * 14 - n * 12);
}

// scale changes the size of the head and the width of the shoulders, while the head's centre at 30
// and the base at 90 stay put, so figures of different scale stand on one line.
void person(Canvas& k, double cx, double scale)
{
    k.p.drawEllipse(QPointF(cx, 30), 15 * scale, 15 * scale);
    QPainterPath body;
    body.moveTo(cx - 30 * scale, 90);
    body.cubicTo(cx - 30 * scale, 55, cx + 30 * scale, 55, cx + 30 * scale, 90);
    k.p.drawPath(body);
}

// The front faces and the middle edge come first; the last line adds the two rear edges of the
// top, meeting the front at (18, 40) and (82, 40).
void box(Canvas& k)
{
    QPolygonF front({{18, 40}, {50, 52}, {82, 40}, {82, 80}, {50, 92}, {18, 80}});
    k.p.drawPolygon(front);
    k.p.drawLine(QPointF(50, 52), QPointF(50, 92));
    k.p.drawPolyline(QPolygonF({{18, 40}, {50, 28}, {82, 40}}));
}
}

// The Canvas starts in outline mode with a width of 8. Cases that need solid parts call fill()
// after their outlines, and denser ones call line(7) for a thinner pen. There is no default, so a
// Glyph added without a case draws nothing.
void drawGlyph(QPainter& p, Glyph g, const QRectF& r, const QColor& c)
{
    Canvas k(p, r, c);
    switch (g) {
    case Glyph::Bell: {
        QPainterPath b;
        b.moveTo(22, 74);
        b.cubicTo(30, 66, 28, 54, 30, 42);
        b.cubicTo(32, 24, 68, 24, 70, 42);
        b.cubicTo(72, 54, 70, 66, 78, 74);
        b.closeSubpath();
        k.p.drawPath(b);
        k.p.drawLine(QPointF(50, 14), QPointF(50, 24));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 180 and spanning 180 gives the lower half of the ellipse, the clapper under
        // the bell.
        k.p.drawArc(QRectF(40, 72, 20, 18), 180 * 16, 180 * 16);
        break;
    }
    case Glyph::Envelope:
        k.p.drawRoundedRect(QRectF(12, 24, 76, 54), 6, 6);
        k.p.drawPolyline(QPolygonF({{14, 28}, {50, 56}, {86, 28}}));
        break;
    case Glyph::Box:
        box(k);
        break;
    case Glyph::BoxIn:
        box(k);
        k.line(7);
        // The tip stops at 34, inside the box's top, which spans 28 to 52; BoxOut below runs the
        // opposite way.
        arrow(k, {50, 0}, {50, 34});
        break;
    case Glyph::BoxOut:
        box(k);
        k.line(7);
        arrow(k, {50, 40}, {50, 4});
        break;
    case Glyph::Chart:
        k.p.drawLine(QPointF(14, 88), QPointF(88, 88));
        k.fill();
        k.p.drawRoundedRect(QRectF(20, 54, 14, 30), 2, 2);
        k.p.drawRoundedRect(QRectF(43, 30, 14, 54), 2, 2);
        k.p.drawRoundedRect(QRectF(66, 14, 14, 70), 2, 2);
        break;
    case Glyph::Pie:
        k.p.drawEllipse(QRectF(14, 14, 72, 72));
        k.fill();
        // A negative span goes clockwise: from twelve o'clock through 120 degrees to four o'clock,
        // a third of the disc.
        k.p.drawPie(QRectF(14, 14, 72, 72), 90 * 16, -120 * 16);
        break;
    case Glyph::Help: {
        k.p.drawEllipse(QRectF(10, 10, 80, 80));
        QPainterPath q;
        q.moveTo(36, 38);
        q.cubicTo(36, 20, 66, 20, 64, 38);
        q.cubicTo(63, 50, 50, 50, 50, 62);
        k.p.drawPath(q);
        k.fill();
        k.p.drawEllipse(QPointF(50, 75), 5, 5);
        break;
    }
    case Glyph::Key:
        k.p.drawEllipse(QRectF(10, 30, 36, 36));
        k.p.drawLine(QPointF(46, 48), QPointF(90, 48));
        k.p.drawLine(QPointF(78, 48), QPointF(78, 64));
        k.p.drawLine(QPointF(66, 48), QPointF(66, 60));
        break;
    case Glyph::Card:
        k.p.drawRoundedRect(QRectF(10, 24, 80, 54), 8, 8);
        k.p.drawLine(QPointF(10, 40), QPointF(90, 40));
        k.p.drawLine(QPointF(22, 62), QPointF(48, 62));
        break;
    case Glyph::Swap:
        arrow(k, {16, 34}, {84, 34});
        arrow(k, {84, 68}, {16, 68});
        break;
    case Glyph::Power:
        // The arc runs from 120 degrees round to 420, which is 60, leaving a gap of 60 degrees
        // centred at the top for the upright line.
        k.p.drawArc(QRectF(16, 18, 68, 68), 120 * 16, 300 * 16);
        k.p.drawLine(QPointF(50, 10), QPointF(50, 48));
        break;
    case Glyph::Person:
        person(k, 50, 1.0);
        break;
    case Glyph::People:
        k.line(7);
        person(k, 34, 0.75);
        // At this scale the shoulders reach 22.5 units to each side, so the figures span 11.5 to
        // 56.5 and 45.5 to 90.5 and overlap slightly in the middle.
        person(k, 68, 0.75);
        break;
    case Glyph::Coin:
        k.p.drawEllipse(QRectF(12, 12, 76, 76));
        k.line(7);
        k.p.drawPolyline(QPolygonF({{34, 28}, {50, 48}, {66, 28}}));
        k.p.drawLine(QPointF(50, 48), QPointF(50, 74));
        k.p.drawLine(QPointF(36, 52), QPointF(64, 52));
        k.p.drawLine(QPointF(36, 64), QPointF(64, 64));
        break;
    case Glyph::Calendar:
        k.p.drawRoundedRect(QRectF(12, 20, 76, 68), 6, 6);
        k.p.drawLine(QPointF(12, 40), QPointF(88, 40));
        k.p.drawLine(QPointF(32, 10), QPointF(32, 28));
        k.p.drawLine(QPointF(68, 10), QPointF(68, 28));
        k.fill();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                k.p.drawRect(QRectF(24 + col * 20, 50 + row * 18, 10, 10));
        break;
    case Glyph::Phone: {
        QPainterPath h;
        h.moveTo(26, 12);
        h.lineTo(40, 26);
        h.lineTo(32, 40);
        h.cubicTo(40, 56, 46, 62, 60, 68);
        h.lineTo(74, 60);
        h.lineTo(88, 74);
        h.cubicTo(80, 90, 64, 92, 46, 78);
        h.cubicTo(28, 64, 14, 46, 12, 30);
        h.closeSubpath();
        k.p.drawPath(h);
        break;
    }
    case Glyph::Star: {
        QPolygonF s;
        // Ten points, 36 degrees apart, alternate between the outer radius 42 and the inner 18.
        // The first angle points straight up because y grows downwards. The centre is at 54, not
        // 50, as the lower tips reach down only about 34 units: the star then spans 12 to 88.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rad = (i % 2) ? 18 : 42;
            s << QPointF(50 + rad * std::cos(a), 54 + rad * std::sin(a));
        }
        k.p.drawPolygon(s);
        break;
    }
    case Glyph::ListDoc:
        k.p.drawRoundedRect(QRectF(20, 10, 60, 80), 6, 6);
        k.line(7);
        k.p.drawLine(QPointF(32, 32), QPointF(68, 32));
        k.p.drawLine(QPointF(32, 50), QPointF(68, 50));
        k.p.drawLine(QPointF(32, 68), QPointF(56, 68));
        break;
    case Glyph::Clock:
        k.p.drawEllipse(QRectF(12, 12, 76, 76));
        k.p.drawPolyline(QPolygonF({{50, 26}, {50, 50}, {68, 62}}));
        break;
    case Glyph::Gift:
        k.p.drawRect(QRectF(16, 42, 68, 46));
        k.p.drawRect(QRectF(10, 30, 80, 14));
        k.p.drawLine(QPointF(50, 30), QPointF(50, 88));
        k.p.drawEllipse(QRectF(30, 12, 20, 18));
        k.p.drawEllipse(QRectF(50, 12, 20, 18));
        break;
    case Glyph::Leaf: {
        QPainterPath l;
        l.moveTo(18, 84);
        l.cubicTo(14, 40, 44, 14, 88, 14);
        l.cubicTo(88, 60, 62, 88, 18, 84);
        k.p.drawPath(l);
        k.p.drawLine(QPointF(18, 84), QPointF(62, 40));
        break;
    }
    case Glyph::Percent:
        k.p.drawEllipse(QRectF(14, 14, 24, 24));
        k.p.drawEllipse(QRectF(62, 62, 24, 24));
        k.p.drawLine(QPointF(80, 16), QPointF(20, 84));
        break;
    case Glyph::Tag:
        k.p.drawPolygon(QPolygonF({{12, 14}, {50, 14}, {88, 52}, {52, 88}, {12, 50}}));
        k.fill();
        k.p.drawEllipse(QPointF(32, 34), 6, 6);
        break;
    case Glyph::Bed:
        k.p.drawLine(QPointF(12, 24), QPointF(12, 84));
        k.p.drawLine(QPointF(12, 66), QPointF(88, 66));
        k.p.drawLine(QPointF(88, 50), QPointF(88, 84));
        k.p.drawRoundedRect(QRectF(38, 46, 50, 20), 6, 6);
        k.p.drawEllipse(QRectF(18, 44, 18, 18));
        break;
    case Glyph::Gear: {
        k.p.drawEllipse(QRectF(36, 36, 28, 28));
        QPolygonF teeth;
        // Sixteen points at steps of 22.5 degrees, alternating between radius 40 and 30, make
        // eight teeth. With no brush set, the polygon leaves the hub drawn before it visible.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            const double rad = (i % 2) ? 30 : 40;
            teeth << QPointF(50 + rad * std::cos(a), 50 + rad * std::sin(a));
        }
        k.p.drawPolygon(teeth);
        break;
    }
    case Glyph::Home:
        k.p.drawPolyline(QPolygonF({{10, 50}, {50, 14}, {90, 50}}));
        k.p.drawPolyline(QPolygonF({{22, 42}, {22, 88}, {78, 88}, {78, 42}}));
        k.p.drawRect(QRectF(42, 60, 16, 28));
        break;
    case Glyph::Database:
        k.p.drawEllipse(QRectF(18, 10, 64, 20));
        k.p.drawLine(QPointF(18, 20), QPointF(18, 80));
        k.p.drawLine(QPointF(82, 20), QPointF(82, 80));
        // The lower half of this ellipse begins at its middle height, 80, exactly where the two
        // sides end. The next arc repeats it 30 units higher as a dividing ring.
        k.p.drawArc(QRectF(18, 70, 64, 20), 180 * 16, 180 * 16);
        k.p.drawArc(QRectF(18, 40, 64, 20), 180 * 16, 180 * 16);
        break;
    }
}

QPixmap toolbarPicture(Glyph g, const QColor& c, int size)
{
    QPixmap pm(size, size);
    // A new QPixmap has undefined contents, so it is cleared before anything is painted; what
    // stays unpainted lets the background show through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft disc behind the line art keeps it readable on the header.
    QRadialGradient back(size / 2.0, size / 2.0, size / 2.0);
    back.setColorAt(0, QColor(255, 255, 255, 235));
    back.setColorAt(1, QColor(255, 255, 255, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    // The glyph takes the middle 60 percent: at size 34 it starts at 6.8 and is 20.4 wide, well
    // inside the disc.
    drawGlyph(p, g, QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6), c);
    return pm;
}

QPixmap pictureButtonFace(const QString& caption, Glyph g, const QColor& accent)
{
    const QSize sz(162, 50);
    QPixmap pm(sz);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, sz.height());
    face.setColorAt(0, accent.lighter(135));
    face.setColorAt(1, accent);
    p.setPen(QPen(accent.darker(130), 1));
    p.setBrush(face);
    // The half-pixel inset puts the centre of the one-pixel outline in the middle of the edge
    // pixels, so it is neither cut off nor spread over two rows.
    p.drawRoundedRect(QRectF(0.5, 0.5, sz.width() - 1, sz.height() - 1), 9, 9);
    // A gloss over the upper half.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawRoundedRect(QRectF(3, 3, sz.width() - 6, sz.height() / 2.0 - 3), 7, 7);

    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QRectF(8, 7, 36, 36));
    // The disc and the glyph share the centre (26, 25), which is also half the face's height;
    // moving one means moving the other.
    drawGlyph(p, g, QRectF(15, 14, 22, 22), accent.darker(115));

    QFont f;
    // The text has 106 pixels of width, from 50 to 156. Full-width characters are about as wide as
    // the font size, so seven of them at 15 take about 105, where at 17 they would need 119.
    f.setPixelSize(caption.size() > 5 ? 15 : 17);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(50, 0, sz.width() - 56, sz.height()), Qt::AlignCenter, caption.trimmed());
    return pm;
}

// Both rows returned belong to the band: band 0 covers 51 to 94, which is 44 rows. With a step of
// 80, 36 free rows remain before the next band.
int stripBandTop(int band) { return 51 + band * 80; }
int stripBandBottom(int band) { return 94 + band * 80; }

namespace {
Glyph stripGlyph(int band)
{
    // The order is that of the bands. The index is clamped, so -1 gives the first glyph and 7 the
    // last.
    static const Glyph g[] = {Glyph::Home, Glyph::Person, Glyph::Box, Glyph::Chart, Glyph::Gear};
    return g[qBound(0, band, 4)];
}
}

// highlighted is only compared with the band numbers, so a value outside 0 to 4 selects none. Five
// bands are painted whatever the length of bandLabels; one without a label keeps its frame and
// glyph, since value() returns an empty text past the end.
QPixmap navigationStrip(const QStringList& bandLabels, int highlighted)
{
    QPixmap pm(StripWidth, StripHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, StripHeight);
    back.setColorAt(0, QColor(214, 238, 222));
    back.setColorAt(1, stripBack());
    p.fillRect(pm.rect(), back);

    QFont title;
    title.setPixelSize(15);
    title.setBold(true);
    p.setFont(title);
    p.setPen(headerDark());
    p.drawText(QRect(0, 12, StripWidth, 26), Qt::AlignCenter, QStringLiteral("功 能 导 航"));
    p.setPen(QPen(headerLight(), 1));
    p.drawLine(20, 40, StripWidth - 20, 40);

    QFont label;
    label.setPixelSize(17);
    label.setBold(true);
    for (int band = 0; band < 5; ++band) {
        // The bottom row is inclusive, hence the added 1: 94 - 51 + 1 gives a height of 44.
        const QRectF r(10, stripBandTop(band), 167, stripBandBottom(band) - stripBandTop(band) + 1);
        const bool on = band == highlighted;
        const QColor accent = band == 0 ? headerDark() : accentOfPage(band);
        if (on) {
            // Gradient points are in the strip's coordinates, so they are taken from this band;
            // fixed ones would shade each band differently.
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, accent.lighter(130));
            g.setColorAt(1, accent);
            p.setPen(QPen(accent.darker(130), 1.5));
            p.setBrush(g);
        } else {
            p.setPen(QPen(QColor(170, 205, 182), 1));
            p.setBrush(QColor(255, 255, 255, 235));
        }
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // An offset of 10 centres the 24-pixel glyph in the 44 rows. It ends 40 pixels from the
        // band's left edge, 8 short of where the label starts.
        drawGlyph(p, stripGlyph(band), QRectF(r.left() + 16, r.top() + 10, 24, 24),
                  on ? QColor(Qt::white) : accent);
        p.setFont(label);
        p.setPen(on ? QColor(Qt::white) : QColor(50, 70, 60));
        p.drawText(r.adjusted(48, 0, -8, 0).toRect(), Qt::AlignVCenter | Qt::AlignLeft,
                   bandLabels.value(band));
        if (on) {
            // A pointer towards the page it opens.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            const double cy = r.center().y();
            // The band's right edge is at 177, so for band 0 the base is at x = 159 and the tip at
            // (169, 73).
            p.drawPolygon(QPolygonF({{r.right() - 18, cy - 7}, {r.right() - 8, cy}, {r.right() - 18, cy + 7}}));
        }
    }
    return pm;
}

// Every measure is a fraction of size, so the emblem looks the same at any scale. The ring's pen
// reaches outwards by size / 48, about 2 percent, which fits in the 4 percent margin around the
// disc.
QPixmap emblem(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The light centre lies left of and above the middle, which makes the disc look rounded.
    QRadialGradient g(size * 0.4, size * 0.35, size * 0.6);
    g.setColorAt(0, QColor(150, 220, 170));
    g.setColorAt(1, headerDark().darker(110));
    p.setPen(QPen(Qt::white, size / 24.0));
    p.setBrush(g);
    p.drawEllipse(QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92));
    drawGlyph(p, Glyph::Leaf, QRectF(size * 0.25, size * 0.22, size * 0.5, size * 0.5), Qt::white);
    return pm;
}

// The background stays transparent and the lettering is near white, so the picture needs a dark
// surface behind it.
QPixmap logo(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Keeps at least 8 pixels free above and below, with 56 as the largest emblem: a height of 60
    // gives 44, a height of 80 gives 56. The height must exceed 16 for an emblem to be drawn.
    const int e = qMin(size.height() - 16, 56);
    p.drawPixmap(12, (size.height() - e) / 2, emblem(e));
    QFont big;
    big.setPixelSize(22);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    // The text starts 8 pixels right of the emblem: with e at 56, x is 76.
    const int x = 12 + e + 8;
    // The two lines are placed from the middle of the height: this one sits on it, and the smaller
    // one hangs from 2 pixels below.
    p.drawText(QRect(x, size.height() / 2 - 28, size.width() - x, 28), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Sorvik"));
    QFont small;
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(QColor(230, 250, 235));
    p.drawText(QRect(x, size.height() / 2 + 2, size.width() - x, 22), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("保健养生馆"));
    return pm;
}

}
