/*
 * Builds the controls of list windows and runs the small data set actions behind them. Each maker
 * creates its control under the given parent, which then owns it, and sets the objectName by which
 * it can be found again. The row builders use these makers and hand the new pointers back through
 * the caller's variables, leaving the signals for the caller to connect. The data set helpers act
 * on the DataSet passed in and keep no state of their own.
 */
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace ui {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QSize minimum)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would press it.
    b->setAutoDefault(false);
    // The default QSize is (-1, -1), which is not valid, so a button without a given minimum keeps
    // Qt's own size hint.
    if (minimum.isValid()) b->setMinimumSize(minimum);
    return b;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int minimumWidth)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(minimumWidth);
    return e;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

void fitSmallButton(QPushButton* b, QSize minimum)
{
    const QFontMetrics fm(b->font());
    // With a minimum width of 24, a text 20 pixels wide gives max(24, 20 + 12) = 32. The size is
    // fixed from the present font and caption, so call this after both are set.
    b->setFixedSize(qMax(minimum.width(), fm.horizontalAdvance(b->text()) + 12),
                    qMax(minimum.height(), fm.height() + 8));
}

QHBoxLayout* makeButtonRow(QWidget* parent, std::initializer_list<RowButton> buttons, Qt::Alignment side)
{
    // The layout has no parent yet; the caller must add it to another layout or set it on a
    // widget.
    auto* row = new QHBoxLayout;
    if (side & Qt::AlignRight) row->addStretch(1);
    for (const RowButton& b : buttons) {
        *b.slot = makeButton(parent, b.name, b.caption, RowButtonSize);
        row->addWidget(*b.slot);
    }
    if (!(side & Qt::AlignRight)) row->addStretch(1);
    return row;
}

void addSearchControls(QHBoxLayout* row, QWidget* parent, const QString& caption,
                       QLineEdit*& edit, const char* editName, int editWidth,
                       QPushButton*& find, const char* findName,
                       QCheckBox*& showDisabled, const char* checkName, const QString& checkCaption)
{
    row->addWidget(new QLabel(caption, parent));
    edit = makeEdit(parent, editName, editWidth);
    row->addWidget(edit);
    find = makeButton(parent, findName, QStringLiteral("查询"));
    row->addWidget(find);
    row->addSpacing(12);
    showDisabled = makeCheck(parent, checkName, checkCaption);
    row->addWidget(showDisabled);
    row->addStretch(1);
}

DataGrid* makeListGrid(QWidget* parent, const char* name, const QStringList& boolColumns)
{
    auto* g = new DataGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setRowSelect(true);
    if (!boolColumns.isEmpty()) g->setBoolColumns(boolColumns);
    // Without this policy the grid would not emit the signal that popupOnContextMenu listens for.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    return g;
}

QMenu* makeMenu(QWidget* parent, const char* name)
{
    auto* m = new QMenu(parent);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

QAction* addAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void popupOnContextMenu(DataGrid* grid, QMenu* menu)
{
    // The point comes in viewport coordinates, so it is mapped through the viewport; mapping
    // through the grid would shift the menu by the headers. With the menu as context object, the
    // connection ends when the menu is deleted.
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
}

void fillCombo(QComboBox* box, db::DataSet& ds, const QString& sql)
{
    ds.close();
    if (!sql.isEmpty()) ds.setSql(sql);
    ds.open();
    // Cleared after the open, so an open that throws leaves the old entries in the box.
    box->clear();
    for (ds.first(); !ds.eof(); ds.next()) box->addItem(ds.value(0).toString());
    ds.close();
}

bool hasRows(const db::DataSet& ds) { return ds.isOpen() && !ds.isEmpty(); }

void reopenInGrid(DataGrid* grid, db::DataSet& ds)
{
    ds.close();
    ds.open();
    grid->setDataSet(&ds);
}

void invertFlag(db::DataSet& ds, const QString& field)
{
    ds.edit();
    ds.setValue(field, !ds.asBool(field));
    ds.post();
    // The filter runs after the post so that it judges the new value of the field.
    if (ds.filtered()) ds.refilter();
}

} // namespace ui
