/*
 * Gives access to a keyed SQLite file through connections, prepared statements and in-memory data
 * sets that can be walked, filtered, edited and written back. Opening a data set analyses its
 * SELECT, adds the rowid as a hidden last column when the rows come plainly from one table, and
 * copies the result into a compact store. Edits change that store first and reach the database
 * when a row is posted, or together in one transaction when batching. Rows keep their store index
 * for as long as the set is open, and a separate list of visible indexes carries the cursor. The
 * connection has to be open before a set can open or run.
 */
#include "platform/db/db.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QRegularExpression>
#include <QTime>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// SQLite leaves the handle null when it cannot even allocate a connection, so a null handle is
// reported as lack of memory.
QString lastMessage(sqlite3* h)
{
    return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
}

// Statements written to the log never carry a key clause's secret.
QString maskedSql(const QString& sql)
{
    static const QRegularExpression keyClause(QStringLiteral("(\\bkey\\s*=?\\s*)('[^']*'|\"[^\"]*\"|x'[^']*')"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString s = sql;
    s.replace(keyClause, QStringLiteral("\\1'***'"));
    return s;
}

const QString DamagedFile = QStringLiteral("数据库文件已损坏");
const QString WrongKey = QStringLiteral("密码错误或不是数据库文件");

// What the operator is told, by the cause SQLite gives. A trigger's own
// refusal says what it refuses.
QString causeText(int extended, const QString& message)
{
    // An extended code carries its primary code in the low byte: SQLITE_CONSTRAINT_TRIGGER is
    // 1811, and 1811 & 0xff gives 19, SQLITE_CONSTRAINT. That lets one case cover a whole family
    // of causes.
    switch (extended & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满，数据没有保存");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正忙或被其他程序锁定，请稍后再试");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DamagedFile;
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件只读，不能写入");
    case SQLITE_CONSTRAINT:
        // The full extended code is needed here, because only a trigger's message is written for
        // the operator. Other constraint failures fall through to the general text, and their
        // details go to the log.
        if (extended == SQLITE_CONSTRAINT_TRIGGER) return QStringLiteral("数据库操作失败：") + message;
        break;
    default:
        break;
    }
    return QStringLiteral("数据库操作失败");
}

// Guards the log path and also the size check, rotation and append in writeLog(), so two threads
// cannot rotate the file at the same time.
QMutex logLock;
QString& logFile()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are initialised.
    static QString f;
    return f;
}

void writeLog(const QString& line)
{
    const QMutexLocker hold(&logLock);
    const QString file = logFile();
    // An empty path means logging is switched off.
    if (file.isEmpty()) return;
    if (QFileInfo(file).size() > FailureLogLimit) {
        // One older log is kept. It has to be removed first, because QFile::rename does not
        // replace an existing file.
        QFile::remove(file + QStringLiteral(".1"));
        QFile::rename(file, file + QStringLiteral(".1"));
    }
    // O_APPEND puts each write at the current end of the file even when another process logs to it
    // too. The mode given here applies only to a file created by this call, so fchmod sets it on
    // one that already existed.
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    const QByteArray bytes =
        (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + line + QLatin1Char('\n')).toUtf8();
    // The whole line goes out in one write. A failed write is ignored, so trouble with the log
    // never replaces the error being reported.
    [[maybe_unused]] const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
}

// Builds the error for the caller to throw, and logs it on the way. It has to run before any other
// call on the handle, because sqlite3_extended_errcode() describes only the most recent one. The
// operator's text and the detailed text with the statement are kept apart in the Error.
Error failure(sqlite3* h, const QString& message, const QString& sql)
{
    const int code = h ? sqlite3_extended_errcode(h) : SQLITE_NOMEM;
    QString detail = message;
    if (!sql.isEmpty()) detail += QStringLiteral(" [") + maskedSql(sql) + QStringLiteral("]");
    writeLog(detail);
    return Error(causeText(code, message), detail);
}

Error failure(sqlite3* h, const QString& sql)
{
    return failure(h, lastMessage(h), sql);
}

// A refusal of the layer itself, not of SQLite: its own words are shown.
Error failure(const QString& message, const QString& sql)
{
    const QString detail = message + QStringLiteral(" [") + maskedSql(sql) + QStringLiteral("]");
    writeLog(detail);
    return Error(QStringLiteral("数据库操作失败：") + message, detail);
}

// PBKDF2 with HMAC-SHA1, the key derivation of the file format.
QByteArray pbkdf2Sha1(const QByteArray& secret, const QByteArray& salt, int iterations, int length)
{
    QByteArray out;
    // Each block yields 20 bytes, so a 32-byte key takes two blocks, 40 bytes, and is cut to
    // length at the end.
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray counter(4, 0);
        qToBigEndian(block, counter.data());
        QMessageAuthenticationCode mac(QCryptographicHash::Sha1, secret);
        mac.addData(salt);
        mac.addData(counter);
        // The first round hashes the salt and the big-endian block number. Later rounds hash the
        // previous result u, while t gathers the XOR of all of them.
        QByteArray u = mac.result(), t = u;
        for (int i = 1; i < iterations; ++i) {
            // reset() clears the hashed data but keeps the key, so the object can serve every
            // round.
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    return out.left(length);
}

// When the first page does not open, whether the password still fits the
// file: a later page whose authentication code checks with it shows that
// only the file is damaged. Mirrors the cipher's defaults of this format
// (4 KiB pages, 64000 rounds, 16-byte IV and 20-byte HMAC per page).
bool passwordFitsALaterPage(const QString& path, const QString& password)
{
    // The reserved 48 bytes at a page's end hold the 16-byte IV and then the 20-byte HMAC. The
    // remaining 12 are not looked at.
    constexpr int pageSize = 4096, reserve = 48, ivSize = 16, hmacSize = 20;
    QFile f(path);
    // Page 1 is the one that already failed, so at least one more full page is needed to tell
    // anything.
    if (!f.open(QIODevice::ReadOnly) || f.size() < 2 * pageSize) return false;
    // The file starts with the 16-byte salt in place of a readable header.
    const QByteArray salt = f.read(16);
    const QByteArray key = pbkdf2Sha1(password.toUtf8(), salt, 64000, 32);
    QByteArray hmacSalt = salt;
    // The HMAC key is derived from the encryption key in two rounds, with the same salt changed by
    // this mask. The page check needs only the HMAC key, so nothing is decrypted.
    for (char& c : hmacSalt) c = char(c ^ 0x3a);
    const QByteArray hmacKey = pbkdf2Sha1(key, hmacSalt, 2, 32);
    const quint32 pages = quint32(f.size() / pageSize);
    // Tries the second, the middle and the last page, so damage to one of them need not hide a
    // right password. A file of 10 pages gives 2, 6 and 10. A partial page at the end has already
    // been dropped by the integer division.
    for (quint32 pgno : {quint32(2), pages / 2 + 1, pages}) {
        if (pgno < 2 || !f.seek(qint64(pgno - 1) * pageSize)) continue;
        const QByteArray page = f.read(pageSize);
        if (page.size() != pageSize) continue;
        QByteArray number(4, 0);
        qToLittleEndian(pgno, number.data());
        QMessageAuthenticationCode mac(QCryptographicHash::Sha1, hmacKey);
        // The code covers the encrypted content and the IV, 4096 - 48 + 16 = 4064 bytes, followed
        // by the page number in little-endian order. The stored HMAC is the next 20 bytes of the
        // page.
        mac.addData(page.left(pageSize - reserve + ivSize));
        mac.addData(number);
        if (mac.result() == page.mid(pageSize - reserve + ivSize, hmacSize)) return true;
    }
    return false;
}

// Unlike failure(), this only composes the text with the reason in brackets and writes nothing to
// the log.
Error openFailure(const QString& path, const QString& reason)
{
    return Error(QStringLiteral("无法打开数据库文件：") + path + QStringLiteral("（") + reason + QStringLiteral("）"));
}

// Makes an SQL identifier of any name, so keywords and names with spaces work. A quote inside is
// doubled: a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Converts by the type of the stored value, not by the declared type of the column, so one column
// may give different types from row to row. NULL becomes an invalid QVariant.
QVariant columnValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        // The text is asked for before its length, because the length then refers to this UTF-8
        // form. Passing the length also keeps text that contains a zero character whole.
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(s, i)));
    }
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(s, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(s, i)));
    }
    default:
        return QVariant();
    }
}

