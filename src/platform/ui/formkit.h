// Building blocks of the list windows: the button row, the search row,
// the list grid with its pop-up menu, and the list's own small actions.
// Every control is named by the caller, so each window still states its
// own objectNames and captions.
#pragma once

#include "platform/db/db.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace ui {

class DataGrid;

// The size of a button in a list window's button row.
inline constexpr QSize RowButtonSize{76, 32};

// A button that Enter in an edit box does not press; the minimum size
// only when one is given.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QSize minimum = {});
QLineEdit* makeEdit(QWidget* parent, const char* name, int minimumWidth);
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption);
// A small button of a short caption ("..."): at least the given size,
// wider or higher where the font needs it.
void fitSmallButton(QPushButton* b, QSize minimum);
// The widget's text (a label's, a panel's caption) drawn in the colour.
void setTextColour(QWidget* w, const QColor& colour);

// One button of a button row and where the window keeps it.
struct RowButton {
    QPushButton** slot;
    const char* name;
    QString caption;
};
// The buttons in the given order, RowButtonSize each, pushed to the left
// (Qt::AlignLeft) or to the right (Qt::AlignRight) by a stretch.
QHBoxLayout* makeButtonRow(QWidget* parent, std::initializer_list<RowButton> buttons,
                           Qt::Alignment side = Qt::AlignLeft);

// Appends the search controls to a row: the caption, the name box, the
// "查询" button, a gap and the show-disabled box, then the stretch that
// keeps them on the left.
void addSearchControls(QHBoxLayout* row, QWidget* parent, const QString& caption,
                       QLineEdit*& edit, const char* editName, int editWidth,
                       QPushButton*& find, const char* findName,
                       QCheckBox*& showDisabled, const char* checkName, const QString& checkCaption);

// A grid of whole rows with its own context menu request; the named
// fields show as check boxes.
DataGrid* makeListGrid(QWidget* parent, const char* name, const QStringList& boolColumns = {});
QMenu* makeMenu(QWidget* parent, const char* name);
QAction* addAction(QMenu* menu, const char* name, const QString& caption);
// The menu pops up where the grid asks for its context menu.
void popupOnContextMenu(DataGrid* grid, QMenu* menu);

// True when the list is open and holds a row.
bool hasRows(const db::DataSet& ds);

// Refills the drop-down list with the first column of every row of ds, in
// the order read: ds is closed, given sql when there is one (else keeps its
// own statement), opened and closed again.
void fillCombo(QComboBox* box, db::DataSet& ds, const QString& sql = {});
// Reads the list again and shows it in the grid (column layout is the
// caller's, as it runs after every open).
void reopenInGrid(DataGrid* grid, db::DataSet& ds);
// Inverts a Boolean field of the current row and posts it; a filtered
// list is filtered again, so a row just disabled leaves a list of enabled
// rows at once.
void invertFlag(db::DataSet& ds, const QString& field);

} // namespace ui
