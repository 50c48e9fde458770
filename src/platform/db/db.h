// Database access in place of ADO over Jet: one connection to the
// encrypted SQLite file, and data sets that fetch their rows into memory
// so that navigation, client-side filters and batch edits work the way
// the front-desk windows expect.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QHash>
#include <functional>
#include <vector>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Every failure of the database layer is thrown as Error. Its text is the
// one shown to the user: for a failed statement the cause in plain words
// (disk full, busy or locked, damaged, read-only, else "数据库操作失败");
// the detail adds SQLite's own text and the statement, for the log.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : Error(text, text) {}
    Error(const QString& text, const QString& detail)
        : std::runtime_error(text.toStdString()), text_(text), detail_(detail) {}
    const QString& text() const { return text_; }
    const QString& detail() const { return detail_; }
private:
    QString text_;
    QString detail_;
};

// The failure of the last call on SQLite's handle h, as an Error by its
// cause; its detail (SQLite's text, and the statement when given) is
// written to the failure log.
Error failureOf(sqlite3* h, const QString& statement = {});

// The log file of failures: each failed statement is appended with its
// time, SQLite's text and the statement (secrets masked). Owner-only;
// when it outgrows FailureLogLimit it is kept as <file>.1 and begun anew.
// Empty (the default): nothing is written.
void setFailureLog(const QString& file);
QString failureLog();
inline constexpr qint64 FailureLogLimit = 1 << 20;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file with its password; never creates a file.
    // The file is read once, so a wrong password or a foreign file fails
    // here and not at the first query. Throws Error.
    void open(const QString& path, const QString& password);
    // The same for reading only: a file on a write-protected medium opens,
    // and nothing is ever written to it.
    void openReadOnly(const QString& path, const QString& password);
    // Creates a new encrypted database (used by the database maker and
    // tests). Throws Error when the file exists.
    void create(const QString& path, const QString& password);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs one or more statements without parameters (schema scripts).
    void execScript(const QString& sql);
    // Runs one statement with named parameters; returns rows changed.
    int exec(const QString& sql, const QHash<QString, QVariant>& params = {});
    // First column of the first row, or a null QVariant.
    QVariant scalar(const QString& sql, const QHash<QString, QVariant>& params = {});
    qint64 lastInsertId() const;

    // Transactions nest through savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

private:
    friend class Statement;
    struct Cache;
    void openWith(const QString& path, const QString& password, bool readOnly);
    void configure(const QString& password);
    void verify();
    void run(const char* sql);
    sqlite3* db_ = nullptr;
    std::unique_ptr<Cache> cache_;   // prepared statements kept for reuse
    QString path_;
    int depth_ = 0;
};

// Scoped transaction: rolled back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Connection& c_;
    bool done_ = false;
};

// How values travel to SQLite: QDate as "yyyy-mm-dd 00:00:00",
// QDateTime as "yyyy-mm-dd hh:nn:ss", QTime as "hh:nn:ss", bool as 0/1,
// null QVariant as NULL, numbers as numbers, anything else as text.
QVariant toStorage(const QVariant& v);

class DataSet;

// One fetched row: values by position, in the order of the field names.
// A light view of the data set's row (rows are held compactly and made
// into QVariant only for the cells read); valid while the data set keeps
// its rows.
class Row {
public:
    Row() = default;
    QVariant operator[](int field) const;
    QVariant value(int field) const { return (*this)[field]; }
    int size() const;
    bool isEmpty() const { return size() == 0; }

private:
    friend class DataSet;
    Row(const DataSet* ds, int row) : ds_(ds), row_(row) {}
    const DataSet* ds_ = nullptr;
    int row_ = -1;   // index among all fetched rows
};