// toStorage() first reduces the value to a whole number, a double, bytes, text or nothing, so
// these few cases are enough. SQLITE_TRANSIENT makes SQLite copy the data, which is needed because
// the local buffers are gone when this returns.
int bindValue(sqlite3_stmt* s, int index, const QVariant& raw)
{
    const QVariant v = toStorage(raw);
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(s, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // Binding a null pointer would store NULL. A zero-length zeroblob keeps an empty array an
        // empty blob.
        if (b.isEmpty()) return sqlite3_bind_zeroblob(s, index, 0);
        return sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        // An empty text is '' and not NULL: a null QString's data is null.
        const QByteArray u = v.toString().toUtf8();
        return sqlite3_bind_text(s, index, u.isEmpty() ? "" : u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    default:
        return sqlite3_bind_null(s, index);
    }
}

// Checking two types is enough for values that came through columnValue() or toStorage(), which
// give numbers only as LongLong or Double.
bool isNumber(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::LongLong || t == QMetaType::Double;
}

QString textOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QString:
        return *static_cast<const QString*>(v.constData());
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads as 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// Equality as a look-up sees it: numbers by value, texts as texts.
bool sameValue(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    // Two nulls match each other, but a null does not match an empty text.
    if (an || bn) return an && bn;
    // One number is enough to try a comparison by value, so the number 5 matches the text "5.0".
    // When the other side is no number, both are compared as texts.
    if (isNumber(a) || isNumber(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
        if (ok1 && ok2) return x == y;
    }
    return textOf(a).compare(textOf(b), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// --- A small tokenizer: enough of SQL to find the table a data set edits.

struct Token {
    // Word is unquoted and may be a keyword or a number. Name was quoted with double quotes,
    // backticks or square brackets and so is never a keyword. Text is a string literal, Param
    // keeps its leading sign, and Punct is a single character.
    enum Kind { Word, Name, Text, Param, Punct } kind;
    QString text;  // a quoted name without its quotes
    qsizetype end; // position after the token
};

// Digits count as well, so a number comes out as a word. Any character above 127 is accepted, as
// SQLite does for unquoted names.
bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() > 127; }

// Never fails: an unclosed quote or comment simply runs to the end of the text. Spaces and
// comments produce no token, but the recorded end positions still refer to the original text,
// which findTarget() relies on.
QVector<Token> tokenize(const QString& sql)
{
    QVector<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Starts with i on the opening quote and leaves it after the closing one. With doubled set,
    // two closing characters in a row stand for one, so 'it''s' gives it's. Square brackets have
    // no such escape.
    auto quotedUntil = [&](QChar close, bool doubled) {
        qsizetype j = i + 1;
        QString t;
        while (j < n) {
            if (sql[j] == close) {
                if (doubled && j + 1 < n && sql[j + 1] == close) {
                    t += close;
                    j += 2;
                    continue;
                }
                ++j;
                break;
            }
            t += sql[j++];
        }
        i = j;
        return t;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype e = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == QLatin1Char('[')) {
            QString t = quotedUntil(QLatin1Char(']'), false);
            out.push_back({Token::Name, t, i});
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            QString t = quotedUntil(c, true);
            out.push_back({Token::Name, t, i});
        } else if (c == QLatin1Char('\'')) {
            QString t = quotedUntil(c, true);
            out.push_back({Token::Text, t, i});
        } else if (wordChar(c)) {
            qsizetype j = i;
            while (j < n && wordChar(sql[j])) ++j;
            out.push_back({Token::Word, sql.mid(i, j - i), j});
            i = j;
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) && i + 1 < n && wordChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && wordChar(sql[j])) ++j;
            out.push_back({Token::Param, sql.mid(i, j - i), j});
            i = j;
        } else {
            // Whatever is left stands alone, so ?1 becomes the punctuation mark ? followed by the
            // word 1.
            out.push_back({Token::Punct, QString(c), i + 1});
            ++i;
        }
    }
    return out;
}

// Only unquoted words can match, so a column written as "from" is not taken for the keyword.
bool isWord(const Token& t, const char* w)
{
    return t.kind == Token::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token& t, char c) { return t.kind == Token::Punct && t.text == QLatin1Char(c); }

bool isAnyWord(const Token& t, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (isWord(t, w)) return true;
    return false;
}

struct Target {
    QString table;     // as written
    QString qualifier; // alias or table, quoted
    qsizetype insertAt = -1; // the end of the select list
};

// A data set is editable when it reads plain rows of one table: no
// join, no grouping, no aggregate, no DISTINCT, no compound select.
bool findTarget(const QString& sql, Target& t)
{
    const QVector<Token> k = tokenize(sql);
    // Anything that does not start with SELECT is left read only, and that includes a statement
    // that starts with WITH.
    if (k.isEmpty() || !isWord(k[0], "select")) return false;
    int i = 1;
    if (i < k.size() && isWord(k[i], "distinct")) return false;
    if (i < k.size() && isWord(k[i], "all")) ++i;

    std::vector<bool> parens; // true for a sub-select
    int from = -1;
    for (int j = i; j < k.size(); ++j) {
        const Token& x = k[j];
        if (isPunct(x, '(')) {
            parens.push_back(j + 1 < k.size() && isWord(k[j + 1], "select"));
            continue;
        }
        if (isPunct(x, ')')) {
            if (!parens.empty()) parens.pop_back();
            continue;
        }
        // Only a FROM outside all brackets belongs to the outer statement. In select a, (select
        // max(x) from b) from c the one before b is passed over and c becomes the table.
        if (parens.empty() && isWord(x, "from")) {
            from = j;
            // Goes back over the four letters of the keyword to its start, where one more column
            // can be put in.
            t.insertAt = x.end - 4;
            break;
        }
        // An aggregate outside a sub-select merges rows, so a result row would no longer stand for
        // one table row. Inside a sub-select it only computes a value and does no harm. The names
        // are matched without counting arguments, so min(a, b) makes the set read only too.
        const bool inSubSelect = std::find(parens.begin(), parens.end(), true) != parens.end();
        if (!inSubSelect && j + 1 < k.size() && isPunct(k[j + 1], '(')
            && isAnyWord(x, {"count", "sum", "avg", "min", "max", "total", "group_concat"}))
            return false;
    }
    if (from < 0 || from + 1 >= k.size()) return false;
    int j = from + 1;
    // A sub-select in place of the table starts with a bracket, which is neither a word nor a
    // name, and is turned down here.
    if (k[j].kind != Token::Word && k[j].kind != Token::Name) return false;
    t.table = k[j].text;
    t.qualifier = quoted(t.table);
    ++j;
    if (j < k.size() && isPunct(k[j], '.')) return false; // another schema
    if (j < k.size() && isPunct(k[j], '(')) return false; // table function
    // Once a table has an alias, SQLite no longer accepts its real name as a qualifier, so the
    // added rowid column has to use the alias.
    if (j + 1 < k.size() && isWord(k[j], "as")) {
        t.qualifier = quoted(k[j + 1].text);
        j += 2;
    } else if (j < k.size() && (k[j].kind == Token::Name || k[j].kind == Token::Word)
               && !isAnyWord(k[j], {"where", "order", "limit", "group", "join", "left", "right", "inner", "outer",
                                    "cross", "natural", "union", "except", "intersect", "having", "indexed", "not",
                                    "on", "using", "window"})) {
        // A word after the table is its alias unless it is one of the keywords that can follow
        // there: from orders o where gives "o", from orders where gives "orders".
        t.qualifier = quoted(k[j].text);
        ++j;
    }
    // The rest is searched for signs of a second table or of merged rows. Brackets are skipped, so
    // the comma in a condition such as x in (1, 2) does not count.
    int depth = 0;
    for (; j < k.size(); ++j) {
        const Token& x = k[j];
        if (isPunct(x, '(')) { ++depth; continue; }
        if (isPunct(x, ')')) { --depth; continue; }
        if (depth != 0) continue;
        if (isPunct(x, ',') || isAnyWord(x, {"join", "group", "union", "except", "intersect", "having"}))
            return false;
    }
    return true;
}

// Names the rowid column that analyse() adds. open() finds that column by its position, not by
// this name.
constexpr const char* KeyAlias = "__key__";

} // namespace

// ---------------------------------------------------------------- values

QString asText(const QVariant& v) { return textOf(v); }

namespace {
// Digits, punctuation and Chinese characters have one form only. A search text made of these can
// use the faster exact search.
bool hasCase(QStringView t)
{
    for (QChar c : t)
        if (c.toLower() != c.toUpper()) return true;
    return false;
}

bool findLiteral(QStringView hay, QStringView needle)
{
    const qsizetype nn = needle.size();
    if (nn == 0) return true;
    if (nn > hay.size()) return false;
    const char16_t* p = hay.utf16();
    // One past the last position where the needle still fits: 5 characters searched for 2 leave 4
    // possible starts. This also keeps the memcmp below inside the text.
    const char16_t* const end = p + (hay.size() - nn + 1);
    const char16_t* const q = needle.utf16();
    for (;;) {
        p = std::find(p, end, q[0]);
        if (p == end) return false;
        if (std::memcmp(p + 1, q + 1, size_t(nn - 1) * sizeof(char16_t)) == 0) return true;
        ++p;
    }
}
}

bool containsText(const QVariant& v, QStringView typed, Qt::CaseSensitivity cs)
{
    // Holds the converted text of a value that is not a string for as long as hay points into it.
    // A string value is viewed where it lies, without a copy.
    const QString own = v.typeId() == QMetaType::QString ? QString() : textOf(v);
    const QStringView hay = v.typeId() == QMetaType::QString ? QStringView(*static_cast<const QString*>(v.constData()))
                                                              : QStringView(own);
    if (cs == Qt::CaseInsensitive && hasCase(typed)) return hay.contains(typed, Qt::CaseInsensitive);
    return findLiteral(hay, typed);
}

QVariant toStorage(const QVariant& v)
{
    // Brings every value to the few forms that are kept in the database and in the store, so both
    // can be compared directly. Null and invalid values, dates included, become an invalid
    // QVariant, which is bound as NULL.
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid()) return QVariant();
        // A date is stored as midnight of that day, for example 2024-03-05 00:00:00. It then has
        // the same shape as a stored date with time, and the texts sort in time order.
        return QVariant(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return QVariant();
        return QVariant(dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (!t.isValid()) return QVariant();
        return QVariant(t.toString(QStringLiteral("hh:mm:ss")));
    }
    case QMetaType::Bool:
        return QVariant(qlonglong(v.toBool() ? 1 : 0));
    // All integer widths become qlonglong, so the code that follows has only LongLong to check
    // for.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(qlonglong(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(v.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return v;
    default:
        // Other types are kept as their text when they have one, and are otherwise dropped to
        // null.
        if (v.canConvert<QString>()) return QVariant(v.toString());
        return QVariant();
    }
}

// ------------------------------------------------------------ statements

// Prepared statements are kept per text: the front desk opens the same
// look-ups over and over, and preparing costs more than running them.
struct Connection::Cache {
    // Holds only statements that are not in use. Taking one removes it, so two users of the same
    // text never step one handle at the same time.
    QHash<QString, sqlite3_stmt*> idle;
    // Has to run before the connection is closed. With statements left over, sqlite3_close_v2()
    // would keep the connection alive behind the scenes.
    void clear()
    {
        for (sqlite3_stmt* s : std::as_const(idle)) sqlite3_finalize(s);
        idle.clear();
    }
};

