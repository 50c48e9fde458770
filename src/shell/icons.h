// The pictures of the front desk, drawn in code so the program carries
// no image files: toolbar pictures, the picture shortcut buttons with
// their captions, the navigation strip with its highlighted copies, the
// logo and the header and border backgrounds.
#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace icons {

enum class Glyph {
    Bell, Envelope, Box, Chart, Help, Key, Card, Swap, Power,
    Person, People, Coin, Calendar, Phone, Star, BoxIn, BoxOut, ListDoc,
    Pie, Clock, Gift, Leaf, Percent, Tag, Bed, Gear, Home, Database,
};

// A glyph drawn in colour c into r (line art, no background).
void drawGlyph(QPainter& p, Glyph g, const QRectF& r, const QColor& c);

// The picture above a toolbar caption, size x size.
QPixmap toolbarPicture(Glyph g, const QColor& c, int size = 34);

// A captionless picture button's face, 162 by 50: the glyph and the
// caption of the command it stands for, on the page's accent colour.
QPixmap pictureButtonFace(const QString& caption, Glyph g, const QColor& accent);

// The navigation strip, 186 by 442, with its five bands (labels in
// order); highlighted is the band drawn selected, -1 for none.
inline constexpr int StripWidth = 186;
inline constexpr int StripHeight = 442;
QPixmap navigationStrip(const QStringList& bandLabels, int highlighted);
// Top and bottom of each band on the strip, in pixels from its top.
int stripBandTop(int band);      // 51, 131, 211, 291, 371
int stripBandBottom(int band);   // 94, 174, 254, 334, 414

// The logo at the left of the header.
QPixmap logo(const QSize& size);
// The emblem alone (about window).
QPixmap emblem(int size);

// Colours shared by the front desk's painted parts.
QColor headerDark();
QColor headerLight();
QColor stripBack();
QColor accentOfPage(int page);   // 1..4

}
