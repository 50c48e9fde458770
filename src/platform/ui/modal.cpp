#include "platform/ui/modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <utility>

namespace ui {

namespace {
ModalHook& hook()
{
    static ModalHook h;
    return h;
}

// Ends a local event loop once the watched window is hidden.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* w, QEventLoop* loop) : QObject(w), loop_(loop) { w->installEventFilter(this); }
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Minimising hides the window spontaneously; it is still open.
        if (e->type() == QEvent::Hide && !e->spontaneous())
            loop_->quit();
        return false;
    }
private:
    QEventLoop* loop_;
};

int runHooked(QWidget* w)
{
    QPointer<QWidget> guard(w);
    auto* dialog = qobject_cast<QDialog*>(w);
    bool ended = false;
    QMetaObject::Connection c;
    if (dialog) {
        dialog->setResult(QDialog::Rejected);
        c = QObject::connect(dialog, &QDialog::finished, dialog, [&ended] { ended = true; });
    }
    w->show();
    int r = 0;
    // A window that closed itself while showing never reaches a user.
    const bool closedItself = !guard || !w->isVisible();
    if (!closedItself) {
        ModalHook h = hook();  // a copy: the hook may replace itself
        r = h(w);
    }
    if (!guard)
        return r;
    if (dialog) {
        QObject::disconnect(c);
        if (ended || closedItself)
            r = dialog->result();
    }
    w->hide();
    return r;
}
} // namespace

ModalHook setModalHook(ModalHook h)
{
    return std::exchange(hook(), std::move(h));
}

int showModal(QWidget* w)
{
    if (!w)
        return 0;
    if (hook())
        return runHooked(w);

    if (auto* dialog = qobject_cast<QDialog*>(w))
        return dialog->exec();

    QPointer<QWidget> guard(w);
    const Qt::WindowModality before = w->windowModality();
    if (w->isVisible())
        w->hide();
    w->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    auto* watcher = new HideWatcher(w, &loop);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->show();
    if (w->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        delete watcher;
        w->setWindowModality(before);
    }
    return 0;
}

} // namespace ui
