/*
 * Turns a report, which is bands of items placed in millimetres plus a data set, into a paged
 * document that can be shown, saved as PDF or printed. render copies the report, takes the data
 * set's values as finished texts and sums, and lets Layout::paginate note the first row of each
 * page. The drawing operations of a page are not kept: Layout::page builds them again on each
 * request from the same Source. paintPage scales them to a target rectangle, and images, PDF files
 * and print-outs all go through it. Pagination and placing must agree on heights, so both take
 * them from bandHeight.
 */
#include "platform/report/report.h"

#include "platform/db/db.h"
#include "platform/text/text.h"

#include <QDate>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextOption>
#include <QPdfWriter>
#include <QPrinter>
#include <QtDebug>
#include <algorithm>
#include <cmath>

namespace report {

// ---------------------------------------------------------------- values

QString formatValue(const QVariant& v, Format f)
{
    // A null value becomes an empty cell in every format, so that an unset amount does not print
    // as a zero.
    if (v.isNull() || !v.isValid())
        return {};
    const int type = v.metaType().id();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Float
        || type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong;

    // Text cells can hold numbers too, so a value that is not of a numeric type is parsed from its
    // text, and ok tells whether that worked.
    auto asNumber = [&](bool* ok) -> double {
        if (numeric) {
            *ok = true;
            return v.toDouble();
        }
        return text::toDouble(v.toString(), ok);
    };

    switch (f) {
    case Format::Text:
        return v.toString();
    case Format::Money:
    case Format::Number:
    case Format::Integer: {
        bool ok = false;
        const double d = asNumber(&ok);
        // Text that is no number is shown unchanged: "n/a" in a Money column still prints as
        // "n/a".
        if (!ok)
            return v.toString();
        if (f == Format::Money)
            return text::formatMoney(d);
        // llround takes halves away from zero: 2.5 prints as 3 and -2.5 as -3.
        if (f == Format::Integer)
            return QString::number(qint64(std::llround(d)));
        return text::formatNumber(d);
    }
    case Format::Date:
        if (type == QMetaType::QDate)
            return text::dateText(v.toDate());
        if (type == QMetaType::QDateTime)
            return text::dateText(v.toDateTime().date());
        {
            // A date held as text is brought to the common form when it can be parsed; otherwise
            // the original text is kept rather than lost.
            const QDate d = text::parseDate(v.toString());
            return d.isValid() ? text::dateText(d) : v.toString();
        }
    case Format::DateTime:
        if (type == QMetaType::QDateTime)
            return text::dateTimeText(v.toDateTime());
        if (type == QMetaType::QDate)
            return text::dateTimeText(v.toDate().startOfDay());
        {
            const QDateTime dt = text::parseDateTime(v.toString());
            return dt.isValid() ? text::dateTimeText(dt) : v.toString();
        }
    // Auto leaves the switch and picks the form by the value's own type below; integers and
    // strings end at the plain toString.
    case Format::Auto:
        break;
    }
    if (type == QMetaType::Double || type == QMetaType::Float)
        return text::formatNumber(v.toDouble());
    if (type == QMetaType::QDate)
        return text::dateText(v.toDate());
    if (type == QMetaType::QDateTime)
        return text::dateTimeText(v.toDateTime());
    if (type == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// ---------------------------------------------------------------- fonts

namespace {

// Decides which fallback list resolveFamily tries for a family that is not installed. "sans" is
// tested first because a name such as "MS Sans Serif" also contains "serif" and would otherwise
// count as a serif face.
bool looksSerif(const QString& family)
{
    static const QStringList marks = {
        QStringLiteral("宋"), QStringLiteral("明"), QStringLiteral("楷"), QStringLiteral("仿"),
        QStringLiteral("song"), QStringLiteral("ming"), QStringLiteral("kai"),
        QStringLiteral("fang"), QStringLiteral("serif"),
    };
    const QString f = family.toLower();
    if (f.contains(QStringLiteral("sans")))
        return false;
    for (const QString& m : marks)
        if (f.contains(m))
            return true;
    return false;
}

} // namespace

// Finds an installed family in four steps: the requested name in any letter case, the first
// installed name of the matching fallback list, the first family that supports simplified Chinese,
// and last the requested name itself, which leaves the substitution to Qt. The answer is kept for
// the life of the process, so a font installed later is not noticed for a name already asked for.
QString resolveFamily(const QString& requested)
{
    static QHash<QString, QString> cache;
    const auto hit = cache.constFind(requested);
    if (hit != cache.constEnd())
        return hit.value();

    const QStringList installed = QFontDatabase::families();
    auto installedName = [&](const QString& name) -> QString {
        for (const QString& f : installed)
            if (f.compare(name, Qt::CaseInsensitive) == 0)
                return f;
        return {};
    };

    QString chosen = requested.isEmpty() ? QString() : installedName(requested);
    if (chosen.isEmpty()) {
        const QStringList serif = {
            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
            QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
        };
        const QStringList sans = {
            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
        };
        // An empty request skips the lookup by name and lands in the sans list, since looksSerif
        // finds no mark in it.
        for (const QString& c : looksSerif(requested) ? serif : sans) {
            chosen = installedName(c);
            if (!chosen.isEmpty())
                break;
        }
    }
    if (chosen.isEmpty()) {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!chinese.isEmpty())
            chosen = chinese.first();
    }
    if (chosen.isEmpty())
        chosen = requested;
    cache.insert(requested, chosen);
    return chosen;
}

// ---------------------------------------------------------------- items

Item Item::label(double x, double y, double w, double h, const QString& text)
{
    Item i;
    i.kind = Kind::Label;
    i.rect = QRectF(x, y, w, h);
    i.text = text;
    return i;
}

// A slot is a label with a name. Its kind must stay Label, because hasSlot and text look only at
// labels.
Item Item::slot(const QString& name, double x, double y, double w, double h, const QString& initial)
{
    Item i = label(x, y, w, h, initial);
    i.name = name;
    return i;
}

Item Item::dataField(const QString& field, double x, double y, double w, double h, Format f)
{
    Item i;
    i.kind = Kind::Field;
    i.rect = QRectF(x, y, w, h);
    i.field = field;
    i.format = f;
    return i;
}

Item Item::sum(const QString& field, double x, double y, double w, double h, Format f)
{
    Item i = dataField(field, x, y, w, h, f);
    i.kind = Kind::Sum;
    return i;
}

// The text member holds the prefix here; Layout puts the number of rows behind it.
Item Item::count(double x, double y, double w, double h, const QString& prefix)
{
    Item i = label(x, y, w, h, prefix);
    i.kind = Kind::Count;
    return i;
}

// The pattern takes the page number and then the page count: "%1/%2" on the second of five pages
// gives "2/5".
Item Item::pageNumber(double x, double y, double w, double h, const QString& pattern)
{
    Item i = label(x, y, w, h, pattern);
    i.kind = Kind::PageNumber;
    return i;
}

// The two end points become the corners of the rectangle, so a level or upright line has a height
// or width of zero. paintPage draws from the top left corner to the bottom right one.
Item Item::line(double x1, double y1, double x2, double y2, double pen)
{
    Item i;
    i.kind = Kind::Line;
    i.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    i.pen = pen;
    return i;
}

Item Item::frame(double x, double y, double w, double h, double pen)
{
    Item i;
    i.kind = Kind::Frame;
    i.rect = QRectF(x, y, w, h);
    i.pen = pen;
    return i;
}

// An alignment that names no vertical part is centred vertically, so aligned(Qt::AlignHCenter)
// sets the text in the middle of its cell both ways.
Item& Item::aligned(Qt::Alignment a)
{
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    alignment = a;
    return *this;
}

Item& Item::withFont(const QString& family, double size, bool bold)
{
    font = FontSpec{family, size, bold};
    return *this;
}

Item& Item::sized(double points) { font.size = points; return *this; }
Item& Item::bolded(bool on) { font.bold = on; return *this; }
Item& Item::wrapped(bool on) { wrap = on; return *this; }
Item& Item::clipped(bool on) { clip = on; return *this; }
// Uses the same member as a label's text. For Field, Sum and Count items it is put before the
// value; for a page number it would replace the pattern.
Item& Item::prefixed(const QString& prefix) { text = prefix; return *this; }

// ---------------------------------------------------------------- report

Report::Report() = default;

// QPageSize gives A4 as 210 x 297 mm, so landscape swaps the sides to 297 x 210. All later layout
// works with the turned size and needs no orientation of its own.
void Report::setPageSize(QPageSize::PageSizeId id, QPageLayout::Orientation o)
{
    QSizeF s = QPageSize(id).size(QPageSize::Millimeter);
    if (o == QPageLayout::Landscape)
        s.transpose();
    page_ = s;
}

void Report::setPageSizeMm(double width, double height)
{
    page_ = QSizeF(width, height);
}

void Report::setMargins(double left, double top, double right, double bottom)
{
    margins_ = QMarginsF(left, top, right, bottom);
}

// The empty name is refused first, as every unnamed label would match it.
bool Report::hasSlot(const QString& slot) const
{
    if (slot.isEmpty())
        return false;
    for (const Band& b : bands_)
        for (const Item& i : b.items)
            if (i.kind == Item::Kind::Label && i.name == slot)
                return true;
    return false;
}

// The band items must be added before their slots are filled, since an unknown name is refused
// with a warning. The text is stored by name and not in the item, so labels that share a name all
// show it.
bool Report::setText(const QString& slot, const QString& text)
{
    if (!hasSlot(slot)) {
        qWarning("report: no slot named %s", qPrintable(slot));
        return false;
    }
    slotTexts_.insert(slot, text);
    return true;
}

// A text that was set wins even when it is empty, so setText(slot, "") blanks a slot that has an
// initial text. Without one, the first label of that name in band order supplies the text.
QString Report::text(const QString& slot) const
{
    const auto it = slotTexts_.constFind(slot);
    if (it != slotTexts_.constEnd())
        return it.value();
    for (const Band& b : bands_)
        for (const Item& i : b.items)
            if (i.kind == Item::Kind::Label && i.name == slot)
                return i.text;
    return {};
}

// Builds a ruled table from the column descriptions alone. No rows are read here: the data set is
// only attached, and render takes the values, so it must still exist then.
Report Report::makeList(const QString& title, const db::DataSet* ds,
                        const QVector<Column>& columns, const ListOptions& o)
{
    Report r;
    r.setPageSize(QPageSize::A4, o.orientation);
    r.setMargins(o.margins.left(), o.margins.top(), o.margins.right(), o.margins.bottom());
    r.setDataSet(ds);

    const double width = r.contentWidth();
    const double pad = 1.0;

    // Column widths: zero-width columns share what is left; too wide a
    // grid is narrowed as a whole so the last columns are not cut off.
    QVector<double> w;
    double fixed = 0;
    int shared = 0;
    for (const Column& c : columns) {
        w.append(c.width);
        fixed += std::max(0.0, c.width);
        if (c.width <= 0)
            ++shared;
    }
    // Each open column gets an equal share, but at least 10 mm. With 180 mm to fill, widths 60, 0,
    // 0 become 60, 60, 60; widths 178, 0, 0 become 178, 10, 10, which is 198 mm and is narrowed
    // below.
    if (shared) {
        const double each = std::max(10.0, (width - fixed) / shared);
        for (double& x : w)
            if (x <= 0)
                x = each;
    }
    double total = 0;
    for (double x : w)
        total += x;
    // Every column shrinks by the same factor: 198 mm on 180 mm gives 180 / 198, so a 10 mm column
    // ends at about 9.1 mm. A grid narrower than the page keeps its width.
    if (total > width && total > 0) {
        for (double& x : w)
            x *= width / total;
        total = width;
    }
    QVector<double> left;
    double x = 0;
    for (double cw : w) {
        left.append(x);
        x += cw;
    }

    const double fs = o.fontSize;
    const double rh = o.rowHeight;

    Band& tb = r.band(BandType::Title);
    tb.add(Item::label(0, 0, width, 10, title)).aligned(Qt::AlignHCenter).sized(16).bolded();
    tb.height = 12;
    // The title slots share one line under the title in equal parts: three slots on 180 mm take 60
    // mm each. The band grows from 12 to 20 mm to hold them.
    if (!o.titleSlots.isEmpty()) {
        const double sw = width / o.titleSlots.size();
        for (int i = 0; i < o.titleSlots.size(); ++i)
            tb.add(Item::slot(o.titleSlots[i], i * sw, 12, sw, 6)).sized(fs);
        tb.height = 20;
    }

    Band& ch = r.band(BandType::ColumnHeader);
    ch.height = rh + 1;
    // The frame is exactly as high as the band, which is the condition for place to stretch it if
    // the band grows.
    ch.add(Item::frame(0, 0, total, ch.height));
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            ch.add(Item::line(left[i], 0, left[i], ch.height));
        ch.add(Item::label(left[i] + pad, 0, w[i] - 2 * pad, ch.height, columns[i].title))
            .aligned(Qt::AlignHCenter).sized(fs).bolded().clipped();
    }

    Band& dt = r.band(BandType::Detail);
    dt.height = rh;
    // A row draws its sides and its bottom edge only. Its top edge is the bottom of the row above,
    // or the column header's frame, which is repeated on every page.
    dt.add(Item::line(0, 0, 0, rh));
    dt.add(Item::line(total, 0, total, rh));
    dt.add(Item::line(0, rh, total, rh));
    for (int i = 0; i < columns.size(); ++i) {
        if (i > 0)
            dt.add(Item::line(left[i], 0, left[i], rh));
        dt.add(Item::dataField(columns[i].field, left[i] + pad, 0, w[i] - 2 * pad, rh,
                               columns[i].format))
            .aligned(columns[i].alignment).sized(fs).clipped();
    }

    Band& sb = r.band(BandType::Summary);
    int firstSum = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].sum) {
            firstSum = i;
            break;
        }
    // The summary slot may use the room left of the first sum column, or the whole grid when no
    // column is summed. With the first sum in column 0 that room is 0 mm, so the slot moves to a
    // second line and the band doubles its height.
    const double slotWidth = firstSum < 0 ? total : left[firstSum];
    // When the sums start at the very left the count goes on a line below.
    const bool ownLine = firstSum >= 0 && slotWidth < 20;
    sb.height = ownLine ? 2 * rh : rh;
    sb.add(Item::line(0, 0, 0, rh));
    sb.add(Item::line(total, 0, total, rh));
    sb.add(Item::line(0, rh, total, rh));
    if (!o.summarySlot.isEmpty()) {
        if (ownLine)
            sb.add(Item::slot(o.summarySlot, pad, rh, total - 2 * pad, rh)).sized(fs);
        else
            sb.add(Item::slot(o.summarySlot, pad, 0, std::max(1.0, slotWidth - 2 * pad), rh))
                .sized(fs).clipped();
    }
    // Each sum cell gets dividers where it does not touch the outer edges of the grid, which are
    // drawn above. Its width and inset match the detail cells, so the total stands under its
    // column.
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].sum)
            continue;
        if (i > 0)
            sb.add(Item::line(left[i], 0, left[i], rh));
        if (i + 1 < columns.size())
            sb.add(Item::line(left[i] + w[i], 0, left[i] + w[i], rh));
        sb.add(Item::sum(columns[i].field, left[i] + pad, 0, w[i] - 2 * pad, rh, columns[i].format))
            .aligned(columns[i].alignment).sized(fs).clipped();
    }

    if (o.pageNumbers) {
        Band& pf = r.band(BandType::PageFooter);
        pf.height = 8;
        pf.add(Item::pageNumber(0, 2, width, 6)).aligned(Qt::AlignHCenter).sized(9);
    }
    return r;
}

