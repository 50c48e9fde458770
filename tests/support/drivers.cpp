#include "support/drivers.h"
#include "support/testenv.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace testenv {

void click(QWidget* w, const QString& name)
{
    if (auto* b = w->findChild<QPushButton*>(name)) b->click();
    else if (auto* t = find<QToolButton>(w, name)) t->click();
}

void type(QWidget* w, const QString& name, const QString& text)
{
    if (auto* e = find<QLineEdit>(w, name)) e->setText(text);
}

void clickAt(QWidget* w, QPoint at)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

} // namespace testenv