// A fetched value as text, the way asString reads it (null is ""). Much
// cheaper than QVariant::toString for the texts filters look at.
QString asText(const QVariant& v);
// Whether a fetched value's text contains the typed text, taken
// literally: the test of the search boxes, several times cheaper than
// QString::contains on the short texts of a list.
bool containsText(const QVariant& v, QStringView typed, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// A client-side filter: a predicate over a fetched row. Never SQL text.
using RowFilter = std::function<bool(const DataSet& ds, const Row& row)>;

// The search of a search box: a row is let through when one of the
// fields contains the text literally, letters in any case. The fields'
// text is prepared once per open (folded for case), so a keystroke only
// scans it.
struct TextSearch {
    QStringList fields;
    QString text;
    // How a value that is not a text reads (how a grid shows it); values
    // read as asText does when not given.
    std::function<QString(const QVariant&)> textOf;
};

// A query or data set of the data module (ADOQ_ / ADODS_). Its rows are
// fetched whole at Open; navigation and filters work on them in memory.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(Connection* c = nullptr, const QString& sql = {}, QObject* parent = nullptr);
    ~DataSet() override;

    void setConnection(Connection* c);
    Connection* connection() const { return conn_; }

    // Changing the statement closes the data set and forgets parameters.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }

    // Parameters by name without the colon ("hykh"); they keep their
    // values until set again or the statement changes.
    void setParam(const QString& name, const QVariant& v);
    QVariant param(const QString& name) const;
    void clearParams();

    void open();   // throws Error
    void close();
    bool isOpen() const { return open_; }
    int execSql(); // a statement that returns no rows; rows changed

    // Navigation over the visible rows (those the filter lets through).
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const;
    bool bof() const;
    void first();
    void next();
    void prior();
    void last();
    int recNo() const;            // 0-based among visible rows, -1 when none
    void setRecNo(int visibleIndex);
    // Moves to the first visible row whose field equals the value
    // (text compared without Latin case when caseInsensitive). True on found.
    bool locate(const QString& field, const QVariant& value, bool caseInsensitive = false);

    // Fields of the current row.
    int fieldCount() const { return fields_.size(); }
    const QStringList& fieldNames() const { return fields_; }
    QString fieldName(int i) const { return fields_.value(i); }
    int fieldIndex(const QString& name) const;  // -1 when absent
    QVariant value(int i) const;
    QVariant value(const QString& name) const;  // throws Error on unknown field
    QString asString(const QString& name) const; // null reads as ""
    double asFloat(const QString& name) const;   // null reads as 0
    qint64 asInt(const QString& name) const;     // null reads as 0
    bool asBool(const QString& name) const;      // any non-zero is true
    // Visible row by index (grids).
    Row row(int visibleIndex) const;
    // The table key of the current row (its integer key, or rowid) of a
    // one-table data set; -1 when there is no current row or no key.
    qint64 currentKey() const;
    QVariant valueAt(int visibleIndex, int field) const;

    // Client-side filter: stays in force across Close and Open until
    // replaced or switched off.
    void setFilter(RowFilter f);
    // A text search and, when given, a row filter that rows must pass too.
    void setFilter(RowFilter f, TextSearch search);
    void setFiltered(bool on);
    bool filtered() const { return filtered_ && (bool(filter_) || !search_.text.isEmpty()); }
    void refilter();

    // Editing the current row of a one-table data set. The table is the
    // one after "from"; rows are found again by the table's integer key,
    // or by rowid when it has none.
    void append();
    void edit();
    void setValue(const QString& field, const QVariant& v);
    void post();     // writes at once, or holds it in batch mode
    void cancel();
    void remove();   // "Delete" of the current row
    bool editing() const { return state_ != State::Browse; }

    // Batch mode: posted changes wait for updateBatch.
    void setBatchMode(bool on) { batch_ = on; }
    bool batchMode() const { return batch_; }
    void updateBatch();
    void cancelBatch();
    int pendingChanges() const;

Q_SIGNALS:
    // Rows or visible set changed (open, close, filter, edits).
    void reset();
    // The current row moved.
    void currentChanged(int visibleIndex);
    // One visible row's values changed.
    void rowChanged(int visibleIndex);

private:
    friend class Row;
    using Values = QVector<QVariant>;
    enum class State { Browse, Edit, Insert };
    struct Pending;
    struct Shape;
    struct Store;
    struct Prepared;
    QVariant cell(int rowIndex, int field) const;
    Values rowValues(int rowIndex) const;
    void setRowValues(int rowIndex, Values v);
    void setCell(int rowIndex, int field, const QVariant& v);
    int rowTotal() const;
    void searchRows(std::vector<char>& hit);
    void requireOpen() const;
    void requireEditable() const;
    void analyse();
    void browseMode();
    void moveTo(int visibleIndex);
    int currentRow() const;
    Pending* pendingFor(int rowIndex);
    qint64 insertRow(int rowIndex, const QVector<bool>& set);
    void updateRow(int rowIndex, const QVector<bool>& set);
    void reread(int rowIndex);
    void requireCurrent() const;
    void rebuildVisible();
    QString tableName() const;
    void deleteRow(qint64 key);

    Connection* conn_ = nullptr;
    QString sql_;
    QHash<QString, QVariant> params_;
    bool open_ = false;
    QStringList fields_;
    std::unique_ptr<Store> store_;  // all fetched rows, and those changed since
    QVector<qint64> keys_;       // row key per fetched row (when editable)
    QVector<int> visible_;       // indices into rows_
    int cur_ = -1;               // index into visible_
    RowFilter filter_;
    TextSearch search_;
    std::unique_ptr<Prepared> prepared_; // the searched fields' folded text
    quint64 version_ = 0;           // counts changes of the rows held
    bool filtered_ = false;
    State state_ = State::Browse;
    Values editBuf_;
    bool batch_ = false;
    std::vector<std::unique_ptr<Pending>> pending_;
    QString keyColumn_;
    std::unique_ptr<Shape> shape_;  // what the statement allows (editing, key)
    QVector<QString> fieldColumn_;  // table column of each field, empty when none
    QHash<QString, int> fieldIndex_;
    QVector<char> gone_;            // fetched rows removed since open
    QVector<bool> touched_;         // fields set during the current edit
    int editRow_ = -1;
    bool eof_ = true;
    bool bof_ = true;
};

} // namespace db