// One statement in use: taken from the connection's cache, bound,
// stepped, and given back reset.
class Statement {
public:
    // A constructor that throws gets no destructor call, so each error path below finalizes the
    // handle itself before it throws.
    Statement(Connection& c, const QString& sql) : c_(c), sql_(sql)
    {
        if (!c.db_) throw Error(QStringLiteral("数据库没有打开"));
        if (c.cache_) s_ = c.cache_->idle.take(sql);
        if (s_) return;
        const QByteArray u = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(c.db_, u.constData(), int(u.size()), &s_, &tail) != SQLITE_OK) {
            // The error is composed first, while the handle still describes the failed prepare and
            // not the finalize that follows.
            Error e = failure(c.db_, sql);
            sqlite3_finalize(s_);
            s_ = nullptr;
            throw e;
        }
        // SQLite prepares a text of only spaces or comments without an error but returns no
        // statement.
        if (!s_) throw failure(QStringLiteral("语句为空"), sql);
        // SQLite compiles only the first statement and points to what is left. The rest is
        // compiled as a test: a trailing space or comment yields no statement and is accepted,
        // while a second statement is refused instead of being silently left out.
        if (tail && *tail) {
            sqlite3_stmt* more = nullptr;
            sqlite3_prepare_v2(c.db_, tail, -1, &more, nullptr);
            if (more) {
                sqlite3_finalize(more);
                sqlite3_finalize(s_);
                s_ = nullptr;
                throw failure(QStringLiteral("一次只能执行一条语句"), sql);
            }
        }
    }
    ~Statement()
    {
        if (!s_) return;
        // The reset ends the read that an unfinished statement may still hold open. Clearing the
        // bindings matters because a reset keeps them, and a cached statement would otherwise hold
        // on to its last values.
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        // At most 256 statements are kept, one for each text. When two with the same text were in
        // use together, the second one to finish is finalized.
        if (c_.db_ && c_.cache_ && c_.cache_->idle.size() < 256 && !c_.cache_->idle.contains(sql_))
            c_.cache_->idle.insert(sql_, s_);
        else
            sqlite3_finalize(s_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return s_; }

    // Every named parameter of the statement gets its value by name (a
    // null value binds NULL); values given for names not in it are
    // ignored. A name given no value at all is an error: bound as NULL it
    // would quietly find no rows, and a mistyped name would go unnoticed.
    void bind(const QHash<QString, QVariant>& params)
    {
        const int n = sqlite3_bind_parameter_count(s_);
        for (int i = 1; i <= n; ++i) {
            // The name comes with its leading sign, which is cut off below, so :id is looked up as
            // id and ?1 as 1. A bare ? has no name and is bound as NULL.
            const char* raw = sqlite3_bind_parameter_name(s_, i);
            QVariant v;
            if (raw && *raw) {
                const QString name = QString::fromUtf8(raw + 1);
                // The exact spelling is tried first, so it wins when two given names differ only
                // in case.
                auto it = params.constFind(name);
                bool found = it != params.constEnd();
                if (found) {
                    v = *it;
                } else {
                    for (auto p = params.constBegin(); p != params.constEnd(); ++p)
                        if (p.key().compare(name, Qt::CaseInsensitive) == 0) { v = p.value(); found = true; break; }
                }
                if (!found) throw failure(QStringLiteral("参数没有赋值：") + QString::fromUtf8(raw), sql_);
            }
            check(bindValue(s_, i, v));
        }
    }
    // Positions count from 1, as in SQLite.
    void bindAt(int i, const QVariant& v) { check(bindValue(s_, i, v)); }

    // True means a row is ready to be read, false that the statement has finished. Anything else
    // throws, including a database still locked after the busy timeout.
    bool step()
    {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw failure(c_.db_, sql_);
    }
    // Runs to the end; the rows it changed.
    int run()
    {
        // sqlite3_changes() keeps the count of the last data change, so a statement that changes
        // nothing would repeat an older number. Comparing the running total first tells whether
        // this one changed any rows at all.
        const int before = sqlite3_total_changes(c_.db_);
        while (step()) {}
        return sqlite3_total_changes(c_.db_) != before ? sqlite3_changes(c_.db_) : 0;
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK) throw failure(c_.db_, sql_);
    }
    Connection& c_;
    QString sql_;
    sqlite3_stmt* s_ = nullptr;
};

Error failureOf(sqlite3* h, const QString& statement) { return failure(h, statement); }

// An empty name turns the log off.
void setFailureLog(const QString& file)
{
    const QMutexLocker hold(&logLock);
    logFile() = file;
}

QString failureLog()
{
    const QMutexLocker hold(&logLock);
    return logFile();
}

// ------------------------------------------------------------ connection

Connection::Connection() = default;
Connection::~Connection() { close(); }

void Connection::run(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message belongs to SQLite's allocator and must be freed here, so it is copied before
        // that and before the throw.
        const QString m = err ? QString::fromUtf8(err) : lastMessage(db_);
        sqlite3_free(err);
        throw failure(db_, m, QString::fromUtf8(sql));
    }
}

void Connection::configure(const QString& password)
{
    const QByteArray key = password.toUtf8();
    // Setting the key does not test it. The key and the page size must both be in place before the
    // first page is read, and verify() does that read, so a wrong password shows up there.
    if (sqlite3_key(db_, key.constData(), int(key.size())) != SQLITE_OK)
        throw Error(lastMessage(db_));
    // 4 KiB pages and a 64 MiB cache: SQLCipher 3's defaults make the
    // period sums many times slower.
    // Set before the first read, so that another process's short write
    // lock makes the opening wait rather than fail.
    sqlite3_busy_timeout(db_, 2000);
    run("PRAGMA cipher_page_size = 4096");
    verify();
    // A negative size counts KiB, so this is 65536 KiB, or 64 MiB. These settings belong to the
    // connection and not to the file, which is why each opening repeats them.
    run("PRAGMA cache_size = -65536");
    // References between tables are neither checked nor cascaded on this connection.
    run("PRAGMA foreign_keys = OFF");
    // Kept across close(), which only empties it, so a reopened connection uses the same object
    // again.
    if (!cache_) cache_ = std::make_unique<Cache>();
}

// Reads the first page, which is where a wrong key shows.
void Connection::verify()
{
    sqlite3_stmt* s = nullptr;
    // Preparing already reads the schema, so a bad key or a damaged page can show at this call or
    // at the step. Both results end up in rc.
    int rc = sqlite3_prepare_v2(db_, "select count(*) from sqlite_master", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    if (rc == SQLITE_OK) return;
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT) throw Error(DamagedFile);
    // A wrong key and a file that is no database look the same to SQLite. openWith() compares its
    // error with this very text to decide whether to look further, so the constant has to be
    // thrown unchanged.
    if (primary == SQLITE_NOTADB) throw Error(WrongKey);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw Error(QStringLiteral("数据库文件被占用"));
    throw Error(lastMessage(db_));
}

void Connection::open(const QString& path, const QString& password) { openWith(path, password, false); }

void Connection::openReadOnly(const QString& path, const QString& password) { openWith(path, password, true); }

void Connection::openWith(const QString& path, const QString& password, bool readOnly)
{
    // The previous database is closed first, so a failed opening leaves the connection closed and
    // not on the old file.
    close();
    const QFileInfo fi(path);
    if (!fi.exists()) throw openFailure(path, QStringLiteral("文件不存在"));
    if (!fi.isFile()) throw openFailure(path, QStringLiteral("不是文件"));
    // SQLite takes an empty file for an empty database; ours never is.
    if (fi.size() == 0) throw openFailure(path, WrongKey);

    sqlite3* h = nullptr;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &h, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        const QString m = lastMessage(h);
        // SQLite usually hands out a handle even when opening fails. It supplies the message and
        // must then be closed.
        sqlite3_close_v2(h);
        throw openFailure(path, m);
    }
    // Set before the configuration, because the steps below work on db_. The handler then closes
    // it on failure.
    db_ = h;
    try {
        configure(password);
        // When a file may not be written, SQLite falls back to opening it read only without an
        // error, so the result has to be asked for.
        if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) throw Error(QStringLiteral("文件只读，不能写入"));
    } catch (const Error& e) {
        close();
        // The check derives the key again over 64000 rounds, which takes time, so it runs only
        // after the key seemed wrong. When a later page fits the password, the message changes
        // from a wrong password to a damaged file.
        if (e.text() == WrongKey && passwordFitsALaterPage(path, password))
            throw openFailure(path, DamagedFile);
        throw openFailure(path, e.text());
    }
    path_ = path;
}

void Connection::create(const QString& path, const QString& password)
{
    close();
    // Refusing an existing file also protects it from the removal further down, which deletes the
    // path when setting up the new database fails.
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("无法建立数据库文件：") + path + QStringLiteral("（文件已存在）"));
    if (password.isEmpty())
        throw Error(QStringLiteral("无法建立数据库文件：") + path + QStringLiteral("（数据库密码不能为空）"));
    sqlite3* h = nullptr;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString m = lastMessage(h);
        sqlite3_close_v2(h);
        throw Error(QStringLiteral("无法建立数据库文件：") + path + QStringLiteral("（") + m + QStringLiteral("）"));
    }
    db_ = h;
    try {
        configure(password);
        // Writes the first page now, so the file exists encrypted.
        run("BEGIN IMMEDIATE; CREATE TABLE __init__(x); DROP TABLE __init__; COMMIT");
    } catch (const Error& e) {
        // The file is closed before it is removed, so a failed creation leaves no half-made
        // database to block the next try.
        close();
        QFile::remove(path);
        throw Error(QStringLiteral("无法建立数据库文件：") + path + QStringLiteral("（") + e.text() + QStringLiteral("）"));
    }
    path_ = path;
}

void Connection::close()
{
    // Statements are finalized before the handle goes. An unfinished transaction is rolled back by
    // SQLite when the connection closes, so the depth starts again at 0. Calling this on a
    // connection that is not open is allowed.
    if (cache_) cache_->clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    depth_ = 0;
    path_.clear();
}

