// The report engine in place of the Windows report designer: a report is
// a banded layout over one data set; rendering it gives the pages, which
// the preview window shows and prints.
//
// Units: every position and size of a layout is in millimetres. Item
// positions are relative to their band: x from the left margin, y from the
// band's top. Font sizes are in points.
#pragma once

#include <QFont>
#include <QHash>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QPainter;
class QPrinter;
class QImage;

namespace db { class DataSet; }

namespace report {

// Old layouts give positions in screen pixels of 96 dpi.
constexpr double pxToMm(double px) { return px * 25.4 / 96.0; }

// How a value becomes text.
enum class Format {
    Auto,      // numbers in their shortest form, dates as stored, text as is
    Text,      // the value's text, untouched
    Money,     // "0.00"
    Number,    // shortest decimal, 15 significant digits ("12", "12.5")
    Integer,   // whole number, rounded
    Date,      // "yyyy-MM-dd" (the date part of a stored date and time)
    DateTime,  // "yyyy-MM-dd hh:mm:ss"
};

// The text of one value in a format; null values give "".
QString formatValue(const QVariant& v, Format f);

struct FontSpec {
    QString family = QStringLiteral("宋体");
    double size = 10.5;  // points
    bool bold = false;
};

// The family actually used for a requested one: the family itself when it
// is installed, otherwise an installed font with Chinese glyphs (serif for
// Song/Ming/Kai/Fang styles, sans otherwise), so Chinese text never prints
// as boxes.
QString resolveFamily(const QString& requested);

// One thing printed in a band.
struct Item {
    enum class Kind {
        Label,       // `text`; when `name` is set, a slot the caller fills
        Field,       // `text` + the value of data set field `field`
        Sum,         // `text` + the sum of `field` over the printed rows
        Count,       // `text` + the number of printed rows
        PageNumber,  // `text` with %1 = this page, %2 = the page count
        Line,        // from rect.topLeft() to rect.bottomRight()
        Frame,       // the outline of rect
    };
    Kind kind = Kind::Label;
    QRectF rect;                 // mm, band coordinates
    QString name;
    QString text;
    QString field;
    Format format = Format::Auto;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    FontSpec font;
    bool wrap = false;   // word wrap; the band grows to hold the text
    bool clip = false;   // cut the text at the rect (grid cells)
    double pen = 0.2;    // line width in mm (Line, Frame)

    static Item label(double x, double y, double w, double h, const QString& text);
    static Item slot(const QString& name, double x, double y, double w, double h,
                     const QString& initial = {});
    static Item dataField(const QString& field, double x, double y, double w, double h,
                          Format f = Format::Auto);
    static Item sum(const QString& field, double x, double y, double w, double h,
                    Format f = Format::Auto);
    static Item count(double x, double y, double w, double h, const QString& prefix = {});
    static Item pageNumber(double x, double y, double w, double h,
                           const QString& pattern = QStringLiteral("第 %1 页 共 %2 页"));
    static Item line(double x1, double y1, double x2, double y2, double pen = 0.2);
    static Item frame(double x, double y, double w, double h, double pen = 0.2);

    Item& aligned(Qt::Alignment a);
    Item& withFont(const QString& family, double size, bool bold = false);
    Item& sized(double points);
    Item& bolded(bool on = true);
    Item& wrapped(bool on = true);
    Item& clipped(bool on = true);
    Item& prefixed(const QString& prefix);
};

// Bands print in this order on a page: page header (every page), title
// (first page only), column header (every page), the detail band once per
// visible row, the summary (once, after the last row), and the page footer
// at the bottom of every page.
enum class BandType { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };

struct Band {
    double height = 0;        // mm; a band of height 0 without items is absent
    QVector<Item> items;
    bool present() const { return height > 0 || !items.isEmpty(); }
    Item& add(const Item& item) { items.append(item); return items.last(); }
};

// One column of a list report.
struct Column {
    QString title;
    QString field;
    double width = 25;        // mm; 0 shares the width left over
    Qt::Alignment alignment = Qt::AlignLeft;
    Format format = Format::Auto;
    bool sum = false;         // its sum goes into the summary row
};

struct ListOptions {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};          // mm
    // Slots printed on one line under the title, spread over the width
    // (card number, name, date of the member reports).
    QStringList titleSlots;
    // The slot at the left of the summary row ("记录数：" + count).
    QString summarySlot = QStringLiteral("Summary");
    bool pageNumbers = true;                    // "第 N 页 共 M 页" at the foot
    double rowHeight = 7;                       // mm
    double fontSize = 10;                       // points, headings and rows
};

