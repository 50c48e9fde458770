/*
 * Derives each path from one program folder, looked up anew at every call, so an override takes
 * effect at once for all later calls. The folder ends in a slash, which lets the other functions
 * simply append their relative names.
 */
#include "core/data/paths.h"
#include "platform/db/db.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace paths {
namespace {
QString& dirOverride() { static QString d; return d; }
QString withSlash(QString d) { if (!d.endsWith('/')) d += '/'; return d; }
}

QString programDir()
{
    if (!dirOverride().isEmpty()) return dirOverride();
    return withSlash(QCoreApplication::applicationDirPath());
}

// An empty argument drops the override and returns to the executable's folder.
void setProgramDir(const QString& dir) { dirOverride() = dir.isEmpty() ? QString() : withSlash(dir); }

QString databaseFile() { return programDir() + "data/dorv.vqd"; }
QString databaseKeyFile() { return programDir() + "data/dorv.key"; }
QString databaseLockFile() { return programDir() + "data/dorv.lock"; }
QString backupDir() { return programDir() + "backup"; }

QString iniFile()
{
    // Only the last suffix is dropped, so "shop.v2.exe" reads "shop.v2.INI"; renaming the
    // executable changes which INI file is used.
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (base.isEmpty()) base = "sorvik";
    return programDir() + base + ".INI";
}

QString readDatabasePassword()
{
    const QString path = databaseKeyFile();
    QFile f(path);
    if (!QFileInfo::exists(path))
        throw db::Error(QStringLiteral("无法打开数据库：缺少数据库密码文件 ") + path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("无法打开数据库：不能读取数据库密码文件 ") + path + QStringLiteral("（")
                        + f.errorString() + QStringLiteral("）"));
    // Trimming keeps a line end in the key file out of the password, and makes a file of blanks
    // count as empty.
    const QString password = QString::fromUtf8(f.readAll()).trimmed();
    if (password.isEmpty())
        throw db::Error(QStringLiteral("无法打开数据库：数据库密码文件是空的 ") + path);
    return password;
}
}
