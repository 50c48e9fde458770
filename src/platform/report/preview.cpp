/*
 * Shows a rendered report page by page in a window of its own, with zoom, paging, printer set-up
 * and printing. ShowReportPreview builds the window around a shared document. The tool bar's
 * buttons and slider act on the PreviewArea, which holds page number and zoom and sizes its
 * PageView to match; PageView reads both back whenever it paints. The printer is made on first
 * need and then kept, so set-up and printing work on the same one. The window deletes itself when
 * closed.
 */
#include "platform/report/preview.h"

#include "platform/ui/modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace report {

namespace {

constexpr int kMargin = 10;   // green border around the page, pixels
constexpr int kShadow = 3;
// Room the page view takes beyond the page itself.
constexpr int kExtra = 2 * kMargin + kShadow;
// One pixel kept free so that rounding up never brings a scroll bar.
constexpr int kSlack = 1;
const QColor kGround(0, 128, 0);

// The hook lives in a static inside the function, made at first use, and comes back by reference
// so that setPreviewHook can replace what ShowReportPreview calls.
std::function<void(TVornPreview*)>& previewHook()
{
    static std::function<void(TVornPreview*)> hook;
    return hook;
}

} // namespace

// The page itself, drawn at the area's zoom.
class PageView : public QWidget {
public:
    explicit PageView(PreviewArea* area) : QWidget(area), area_(area) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), kGround);
        const Document* doc = area_->document();
        if (!doc || doc->pageCount() == 0)
            return;
        // The page size at 100 % is scaled here and in relayout by the same formula; the two must
        // agree or the page would be cut off or sit unevenly in the view.
        const QSizeF s = area_->pagePixels100() * (area_->zoom() / 100.0);
        // At zoom 0, the slider's left end, the page has no size and the green ground alone is
        // drawn.
        if (s.width() < 1 || s.height() < 1)
            return;
        const QRectF page(kMargin, kMargin, s.width(), s.height());
        // The shadow goes down first, shifted right and down, so the white page covers all of it
        // but a strip of 3 pixels at the right and bottom edges.
        p.fillRect(page.translated(kShadow, kShadow), QColor(0, 0, 0, 120));
        p.fillRect(page, Qt::white);
        // Page numbers count from 1 in the area, but paintPage takes them from 0.
        doc->paintPage(area_->pageNumber() - 1, p, page);
    }

private:
    PreviewArea* area_;
};

PreviewArea::PreviewArea(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("QRPreview1"));
    setAlignment(Qt::AlignCenter);
    // The view keeps the size relayout gives it; were it resizable, the scroll area would stretch
    // it to the viewport and the zoom would lose its hold on the size.
    setWidgetResizable(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kGround);
    setPalette(pal);
    setBackgroundRole(QPalette::Window);
    // The viewport needs the green as well: it shows around the view whenever the page is smaller
    // than the area.
    viewport()->setPalette(pal);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    view_ = new PageView(this);
    setWidget(view_);
    relayout();
}

// Takes a null document too, which empties the view. A new document starts at page 1, and since
// its paper may differ the view is sized again.
void PreviewArea::setDocument(std::shared_ptr<const Document> doc)
{
    doc_ = std::move(doc);
    page_ = 1;
    relayout();
}

int PreviewArea::pageCount() const
{
    return doc_ ? doc_->pageCount() : 0;
}

void PreviewArea::setPageNumber(int n)
{
    // Numbers out of range are ignored, so the paging buttons can ask for one page before the
    // first or after the last without a check. Without a document the count is 0 and every number
    // is refused.
    if (n < 1 || n > pageCount() || n == page_)
        return;
    page_ = n;
    // The new page is read from its top. All pages share the document's one page size, so a
    // repaint is enough and no new layout is needed.
    verticalScrollBar()->setValue(0);
    view_->update();
}

QSizeF PreviewArea::pagePixels100() const
{
    // Without a document a page of 210 by 297 mm stands in, so layout works before one is set.
    // Millimetres become inches, then pixels by the screen's logical resolution: at 96 dpi, 210 /
    // 25.4 * 96 gives about 794 pixels.
    const QSizeF mm = doc_ ? doc_->pageSizeMm() : QSizeF(210, 297);
    return QSizeF(mm.width() / 25.4 * logicalDpiX(), mm.height() / 25.4 * logicalDpiY());
}

void PreviewArea::setZoom(double percent)
{
    // Negative values become 0, and there is no upper limit here.
    zoom_ = std::max(0.0, percent);
    relayout();
}

