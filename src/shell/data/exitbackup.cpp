#include "shell/data/exitbackup.h"
#include "core/data/paths.h"
#include "platform/db/copy.h"
#include "platform/ini/ini.h"
#include "platform/text/dates.h"
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace exitbackup {

QDate fileCreationDate(const QFileInfo& file)
{
    const QDateTime born = file.birthTime();
    const QDateTime stamp = born.isValid() ? born : file.lastModified();
    return stamp.toUTC().date();
}

QString backupRoot()
{
    // Our own setting, so a folder name written in UTF-8 is read as such.
    return ini::IniFile(paths::iniFile()).readStringUtf8OrGbk("install", "ExitBackupRoot", QDir::homePath());
}

QString backupFileName(const QDate& day)
{
    return "dorv" + text::yymmdd(day) + ".vqb";
}

bool makeExitBackup(const QString& root, db::Connection& database, const QString& password, const QDate& today,
                    const FileDate& fileDate)
{
    QDir rootDir(root);
    if (root.isEmpty() || !rootDir.exists()) return false;
    if (!rootDir.exists("qzbak") && !rootDir.mkdir("qzbak")) return false;
    const QDir folder(rootDir.filePath("qzbak"));
    if (!folder.exists()) return false;
    // The copies hold the whole database: only the owner may list them,
    // whatever the umask made of the folder.
    ::chmod(QFile::encodeName(folder.path()).constData(), S_IRWXU);

    // The online backup of the open connection: a consistent copy, synced
    // and renamed over the day's earlier one only when it is whole.
    try {
        db::copyDatabase(database, folder.filePath(backupFileName(today)), password, db::CopyKind::Pages);
    } catch (const db::Error&) {
        // Without the day's copy the old ones are all there is: none goes.
        return false;
    }

    const QDate oldest = today.addDays(-30);
    const QFileInfoList files = folder.entryInfoList({"*.vqb"}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : files) {
        if (!f.fileName().endsWith(".vqb", Qt::CaseInsensitive)) continue;
        const QDate made = fileDate(f);
        if (made.isValid() && made < oldest) QFile::remove(f.filePath());
    }
    return true;
}

}