// Runs any number of statements, without parameters. It stops at the first that fails, and the
// ones before it stay in effect unless the caller opened a transaction.
void Connection::execScript(const QString& sql)
{
    if (!db_) throw Error(QStringLiteral("数据库没有打开"));
    const QByteArray u = sql.toUtf8();
    char* err = nullptr;
    if (sqlite3_exec(db_, u.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString m = err ? QString::fromUtf8(err) : lastMessage(db_);
        sqlite3_free(err);
        throw failure(db_, m, sql);
    }
}

int Connection::exec(const QString& sql, const QHash<QString, QVariant>& params)
{
    Statement s(*this, sql);
    s.bind(params);
    return s.run();
}

// Gives the first column of the first row. A result without rows and a stored NULL both come back
// as an invalid QVariant, so the caller cannot tell them apart.
QVariant Connection::scalar(const QString& sql, const QHash<QString, QVariant>& params)
{
    Statement s(*this, sql);
    s.bind(params);
    if (!s.step()) return QVariant();
    return columnValue(s.get(), 0);
}

qint64 Connection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

void Connection::begin()
{
    if (!db_) throw Error(QStringLiteral("数据库没有打开"));
    // The outermost level takes the write lock at once, so a busy database fails here and not
    // halfway through the work. Inner levels are savepoints: the second begin() makes sp1, the
    // third sp2. The depth grows only after the statement succeeded.
    if (depth_ == 0) run("BEGIN IMMEDIATE");
    else run(QStringLiteral("SAVEPOINT sp%1").arg(depth_).toUtf8().constData());
    ++depth_;
}

void Connection::commit()
{
    if (!db_ || depth_ == 0) throw Error(QStringLiteral("没有进行中的事务，不能提交"));
    // At depth 2 this releases sp1, and only at depth 1 is anything made permanent. If the
    // statement fails the depth stays as it was, so a rollback() is still possible.
    if (depth_ == 1) run("COMMIT");
    else run(QStringLiteral("RELEASE sp%1").arg(depth_ - 1).toUtf8().constData());
    --depth_;
}

void Connection::rollback()
{
    if (!db_ || depth_ == 0) throw Error(QStringLiteral("没有进行中的事务，不能回滚"));
    // SQLite may have ended the transaction itself after a hard failure.
    if (sqlite3_get_autocommit(db_)) {
        // All levels are gone at once in that case. The rollback() of an outer level then finds
        // depth 0 and throws, which the destructor of Transaction absorbs.
        depth_ = 0;
        return;
    }
    if (depth_ == 1) {
        // The depth is lowered before the statement runs, so it does not stay too high when the
        // statement fails.
        depth_ = 0;
        run("ROLLBACK");
    } else {
        --depth_;
        // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it has to be
        // released as well.
        run(QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(depth_).toUtf8().constData());
    }
}

Transaction::~Transaction()
{
    if (done_) return;
    // A destructor may run while another exception is on its way, and a second one leaving it
    // would end the program.
    try {
        c_.rollback();
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (done_) return;
    c_.commit();
    // Set only after the commit succeeded, so a failed commit is still rolled back by the
    // destructor.
    done_ = true;
}

// --------------------------------------------------------------- data set

// The fetched rows, held compactly: each row is one buffer of the cells'
// kinds (four bits a cell) followed by their bytes, texts as the UTF-8
// SQLite hands over, numbers in as few bytes as hold them. A value is
// made only for a cell that is read. Rows changed or appended since the
// open hold their values whole.
struct DataSet::Store {
    // The order matters. Null must be 0, because a row's header starts zeroed and a null cell sets
    // nothing. Fixed is indexed by these values, and everything from Text on carries its own
    // length. There are 15 kinds, which fits the four bits of a cell.
    enum Tag : uchar { Null, Int0, Int8, Int16, Int32, Int64, Real0, RealI8, RealI16, RealI32, Real64, Cents16, Cents32,
                       Text, Blob };
    // The number of data bytes for each kind before Text. Zeros such as Int0 and Real0 need none,
    // since the kind says it all.
    static constexpr uchar Fixed[] = {0, 0, 1, 2, 4, 8, 0, 1, 2, 4, 8, 2, 4};
    static constexpr size_t ChunkSize = 256 * 1024;

    int cols = 0;
    // Points into the chunks, whose memory never moves, so the pointers stay good while more rows
    // are added.
    std::vector<const uchar*> rows;                 // null for appended rows
    std::vector<std::unique_ptr<uchar[]>> chunks;
    uchar* free = nullptr;
    size_t left = 0;
    // A row found here takes the place of its packed form, which stays in the chunk unread.
    std::unordered_map<int, Values> changed;
    std::vector<uchar> scratch;

    int size() const { return int(rows.size()); }

    // Hands out bytes one after another and frees nothing until the whole store goes. Rows start
    // at any address, so their numbers are read and written with memcpy.
    uchar* take(size_t n)
    {
        if (n > left) {
            // Small results (a look-up's one row) take little; big ones
            // grow to chunks that need no copying as they fill.
            const size_t grown = chunks.size() < 8 ? size_t(1024) << chunks.size() : ChunkSize;
            // Chunks double from 1 KiB to 128 KiB over the first eight and then stay at 256 KiB. A
            // row larger than that gets a chunk of its own size. What was left of the previous
            // chunk is not used again.
            const size_t c = std::max(std::min(grown, ChunkSize), n);
            chunks.emplace_back(new uchar[c]);
            free = chunks.back().get();
            left = c;
        }
        uchar* p = free;
        free += n;
        left -= n;
        return p;
    }

    // Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
    // 0xAC 0x02. Texts shorter than 128 bytes thus spend one byte on their length.
    static void putVarint(std::vector<uchar>& out, size_t v)
    {
        while (v >= 0x80) {
            out.push_back(uchar(v | 0x80));
            v >>= 7;
        }
        out.push_back(uchar(v));
    }
    // Moves p past the length, so that it points to the first byte of the content.
    static size_t getVarint(const uchar*& p)
    {
        size_t v = 0;
        int shift = 0;
        for (;;) {
            const uchar b = *p++;
            v |= size_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
            shift += 7;
        }
    }
    // Stores the bytes in the machine's own order. That is enough because the store lives only in
    // memory and decode() reads it back the same way.
    template <typename T> static void putInt(std::vector<uchar>& out, T v)
    {
        const size_t at = out.size();
        out.resize(at + sizeof v);
        std::memcpy(out.data() + at, &v, sizeof v);
    }

    // An amount in cents when it reads back as exactly the same double,
    // else a value no cents field can hold.
    static qint64 cents(double v)
    {
        // The negated comparison also catches NaN, and the limit keeps v * 100 well inside 64
        // bits. The value returned instead is too large for both cents kinds, so the caller goes
        // on to Real64.
        if (!(std::fabs(v) < 2e9) || (v == 0 && std::signbit(v))) return std::numeric_limits<qint64>::max();
        const qint64 c = std::llround(v * 100);
        // 12.34 gives 1234, and 1234 / 100.0 is the same double again, so two bytes are enough.
        // 0.125 gives 13, which reads back as 0.13, so it is refused and stored in full.
        return double(c) / 100.0 == v ? c : std::numeric_limits<qint64>::max();
    }

    // Appends the statement's current row, its first n columns.
    void add(sqlite3_stmt* s, int n)
    {
        // Two cells share a header byte, so 5 columns take 3 bytes. The number passed in must
        // equal cols, because ref() and values() work out from cols where the data begins.
        const size_t head = size_t(n + 1) / 2;
        scratch.assign(head, 0);
        // Even columns use the low half of the byte, odd ones the high half.
        auto tag = [&](int i, uchar t) { scratch[size_t(i) / 2] |= uchar(t << ((i & 1) * 4)); };
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(s, i);
                // Each width is tested by casting and comparing: 200 turns into -56 as qint8, so
                // it needs Int16.
                if (v == 0) tag(i, Int0);
                else if (v == qint8(v)) { tag(i, Int8); putInt(scratch, qint8(v)); }
                else if (v == qint16(v)) { tag(i, Int16); putInt(scratch, qint16(v)); }
                else if (v == qint32(v)) { tag(i, Int32); putInt(scratch, qint32(v)); }
                else { tag(i, Int64); putInt(scratch, v); }
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(s, i);
                // Whole amounts (most money and measures) fit in fewer bytes;
                // -0.0 keeps its sign by being stored as it is.
                const bool whole = std::trunc(v) == v && std::fabs(v) < 2147483648.0 && !(v == 0 && std::signbit(v));
                const qint32 w = whole ? qint32(v) : 0;
                // Whole amounts have kinds of their own instead of sharing the integer ones, so
                // 5.0 comes back as a double and not as an integer.
                if (whole && w == 0) tag(i, Real0);
                else if (whole && w == qint8(w)) { tag(i, RealI8); putInt(scratch, qint8(w)); }
                else if (whole && w == qint16(w)) { tag(i, RealI16); putInt(scratch, qint16(w)); }
                else if (whole) { tag(i, RealI32); putInt(scratch, w); }
                else if (const qint64 c = cents(v); c == qint16(c)) { tag(i, Cents16); putInt(scratch, qint16(c)); }
                else if (c == qint32(c)) { tag(i, Cents32); putInt(scratch, qint32(c)); }
                else { tag(i, Real64); putInt(scratch, v); }
                break;
            }
            case SQLITE_TEXT: {
                const uchar* p = sqlite3_column_text(s, i);
                const size_t len = size_t(sqlite3_column_bytes(s, i));
                tag(i, Text);
                putVarint(scratch, len);
                scratch.insert(scratch.end(), p, p + len);
                break;
            }
            case SQLITE_BLOB: {
                const uchar* p = static_cast<const uchar*>(sqlite3_column_blob(s, i));
                const size_t len = size_t(sqlite3_column_bytes(s, i));
                tag(i, Blob);
                putVarint(scratch, len);
                // SQLite returns a null pointer for an empty blob, so there is nothing to copy
                // then.
                if (len) scratch.insert(scratch.end(), p, p + len);
                break;
            }
            default:
                break;
            }
        }
        uchar* to = take(scratch.size());
        std::memcpy(to, scratch.data(), scratch.size());
        rows.push_back(to);
    }

    // Where a stored cell's bytes are.
    struct Ref {
        uchar tag;
        const uchar* p;
        size_t len;
    };
    // Cells differ in size, so the way to field f leads over all cells before it, and later fields
    // cost more. f must lie within cols, because the loop has no other end.
    Ref ref(const uchar* row, int f) const
    {
        const uchar* d = row + size_t(cols + 1) / 2;
        for (int i = 0;; ++i) {
            const uchar t = uchar((row[i / 2] >> ((i & 1) * 4)) & 0x0f);
            // For texts and blobs, getVarint() has moved d to the content before it is returned or
            // skipped.
            size_t len = t < Text ? Fixed[t] : getVarint(d);
            if (i == f) return {t, d, len};
            d += len;
        }
    }
    static QVariant decode(const Ref& c)
    {
        // Copies out the number because its address may not be aligned for its type.
        auto get = [&](auto v) {
            std::memcpy(&v, c.p, sizeof v);
            return v;
        };
        switch (c.tag) {
        case Int0: return QVariant(qlonglong(0));
        case Int8: return QVariant(qlonglong(get(qint8())));
        case Int16: return QVariant(qlonglong(get(qint16())));
        case Int32: return QVariant(qlonglong(get(qint32())));
        case Int64: return QVariant(qlonglong(get(qint64())));
        case Real0: return QVariant(0.0);
        case RealI8: return QVariant(double(get(qint8())));
        case RealI16: return QVariant(double(get(qint16())));
        case RealI32: return QVariant(double(get(qint32())));
        case Real64: return QVariant(get(double()));
        // The same division that cents() tested, so exactly the fetched double comes back.
        case Cents16: return QVariant(double(get(qint16())) / 100.0);
        case Cents32: return QVariant(double(get(qint32())) / 100.0);
        case Text: return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(c.p), qsizetype(c.len)));
        case Blob: return QVariant(QByteArray(reinterpret_cast<const char*>(c.p), qsizetype(c.len)));
        default: return QVariant();
        }
    }

    QVariant cell(int r, int f) const
    {
        if (r < 0 || r >= size() || f < 0 || f >= cols) return QVariant();
        // This look-up must come before the packed row is read, because an appended row has no
        // packed form and its pointer is null.
        if (!changed.empty()) {
            auto it = changed.find(r);
            if (it != changed.end()) return it->second.value(f);
        }
        return decode(ref(rows[size_t(r)], f));
    }

    Values values(int r) const
    {
        if (!changed.empty()) {
            auto it = changed.find(r);
            if (it != changed.end()) return it->second;
        }
        // Goes through the packed row once. Asking cell() for each field would start again from
        // the first cell every time.
        Values out;
        if (r < 0 || r >= size()) return out;
        out.reserve(cols);
        const uchar* row = rows[size_t(r)];
        const uchar* d = row + size_t(cols + 1) / 2;
        for (int i = 0; i < cols; ++i) {
            const uchar t = uchar((row[i / 2] >> ((i & 1) * 4)) & 0x0f);
            const size_t len = t < Text ? Fixed[t] : getVarint(d);
            out.push_back(decode({t, d, len}));
            d += len;
        }
        return out;
    }
};

