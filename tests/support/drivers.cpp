/*
 * Drives widgets by calling them directly or sending them mouse events within the process, so the
 * tests need no real pointer or keyboard.
 */
#include "support/drivers.h"
#include "platform/ui/grid.h"
#include "support/testenv.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace testenv {

void click(QWidget* w, const QString& name)
{
    // Looked up without find, which would record a test failure whenever the name belongs to a
    // tool button.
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

QStringList shownColumn(ui::DataGrid* grid, const QString& field)
{
    QStringList out;
    const db::DataSet* ds = grid->dataSet();
    const int f = ds->fieldIndex(field);
    // Reads by row index, which spares moving the data set's current record as a first/next loop
    // would.
    for (int i = 0; i < ds->recordCount(); ++i) out << db::asText(ds->valueAt(i, f));
    return out;
}

} // namespace testenv
