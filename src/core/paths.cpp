/*
 * Builds the program's file locations on one folder: the executable's own, unless setProgramDir
 * has replaced it.
 */
#include "core/paths.h"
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

// An empty dir drops the override and brings the executable's folder back.
void setProgramDir(const QString& dir) { dirOverride() = dir.isEmpty() ? QString() : withSlash(dir); }

QString databaseFile() { return programDir() + "data/dorv.vqd"; }
QString databaseKeyFile() { return programDir() + "data/dorv.key"; }
QString backupDir() { return programDir() + "backup"; }

QString iniFile()
{
    // Only the last suffix goes: "shop.v2.exe" gives "shop.v2.INI".
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (base.isEmpty()) base = "sorvik";
    return programDir() + base + ".INI";
}

QString readDatabasePassword()
{
    QFile f(databaseKeyFile());
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("无法打开数据库：缺少数据库密码文件 ") + databaseKeyFile());
    // Trimming drops a line end after the password, and also means a password cannot begin or end
    // with a space.
    return QString::fromUtf8(f.readAll()).trimmed();
}
}