// The searched fields' text, folded for case, one buffer per field with
// each row's end in it; made again after any change of the rows.
struct DataSet::Prepared {
    struct Field {
        int at;
        std::vector<char> text;
        // Row r's text runs from end[r - 1], or 0 for the first row, up to end[r]. A null cell
        // still gets an entry, so that the positions match the rows.
        std::vector<quint32> end;
    };
    // The version_ of the data set this text was made from. A different number means the rows have
    // changed since.
    quint64 version = 0;
    std::vector<Field> fields;
};

namespace {
// Simple case folding, the one QString's case-insensitive search uses,
// so that a literal search of folded text finds what it finds. Works on
// the UTF-8 in place: only a character that folds is written anew.
void appendFolded(std::vector<char>& out, const char* p, size_t len)
{
    const size_t at = out.size();
    out.insert(out.end(), p, p + len);
    // Taken after the insert, which may have moved the buffer. These pointers are good only until
    // the output changes size again further down.
    char* o = out.data() + at;
    const uchar* u = reinterpret_cast<const uchar*>(o);
    for (size_t i = 0; i < len;) {
        const uchar c = u[i];
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z') o[i] = char(c + 32);
            ++i;
            continue;
        }
        // A multi-byte character: decoded, folded, and rewritten when the
        // fold differs (the rest of the text then goes the slow way).
        const size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
        // A stray or cut-off byte is copied as it is, so it can still match the same byte in the
        // search text.
        if (i + n > len || n == 1) { ++i; continue; }
        // The lead byte gives the top bits and each further byte six more: E4 B8 AD becomes
        // U+4E2D.
        char32_t cp = n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (u[i + k] & 0x3f);
        // Chinese, Japanese and their punctuation (U+3000 to U+9FFF) have
        // no case: most of the text here, and no look-up needed.
        const char32_t f = (cp >= 0x3000 && cp < 0xa000) ? cp : QChar::toCaseFolded(cp);
        if (f == cp) {
            i += n;
            continue;
        }
        // A folded character may need a different number of bytes, which rules out overwriting it
        // in place. The remainder is therefore read again from the input and folded as a whole,
        // and the output is cut back to the part already done.
        const QString rest = QString::fromUtf8(p + i, qsizetype(len - i));
        QString folded;
        folded.reserve(rest.size());
        for (char32_t x : rest.toUcs4()) {
            const char32_t g = QChar::toCaseFolded(x);
            if (QChar::requiresSurrogates(g)) {
                folded.append(QChar(QChar::highSurrogate(g)));
                folded.append(QChar(QChar::lowSurrogate(g)));
            } else {
                folded.append(QChar(char16_t(g)));
            }
        }
        const QByteArray b = folded.toUtf8();
        out.resize(at + i);
        out.insert(out.end(), b.constData(), b.constData() + b.size());
        return;
    }
}

bool findIn(const char* hay, size_t n, const char* needle, size_t m)
{
    if (m == 0) return true;
    if (m > n) return false;
    // The last start at which the needle still fits. It bounds memchr, so neither it nor memcmp
    // reads past the text.
    const char* const last = hay + (n - m);
    for (const char* p = hay; p <= last;) {
        p = static_cast<const char*>(std::memchr(p, needle[0], size_t(last - p) + 1));
        if (!p) return false;
        if (std::memcmp(p + 1, needle + 1, m - 1) == 0) return true;
        ++p;
    }
    return false;
}
} // namespace

struct DataSet::Pending {
    enum Kind { Insert, Update, Delete } kind;
    // The index in the store, which stays the same when rows are filtered or removed. A row has at
    // most one entry here.
    int row;
    Values original;       // values as fetched (Update, Delete)
    QVector<bool> changed; // fields set (Insert, Update)
};

struct DataSet::Shape {
    // False makes the next open() look at the statement again.
    bool analysed = false;
    bool editable = false;
    QString table;       // name as the schema spells it
    QString querySql;    // the statement run, with the row key first
    QString keyColumn;   // integer primary key, or rowid
    // Fields of the last open, reused while the statement yields the same
    // column names (look-ups reopen the same statement all day).
    bool namesKeyed = false;
    QVector<QByteArray> rawNames;
    QStringList fields;
    // The table column behind each field, or empty for an expression. Fields without a column can
    // be shown but are never written.
    QVector<QString> columns;
    QHash<QString, int> index;
    // The room to reserve at the next opening, taken from the size of the last result.
    qsizetype rowsHint = 16;
};

DataSet::DataSet(Connection* c, const QString& sql, QObject* parent)
    : QObject(parent), conn_(c), sql_(sql), store_(std::make_unique<Store>()), shape_(std::make_unique<Shape>())
{
}

// ------------------------------------------------------------ rows held

QVariant Row::operator[](int field) const { return ds_ ? ds_->cell(row_, field) : QVariant(); }
// A Row holds only the set and a store index, so it shows the values of the moment and must not be
// used after the set is closed or gone. A default one has no fields.
int Row::size() const { return ds_ && row_ >= 0 ? ds_->fieldCount() : 0; }

int DataSet::rowTotal() const { return store_->size(); }
QVariant DataSet::cell(int r, int f) const { return store_->cell(r, f); }
DataSet::Values DataSet::rowValues(int r) const { return store_->values(r); }

void DataSet::setRowValues(int r, Values v)
{
    store_->changed[r] = std::move(v);
    // Tells searchRows() that its prepared text is out of date.
    ++version_;
}

void DataSet::setCell(int r, int f, const QVariant& v)
{
    auto it = store_->changed.find(r);
    // The first change to a row unpacks all of its fields, and from then on they are read from
    // here.
    if (it == store_->changed.end()) it = store_->changed.emplace(r, store_->values(r)).first;
    it->second[f] = v;
    ++version_;
}

DataSet::~DataSet() = default;

void DataSet::setConnection(Connection* c)
{
    // The rows and the analysis belong to the old connection and are dropped. The statement and
    // its parameters stay, unlike in setSql(), which clears the parameters too.
    close();
    conn_ = c;
    *shape_ = Shape();
}

void DataSet::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    params_.clear();
    *shape_ = Shape();
}

void DataSet::setParam(const QString& name, const QVariant& v)
{
    QString n = name;
    // Names are kept without the colon, because that is how bind() looks them up. A new value
    // takes effect at the next open() or execSql().
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    params_.insert(n, v);
}

QVariant DataSet::param(const QString& name) const
{
    QString n = name;
    if (n.startsWith(QLatin1Char(':'))) n.remove(0, 1);
    return params_.value(n);
}

void DataSet::clearParams() { params_.clear(); }

void DataSet::requireOpen() const
{
    if (!open_) throw Error(QStringLiteral("数据集没有打开"));
}

void DataSet::requireEditable() const
{
    requireOpen();
    if (!shape_->editable) throw Error(QStringLiteral("数据集不能修改"));
}