// ---------------------------------------------------------------- layout

namespace {

constexpr double kMeasureDpi = 300.0;

// Converts the size in points to device pixels by pixelsPerMm and back to points at the device's
// dpi. 10 points at 300 dpi and 11.81 pixels per mm are 41.7 pixels, so 10 points again; a preview
// at half that scale gets 5. The lower bound of 0.01 is there because Qt rejects a point size of
// zero.
QFont deviceFont(const QString& family, double points, bool bold, double pixelsPerMm, double dpi)
{
    QFont f(family);
    // The size is given for the page; the device's own dpi would scale it
    // a second time, so it is taken out again.
    f.setPointSizeF(std::max(0.01, points * 25.4 / 72.0 * pixelsPerMm * 72.0 / dpi));
    f.setBold(bold);
    return f;
}

// Alignment and wrapping travel in one number: drawText takes it as it is, and paintPage tests the
// wrap bit to choose its way of drawing.
int textFlags(const Item& i)
{
    int flags = int(i.alignment);
    if (i.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Wrapped text breaks at word boundaries, and anywhere in a word too long
// for the line, so it never runs out of its cell.
QTextOption wrapOption(int flags)
{
    // Only the horizontal alignment is handed on; paintPage works out the vertical position of
    // wrapped text itself.
    QTextOption o(Qt::Alignment(flags) & Qt::AlignHorizontal_Mask);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// Returns the height in millimetres the text needs at the item's width. It is measured at a fixed
// 300 dpi and not on the output device, so page breaks are the same in the preview, the PDF and
// the print-out.
double wrappedHeight(const Item& i, const QString& text)
{
    // Nothing is drawn on this image; its single pixel only gives the painter a device of known
    // resolution. 300 dpi are 11811 dots per metre.
    static QImage ref = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
        return img;
    }();
    const double pxPerMm = kMeasureDpi / 25.4;
    const QFont f = deviceFont(resolveFamily(i.font.family), i.font.size, i.font.bold, pxPerMm,
                               ref.logicalDpiY());
    QPainter p(&ref);
    p.setFont(f);
    const QRectF br = p.boundingRect(QRectF(0, 0, i.rect.width() * pxPerMm, 1e7), text,
                                     wrapOption(textFlags(i)));
    return br.height() / pxPerMm;
}

} // namespace

// The part of a report a document keeps: its layout and slot texts, the
// texts of the detail fields row by row in one buffer, the sums, and where
// each page starts.
struct Document::Source {
    Report report;                 // its data set pointer is cleared
    int rows = 0;
    // Detail band items that show a row's field, in item order, and the
    // texts of those fields: row r, field j at offsets[r * perRow + j].
    QVector<int> fieldItems;
    // Zero when the detail band is absent or shows no fields; fieldItems is then empty as well, so
    // cell is not asked for anything.
    int perRow = 0;
    QString cells;
    // Holds rows * perRow + 1 positions, so each cell has an end as well as a start. The texts
    // "ab", "" and "c" give 0, 2, 2, 3.
    QVector<quint32> offsets;
    QHash<QString, QString> sums;  // Sum items by field and format
    // Has at least one entry once the document is paginated. A page that holds only the summary
    // has the number of rows as its first row.
    QVector<int> firstRow;         // per page
    int summaryPage = -1;
    // The range the body may fill, in millimetres from the top of the sheet; the bottom margin and
    // the page footer are already taken off.
    double top = 0, bottom = 0;

    QString cell(int row, int j) const
    {
        const qsizetype at = qsizetype(row) * perRow + j;
        return cells.mid(offsets[at], offsets[at + 1] - offsets[at]);
    }
};

namespace {

// The format is part of the key because the sums are stored as finished text: one field summed as
// Money and as Integer needs two entries. The separator keeps field "a1" with format 2 apart from
// field "a" with format 12.
QString sumKey(const Item& i) { return i.field + QChar(0x1f) + QString::number(int(i.format)); }

// Adds up a field over all rows and returns it formatted. Nulls and texts that are no number are
// left out, and with no data set or no such field the result is a formatted zero.
QString sumOf(const db::DataSet* ds, int rows, const Item& i)
{
    double total = 0;
    const int f = ds ? ds->fieldIndex(i.field) : -1;
    if (f >= 0) {
        for (int row = 0; row < rows; ++row) {
            const QVariant v = ds->valueAt(row, f);
            if (v.isNull())
                continue;
            bool ok = false;
            const double d = v.metaType().id() == QMetaType::QString
                ? text::toDouble(v.toString(), &ok) : v.toDouble(&ok);
            if (ok)
                total += d;
        }
    } else if (ds) {
        qWarning("report: the data set has no field %s", qPrintable(i.field));
    }
    switch (i.format) {
    // Rounding to cents is applied once to the total, not to the single rows.
    case Format::Money: return text::formatMoney(text::roundCents(total));
    case Format::Integer: return QString::number(qint64(std::llround(total)));
    default: return text::formatNumber(total);
    }
}

// Lays out pages of a document's source: the page breaks once, and the
// operations of one page when it is asked for.
class Layout {
public:
    // Only references are kept, so the Source must outlive the Layout. Its rows, texts, sums and
    // range must be filled before paginate is called.
    explicit Layout(const Document::Source& s) : s_(s), r_(s.report) {}

    // Finds where each page starts; the same walk as placing every band,
    // with heights only.
    void paginate(Document::Source& out)
    {
        const Band& detail = r_.band(BandType::Detail);
        const Band& summary = r_.band(BandType::Summary);
        double y = 0, bodyTop = 0;
        auto startPage = [&](int row) {
            out.firstRow.append(row);
            y = s_.top;
            const Band& ph = r_.band(BandType::PageHeader);
            if (ph.present())
                y += bandHeight(ph, -1);
            // The page was entered in firstRow just above, so a size of 1 means the first page,
            // the only one with the title.
            if (out.firstRow.size() == 1) {
                const Band& t = r_.band(BandType::Title);
                if (t.present())
                    y += bandHeight(t, -1);
            }
            const Band& ch = r_.band(BandType::ColumnHeader);
            if (ch.present())
                y += bandHeight(ch, -1);
            bodyTop = y;
        };
        startPage(0);
        if (detail.present()) {
            // When nothing wraps, all rows are equally high and one measurement serves. Row 0 need
            // not exist for it, since bandHeight then reads no cell.
            const bool grows = wraps(detail);
            const double fixed = grows ? 0 : bandHeight(detail, 0);
            for (int row = 0; row < s_.rows; ++row) {
                const double h = grows ? bandHeight(detail, row) : fixed;
                // A body from 40 to 280 mm with 7 mm rows holds 34 rows: the next would end at
                // 285. The second test keeps a row taller than the body on the page just begun;
                // without it an empty page would come before that row. The small tolerance absorbs
                // rounding from the repeated additions.
                if (y + h > s_.bottom + 1e-9 && y > bodyTop + 1e-9)
                    startPage(row);
                y += h;
            }
        }
        if (summary.present()) {
            const double h = bandHeight(summary, -1);
            // The summary is not split: if it does not fit, it moves to a new page that has no
            // detail rows.
            if (y + h > s_.bottom + 1e-9 && y > bodyTop + 1e-9)
                startPage(s_.rows);
            out.summaryPage = int(out.firstRow.size()) - 1;
        }
    }

    // Places the bands of one page in the same order in which paginate counted them. A change to
    // the order or the conditions here must be made there too, or rows will not fit the breaks.
    Document::Page page(int index)
    {
        page_ = Document::Page();
        index_ = index;
        count_ = int(s_.firstRow.size());
        y_ = s_.top;
        const Band& ph = r_.band(BandType::PageHeader);
        if (ph.present())
            place(ph, -1);
        if (index == 0) {
            const Band& t = r_.band(BandType::Title);
            if (t.present())
                place(t, -1);
        }
        const Band& ch = r_.band(BandType::ColumnHeader);
        if (ch.present())
            place(ch, -1);
        const Band& detail = r_.band(BandType::Detail);
        if (detail.present()) {
            // A page ends where the next one begins. With first rows 0, 34, 70 and 90 rows in all,
            // the second page shows 34 to 69 and the last 70 to 89.
            const int end = index + 1 < count_ ? s_.firstRow[index + 1] : s_.rows;
            for (int row = s_.firstRow[index]; row < end; ++row)
                place(detail, row);
        }
        if (index == s_.summaryPage)
            place(r_.band(BandType::Summary), -1);
        const Band& pf = r_.band(BandType::PageFooter);
        if (pf.present()) {
            // The footer's place is counted from the foot of the sheet, however short the body is.
            // On a 297 mm page with a 10 mm margin, an 8 mm footer starts at 279 mm.
            y_ = r_.pageSizeMm().height() - r_.margins().bottom() - pf.height;
            place(pf, -1);
        }
        return std::move(page_);
    }

private:
    static bool wraps(const Band& b)
    {
        for (const Item& i : b.items)
            if (i.wrap && i.kind != Item::Kind::Line && i.kind != Item::Kind::Frame)
                return true;
        return false;
    }

    QString itemText(const Item& i, int row, int itemIndex, const Band& b) const
    {
        switch (i.kind) {
        case Item::Kind::Label:
            return i.name.isEmpty() ? i.text : r_.text(i.name);
        case Item::Kind::Field: {
            // Fields have a row only in the detail band; elsewhere just their prefix is shown.
            // Bands are told apart by address, so callers must pass the report's own band and not
            // a copy.
            if (row < 0 || &b != &r_.band(BandType::Detail))
                return i.text;
            // Turns the item's place in the band into its column in the stored texts: with two
            // lines before them, items 2 and 3 are columns 0 and 1.
            const int j = s_.fieldItems.indexOf(itemIndex);
            return j < 0 ? i.text : i.text + s_.cell(row, j);
        }
        case Item::Kind::Sum:
            return i.text + s_.sums.value(sumKey(i));
        case Item::Kind::Count:
            return i.text + QString::number(s_.rows);
        case Item::Kind::PageNumber:
            return QString(i.text).arg(index_ + 1).arg(count_);
        default:
            return {};
        }
    }

    // The declared height is the least a band gets; only wrapped texts make it grow. In a 7 mm
    // band, a text starting at 1 mm that needs 12 mm makes it 13 mm. Bands that belong to no row
    // pass -1.
    double bandHeight(const Band& b, int row) const
    {
        double h = b.height;
        for (int k = 0; k < b.items.size(); ++k) {
            const Item& i = b.items[k];
            if (i.wrap && i.kind != Item::Kind::Line && i.kind != Item::Kind::Frame)
                h = std::max(h, i.rect.y() + std::max(i.rect.height(), wrappedHeight(i, itemText(i, row, k, b))));
        }
        return h;
    }

    void place(const Band& b, int row)
    {
        // Grid items are fitted to this height below. When a 7 mm row grows to 13 mm, its upright
        // lines are lengthened to 13 and its bottom line moves from 7 to 13, so the next row still
        // joins on.
        const double h = bandHeight(b, row);
        const QPointF origin(r_.margins().left(), y_);
        for (int k = 0; k < b.items.size(); ++k) {
            const Item& i = b.items[k];
            Document::Op op;
            // From here on, positions are measured from the corner of the sheet with the margins
            // included, which is why the output functions add none.
            op.rect = i.rect.translated(origin);
            op.pen = i.pen;
            switch (i.kind) {
            case Item::Kind::Line:
                op.kind = Document::Op::Kind::Line;
                break;
            case Item::Kind::Frame:
                op.kind = Document::Op::Kind::Frame;
                // A frame spanning the band follows a band that grew.
                if (std::abs(i.rect.bottom() - b.height) < 1e-9)
                    op.rect.setBottom(y_ + h);
                break;
            default: {
                op.kind = Document::Op::Kind::Text;
                op.text = itemText(i, row, k, b);
                op.family = resolveFamily(i.font.family);
                op.size = i.font.size;
                op.bold = i.font.bold;
                op.flags = textFlags(i);
                op.clip = i.clip;
                if (i.wrap) {
                    // The text's box grows with its text, so the clip set when painting does not
                    // cut off the added lines.
                    const double need = wrappedHeight(i, op.text);
                    if (need > op.rect.height())
                        op.rect.setHeight(need);
                }
                break;
            }
            }
            // Lines that run down the whole band (grid lines) follow it too.
            if (op.kind == Document::Op::Kind::Line && i.rect.top() <= 1e-9
                && std::abs(i.rect.bottom() - b.height) < 1e-9)
                op.rect.setBottom(y_ + h);
            else if (op.kind == Document::Op::Kind::Line && std::abs(i.rect.top() - b.height) < 1e-9
                     && std::abs(i.rect.bottom() - b.height) < 1e-9)
                op.rect.moveTop(y_ + h);
            page_.append(std::move(op));
        }
        y_ += h;
    }

    const Document::Source& s_;
    const Report& r_;
    Document::Page page_;
    int index_ = 0, count_ = 0;
    double y_ = 0;
};

} // namespace

Document render(const Report& r)
{
    auto s = std::make_shared<Document::Source>();
    // The copy cuts the document loose from the caller's report: texts or bands changed later do
    // not reach pages already rendered.
    s->report = r;
    s->report.setDataSet(nullptr);
    const db::DataSet* ds = r.dataSet();
    // A missing or closed data set counts as no rows; the document still gets one page with its
    // title and headings.
    s->rows = (ds && ds->isOpen()) ? ds->recordCount() : 0;
    s->top = r.margins().top();
    s->bottom = r.pageSizeMm().height() - r.margins().bottom();
    const Band& pf = r.band(BandType::PageFooter);
    if (pf.present())
        s->bottom -= pf.height;

    // The texts of the detail fields, taken now: the data set may change
    // or close while the document is still shown.
    const Band& detail = r.band(BandType::Detail);
    QVector<int> fields;
    QVector<Format> formats;
    for (int k = 0; k < detail.items.size(); ++k) {
        const Item& i = detail.items[k];
        if (i.kind != Item::Kind::Field)
            continue;
        // fieldItems, fields and formats grow together, so one index j means the same field in all
        // three. A field the data set lacks keeps its place as -1.
        s->fieldItems.append(k);
        const int f = ds ? ds->fieldIndex(i.field) : -1;
        if (f < 0 && ds && s->rows > 0)
            qWarning("report: the data set has no field %s", qPrintable(i.field));
        fields.append(f);
        formats.append(i.format);
    }
    s->perRow = int(s->fieldItems.size());
    if (detail.present() && s->perRow > 0) {
        s->offsets.reserve(qsizetype(s->rows) * s->perRow + 1);
        s->offsets.append(0);
        for (int row = 0; row < s->rows; ++row)
            for (int j = 0; j < s->perRow; ++j) {
                // An unknown field adds no text, but its end position is still stored; otherwise
                // all later cells would shift by one.
                if (fields[j] >= 0)
                    s->cells += formatValue(ds->valueAt(row, fields[j]), formats[j]);
                s->offsets.append(quint32(s->cells.size()));
            }
        s->cells.squeeze();
    } else {
        s->perRow = 0;
        s->fieldItems.clear();
    }
    // Sums are taken now for every band that may hold one, while the data set is at hand. The loop
    // runs over the numeric values of BandType, so a type outside this range would get no sums.
    for (int t = int(BandType::PageHeader); t <= int(BandType::PageFooter); ++t)
        for (const Item& i : r.band(BandType(t)).items)
            if (i.kind == Item::Kind::Sum && !s->sums.contains(sumKey(i)))
                s->sums.insert(sumKey(i), sumOf(ds, s->rows, i));

    // Must come last: wrapped bands are measured with their real texts, so the cells and sums have
    // to be complete.
    Layout(*s).paginate(*s);
    Document d;
    d.size_ = r.pageSizeMm();
    d.source_ = std::move(s);
    return d;
}

// ---------------------------------------------------------------- document

Document::Document() = default;
Document::~Document() = default;
// Copies share one Source, so passing a document by value does not duplicate its texts.
Document::Document(const Document&) = default;
Document& Document::operator=(const Document&) = default;

int Document::pageCount() const { return source_ ? int(source_->firstRow.size()) : 0; }

// Builds the page anew at each call, measuring wrapped texts again, so a caller that needs it more
// than once should keep the result. An index out of range gives an empty page.
Document::Page Document::page(int index) const
{
    if (!source_ || index < 0 || index >= pageCount())
        return {};
    return Layout(*source_).page(index);
}

// The size is given with its short side first and the orientation apart: a 297 x 210 mm page
// becomes 210 x 297 in landscape. The margins are zero because the positions of the operations
// already contain them.
QPageLayout Document::pageLayout() const
{
    const double w = size_.width(), h = size_.height();
    const QPageSize ps(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter);
    return QPageLayout(ps, w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QStringList Document::pageTexts(int index) const
{
    QStringList out;
    for (const Op& op : page(index))
        if (op.kind == Op::Kind::Text && !op.text.isEmpty())
            out.append(op.text);
    return out;
}

QStringList Document::texts() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out += pageTexts(i);
    return out;
}

void Document::paintPage(int index, QPainter& p, const QRectF& target) const
{
    if (index < 0 || index >= pageCount() || size_.isEmpty())
        return;
    const double sx = target.width() / size_.width();
    const double sy = target.height() / size_.height();
    if (sx < 0.05 || sy < 0.05)
        return;  // too small to show anything
    auto map = [&](const QRectF& r) {
        return QRectF(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx,
                      r.height() * sy);
    };
    // Qt scales point sizes by the device's dpi; deviceFont needs the same figure to cancel that.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;

    // A page sets few distinct fonts and pens: each is made once and set
    // only when it changes. Text is drawn in the pen's colour alone, so the
    // black pen of the grid lines serves the texts too, and a page of cells
    // and lines does not switch pens at every cell.
    QHash<QString, QFont> fonts;
    QString fontNow;
    bool blackPen = false;
    double lineWidthNow = -1;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setBrush(Qt::NoBrush);
    for (const Op& op : page(index)) {
        switch (op.kind) {
        case Op::Kind::Text: {
            if (op.text.isEmpty())
                break;
            // Needed only for texts before the first line or frame: every pen set in this loop is
            // black, so a line's pen can stay in place for the texts after it, and lineWidthNow
            // stays true.
            if (!blackPen) {
                p.setPen(Qt::black);
                blackPen = true;
            }
            const QString key = op.family + QChar(0x1f) + QString::number(op.size) + (op.bold ? u'b' : u'r');
            if (key != fontNow) {
                auto f = fonts.constFind(key);
                if (f == fonts.constEnd())
                    f = fonts.insert(key, deviceFont(op.family, op.size, op.bold, sy, dpi));
                p.setFont(f.value());
                fontNow = key;
            }
            const QRectF r = map(op.rect);
            if (op.flags & Qt::TextWordWrap) {
                // The band grew to the wrapped height; the cell's edges hold.
                p.save();
                // Intersecting keeps a clip the caller has set, such as the visible part of a
                // view.
                p.setClipRect(r, Qt::IntersectClip);
                QTextOption o = wrapOption(op.flags);
                o.setAlignment(Qt::Alignment(op.flags) & Qt::AlignHorizontal_Mask);
                const QRectF need = p.boundingRect(r, op.text, o);
                QRectF at = r;
                // The text is measured again because its height on this device can differ a little
                // from the one at 300 dpi. A text of 60 in a box of 100 is moved down by 20 when
                // centred; one that is too tall starts at the top, so its first lines stay
                // visible.
                if (op.flags & Qt::AlignVCenter) at.moveTop(r.top() + std::max(0.0, (r.height() - need.height()) / 2));
                else if (op.flags & Qt::AlignBottom) at.moveTop(r.top() + std::max(0.0, r.height() - need.height()));
                p.drawText(at, op.text, o);
                p.restore();
            } else if (op.clip) {
                // Without TextDontClip the painter cuts the text at the
                // cell only where it runs over, so the many cells that fit
                // cost no clip of their own.
                p.drawText(r, op.flags, op.text);
            } else {
                p.drawText(r, op.flags | Qt::TextDontClip, op.text);
            }
            break;
        }
        case Op::Kind::Line:
        case Op::Kind::Frame: {
            // A 0.2 mm pen is 0.76 pixels wide at 96 dpi and is drawn as a hairline, which Qt
            // keeps one pixel wide; at 300 dpi it is 2.4 pixels wide.
            const double w = op.pen * sx;
            if (w != lineWidthNow) {
                QPen pen(Qt::black, w < 1.0 ? 0.0 : w);  // hairline below one pixel
                // Square ends reach half a pen's width past the end points, so grid lines that
                // meet in a corner leave no notch.
                pen.setCapStyle(Qt::SquareCap);
                p.setPen(pen);
                blackPen = true;
                lineWidthNow = w;
            }
            const QRectF r = map(op.rect);
            if (op.kind == Op::Kind::Line)
                p.drawLine(r.topLeft(), r.bottomRight());
            else
                p.drawRect(r);
            break;
        }
        }
    }
    p.restore();
}

// An A4 page at 96 dpi becomes 794 x 1123 pixels. The resolution is stored in the image before
// painting because paintPage reads it for the font sizes. A page number out of range leaves the
// image white.
QImage Document::pageImage(int index, double dpi) const
{
    const QSize px(int(std::lround(size_.width() / 25.4 * dpi)),
                   int(std::lround(size_.height() / 25.4 * dpi)));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(index, p, QRectF(QPointF(0, 0), QSizeF(px)));
    return img;
}

// ---------------------------------------------------------------- output

bool renderToPdf(const Document& d, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    // The layout must be set before the painter begins, since that opens the first page; for the
    // same reason newPage is called only between pages.
    writer.setPageLayout(d.pageLayout());
    QPainter p;
    if (!p.begin(&writer))
        return false;
    for (int i = 0; i < d.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        d.paintPage(i, p, QRectF(0, 0, writer.width(), writer.height()));
    }
    return p.end();
}

bool renderToPdf(const Report& r, const QString& path)
{
    return renderToPdf(render(r), path);
}

// Kept apart from print so that paper chosen afterwards in the printer set-up is not overwritten
// when printing starts.
void preparePrinter(const Document& d, QPrinter* printer)
{
    if (!printer)
        return;
    printer->setPageLayout(d.pageLayout());
}

// Prints on whatever paper the printer is set to and fits the pages to it. Returns false when
// there is no printer, when it cannot be started or when a new page fails.
bool print(const Document& d, QPrinter* printer)
{
    if (!printer)
        return false;
    // The pages carry their own margins, so they go onto the whole sheet.
    printer->setFullPage(true);
    QPainter p;
    if (!p.begin(printer))
        return false;
    for (int i = 0; i < d.pageCount(); ++i) {
        if (i > 0 && !printer->newPage())
            return false;
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        const QSizeF page = d.pageSizeMm();
        // The smaller ratio fits both sides without distortion. An A4 page on A5 paper has 148 /
        // 210 = 0.705 and 210 / 297 = 0.707, so 0.705 is used; the page starts at the top left
        // corner and the rest of the sheet stays blank.
        const double s = std::min(paper.width() / page.width(), paper.height() / page.height());
        d.paintPage(i, p, QRectF(0, 0, page.width() * s, page.height() * s));
    }
    return p.end();
}

} // namespace report
