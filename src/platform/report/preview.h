// The report preview: every report and receipt opens in a window of its
// own, zooms and pages there, and is printed from it.
#pragma once

#include "platform/report/report.h"

#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;
class QSlider;
class QToolBar;
class QToolButton;

namespace report {

class PageView;

// The preview area: one page of a document on a green ground, scrolled
// when it does not fit. Zoom in per cent of the page's real size.
class PreviewArea : public QScrollArea {
    Q_OBJECT
public:
    explicit PreviewArea(QWidget* parent = nullptr);

    void setDocument(std::shared_ptr<const Document> doc);
    const Document* document() const { return doc_.get(); }

    int pageCount() const;
    int pageNumber() const { return page_; }   // 1-based
    // Shows page n; a number outside 1..pageCount is ignored.
    void setPageNumber(int n);

    double zoom() const { return zoom_; }
    void setZoom(double percent);
    void zoomToFitHeight();   // the whole page in the area
    void zoomToFitWidth();    // the page's width across the area

    // Page size on screen at 100 %, in pixels.
    QSizeF pagePixels100() const;

private:
    friend class PageView;
    void relayout();
    int scrollBarExtent() const;

    std::shared_ptr<const Document> doc_;
    PageView* view_ = nullptr;
    int page_ = 1;
    double zoom_ = 100;
};

} // namespace report

// The preview window ("打印预览"): one per preview, not modal, freed when
// closed. A tool bar of zoom, paging and printing commands above the
// preview area QRPreview1.
class TVornPreview : public QWidget {
    Q_OBJECT
public:
    explicit TVornPreview(std::shared_ptr<const report::Document> doc, QWidget* parent = nullptr);
    ~TVornPreview() override;

    int currentPage() const;   // 1-based
    int pageCount() const;
    int zoomPercent() const;

    std::shared_ptr<const report::Document> document() const { return doc_; }
    // The window's printer: the report's paper until changed in the
    // printer set-up; made on first use.
    QPrinter* printer();

    report::PreviewArea* QRPreview1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ZoomFitHeight = nullptr;
    QToolButton* ZoomFitWidth = nullptr;
    QToolButton* ZoomActual = nullptr;
    QSlider* ZoomSlider = nullptr;
    QToolButton* FirstPage = nullptr;
    QToolButton* PriorPage = nullptr;
    QToolButton* NextPage = nullptr;
    QToolButton* LastPage = nullptr;
    QToolButton* PrinterSetup = nullptr;
    QToolButton* Print = nullptr;
    QToolButton* CloseButton = nullptr;

public Q_SLOTS:
    void ZoomFitHeightClick();
    void ZoomFitWidthClick();
    void ZoomActualClick();
    void ZoomSliderChange(int position);
    void FirstPageClick();
    void PriorPageClick();
    void NextPageClick();
    void LastPageClick();
    void PrinterSetupClick();
    void PrintClick();
    void CloseButtonClick();

private:
    std::shared_ptr<const report::Document> doc_;
    std::unique_ptr<QPrinter> printer_;
};

namespace report {

// Opens a new preview window on the pages and shows it maximised without
// waiting. Opened while a modal window is up, the preview is made a
// transient of it, so that the modal window does not block it.
TVornPreview* ShowReportPreview(std::shared_ptr<const Document> doc);
TVornPreview* ShowReportPreview(const Report& r);

// Called with every preview window just after it is shown (tests).
void setPreviewHook(std::function<void(TVornPreview*)> hook);

} // namespace report