void DataSet::requireCurrent() const
{
    requireOpen();
    if (currentRow() < 0) throw Error(QStringLiteral("数据集为空，没有当前记录"));
}

int DataSet::currentRow() const
{
    // Translates the cursor, a position among the visible rows, into a store index. -1 means there
    // is no current row.
    return (cur_ >= 0 && cur_ < visible_.size()) ? visible_[cur_] : -1;
}

QString DataSet::tableName() const { return shape_->table; }

qint64 DataSet::currentKey() const
{
    const int r = currentRow();
    // Gives -1 without a current row and also for a read-only set, which has no keys. An appended
    // row not yet inserted has 0.
    return (r >= 0 && r < keys_.size()) ? keys_[r] : -1;
}

void DataSet::analyse()
{
    Shape& sh = *shape_;
    // Starts from a shape that is not editable, so each early return below leaves the set read
    // only.
    sh = Shape();
    sh.analysed = true;
    Target t;
    if (!findTarget(sql_, t)) return;
    QString sqlText;
    {
        // Views are left out and thus stay read only. Table names ignore case in SQLite, and the
        // spelling found here is the one used from now on.
        Statement s(*conn_, QStringLiteral("select name, sql from sqlite_master where type='table' and name=?1 collate nocase"));
        s.bindAt(1, t.table);
        if (!s.step()) return;
        sh.table = columnValue(s.get(), 0).toString();
        sqlText = columnValue(s.get(), 1).toString();
    }
    // Such a table has no rowid to tell its rows apart, so its rows cannot be written back.
    if (sqlText.contains(QStringLiteral("without rowid"), Qt::CaseInsensitive)) {
        sh.table.clear();
        return;
    }
    QStringList keys;
    bool integerKey = false;
    {
        Statement s(*conn_, QStringLiteral("pragma table_info(") + quoted(sh.table) + QStringLiteral(")"));
        while (s.step()) {
            if (sqlite3_column_int(s.get(), 5) > 0) {
                keys << columnValue(s.get(), 1).toString();
                integerKey = columnValue(s.get(), 2).toString().compare(QStringLiteral("integer"), Qt::CaseInsensitive) == 0;
            }
        }
    }
    // A single column declared INTEGER PRIMARY KEY is another name for the rowid, so the fetched
    // rowid fits it. Tables with a text key or a key of several columns are addressed by rowid
    // itself.
    sh.keyColumn = (keys.size() == 1 && integerKey) ? keys.first() : QStringLiteral("rowid");
    // The key goes last, so that "order by 1" still means the first field.
    sh.querySql = sql_.left(t.insertAt) + QStringLiteral(", ") + t.qualifier + QStringLiteral(".rowid as ")
                  + QLatin1String(KeyAlias) + QLatin1Char(' ') + sql_.mid(t.insertAt);
    // For select a from t, querySql is now select a , "t".rowid as __key__ from t.
    sh.editable = true;
}

void DataSet::open()
{
    if (!conn_ || !conn_->isOpen()) throw Error(QStringLiteral("数据库没有打开"));
    if (open_) close();
    if (!shape_->analysed) analyse();

    // The result is gathered in local objects and installed only when it is complete. A statement
    // that fails halfway leaves the set closed and not partly filled.
    auto rows = std::make_unique<Store>();
    QVector<qint64> keys;
    rows->rows.reserve(size_t(shape_->rowsHint));

    auto fetch = [&](const QString& sql, bool keyed) {
        Statement s(*conn_, sql);
        s.bind(params_);
        sqlite3_stmt* st = s.get();
        // The key comes after the n visible columns and is not counted as a field, so its index is
        // n.
        const int n = sqlite3_column_count(st) - (keyed ? 1 : 0);
        Shape& sh = *shape_;
        bool same = sh.namesKeyed == keyed && sh.rawNames.size() == n;
        for (int i = 0; same && i < n; ++i) same = sh.rawNames[i] == sqlite3_column_name(st, i);
        if (!same) {
            sh.namesKeyed = keyed;
            sh.rawNames.clear();
            sh.fields.clear();
            sh.columns.clear();
            sh.index.clear();
            for (int i = 0; i < n; ++i) {
                sh.rawNames << QByteArray(sqlite3_column_name(st, i));
                sh.fields << QString::fromUtf8(sh.rawNames.back());
                // When two fields have the same name, the first one is found by that name.
                if (!sh.index.contains(sh.fields.back())) sh.index.insert(sh.fields.back(), i);
                QString col;
                if (keyed) {
                    // SQLite names the table and column a result comes from and gives null for an
                    // expression. A column of another table, reached through a sub-select, is left
                    // without a column name, so it is never written to this table.
                    const char* tn = sqlite3_column_table_name(st, i);
                    const char* on = sqlite3_column_origin_name(st, i);
                    if (tn && on && QString::fromUtf8(tn).compare(sh.table, Qt::CaseInsensitive) == 0)
                        col = QString::fromUtf8(on);
                }
                sh.columns << col;
            }
        }
        rows->cols = n;
        if (keyed) keys.reserve(qsizetype(rows->rows.capacity()));
        while (s.step()) {
            rows->add(st, n);
            if (keyed) keys.push_back(sqlite3_column_int64(st, n));
        }
    };

    // A statement that fails (a scratch table not made yet) is looked at
    // again next time.
    struct Forget {
        Shape& sh;
        bool armed = true;
        ~Forget() { if (armed) sh.analysed = false; }
    } forget{*shape_};
    bool keyed = shape_->editable;
    if (keyed) {
        try {
            fetch(shape_->querySql, true);
        } catch (const Error&) {
            // The key column could not be added (a view, an unusual
            // statement): the data set is read only.
            keyed = false;
            // Whatever the failed attempt had already fetched is thrown away, so that no row
            // appears twice.
            rows = std::make_unique<Store>();
            keys.clear();
        }
    }
    if (!keyed) {
        fetch(sql_, false);
        shape_->editable = false;
    }
    forget.armed = false;

    fields_ = shape_->fields;
    fieldColumn_ = shape_->columns;
    fieldIndex_ = shape_->index;
    // Adds an eighth for growth: 1000 rows reserve room for 1125 the next time.
    shape_->rowsHint = std::max<qsizetype>(16, rows->size() + rows->size() / 8);
    store_ = std::move(rows);
    ++version_;
    keys_ = std::move(keys);
    gone_.fill(0, store_->size());
    keyColumn_ = shape_->keyColumn;
    state_ = State::Browse;
    editRow_ = -1;
    open_ = true;
    rebuildVisible();
    // The cursor starts on the first row with the bof mark set. The eof mark is set only for an
    // empty result.
    cur_ = visible_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.isEmpty();
    // Sent last, when all members agree with each other, because a listener may read the set at
    // once.
    emit reset();
    emit currentChanged(cur_);
}

void DataSet::close()
{
    const bool was = open_;
    open_ = false;
    state_ = State::Browse;
    editRow_ = -1;
    editBuf_.clear();
    touched_.clear();
    // Batch changes not yet written are dropped here without being sent, just like an edit not yet
    // posted. The shape is kept, so opening the same statement again needs no new analysis.
    pending_.clear();
    fields_.clear();
    fieldColumn_.clear();
    fieldIndex_.clear();
    store_ = std::make_unique<Store>();
    ++version_;
    prepared_.reset();
    keys_ = QVector<qint64>();
    gone_ = QVector<char>();
    visible_ = QVector<int>();
    cur_ = -1;
    bof_ = eof_ = true;
    if (was) emit reset();
}

int DataSet::execSql()
{
    if (!conn_ || !conn_->isOpen()) throw Error(QStringLiteral("数据库没有打开"));
    // Works from the text and parameters alone, so the set need not be open, and rows it holds are
    // not refreshed.
    Statement s(*conn_, sql_);
    s.bind(params_);
    return s.run();
}

// ------------------------------------------------------------ navigation

void DataSet::rebuildVisible()
{
    visible_.clear();
    const int n = rowTotal();
    visible_.reserve(n);
    const bool f = filtered();
    std::vector<char> hit;
    // The quick text search runs first, and the filter function is called only for rows that
    // passed it. An empty hit list means no search was asked for. The cursor is not adjusted here,
    // so callers have to set it afterwards.
    if (f && !search_.text.isEmpty()) searchRows(hit);
    for (int i = 0; i < n; ++i) {
        if (gone_[i]) continue;
        if (!hit.empty() && !hit[size_t(i)]) continue;
        if (f && filter_ && !filter_(*this, Row(this, i))) continue;
        visible_.push_back(i);
    }
}

