// What the list windows of the registers share (the services, packages,
// employees, beds, card types and look-up lists): the list shown in its
// grid, the name search with the show-disabled box, the "禁用" action,
// the delete after a question, and the closing. Generic over the data set
// and its columns; each window names its own controls, fields and texts.
#pragma once
#include "platform/db/db.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QCheckBox;
class QLineEdit;
namespace ui { class DataGrid; }

namespace listwindow {

// What one list window hands the shared code. A member left out (a null
// control, an empty field) leaves its behaviour out.
struct Setup {
    // The data module's data set the grid shows (looked up at each use).
    std::function<db::DataSet&()> list;
    ui::DataGrid* grid = nullptr;
    // The grid's columns, laid out after every open.
    std::function<void()> layout;
    // The Boolean field of the "禁用" action. Rows it marks are hidden
    // while the show-disabled box is there and not ticked.
    QString flagField;
    QCheckBox* showDisabled = nullptr;
    // The name search: the box and the fields its text is looked for in.
    QLineEdit* nameBox = nullptr;
    QStringList nameFields;
    // A further condition of the window's own (a category), asked anew at
    // every filtering; none when it returns an empty filter.
    std::function<db::RowFilter()> condition;
};

class List {
public:
    explicit List(Setup setup);

    db::DataSet& data() const { return setup_.list(); }
    // True when the list is open and holds a row.
    bool hasRows() const;

    // The opener's preparation: the name box emptied, the show-disabled
    // box unticked, the filter set, the list read. Throws db::Error.
    void prepare();
    // Reads the list again and shows it; its filter stays in force. With a
    // field, the row whose text there equals value (Latin case aside)
    // becomes current. Throws db::Error.
    void reopen(const QString& field = {}, const QVariant& value = {});
    // The filter from the condition, the show-disabled box and, when
    // withName, the name box (a choice of category or of the box drops
    // a typed name until it is asked for again).
    void filter(bool withName);
    // "禁用": the current row's flag inverted and written; a list of
    // enabled rows loses the row at once. A database error is shown.
    void toggleFlag();
    // Asks the question and, on OK, removes the current row (by remove
    // when given, else as the data set's own delete). False when nothing
    // was removed; a database error is shown.
    bool removeCurrent(const QString& question, const std::function<void(db::DataSet&)>& remove = {});
    // "退出" and the close box: the filter off, the list closed.
    void close();

private:
    Setup setup_;
};

} // namespace listwindow
