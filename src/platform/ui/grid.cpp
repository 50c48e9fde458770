/*
 * Shows a data set as a table and keeps the grid's current cell and the data set's cursor on the
 * same row. The model holds no rows: it reads values from the data set on demand and turns its
 * reset into a model reset. The grid answers that reset and the cursor's moves with
 * syncFromDataSet, while the user's moves go the other way through currentChanged; syncing_ keeps
 * the two from feeding each other. The free functions lay out columns, set row filters and reopen
 * details. Layout has to follow an open, since the column count and field indexes come from the
 * open data set.
 */
#include "platform/ui/grid.h"

#include <QFontDatabase>

#include "platform/text/money.h"
#include "platform/text/text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <memory>

namespace ui {

QString cellText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // Floating values bypass QVariant's own text, so 0.1+0.2 reads "0.3" in the cell and is found
    // as "0.3" by the search, which is given this same function.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return text::formatNumber(v.toDouble());
    default:
        return v.toString();
    }
}

namespace {
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Decides whether a Boolean column's value shows as checked. Null is false, a number is true
// unless zero, and a text is read as a number first: "-1" and "True" are true, "0", "" and "yes"
// are false.
bool truthOf(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d != 0 : s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return v.toDouble() != 0;
}
} // namespace

// ---------------------------------------------------------------- model

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSet(db::DataSet* ds)
{
    if (ds_ == ds)
        return;
    // Drops every connection from the old data set to this model, or its later signals would still
    // refresh a model that shows another one.
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds_) {
        connect(ds_, &db::DataSet::reset, this, &DataSetModel::refresh);
        // One changed row is announced by itself, which spares the views a full reset. A row
        // number outside the visible rows is ignored.
        connect(ds_, &db::DataSet::rowChanged, this, [this](int row) {
            if (row >= 0 && row < rowCount())
                Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        // The reset tells the views that the rows are gone; without it they would keep the row
        // count of a deleted data set.
        connect(ds_, &QObject::destroyed, this, [this] {
            ds_ = nullptr;
            refresh();
        });
    }
    refresh();
}

void DataSetModel::setBoolColumns(const QStringList& fields)
{
    // The names are kept, not just their indexes, because a reopened data set may have its fields
    // in other places; refresh looks them up again.
    boolFields_ = fields;
    refresh();
}

bool DataSetModel::isBoolColumn(int column) const
{
    return boolColumns_.contains(column);
}

void DataSetModel::refresh()
{
    // The Boolean indexes are rebuilt inside the reset, so a view that rereads the model on
    // modelReset already finds them right. Names the data set does not have are skipped.
    beginResetModel();
    boolColumns_.clear();
    if (ds_)
        for (const QString& f : boolFields_) {
            const int i = ds_->fieldIndex(f);
            if (i >= 0)
                boolColumns_.insert(i);
        }
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a question about a cell's children, and a flat table has none.
    if (parent.isValid() || !ds_ || !ds_->isOpen())
        return 0;
    return ds_->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !ds_ || !ds_->isOpen())
        return 0;
    return ds_->fieldCount();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // With no data set, or a closed one, both counts are 0, so this test also guards the calls
    // through ds_ below.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const bool boolean = isBoolColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A Boolean column gives no text; its value goes out as a check state, which the delegate
        // draws.
        if (boolean)
            return QVariant();
        return cellText(ds_->valueAt(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!boolean)
            return QVariant();
        return truthOf(ds_->valueAt(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
    // Judged by each value's type, not by the column, so digits stored as text stand on the left.
    case Qt::TextAlignmentRole:
        if (isNumber(ds_->valueAt(index.row(), index.column())))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole && ds_ && section >= 0 && section < columnCount())
        return ds_->fieldName(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Neither editable nor user-checkable, so a click on a check box cannot change the data.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------- painting

void GridCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The standard drawing comes first because everything below is painted over it.
    QStyledItemDelegate::paint(p, option, index);

    const auto* model = qobject_cast<const DataSetModel*>(index.model());
    // The cast fails for a model other than DataSetModel, such as a proxy, and the cell is then
    // drawn as a plain one.
    const bool boolean = model && model->isBoolColumn(index.column());
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect;

    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setClipRect(r);
    if (selected) {
        // The fill also covers the text just drawn, so a text cell has it drawn again below, at
        // the left and top with a 2 pixel inset.
        p->fillRect(r, QColor::fromRgb(SelectedFillColour));
        if (!boolean) {
            QStyleOptionViewItem opt(option);
            // Fills in the cell's own font, which the option handed to paint need not carry yet.
            initStyleOption(&opt, index);
            p->setFont(opt.font);
            p->setPen(QColor::fromRgb(SelectedTextColour));
            p->drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        index.data(Qt::DisplayRole).toString());
        }
    }
    if (boolean) {
        if (!selected) {
            // Cover the standard drawing's own small indicator.
            const QPalette::ColorGroup cg = (option.state & QStyle::State_Enabled)
                ? ((option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive)
                : QPalette::Disabled;
            const bool alternate = option.features & QStyleOptionViewItem::Alternate;
            p->fillRect(r, option.palette.brush(cg, alternate ? QPalette::AlternateBase : QPalette::Base));
        }
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        QStyleOptionButton box;
        if (w)
            box.initFrom(w);
        // Replaces the state taken over by initFrom: the focus and hover of the whole grid must
        // not show in each box.
        box.state = QStyle::State_Enabled
            | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        const int bw = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, w);
        const int bh = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, w);
        // The box is cut to the cell: a 16 x 16 indicator in a cell 100 wide and 12 high becomes
        // 16 x 12, then is centred.
        box.rect = QRect(0, 0, qMin(bw, r.width()), qMin(bh, r.height()));
        box.rect.moveCenter(r.center());
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, w);
    }
    if (!selected) {
        // Lines on the right and bottom edges alone give one line between neighbours, not two.
        // QRect's right() and bottom() are the last pixels inside, so the clip keeps them.
        p->setPen(QPen(QColor::fromRgb(GridLineColour), 0));
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
    p->restore();
}

// ---------------------------------------------------------------- grid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegate(new GridCellDelegate(this));
    // One font for Chinese and Latin alike: with a Latin-only font the
    // Chinese glyphs come from a fallback and sit lower and smaller.
    if (QFontDatabase::hasFamily(GridFontFamily)) {
        QFont f = font();
        f.setFamilies({GridFontFamily});
        setFont(f);
        horizontalHeader()->setFont(f);
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Row numbers would read like data; the green row marks the cursor.
    verticalHeader()->hide();
    // Connected after setModel, so the view's own reset handling runs first and does not wipe out
    // the current cell set by syncFromDataSet.
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::syncFromDataSet);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        Q_EMIT cellClicked(i.row(), fieldAt(i.column()));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        Q_EMIT cellDoubleClicked(i.row(), fieldAt(i.column()));
    });
}

