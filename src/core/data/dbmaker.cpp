#include "core/data/dbmaker.h"
#include "platform/crypto/crypto.h"
#include "platform/db/db.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef SORVIK_SCHEMA_DIR
#define SORVIK_SCHEMA_DIR ""
#endif
#ifndef SORVIK_MANUAL_FILE
#define SORVIK_MANUAL_FILE ""
#endif

namespace dbmaker {
namespace {
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void writeOwnerOnly(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::Error(QStringLiteral("无法写入文件：") + path);
    f.setPermissions(ownerOnly);
    f.write(bytes);
    f.close();
}
}

QString defaultSchemaDir() { return QStringLiteral(SORVIK_SCHEMA_DIR); }
QString defaultManualFile() { return QStringLiteral(SORVIK_MANUAL_FILE); }

bool installManual(const QString& programDir, const QString& manual)
{
    if (manual.isEmpty() || !QFileInfo::exists(manual)) return false;
    const QString target = QDir(programDir).filePath("readme.htm");
    QFile::remove(target);
    return QFile::copy(manual, target);
}
QString defaultGatewayUrl() { return QStringLiteral("http://127.0.0.1:8080/sms.aspx"); }

Result makeProgramFolder(const QString& programDir, const QString& schemaDir,
                         const QString& superUserPassword)
{
    QDir dir(programDir);
    const QString dataDir = dir.filePath("data");
    const QString dbFile = dir.filePath("data/dorv.vqd");
    const QString keyFile = dir.filePath("data/dorv.key");
    // A key file alone is still an installation: its key reads every
    // backup made with it, so it is never replaced.
    if (QFileInfo::exists(dbFile))
        throw db::Error(QStringLiteral("数据库文件已存在，不能覆盖：") + dbFile);
    if (QFileInfo::exists(keyFile))
        throw db::Error(QStringLiteral("数据库密码文件已存在，不能覆盖：") + keyFile);
    if (!dir.mkpath("data") || !dir.mkpath("backup"))
        throw db::Error(QStringLiteral("无法建立程序文件夹：") + programDir);
    // The database, its key and its copies are the owner's alone,
    // whatever the umask.
    for (const char* sub : {"data", "backup"})
        QFile::setPermissions(dir.filePath(sub), ownerOnly | QFileDevice::ExeOwner);

    QStringList scripts = QDir(schemaDir).entryList({"*.sql"}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        throw db::Error(QStringLiteral("找不到数据库结构文件：") + schemaDir);

    Result r;
    r.databasePassword = crypto::randomPassword(12);
    // Passwords are trimmed when they are set, as the password change does.
    const QString chosen = text::trimmed(superUserPassword);
    r.superUserPassword = chosen.isEmpty() ? crypto::randomPassword(10) : chosen;

    // Built under a temporary name so that a failure leaves no half-made
    // database that a later run would refuse to replace.
    const QString tmpFile = dbFile + ".new";
    QFile::remove(tmpFile);
    {
        db::Connection c;
        c.create(tmpFile, r.databasePassword);
        db::Transaction t(c);
        for (const QString& s : scripts) {
            QFile f(QDir(schemaDir).filePath(s));
            if (!f.open(QIODevice::ReadOnly))
                throw db::Error(QStringLiteral("无法读取数据库结构文件：") + f.fileName());
            c.execScript(QString::fromUtf8(f.readAll()));
        }
        c.exec("update [操作人员] set [操作密码]=:czmm where [操作人员]='超级用户'",
               {{"czmm", crypto::hashPassword(r.superUserPassword)}});
        t.commit();
        c.close();
    }
    QFile::setPermissions(tmpFile, ownerOnly);
    writeOwnerOnly(keyFile, r.databasePassword.toUtf8());
    if (!QFile::rename(tmpFile, dbFile))
        throw db::Error(QStringLiteral("无法建立数据库文件：") + dbFile);

    // The operator's manual that "软件帮助" opens.
    installManual(programDir, defaultManualFile());

    // The program's INI file with its defaults, unless one is there.
    const QString iniPath = dir.filePath("sorvik.INI");
    if (!QFileInfo::exists(iniPath)) {
        ini::IniFile ini(iniPath);
        ini.writeString("dorvex", "Input", "");
        ini.writeString("dorvex", "sign", QStringLiteral("Sorvik软件"));
        ini.writeString("dorvex", "url", defaultGatewayUrl());
    }
    return r;
}
}