void PreviewArea::zoomToFitHeight()
{
    // This is the viewport's size as if no scroll bar were shown, so the result does not depend on
    // bars visible at the old zoom.
    const QSize avail = maximumViewportSize();
    const QSizeF page = pagePixels100();
    if (page.height() <= 0)
        return;
    // With 700 pixels of height and a page 1122.5 high, (700 - 23 - 1) / 1122.5 gives 0.602; the
    // view then comes to about 699 pixels and needs no vertical bar.
    double z = (avail.height() - kExtra - kSlack) / page.height();
    // A page wider than the area brings a horizontal scroll bar, which
    // takes its height from the room.
    if (page.width() * z + kExtra > avail.width())
        z = (avail.height() - scrollBarExtent() - kExtra - kSlack) / page.height();
    // In a very small area the factor can fall to zero or below; the page then stays at 1 %.
    setZoom(std::max(1.0, z * 100.0));
}

void PreviewArea::zoomToFitWidth()
{
    const QSize avail = maximumViewportSize();
    const QSizeF page = pagePixels100();
    if (page.width() <= 0)
        return;
    // The same reckoning along the width, where a page too tall brings the vertical bar. With an
    // area of 1000 by 700 and a page 793.7 by 1122.5, the first factor of 1.23 makes the page too
    // tall, so a bar of 16 pixels is taken off: 960 / 793.7, about 121 %.
    double z = (avail.width() - kExtra - kSlack) / page.width();
    if (page.height() * z + kExtra > avail.height())
        z = (avail.width() - scrollBarExtent() - kExtra - kSlack) / page.width();
    setZoom(std::max(1.0, z * 100.0));
}

int PreviewArea::scrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void PreviewArea::relayout()
{
    const QSizeF s = pagePixels100() * (zoom_ / 100.0);
    // Rounded up so that the page's last part pixel is not cut. At 66 % a page 793.7 wide takes
    // 523.8 pixels, hence 524 + 23 = 547 for the view.
    view_->resize(int(std::ceil(s.width())) + kExtra, int(std::ceil(s.height())) + kExtra);
    view_->update();
}

// ---------------------------------------------------------------- icons

namespace {

constexpr int kIcon = 24;

QPixmap blank()
{
    QPixmap pm(kIcon, kIcon);
    pm.fill(Qt::transparent);
    return pm;
}

void drawSheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(170, 170, 170), 1));
    for (double y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void drawArrow(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(QColor(200, 30, 30), 1.6));
    p.drawLine(a, b);
    // The line runs backwards from the tip b, so each stroke of the head starts at the tip. Both
    // strokes are turned from a copy of it, 30 degrees to either side, so the second turn does not
    // build on the first.
    const QLineF l(b, a);
    for (double turn : {30.0, -30.0}) {
        QLineF head = l;
        head.setLength(4);
        head.setAngle(l.angle() + turn);
        p.drawLine(head);
    }
}

QIcon fitHeightIcon()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Edges on half pixels let the one-pixel pen fill whole pixels, which keeps the outline sharp
    // under antialiasing.
    drawSheet(p, QRectF(6.5, 2.5, 11, 19));
    drawArrow(p, QPointF(12, 12), QPointF(12, 3.5));
    drawArrow(p, QPointF(12, 12), QPointF(12, 20.5));
    return QIcon(pm);
}

QIcon fitWidthIcon()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, QRectF(2.5, 5.5, 19, 13));
    drawArrow(p, QPointF(12, 12), QPointF(3.5, 12));
    drawArrow(p, QPointF(12, 12), QPointF(20.5, 12));
    return QIcon(pm);
}

QIcon actualSizeIcon()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p, QRectF(3.5, 2.5, 13, 17));
    p.setPen(QPen(QColor(30, 30, 160), 2));
    p.setBrush(QColor(220, 235, 255, 200));
    p.drawEllipse(QPointF(14, 13), 5, 5);
    p.drawLine(QPointF(17.5, 16.5), QPointF(22, 21));
    return QIcon(pm);
}

// dir: -1 left, +1 right; bar: draw a stop bar at the far end.
QIcon pageIcon(int dir, bool bar)
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 160));
    // The two directions mirror each other across the 24-pixel icon: tips at 7 and 17, backs at 16
    // and 8. The stop bars follow suit, from 4 to 6.5 and from 17.5 to 20, just beyond the tips.
    const double tip = dir < 0 ? 7 : 17, back = dir < 0 ? 16 : 8;
    QPainterPath tri;
    tri.moveTo(tip, 12);
    tri.lineTo(back, 5);
    tri.lineTo(back, 19);
    tri.closeSubpath();
    p.drawPath(tri);
    if (bar)
        p.drawRect(dir < 0 ? QRectF(4, 5, 2.5, 14) : QRectF(17.5, 5, 2.5, 14));
    return QIcon(pm);
}

