/*
 * Installs event filters that shape keyboard input for single boxes and whole windows, and reads
 * numeric boxes back as numbers. The filters for one box are children of that box, so they go when
 * it goes. Enter handling is instead one filter on the application, shared by the registered
 * windows, whose addresses it keeps in a set. The readers parse the text afresh on each call and
 * turn a failed parse into 0, so a caller that must tell a real 0 from a bad text asks the Ok
 * variants as well.
 */
#include "platform/ui/keys.h"

#include "platform/text/money.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

namespace {

// Discards typed characters outside the allowed set. Only printable
// characters are judged: control keys, shortcuts and navigation come
// with no text or a control character and pass untouched.
class NumberKeyFilter : public QObject {
public:
    NumberKeyFilter(QLineEdit* box, bool point) : QObject(box), point_(point) { box->installEventFilter(this); }

protected:
    // Compares code points, so only ASCII digits pass; full-width digits, which QChar::isDigit
    // would accept, are dropped.
    bool allowed(QChar c) const { return (c >= u'0' && c <= u'9') || (point_ && c == u'.'); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Ctrl+V and the like pass whatever text they carry. Shift is not exempt: a shifted
            // digit key that yields "$" is still judged by its character.
            if (ke->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                return false;
            const QString t = ke->text();
            // One refused character drops the whole key press. Delete may carry character 127,
            // which lies above the 32 limit and so needs its own test.
            for (QChar c : t)
                if (c.unicode() >= 32 && c.unicode() != 127 && !allowed(c))
                    return true;
            return false;
        }
        if (e->type() == QEvent::InputMethod) {
            // Characters committed by an input method are typed too.
            auto* ie = static_cast<QInputMethodEvent*>(e);
            const QString commit = ie->commitString();
            QString kept;
            for (QChar c : commit)
                if (allowed(c))
                    kept += c;
            // Also ends the recursion: the event sent below comes back through this filter, now
            // holds allowed characters only, and passes here.
            if (kept == commit)
                return false;
            // The preedit text and replacement range are carried over so that the composition goes
            // on as the input method expects; only the committed text is cut, "1a2" to "12".
            QInputMethodEvent filtered(ie->preeditString(), ie->attributes());
            filtered.setCommitString(kept, ie->replacementStart(), ie->replacementLength());
            QCoreApplication::sendEvent(o, &filtered);
            // The original must be consumed, or its text would be entered on top of the filtered
            // copy.
            return true;
        }
        return false;
    }

private:
    bool point_;
};

// Fills a blank box as the focus leaves it. The filter runs before the box handles FocusOut
// itself, so the text is already in place when the box reports that editing has finished.
class EmptyReads : public QObject {
public:
    EmptyReads(QLineEdit* box, QString text) : QObject(box), box_(box), text_(std::move(text))
    {
        box->installEventFilter(this);
    }
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && box_->text().trimmed().isEmpty())
            box_->setText(text_);
        return false;
    }
private:
    QLineEdit* box_;
    QString text_;
};

bool takesTabFocus(QWidget* w, QWidget* window)
{
    // isVisibleTo asks whether w would show along with its window, so a control on a hidden page
    // is skipped. A widget with a focus proxy is skipped because the focus would land on the proxy
    // instead.
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
        && w->isVisibleTo(window) && !w->focusProxy();
}

void focusNext(QWidget* from, QWidget* window)
{
    // The focus chain is a ring, so coming back to the start means that no other control
    // qualifies; the focus then stays where it is.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The window's key preview: sees every key press meant for a control of
// a registered window before the control does.
class EnterAsTab : public QObject {
public:
    static EnterAsTab* instance()
    {
        // The filter belongs to qApp and dies with it. QPointer then reads null, and a later
        // application gets a new filter instead of a dangling pointer.
        static QPointer<EnterAsTab> p;
        if (!p) {
            p = new EnterAsTab(qApp);
            qApp->installEventFilter(p);
        }
        return p;
    }
    // Registering twice keeps one entry. The address is removed on destruction, since a new widget
    // could be given the same one and pass for registered.
    void add(QWidget* window) { windows_.insert(window); connect(window, &QObject::destroyed, this, [this, window] { windows_.remove(window); }); }

protected:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // An application filter sees the events of all objects, so cheap tests come first. Key
        // presses also reach window objects that are not widgets, and the QWidget cast below would
        // be wrong for them.
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        // The keypad's Enter carries KeypadModifier and still counts; Shift+Enter or Ctrl+Enter
        // goes through untouched.
        if (ke->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* w = static_cast<QWidget*>(o);
        QWidget* window = w->window();
        if (!windows_.contains(window))
            return false;
        // Act once, on the first receiver; the event then travels to the
        // parents, which must not move the focus a second time.
        QWidget* focus = window->focusWidget();
        if (focus && focus != w)
            return false;
        QWidget* from = focus ? focus : w;
        if (qobject_cast<QTextEdit*>(from) || qobject_cast<QPlainTextEdit*>(from))
            return false;
        // Enter on a disabled button is consumed too, so it does not travel on to the dialog.
        // click() runs the slots at once and they may close the window, so nothing is touched
        // after it.
        if (auto* b = qobject_cast<QPushButton*>(from)) {
            if (b->isEnabled())
                b->click();
            return true;
        }
        focusNext(from, window);
        return true;
    }

private:
    QSet<QWidget*> windows_;
};

} // namespace

void installDigitFilter(QLineEdit* box)
{
    new NumberKeyFilter(box, false);
}

void installDecimalFilter(QLineEdit* box)
{
    new NumberKeyFilter(box, true);
}

void installEnterAsTab(QWidget* window)
{
    EnterAsTab::instance()->add(window);
}

void installEmptyBecomesZero(QLineEdit* box)
{
    new EmptyReads(box, QStringLiteral("0"));
}

void installEmptyReads(QLineEdit* box, const QString& text)
{
    new EmptyReads(box, text);
}

double boxNumber(const QLineEdit* box)
{
    bool ok = false;
    const double v = text::toDouble(box->text(), &ok);
    return ok ? v : 0.0;
}

qint64 boxInt(const QLineEdit* box)
{
    bool ok = false;
    const qint64 v = text::toInt(box->text(), &ok);
    return ok ? v : 0;
}

bool boxNumberOk(const QLineEdit* box)
{
    bool ok = false;
    text::toDouble(box->text(), &ok);
    return ok;
}

bool boxIntOk(const QLineEdit* box)
{
    bool ok = false;
    text::toInt(box->text(), &ok);
    return ok;
}

void maskWithStars(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*". The call replaces any style sheet set on the box before.
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

} // namespace ui