class Report {
public:
    Report();

    // Paper; A4 portrait with 10 mm margins unless set.
    void setPageSize(QPageSize::PageSizeId id,
                     QPageLayout::Orientation o = QPageLayout::Portrait);
    void setPageSizeMm(double width, double height);  // custom paper, as given
    void setMargins(double left, double top, double right, double bottom);
    QSizeF pageSizeMm() const { return page_; }
    QMarginsF margins() const { return margins_; }
    double contentWidth() const { return page_.width() - margins_.left() - margins_.right(); }

    // The rows of the detail band: the visible rows of the data set in its
    // order and filter. The data set's cursor is not moved.
    void setDataSet(const db::DataSet* ds) { data_ = ds; }
    const db::DataSet* dataSet() const { return data_; }

    Band& band(BandType t) { return bands_[int(t)]; }
    const Band& band(BandType t) const { return bands_[int(t)]; }

    // Fills a slot; its text stays until set again. False (and nothing
    // changes) when no band has a slot of that name.
    bool setText(const QString& slot, const QString& text);
    QString text(const QString& slot) const;
    bool hasSlot(const QString& slot) const;

    // The common list report: a centred bold title, a framed heading row,
    // one grid line per row, and a summary row with the summary slot at the
    // left and the sums of the flagged columns under them. Columns wider
    // than the page together are narrowed to fit.
    static Report makeList(const QString& title, const db::DataSet* ds,
                           const QVector<Column>& columns, const ListOptions& options = {});

private:
    QSizeF page_{210, 297};
    QMarginsF margins_{10, 10, 10, 10};
    const db::DataSet* data_ = nullptr;
    Band bands_[6];
    QHash<QString, QString> slotTexts_;
};

// Generated pages: fixed drawing operations in millimetres on the page,
// independent of any device, drawn at whatever scale the target needs.
// A document keeps what its pages need (the layout, the texts of the rows
// and where each page starts), not the pages themselves: a page's
// operations are laid out when it is asked for, so a report of thousands
// of pages holds little more than its texts, and the first page is ready
// as soon as the page breaks are known.
class Document {
public:
    struct Op {
        enum class Kind { Text, Line, Frame };
        Kind kind = Kind::Text;
        QRectF rect;          // mm, page coordinates; a line runs corner to corner
        QString text;
        QString family;       // already resolved to an installed family
        double size = 10.5;   // points
        bool bold = false;
        int flags = 0;        // Qt::Alignment | Qt::TextWordWrap
        bool clip = false;
        double pen = 0.2;     // mm
    };
    using Page = QVector<Op>;

    Document();
    ~Document();
    Document(const Document&);
    Document& operator=(const Document&);

    QSizeF pageSizeMm() const { return size_; }
    int pageCount() const;
    // The operations of page `index` (0-based), laid out now.
    Page page(int index) const;
    QPageLayout pageLayout() const;

    // Every text printed, page by page, in the order drawn.
    QStringList texts() const;
    QStringList pageTexts(int index) const;

    // Draws page `index` (0-based) into `target`, in the painter's
    // coordinates, scaled to fill it.
    void paintPage(int index, QPainter& p, const QRectF& target) const;
    QImage pageImage(int index, double dpi) const;

    struct Source;

private:
    friend Document render(const Report& r);
    QSizeF size_{210, 297};
    std::shared_ptr<const Source> source_;
};

Document render(const Report& r);

// PDF at 300 dpi, the page size of the report, fonts embedded.
bool renderToPdf(const Report& r, const QString& path);
bool renderToPdf(const Document& d, const QString& path);

// Gives the printer the document's paper and orientation.
void preparePrinter(const Document& d, QPrinter* printer);
// Prints every page, each scaled to the printer's paper. False when the
// printer cannot be opened.
bool print(const Document& d, QPrinter* printer);

} // namespace report