void DataGrid::setDataSet(db::DataSet* ds)
{
    // Dropping the old connection first keeps a repeated call with the same data set from
    // connecting it twice.
    disconnect(dsMoved_);
    model_->setDataSet(ds);
    if (ds)
        dsMoved_ = connect(ds, &db::DataSet::currentChanged, this, &DataGrid::syncFromDataSet);
    // Needed although a model reset syncs too: for an unchanged data set the model returns early
    // and resets nothing.
    syncFromDataSet();
}

void DataGrid::setBoolColumns(const QStringList& fields)
{
    model_->setBoolColumns(fields);
}

void DataGrid::setRowSelect(bool on)
{
    rowSelect_ = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    syncFromDataSet();
}

QString DataGrid::fieldAt(int column) const
{
    db::DataSet* ds = dataSet();
    if (!ds || column < 0 || column >= model_->columnCount())
        return QString();
    return ds->fieldName(column);
}

void DataGrid::syncFromDataSet()
{
    db::DataSet* ds = dataSet();
    QItemSelectionModel* sel = selectionModel();
    if (!sel)
        return;
    // recNo is used directly as the model's row, counted from 0; -1 stands for no current row.
    const int row = (ds && ds->isOpen()) ? ds->recNo() : -1;
    // setCurrentIndex below calls currentChanged, which would otherwise take this move for the
    // user's and send it back to the data set.
    syncing_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        // Clears the current index as well as the selection, so no cursor is left on a row that is
        // not the data set's.
        sel->clear();
    } else {
        int col = currentIndex().isValid() ? currentIndex().column() : -1;
        // The column is kept if it still exists and is shown, else the first shown one is taken:
        // with columns 0 and 1 hidden and the cursor in 1, it moves to 2.
        if (col < 0 || col >= model_->columnCount() || isColumnHidden(col)) {
            col = -1;
            for (int c = 0; c < model_->columnCount() && col < 0; ++c)
                if (!isColumnHidden(c))
                    col = c;
        }
        // With every column hidden, column 0 still carries the current row.
        if (col < 0)
            col = 0;
        const QModelIndex i = model_->index(row, col);
        QItemSelectionModel::SelectionFlags f = QItemSelectionModel::ClearAndSelect;
        if (rowSelect_)
            f |= QItemSelectionModel::Rows;
        sel->setCurrentIndex(i, f);
        scrollTo(i);
    }
    syncing_ = false;
}

// Carries a move made in the grid over to the data set.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    db::DataSet* ds = dataSet();
    if (!ds || !ds->isOpen())
        return;
    // A move within the row changes just the column, which the data set does not know about.
    if (ds->recNo() == current.row()) {
        // The view may move its cursor without selecting (a focus coming
        // back after a reset does): the row the commands act on is
        // always shown selected.
        if (!selectionModel()->isSelected(current))
            syncFromDataSet();
        return;
    }
    try {
        ds->setRecNo(current.row());
    } catch (...) {
        // The data set refused to move (a pending edit failed): the grid
        // goes back to where the data set is.
        syncFromDataSet();
        // Passed on so that the failure is still reported after the grid has been put back.
        throw;
    }
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags f = QTableView::selectionCommand(index, event);
    // There is always a selected cell under the cursor: a Ctrl+click does
    // not clear it.
    if (index.isValid() && (f & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))) {
        // Assigning anew drops the Toggle or Deselect bit, and with it the Rows bit, which is
        // therefore added again for row selection.
        f = QItemSelectionModel::ClearAndSelect;
        if (rowSelect_)
            f |= QItemSelectionModel::Rows;
    }
    return f;
}