// Marks the rows in which one of the searched fields holds the text.
void DataSet::searchRows(std::vector<char>& hit)
{
    const int n = rowTotal();
    hit.assign(size_t(n), 0);
    // The folded text is reused from one keystroke to the next until a row changes.
    if (!prepared_ || prepared_->version != version_) {
        prepared_ = std::make_unique<Prepared>();
        prepared_->version = version_;
    }
    Prepared& pr = *prepared_;
    QVector<int> at;
    for (const QString& name : std::as_const(search_.fields)) {
        const int i = fieldIndex(name);
        // An unknown field is reported and skipped. If none is left, no row matches.
        if (i >= 0) at.push_back(i);
        else qWarning("text search: no field %s", qPrintable(name));
    }
    std::vector<size_t> use;
    for (int f : std::as_const(at)) {
        auto it = std::find_if(pr.fields.begin(), pr.fields.end(), [f](const Prepared::Field& x) { return x.at == f; });
        if (it == pr.fields.end()) {
            // Folded once per open: the cost of the first keystroke only.
            Prepared::Field pf{f, {}, {}};
            pf.end.reserve(size_t(n));
            pf.text.reserve(size_t(n) * 16);
            const Store& st = *store_;
            for (int r = 0; r < n; ++r) {
                if ((st.changed.empty() || !st.changed.count(r)) && st.rows[size_t(r)]) {
                    // Text is folded straight from the packed bytes, without making a QString for
                    // each row.
                    const Store::Ref c = st.ref(st.rows[size_t(r)], f);
                    if (c.tag == Store::Text) {
                        appendFolded(pf.text, reinterpret_cast<const char*>(c.p), c.len);
                    } else if (c.tag != Store::Null) {
                        const QVariant v = Store::decode(c);
                        const QByteArray u = (search_.textOf ? search_.textOf(v) : textOf(v)).toUtf8();
                        appendFolded(pf.text, u.constData(), size_t(u.size()));
                    }
                } else {
                    // A row changed since the open reads from its values.
                    const QVariant v = st.cell(r, f);
                    if (!v.isNull()) {
                        const bool text = v.typeId() == QMetaType::QString;
                        const QByteArray u = (text || !search_.textOf ? textOf(v) : search_.textOf(v)).toUtf8();
                        appendFolded(pf.text, u.constData(), size_t(u.size()));
                    }
                }
                // Added for each row, null or not, or the positions after it would belong to the
                // wrong rows.
                pf.end.push_back(quint32(pf.text.size()));
            }
            pr.fields.push_back(std::move(pf));
            it = pr.fields.end() - 1;
        }
        // Positions are kept instead of pointers, because adding another field may move the whole
        // list.
        use.push_back(size_t(it - pr.fields.begin()));
    }
    std::vector<char> needle;
    const QByteArray typed = search_.text.toUtf8();
    // The search text is folded by the same function as the rows, so a plain byte comparison
    // ignores case.
    appendFolded(needle, typed.constData(), size_t(typed.size()));
    const size_t m = needle.size();
    for (size_t u : use) {
        const Prepared::Field& pf = pr.fields[u];
        const char* base = pf.text.data();
        size_t from = 0;
        for (int r = 0; r < n; ++r) {
            const size_t to = pf.end[size_t(r)];
            // The search stays within one row's part of the buffer, so a match cannot span two
            // rows. A row found through an earlier field is not searched again.
            if (!hit[size_t(r)] && findIn(base + from, to - from, needle.data(), m)) hit[size_t(r)] = 1;
            from = to;
        }
    }
}

int DataSet::recordCount() const { return open_ ? int(visible_.size()) : 0; }
bool DataSet::eof() const { return !open_ || visible_.isEmpty() || eof_; }
bool DataSet::bof() const { return !open_ || visible_.isEmpty() || bof_; }
int DataSet::recNo() const { return open_ && !visible_.isEmpty() ? cur_ : -1; }

// Moving off a row being edited posts it, as the grids expect.
void DataSet::browseMode()
{
    // If posting throws, the exception passes through the caller's move as well, and the cursor
    // stays on the row being edited.
    if (state_ != State::Browse) post();
}

void DataSet::moveTo(int i)
{
    const int before = cur_;
    cur_ = i;
    // Listeners are told only about a real change of position, so stepping against either end
    // stays quiet.
    if (cur_ != before) emit currentChanged(cur_);
}

void DataSet::first()
{
    if (!open_) return;
    browseMode();
    bof_ = true;
    eof_ = visible_.isEmpty();
    moveTo(visible_.isEmpty() ? -1 : 0);
}

void DataSet::last()
{
    if (!open_) return;
    browseMode();
    eof_ = true;
    bof_ = visible_.isEmpty();
    moveTo(int(visible_.size()) - 1);
}

void DataSet::next()
{
    if (!open_) return;
    browseMode();
    // Reaching the last row does not yet set the eof mark; only another next() there does, with
    // the cursor staying in place. A loop that runs until eof() therefore handles the last row
    // exactly once.
    if (cur_ + 1 < visible_.size()) {
        bof_ = eof_ = false;
        moveTo(cur_ + 1);
    } else {
        eof_ = true;
    }
}

void DataSet::prior()
{
    if (!open_) return;
    browseMode();
    if (cur_ > 0) {
        bof_ = eof_ = false;
        moveTo(cur_ - 1);
    } else {
        bof_ = true;
    }
}

void DataSet::setRecNo(int i)
{
    if (!open_ || visible_.isEmpty()) return;
    browseMode();
    bof_ = eof_ = false;
    // A position out of range moves to the nearest end. The bof and eof marks stay off even there.
    moveTo(std::clamp(i, 0, int(visible_.size()) - 1));
}

