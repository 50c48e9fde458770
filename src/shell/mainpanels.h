// The painted panels of the front desk, placed by its form file.
#pragma once
#include <QWidget>

// The header: a stretched background behind the logo and the toolbar,
// which keeps to the right edge as the window grows.
class HeaderPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QWidget* toolbar = nullptr;
protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

// The left panel: the strip on top, a stretched picture below it.
class StripPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent*) override;
};

// A page of the centre: a light ground inside a thin border, with the
// page's title on the shortcut pages (1-4; 0 is the member console).
class PageSheet : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setPage(int page) { page_ = page; }
protected:
    void paintEvent(QPaintEvent*) override;
private:
    int page_ = 0;
};
