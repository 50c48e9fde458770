#include "platform/db/copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {
namespace {

QString sqliteMessage(sqlite3* h)
{
    return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("内存不足");
}

bool syncPath(const QByteArray& name, int flags)
{
    const int fd = ::open(name.constData(), flags);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A new, empty encrypted file keyed like ours, for the online backup.
sqlite3* openTarget(const QString& path, const QString& password)
{
    sqlite3* h = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString m = sqliteMessage(h);
        sqlite3_close_v2(h);
        throw Error(m);
    }
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(h, key.constData(), int(key.size())) != SQLITE_OK
        || sqlite3_exec(h, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const Error e = failureOf(h);
        sqlite3_close_v2(h);
        throw e;
    }
    return h;
}

void backupPages(Connection& from, const QString& part, const QString& password)
{
    sqlite3* target = openTarget(part, password);
    sqlite3_backup* b = sqlite3_backup_init(target, "main", from.handle(), "main");
    if (!b) {
        const Error e = failureOf(target);
        sqlite3_close_v2(target);
        throw e;
    }
    // One step copies every page under one read lock of the source; a
    // writer of another process that holds the lock makes it wait for the
    // busy time-out, then fail, never a torn copy.
    int rc = sqlite3_backup_step(b, -1);
    for (int tries = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 100; ++tries) {
        sqlite3_sleep(50);
        rc = sqlite3_backup_step(b, -1);
    }
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        const Error e = failureOf(target);
        sqlite3_close_v2(target);
        throw e;
    }
    sqlite3_close_v2(target);
}

void exportCompacted(Connection& from, const QString& part, const QString& password)
{
    // The program's connection may not create files, and ATTACH opens with
    // its flags: the empty file is made here (SQLite takes it for an empty
    // database).
    QFile empty(part);
    if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Error(empty.errorString());
    empty.close();
    from.exec("ATTACH DATABASE :path AS [compacted] KEY :key", {{"path", part}, {"key", password}});
    try {
        from.exec("PRAGMA [compacted].cipher_page_size = 4096");
        from.scalar("SELECT sqlcipher_export('compacted')");
    } catch (...) {
        try { from.exec("DETACH DATABASE [compacted]"); } catch (const Error&) {}
        throw;
    }
    from.exec("DETACH DATABASE [compacted]");
}

} // namespace

bool syncAndRename(const QString& written, const QString& to)
{
    const QByteArray from = QFile::encodeName(written);
    const QByteArray target = QFile::encodeName(to);
    ::chmod(from.constData(), S_IRUSR | S_IWUSR);
    bool ok = syncPath(from, O_RDONLY) && std::rename(from.constData(), target.constData()) == 0;
    if (!ok) {
        QFile::remove(written);
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    syncPath(QFile::encodeName(QFileInfo(to).absolutePath()), O_RDONLY | O_DIRECTORY);
    return true;
}

SoleUse::SoleUse(const QString& path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        // Nothing there to be in use.
        held_ = errno == ENOENT;
        return;
    }
    // A process that opens the file while the lease is held breaks it;
    // the signal that tells the holder so must not end the program.
    ::fcntl(fd_, F_SETSIG, SIGURG);
    if (::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0) {
        held_ = true;
        return;
    }
    held_ = errno != EAGAIN && errno != EBUSY;
    ::close(fd_);
    fd_ = -1;
}

SoleUse::~SoleUse()
{
    if (fd_ < 0) return;
    ::fcntl(fd_, F_SETLEASE, F_UNLCK);
    ::close(fd_);
}

QString fileInUseText() { return QStringLiteral("数据库文件正被其他程序使用"); }

void copyDatabase(Connection& from, const QString& path, const QString& password, CopyKind kind)
{
    if (!from.isOpen()) throw Error(QStringLiteral("数据库没有打开"));
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    // Owner-only from the first byte, whatever the umask.
    const mode_t old = ::umask(077);
    try {
        if (kind == CopyKind::Pages) backupPages(from, part, password);
        else exportCompacted(from, part, password);
    } catch (const Error& e) {
        ::umask(old);
        QFile::remove(part);
        throw Error(QStringLiteral("无法写入文件：") + path + QStringLiteral("（") + e.text() + QStringLiteral("）"));
    }
    ::umask(old);
    if (!syncAndRename(part, path))
        throw Error(QStringLiteral("无法写入文件：") + path);
}

QString checkDatabaseFile(const QString& path, const QString& password, const QStringList& tables)
{
    Connection c;
    try {
        // Only read: a backup on a write-protected medium is checked too.
        c.openReadOnly(path, password);
        const QString verdict = c.scalar("PRAGMA integrity_check").toString();
        if (verdict != QLatin1String("ok")) return QStringLiteral("文件已损坏（") + verdict + QStringLiteral("）");
        for (const QString& t : tables) {
            if (c.scalar("select count(*) from sqlite_master where type='table' and name=:n", {{"n", t}}).toInt() == 0)
                return QStringLiteral("不是本系统的数据库文件（缺少表 ") + t + QStringLiteral("）");
        }
    } catch (const Error& e) {
        return e.text();
    }
    return {};
}

} // namespace db