// Painted from back to front: the body hides the foot of the upper sheet, and the lower sheet lies
// over the body.
void drawPrinter(QPainter& p)
{
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 2.5, 9, 7));        // paper in
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));      // paper out
    p.setBrush(QColor(60, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(18.5, 11), 1.2, 1.2);
}

QIcon printIcon()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawPrinter(p);
    return QIcon(pm);
}

QIcon printerSetupIcon()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawPrinter(p);
    // A small cog over the corner: the set-up.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(240, 190, 40));
    const QPointF c(17, 17);
    QPainterPath cog;
    // Sixteen points 22.5 degrees apart, alternating between radius 6 and 4.5, give a cog of eight
    // teeth. Around (17, 17) it reaches 23, still inside the icon.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double r = (i % 2 == 0) ? 6 : 4.5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            cog.moveTo(pt);
        else
            cog.lineTo(pt);
    }
    cog.closeSubpath();
    p.drawPath(cog);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 1.8, 1.8);
    return QIcon(pm);
}

} // namespace

} // namespace report

// ---------------------------------------------------------------- window

using report::PreviewArea;

TVornPreview::TVornPreview(std::shared_ptr<const report::Document> doc, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , doc_(std::move(doc))
{
    setObjectName(QStringLiteral("VornPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    // Closing destroys the window, so it must be created with new, and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setMovable(false);
    layout->addWidget(ToolBar1);

    // Makes one picture button, adds it at the tool bar's end and wires its click to the given
    // method; the order of the calls below is therefore the order on the bar. The buttons take no
    // focus, so a click leaves the keyboard where it was.
    auto button = [&](const char* name, const QString& tip, const QIcon& icon,
                      void (TVornPreview::*slot)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setIcon(icon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };

    ZoomFitHeight = button("ZoomFitHeight", QStringLiteral("按页面高度显示"),
                           report::fitHeightIcon(), &TVornPreview::ZoomFitHeightClick);
    ZoomFitWidth = button("ZoomFitWidth", QStringLiteral("按页面宽度显示"),
                          report::fitWidthIcon(), &TVornPreview::ZoomFitWidthClick);
    ZoomActual = button("ZoomActual", QStringLiteral("按实际大小显示"),
                        report::actualSizeIcon(), &TVornPreview::ZoomActualClick);

    ZoomSlider = new QSlider(Qt::Horizontal, ToolBar1);
    ZoomSlider->setObjectName(QStringLiteral("ZoomSlider"));
    ZoomSlider->setToolTip(QStringLiteral("任意比例调节"));
    ZoomSlider->setRange(0, 100);
    ZoomSlider->setFixedWidth(140);
    ZoomSlider->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addWidget(ZoomSlider);
    ToolBar1->addSeparator();

    FirstPage = button("FirstPage", QStringLiteral("第一页"), report::pageIcon(-1, true),
                       &TVornPreview::FirstPageClick);
    PriorPage = button("PriorPage", QStringLiteral("前一页"), report::pageIcon(-1, false),
                       &TVornPreview::PriorPageClick);
    NextPage = button("NextPage", QStringLiteral("后一页"), report::pageIcon(1, false),
                      &TVornPreview::NextPageClick);
    LastPage = button("LastPage", QStringLiteral("最后一页"), report::pageIcon(1, true),
                      &TVornPreview::LastPageClick);
    ToolBar1->addSeparator();

    PrinterSetup = button("PrinterSetup", QStringLiteral("打印机和页面设置"),
                          report::printerSetupIcon(), &TVornPreview::PrinterSetupClick);
    Print = button("Print", QStringLiteral("打印"), report::printIcon(), &TVornPreview::PrintClick);
    ToolBar1->addSeparator();

    CloseButton = new QToolButton(ToolBar1);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setText(QStringLiteral("关闭"));
    CloseButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CloseButton->setAutoRaise(true);
    CloseButton->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addWidget(CloseButton);
    connect(CloseButton, &QToolButton::clicked, this, &TVornPreview::CloseButtonClick);

    QRPreview1 = new PreviewArea(this);
    QRPreview1->setDocument(doc_);
    layout->addWidget(QRPreview1, 1);

    // Connected before the first value is set, so that value already reaches the zoom.
    connect(ZoomSlider, &QSlider::valueChanged, this, &TVornPreview::ZoomSliderChange);
    // Every preview starts at a third of the slider: 66 %.
    ZoomSlider->setValue(ZoomSlider->maximum() / 3);
    // setValue signals only when the value changes, so this direct call makes the zoom match the
    // slider whatever it held before.
    ZoomSliderChange(ZoomSlider->value());

    // The size the window returns to from maximised, centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        const QSize s(avail.width() * 3 / 4, avail.height() * 3 / 4);
        setGeometry(QRect(avail.center() - QPoint(s.width() / 2, s.height() / 2), s));
    }
}

TVornPreview::~TVornPreview()
{
    // The pages of a long report were many small allocations; the memory
    // they held goes back to the system with the window, not only to the
    // allocator.
    QRPreview1->setDocument(nullptr);
    // The area let go of its reference above and this drops the window's own; both must be gone
    // before the trim, or the pages would still be in use. Another owner of the document keeps it
    // alive.
    doc_.reset();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int TVornPreview::currentPage() const { return QRPreview1->pageNumber(); }
int TVornPreview::pageCount() const { return QRPreview1->pageCount(); }
int TVornPreview::zoomPercent() const { return int(std::lround(QRPreview1->zoom())); }

// Made at the first call and prepared for the document just that once, so later calls do not
// overwrite what the user chose in the set-up dialog. It remains the window's property.
QPrinter* TVornPreview::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (doc_)
            report::preparePrinter(*doc_, printer_.get());
    }
    return printer_.get();
}

void TVornPreview::ZoomFitHeightClick() { QRPreview1->zoomToFitHeight(); }
void TVornPreview::ZoomFitWidthClick() { QRPreview1->zoomToFitWidth(); }
void TVornPreview::ZoomActualClick() { QRPreview1->setZoom(100); }
// The slider's 0 to 100 stands for 0 to 200 %, so actual size lies in the middle, at 50.
void TVornPreview::ZoomSliderChange(int position) { QRPreview1->setZoom(2.0 * position); }
void TVornPreview::FirstPageClick() { QRPreview1->setPageNumber(1); }
void TVornPreview::PriorPageClick() { QRPreview1->setPageNumber(QRPreview1->pageNumber() - 1); }
void TVornPreview::NextPageClick() { QRPreview1->setPageNumber(QRPreview1->pageNumber() + 1); }
void TVornPreview::LastPageClick() { QRPreview1->setPageNumber(QRPreview1->pageCount()); }

void TVornPreview::PrinterSetupClick()
{
    // The dialog works on the window's own printer, so its settings are there for the next Print.
    // Its result is not looked at, and accepting it prints nothing here.
    QPrintDialog dialog(printer(), this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    ui::showModal(&dialog);
}

void TVornPreview::PrintClick()
{
    if (doc_)
        report::print(*doc_, printer());
}

void TVornPreview::CloseButtonClick() { close(); }

// ---------------------------------------------------------------- opening

namespace report {

// The window has no parent and frees itself on closing, so the returned pointer is good only until
// then. The call does not wait for the user: it returns once the window has been shown and the
// hook, if set, has run.
TVornPreview* ShowReportPreview(std::shared_ptr<const Document> doc)
{
    auto* w = new TVornPreview(std::move(doc));
    // Windows behind an application-modal window are blocked, except its
    // transients; a preview asked for from a modal dialog must take input.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (QWindow* modalWindow = modal->windowHandle()) {
            // Asking for the id forces the native window into being; before that windowHandle
            // gives null. The link to the modal window has to be in place before the preview is
            // shown.
            w->winId();
            if (QWindow* own = w->windowHandle())
                own->setTransientParent(modalWindow);
        }
    }
    w->showMaximized();
    w->activateWindow();
    if (previewHook())
        previewHook()(w);
    return w;
}

TVornPreview* ShowReportPreview(const Report& r)
{
    // The whole report is rendered before the window appears; the preview works from this finished
    // document and does not need r afterwards.
    return ShowReportPreview(std::make_shared<const Document>(render(r)));
}

void setPreviewHook(std::function<void(TVornPreview*)> hook)
{
    // Replaces the earlier hook; an empty function switches it off, as ShowReportPreview tests it
    // before calling.
    previewHook() = std::move(hook);
}

} // namespace report