// ---------------------------------------------------------------- layout

void LayoutGridColumns(DataGrid* grid, const QList<int>& widths)
{
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int n = grid->model()->columnCount();
    for (int c = 0; c < n; ++c) {
        // With {80, 0, Hidden} on five columns, the first is 80 wide, the next two are hidden and
        // the last two are shown at the width they have.
        if (c < widths.size() && widths[c] <= 0) {
            grid->setColumnHidden(c, true);
            continue;
        }
        // An earlier layout may have hidden this column, so it is shown before its width is set.
        grid->setColumnHidden(c, false);
        if (c < widths.size())
            grid->setColumnWidth(c, widths[c]);
    }
    // Hiding may have left the current cell in a hidden column; this moves it to a shown one.
    grid->syncFromDataSet();
}

void LayoutGridColumns(DataGrid* grid, const QList<QPair<QString, int>>& widths)
{
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int n = grid->model()->columnCount();
    // All columns are shown first, so one hidden by an earlier layout comes back when the new list
    // does not hide it.
    for (int c = 0; c < n; ++c)
        grid->setColumnHidden(c, false);
    db::DataSet* ds = grid->dataSet();
    for (const auto& [field, width] : widths) {
        const int c = ds ? ds->fieldIndex(field) : -1;
        // A field the data set lacks is passed over, so one list of widths can serve statements
        // that return different fields.
        if (c < 0 || c >= n)
            continue;
        if (width <= 0)
            grid->setColumnHidden(c, true);
        else
            grid->setColumnWidth(c, width);
    }
    grid->syncFromDataSet();
}

void WidenColumnsToText(DataGrid* grid)
{
    QAbstractItemModel* m = grid->model();
    QHeaderView* header = grid->horizontalHeader();
    // Every row is measured, not only the first thousand.
    const int precision = header->resizeContentsPrecision();
    header->setResizeContentsPrecision(-1);
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        // What the cells' own delegate needs to draw each text whole, with
        // its margins, and the title's.
        const int widest = qMax(header->sectionSizeHint(c), grid->columnTextWidth(c));
        if (widest > grid->columnWidth(c)) grid->setColumnWidth(c, widest);
    }
    // Put back because the header's later sizing to contents uses the same setting.
    header->setResizeContentsPrecision(precision);
}

// ---------------------------------------------------------------- filter

void ApplyTextFilter(db::DataSet& ds, const QStringList& columns, const QString& typed, db::RowFilter fixed)
{
    // The project's own trim, not QString's: an ideographic space typed at either end stays part
    // of the search text.
    const QString t = text::trimmed(typed);
    if (t.isEmpty()) {
        // An empty search still has to keep the fixed condition in force; filtering goes off just
        // when there is none.
        if (fixed) {
            ds.setFilter(std::move(fixed));
            ds.setFiltered(true);
        } else {
            ds.setFiltered(false);
        }
        return;
    }
    // The data set scans the columns' prepared text: texts as they are,
    // numbers as the grid shows them. One refilter a keystroke.
    ds.setFilter(std::move(fixed), db::TextSearch{columns, t, cellText});
    ds.setFiltered(true);
}

void ApplyTextFilter(db::DataSet& ds, const QStringList& columns, const QLineEdit* box, db::RowFilter fixed)
{
    // A null box counts as an empty text, which leaves the fixed condition alone.
    ApplyTextFilter(ds, columns, box ? box->text() : QString(), std::move(fixed));
}

// Replaces the filter the data set had, so call it before ApplyTextFilter sets one that is to
// stay.
void PrepareTextFilter(db::DataSet& ds, const QStringList& columns)
{
    if (!ds.isOpen()) return;
    // One search over the columns folds their text, which the data set
    // keeps until its rows change; a character no text holds finds
    // nothing, and the filter goes off again at once.
    ds.setFilter({}, db::TextSearch{columns, QString(QChar(0x1)), cellText});
    ds.setFiltered(true);
    ds.setFiltered(false);
}

// ---------------------------------------------------------------- detail

void OpenDetailOrEmpty(db::DataSet& detail, const QString& param, db::DataSet& master,
                       const QString& keyColumn, std::function<void()> layout)
{
    // Closed before the parameter changes, so that the open below runs the statement with the new
    // key.
    detail.close();
    const bool current = master.isOpen() && master.recNo() >= 0 && !master.isEmpty();
    // The detail is opened even without a master row: an open, empty data set still has its
    // fields, so the grid keeps its titles and layout finds its columns.
    detail.setParam(param, current ? master.value(keyColumn) : QVariant(NoMatchKey));
    detail.open();
    if (layout)
        layout();
}

} // namespace ui
