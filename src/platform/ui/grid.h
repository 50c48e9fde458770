// Data grids over data sets (the data-aware grid of the old platform) and
// the shared list behaviour: cell painting, column layout, the search
// filter and the empty detail.
#pragma once

#include "platform/db/db.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QLineEdit;

namespace ui {

// The text a grid shows for a value, also what the search filter matches:
// null as "", a double as its shortest decimal (15 significant digits).
QString cellText(const QVariant& v);

// The visible rows of a data set as a read-only table. Header texts are
// the field names; fields declared Boolean show as check states.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    void setDataSet(db::DataSet* ds);
    db::DataSet* dataSet() const { return ds_; }
    void setBoolColumns(const QStringList& fields);
    bool isBoolColumn(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void refresh();
    QPointer<db::DataSet> ds_;
    QStringList boolFields_;
    QSet<int> boolColumns_;
};

// PaintGridCell: the standard drawing, then the system's colours - the
// selected cell (the whole current row with row selection) filled green
// with red text, unselected cells with an orange line below and right;
// Boolean columns drawn as check boxes.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

inline constexpr QRgb GridLineColour = 0xFFFF9632;     // RGB(255,150,50)
inline constexpr QRgb SelectedFillColour = 0xFF32FF32; // RGB(50,255,50)
inline constexpr QRgb SelectedTextColour = 0xFFFF3232; // RGB(255,50,50)

// A read-only grid bound to a data set. The grid's current row and the
// data set's cursor follow each other both ways.
// The family of the grids' text, which carries Latin as well as Chinese.
inline const QString GridFontFamily = QStringLiteral("Noto Sans CJK SC");

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSet(db::DataSet* ds);
    db::DataSet* dataSet() const { return model_->dataSet(); }
    DataSetModel* dataModel() const { return model_; }
    void setBoolColumns(const QStringList& fields);
    // Whole-row selection (the current row is drawn selected in every cell).
    void setRowSelect(bool on);
    bool rowSelect() const { return rowSelect_; }
    // The width the cells of a column need to draw every row's text whole
    // (the delegate's own measure, margins and grid line included).
    int columnTextWidth(int column) const { return sizeHintForColumn(column); }
    // Field name of a view column ("" when out of range).
    QString fieldAt(int column) const;
    // Puts the grid's current cell on the data set's current row (keeping
    // the column, moved off hidden columns). Run by the grid itself on
    // every move and reopen of the data set.
    void syncFromDataSet();

Q_SIGNALS:
    // A click or double click on a data cell (row among the visible rows).
    void cellClicked(int row, const QString& field);
    void cellDoubleClicked(int row, const QString& field);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    DataSetModel* model_;
    bool rowSelect_ = false;
    bool syncing_ = false;
    QMetaObject::Connection dsMoved_;
};

// LayoutGridColumns: titles centred; widths in field order for the first
// widths.size() columns, a width of 0 or Hidden hiding the column; the
// other columns keep the default width. Run after every open.
inline constexpr int Hidden = -1;
void LayoutGridColumns(DataGrid* grid, const QList<int>& widths);
// The same by field name; fields not named keep the default width.
void LayoutGridColumns(DataGrid* grid, const QList<QPair<QString, int>>& widths);
// Widens each shown column to its widest text, its title's and every
// row's, in the grid's own fonts; a column is never made narrower. For
// grids of a few rows: it reads every row.
void WidenColumnsToText(DataGrid* grid);

// ApplyTextFilter: the rows in which one of the columns contains the
// trimmed search text, literally, Latin letters in any case; and the fixed
// condition when given. An empty text shows every row (only the fixed
// condition left in force). Works on the fetched rows; reads nothing.
void ApplyTextFilter(db::DataSet& ds, const QStringList& columns, const QString& text,
                     db::RowFilter fixed = {});
void ApplyTextFilter(db::DataSet& ds, const QStringList& columns, const QLineEdit* box,
                     db::RowFilter fixed = {});
// Prepares the columns' text for ApplyTextFilter now, where the rows are
// opened, so that the first keystroke costs what the others do. Leaves
// the data set unfiltered.
void PrepareTextFilter(db::DataSet& ds, const QStringList& columns);

// A key that matches no row, so that a detail opens empty.
inline const QString NoMatchKey = QStringLiteral("XXXYYYZZZ");

// OpenDetailOrEmpty: reopens detail with param set to the master's key
// column of its current row, or to NoMatchKey when the master is closed
// or has no current row; then runs layout (the detail grid's columns).
void OpenDetailOrEmpty(db::DataSet& detail, const QString& param, db::DataSet& master,
                       const QString& keyColumn, std::function<void()> layout = {});

} // namespace ui
