/*
 * Copies the database file into one dated backup a day and deletes the backups that have grown too
 * old. makeExitBackup() ties the steps together: it finds or creates the qzbak folder under the
 * root, copies through a temporary file, then prunes by the date that fileDate gives for each
 * file. Its result tells only whether the copy succeeded.
 */
#include "shell/exitbackup.h"
#include "core/paths.h"
#include "platform/ini/ini.h"
#include "platform/text/dates.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

namespace exitbackup {

// Not every file system records a birth time, so the last change stands in. The day is taken in
// UTC: a file made at 01:00 on 10 March in UTC+8 counts as 9 March.
QDate fileCreationDate(const QFileInfo& file)
{
    const QDateTime born = file.birthTime();
    const QDateTime stamp = born.isValid() ? born : file.lastModified();
    return stamp.toUTC().date();
}

QString backupRoot()
{
    return ini::IniFile(paths::iniFile()).readString("install", "ExitBackupRoot", QDir::homePath());
}

// The name holds only the day, so a second backup on one day replaces the first.
QString backupFileName(const QDate& day)
{
    return "dorv" + text::yymmdd(day) + ".vqb";
}

namespace {
// Writes the copy under a temporary name first, so that a copy that
// fails half-way leaves the day's earlier backup as it was. The copy is
// readable by its owner only: it holds the whole database.
bool copyThroughTemporary(const QString& from, const QString& to)
{
    // Being in the target's own folder keeps the later rename within one file system.
    const QString part = to + ".part";
    // A part file left by a killed run would make the NewOnly open below fail.
    QFile::remove(part);
    QFile in(from);
    QFile out(part);
    if (!in.open(QIODevice::ReadOnly)) return false;
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) ok = false;
        else if (out.write(chunk) != chunk.size()) ok = false;
    }
    // Buffered data may fail to be written as late as flush or close, so the error is read after
    // both and before the rename.
    ok = ok && out.flush();
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (ok) {
        // rename(2) replaces the old copy in one step.
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()),
                                std::filesystem::path(QFile::encodeName(to).toStdString()), ec);
        ok = !ec;
    }
    if (!ok) QFile::remove(part);
    return ok;
}
}

bool makeExitBackup(const QString& root, const QString& databaseFile, const QDate& today,
                    const FileDate& fileDate)
{
    QDir rootDir(root);
    // An empty path would make QDir mean the current directory, which exists, so it is refused
    // separately.
    if (root.isEmpty() || !rootDir.exists()) return false;
    if (!rootDir.exists("qzbak") && !rootDir.mkdir("qzbak")) return false;
    const QDir folder(rootDir.filePath("qzbak"));
    if (!folder.exists()) return false;

    const bool copied = copyThroughTemporary(databaseFile, folder.filePath(backupFileName(today)));

    // The limit day itself is kept: on 31 March the limit is 1 March, and a file of 28 February
    // goes.
    const QDate oldest = today.addDays(-30);
    const QFileInfoList files = folder.entryInfoList({"*.vqb"}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : files) {
        if (!f.fileName().endsWith(".vqb", Qt::CaseInsensitive)) continue;
        const QDate made = fileDate(f);
        // A file whose date cannot be told is kept.
        if (made.isValid() && made < oldest) QFile::remove(f.filePath());
    }
    return copied;
}

}