bool DataSet::locate(const QString& field, const QVariant& value, bool caseInsensitive)
{
    requireOpen();
    const int f = fieldIndex(field);
    if (f < 0) throw Error(QStringLiteral("字段不存在：") + field);
    browseMode();
    // The value is brought to its stored form first, so a QDate can match the text kept in the
    // row.
    const QVariant v = toStorage(value);
    // Looks only at visible rows, from the top, and stops at the first match. Without a match the
    // cursor stays where it was, although a row being edited has been posted by then.
    for (int i = 0; i < visible_.size(); ++i) {
        if (sameValue(cell(visible_[i], f), v, caseInsensitive)) {
            bof_ = eof_ = false;
            moveTo(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- fields

int DataSet::fieldIndex(const QString& name) const
{
    auto it = fieldIndex_.constFind(name);
    if (it != fieldIndex_.constEnd()) return *it;
    // Reached only when the exact spelling is unknown; the first field that matches regardless of
    // case is taken.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant DataSet::value(int i) const
{
    const int r = currentRow();
    // A missing row or a bad index gives an invalid value, while the look-up by name throws for an
    // unknown field.
    if (r < 0 || i < 0 || i >= fields_.size()) return QVariant();
    return cell(r, i);
}

QVariant DataSet::value(const QString& name) const
{
    requireOpen();
    const int i = fieldIndex(name);
    if (i < 0) throw Error(QStringLiteral("字段不存在：") + name);
    return value(i);
}

QString DataSet::asString(const QString& name) const { return textOf(value(name)); }

double DataSet::asFloat(const QString& name) const
{
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull()) return 0;
    bool ok = false;
    // Text is trimmed before it is read as a number. Null and text that is no number both give 0.
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0;
}

qint64 DataSet::asInt(const QString& name) const
{
    const QVariant v = value(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives
        // -3.
        return qint64(std::llround(v.toDouble()));
    default: {
        const QString t = textOf(v).trimmed();
        bool ok = false;
        // Tried as a whole number first, because a double cannot hold every integer above 2^53
        // exactly. Text such as "2.5" then goes through the double and is rounded like a stored
        // one.
        const qint64 n = t.toLongLong(&ok);
        if (ok) return n;
        const double d = t.toDouble(&ok);
        return ok ? qint64(std::llround(d)) : 0;
    }
    }
}

bool DataSet::asBool(const QString& name) const
{
    const QVariant v = value(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return false;
    case QMetaType::LongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0;
    default: {
        const QString t = textOf(v).trimmed();
        // Text counts as true when it says true in any case or is a number other than 0. Anything
        // else is false.
        if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0;
    }
    }
}

// i counts visible rows, while the Row itself keeps the store index.
Row DataSet::row(int i) const
{
    if (i < 0 || i >= visible_.size()) return Row();
    return Row(this, visible_[i]);
}

QVariant DataSet::valueAt(int i, int field) const
{
    if (i < 0 || i >= visible_.size()) return QVariant();
    return cell(visible_[i], field);
}

// ---------------------------------------------------------------- filter

void DataSet::setFilter(RowFilter f)
{
    filter_ = std::move(f);
    // Setting a filter alone also drops an earlier text search. Either form takes effect at once
    // only while filtering is switched on.
    search_ = TextSearch();
    if (filtered_) refilter();
}

void DataSet::setFilter(RowFilter f, TextSearch search)
{
    filter_ = std::move(f);
    search_ = std::move(search);
    if (filtered_) refilter();
}

void DataSet::setFiltered(bool on)
{
    if (filtered_ == on) return;
    filtered_ = on;
    refilter();
}

void DataSet::refilter()
{
    if (!open_) return;
    // A row being edited is posted before the list is made again, because the new filter might
    // hide it. The cursor then returns to the first visible row.
    browseMode();
    rebuildVisible();
    cur_ = visible_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.isEmpty();
    emit reset();
    emit currentChanged(cur_);
}

// --------------------------------------------------------------- editing

void DataSet::append()
{
    requireEditable();
    browseMode();
    // The null pointer stands for a row without a packed form, so its values have to be set right
    // after. The rows, keys_ and gone_ must stay equally long, since one index serves all three.
    store_->rows.push_back(nullptr);
    editRow_ = rowTotal() - 1;
    setRowValues(editRow_, Values(fields_.size()));
    keys_.push_back(0);
    gone_.push_back(0);
    // Shown at the end without asking the filter, so the user can see the row being filled in.
    visible_.push_back(editRow_);
    editBuf_ = rowValues(editRow_);
    touched_.fill(false, fields_.size());
    state_ = State::Insert;
    cur_ = int(visible_.size()) - 1;
    bof_ = eof_ = false;
    emit reset();
    emit currentChanged(cur_);
}

void DataSet::edit()
{
    requireEditable();
    if (state_ != State::Browse) return;
    // Editing an empty set starts a new row instead.
    if (visible_.isEmpty()) {
        append();
        return;
    }
    editRow_ = currentRow();
    // The copy lets cancel() restore the row, and in batch mode it becomes the original that
    // cancelBatch() goes back to.
    editBuf_ = rowValues(editRow_);
    touched_.fill(false, fields_.size());
    state_ = State::Edit;
}

void DataSet::setValue(const QString& field, const QVariant& v)
{
    requireOpen();
    const int f = fieldIndex(field);
    if (f < 0) throw Error(QStringLiteral("字段不存在：") + field);
    if (state_ == State::Browse) throw Error(QStringLiteral("数据集不在编辑状态，不能修改：") + field);
    // The change is visible in the store at once, before it is posted. It is converted first, so
    // the cell holds the same kind of value a fetch would give.
    setCell(editRow_, f, toStorage(v));
    touched_[f] = true;
    emit rowChanged(cur_);
}

DataSet::Pending* DataSet::pendingFor(int r)
{
    for (auto& p : pending_)
        if (p->row == r) return p.get();
    return nullptr;
}

void DataSet::post()
{
    if (state_ == State::Browse) return;
    const int r = editRow_;
    if (batch_) {
        // A row already waiting keeps its entry and its first original, and only the set of
        // changed fields grows. An inserted row that is edited later thus remains one insert.
        if (Pending* p = pendingFor(r)) {
            for (int i = 0; i < touched_.size(); ++i)
                if (touched_[i]) p->changed[i] = true;
        } else if (state_ == State::Insert) {
            pending_.push_back(std::make_unique<Pending>(Pending{Pending::Insert, r, {}, touched_}));
        } else {
            pending_.push_back(std::make_unique<Pending>(Pending{Pending::Update, r, editBuf_, touched_}));
        }
    } else if (state_ == State::Insert) {
        keys_[r] = insertRow(r, touched_);
        reread(r);
    } else {
        updateRow(r, touched_);
    }
    // Reached only when the write succeeded. After an exception the row is still in edit state, so
    // the user can correct it and post again or cancel.
    state_ = State::Browse;
    editRow_ = -1;
    editBuf_.clear();
    emit rowChanged(cur_);
}

void DataSet::cancel()
{
    if (state_ == State::Browse) return;
    const int r = editRow_;
    if (state_ == State::Insert) {
        // The appended row is always the last one fetched and shown.
        state_ = State::Browse;
        editRow_ = -1;
        // Takes back from each list what append() added to it, so that their lengths stay equal.
        store_->rows.pop_back();
        store_->changed.erase(r);
        ++version_;
        keys_.pop_back();
        gone_.pop_back();
        visible_.removeAll(r);
        cur_ = int(visible_.size()) - 1;
        eof_ = bof_ = visible_.isEmpty();
        emit reset();
        emit currentChanged(cur_);
        return;
    }
    setRowValues(r, editBuf_);
    state_ = State::Browse;
    editRow_ = -1;
    editBuf_.clear();
    emit rowChanged(cur_);
}

qint64 DataSet::insertRow(int r, const QVector<bool>& set)
{
    QStringList cols;
    QVector<int> from;
    for (int i = 0; i < fields_.size(); ++i) {
        // Only fields that were set and have a table column are written, so untouched columns get
        // the defaults of the table.
        if (i >= set.size() || !set[i] || fieldColumn_[i].isEmpty()) continue;
        const int dup = int(cols.indexOf(fieldColumn_[i]));
        if (dup >= 0) {
            // SQL does not allow a column to be named twice, so when two fields show the same one
            // the later field's value is used.
            from[dup] = i;
            continue;
        }
        cols << fieldColumn_[i];
        from << i;
    }
    QString sql = QStringLiteral("insert into ") + quoted(shape_->table);
    if (cols.isEmpty()) {
        // Without any column to write, the usual list of names and values would be empty, which is
        // not valid SQL.
        sql += QStringLiteral(" default values");
    } else {
        QStringList q, marks;
        for (const QString& c : cols) q << quoted(c);
        for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?%1").arg(i + 1);
        sql += QStringLiteral(" (") + q.join(QLatin1Char(',')) + QStringLiteral(") values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    Statement s(*conn_, sql);
    for (int i = 0; i < from.size(); ++i) s.bindAt(i + 1, cell(r, from[i]));
    s.run();
    // Read directly after the insert, because the next insert on this connection replaces it.
    return sqlite3_last_insert_rowid(conn_->handle());
}

void DataSet::updateRow(int r, const QVector<bool>& set)
{
    QStringList assigns;
    QVector<int> from;
    QStringList cols;
    for (int i = 0; i < fields_.size(); ++i) {
        if (i >= set.size() || !set[i] || fieldColumn_[i].isEmpty()) continue;
        const int dup = int(cols.indexOf(fieldColumn_[i]));
        if (dup >= 0) {
            from[dup] = i;
            continue;
        }
        cols << fieldColumn_[i];
        from << i;
    }
    // Having nothing to write counts as success, not as a missing row.
    if (cols.isEmpty()) return;
    for (int i = 0; i < cols.size(); ++i) assigns << quoted(cols[i]) + QStringLiteral("=?%1").arg(i + 1);
    const QString sql = QStringLiteral("update ") + quoted(shape_->table) + QStringLiteral(" set ") + assigns.join(QLatin1Char(','))
                        + QStringLiteral(" where ") + quoted(shape_->keyColumn) + QStringLiteral("=?%1").arg(cols.size() + 1);
    Statement s(*conn_, sql);
    for (int i = 0; i < from.size(); ++i) s.bindAt(i + 1, cell(r, from[i]));
    // The key's parameter comes after those of the columns: with two columns set, it is ?3.
    s.bindAt(int(from.size()) + 1, QVariant(qlonglong(keys_[r])));
    // No row changed means the key is no longer there, and the user must not believe the edit was
    // saved.
    if (s.run() == 0) throw failure(QStringLiteral("找不到要修改的记录，它可能已被删除"), sql);
    const int keyAt = int(cols.indexOf(shape_->keyColumn));
    // When the key column itself was edited, the remembered key follows it, so the next update or
    // delete still finds the row.
    if (keyAt >= 0) keys_[r] = cell(r, from[keyAt]).toLongLong();
}

// Unlike updateRow(), this does not complain when the row is already gone, since the result is the
// one wanted.
void DataSet::deleteRow(qint64 key)
{
    const QString sql = QStringLiteral("delete from ") + quoted(shape_->table) + QStringLiteral(" where ")
                        + quoted(shape_->keyColumn) + QStringLiteral("=?1");
    Statement s(*conn_, sql);
    s.bindAt(1, QVariant(qlonglong(key)));
    s.run();
}

// After an insert the row shows what the database made of it: defaults,
// the new key, anything a trigger set.
void DataSet::reread(int r)
{
    QStringList q;
    QVector<int> to;
    for (int i = 0; i < fields_.size(); ++i) {
        // Expressions have no column to read again, so those fields keep what they held.
        if (fieldColumn_[i].isEmpty()) continue;
        q << quoted(fieldColumn_[i]);
        to << i;
    }
    if (q.isEmpty()) return;
    const QString sql = QStringLiteral("select ") + q.join(QLatin1Char(',')) + QStringLiteral(" from ") + quoted(shape_->table)
                        + QStringLiteral(" where rowid=?1");
    Statement s(*conn_, sql);
    s.bindAt(1, QVariant(qlonglong(keys_[r])));
    if (!s.step()) return;
    Values v = rowValues(r);
    for (int i = 0; i < to.size(); ++i) v[to[i]] = columnValue(s.get(), i);
    setRowValues(r, std::move(v));
}

void DataSet::remove()
{
    requireOpen();
    // A row still being entered is not in the database yet, so removing it only means giving it
    // up.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit) cancel();
    requireEditable();
    requireCurrent();
    const int r = currentRow();
    if (batch_) {
        Pending* p = pendingFor(r);
        if (p && p->kind == Pending::Insert) {
            // The row never reached the database, so forgetting its insert is all that is needed.
            pending_.erase(std::find_if(pending_.begin(), pending_.end(), [&](const auto& x) { return x.get() == p; }));
        } else if (p) {
            // The entry keeps its original values from before the edit, so cancelBatch() can bring
            // the row back as it was fetched.
            p->kind = Pending::Delete;
        } else {
            pending_.push_back(std::make_unique<Pending>(Pending{Pending::Delete, r, rowValues(r), {}}));
        }
    } else {
        deleteRow(keys_[r]);
    }
    // The row is only marked and stays in the store. Taking it out would shift the indexes that
    // keys_, pending_ and the visible list rely on.
    gone_[r] = 1;
    visible_.removeAt(cur_);
    // The cursor now stands on the row that followed, or on the new last row if there was none.
    if (cur_ >= visible_.size()) cur_ = int(visible_.size()) - 1;
    eof_ = visible_.isEmpty();
    bof_ = visible_.isEmpty() || cur_ == 0;
    emit reset();
    emit currentChanged(cur_);
}

int DataSet::pendingChanges() const { return int(pending_.size()); }

void DataSet::updateBatch()
{
    if (!open_) return;
    browseMode();
    if (pending_.empty()) return;
    // New keys are collected and applied only after the commit, so rows whose insert is rolled
    // back are not given keys.
    std::vector<std::pair<int, qint64>> inserted;
    {
        // If any statement throws, the destructor rolls all of them back and pending_ is left as
        // it was, so the batch can be tried again.
        Transaction t(*conn_);
        for (const auto& p : pending_) {
            switch (p->kind) {
            case Pending::Insert:
                // The values come from the store as they are now, so later edits of a new row are
                // already part of its insert.
                inserted.emplace_back(p->row, insertRow(p->row, p->changed));
                break;
            case Pending::Update:
                updateRow(p->row, p->changed);
                break;
            case Pending::Delete:
                deleteRow(keys_[p->row]);
                break;
            }
        }
        t.commit();
    }
    pending_.clear();
    for (const auto& [r, key] : inserted) {
        keys_[r] = key;
        reread(r);
    }
    if (!inserted.empty()) emit reset();
}

void DataSet::cancelBatch()
{
    if (!open_) return;
    cancel();
    // Remembers the row by its store index, because its position among the visible rows may change
    // below.
    const int r0 = currentRow();
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        const Pending& p = **it;
        switch (p.kind) {
        case Pending::Insert:
            // Hidden instead of taken out of the store, so the indexes in the remaining entries
            // still hold.
            gone_[p.row] = 1;
            break;
        case Pending::Update:
            setRowValues(p.row, p.original);
            break;
        case Pending::Delete:
            setRowValues(p.row, p.original);
            gone_[p.row] = 0;
            break;
        }
    }
    pending_.clear();
    rebuildVisible();
    // The cursor returns to the same row if it is still shown, and otherwise goes to the first
    // one.
    const int back = int(visible_.indexOf(r0));
    cur_ = back >= 0 ? back : (visible_.isEmpty() ? -1 : 0);
    bof_ = cur_ <= 0;
    eof_ = visible_.isEmpty();
    emit reset();
    emit currentChanged(cur_);
}

} // namespace db
