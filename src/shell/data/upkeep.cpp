#include "shell/data/upkeep.h"
#include "core/data/datamodule.h"
#include "core/data/paths.h"
#include "platform/db/copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace upkeep {

const QStringList& systemTables()
{
    static const QStringList t = {"操作人员", "工作人员操作权限", "用户信息", "系统参数", "会员信息",
                                  "会员卡信息", "会员消费", "消费明细", "服务项目", "员工信息"};
    return t;
}

const QStringList& cleanUpTables()
{
    static const QStringList t = {"出库单号", "促销设置", "单据汇总", "单据明细", "回访信息", "会员护理",
                                  "会员护理计划", "会员回访", "会员积分管理", "会员消费", "交班信息",
                                  "入库单号", "商品寄存", "商品取出", "事件提醒", "提成明细",
                                  "消费明细", "预约信息"};
    return t;
}

namespace {
// Opens the connection again on the file in place; a failure there is
// part of the answer, since every window would fail after it.
QString reopen()
{
    try {
        dorvexDMForm->openDatabase();
    } catch (const db::Error& e) {
        return e.text();
    }
    return {};
}

QString joined(const QString& a, const QString& b)
{
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + QStringLiteral("\n") + b;
}
}

QString backupTo(const QString& folder)
{
    const QString dir = folder.trimmed();
    if (dir.isEmpty()) return QStringLiteral("备份路径不能为空！");
    if (!QFileInfo(dir).isDir()) return QStringLiteral("备份路径不存在：") + dir;
    try {
        db::copyDatabase(dorvexDMForm->mainADOC, QDir(dir).filePath(BackupFileName), paths::readDatabasePassword());
    } catch (const db::Error& e) {
        return e.text();
    }
    return {};
}

namespace {
// The file a restore or compaction writes before it takes the place of
// the database.
QString replacementFile() { return QFileInfo(paths::databaseFile()).absolutePath() + QStringLiteral("/dorv1.vqd"); }

// Closes the connection and, only when no other program has the file
// open, renames the replacement over it while holding it alone; the
// replacement is removed otherwise. Throws db::Error.
void swapIn(const QString& replacement)
{
    const QString target = paths::databaseFile();
    dorvexDMForm->closeDatabase();
    const db::SoleUse alone(target);
    if (!alone.held()) throw db::Error(db::fileInUseText());
    if (!db::syncAndRename(replacement, target)) throw db::Error(QStringLiteral("无法替换数据库文件"));
}
}

RestoreResult restoreFrom(const QString& file, const std::function<void()>& afterSwap)
{
    RestoreResult r;
    if (!QFileInfo(file).isFile()) {
        r.failed = QStringLiteral("恢复文件不存在：") + file;
        return r;
    }
    QString password;
    try {
        password = paths::readDatabasePassword();
    } catch (const db::Error& e) {
        r.failed = e.text();
        return r;
    }
    const QString refused = db::checkDatabaseFile(file, password, systemTables());
    if (!refused.isEmpty()) {
        r.failed = QStringLiteral("所选文件不能用于恢复：") + refused;
        return r;
    }

    const QString replacement = replacementFile();
    try {
        // The chosen file is only read: a backup on a write-protected
        // stick or share restores as well.
        db::Connection source;
        source.openReadOnly(file, password);
        QFile::remove(replacement);
        db::copyDatabase(source, replacement, password);
        source.close();
        swapIn(replacement);
        r.replaced = true;
        if (afterSwap) afterSwap();
    } catch (const db::Error& e) {
        r.failed = e.text();
        QFile::remove(replacement);
    }
    if (!dorvexDMForm->mainADOC.isOpen()) r.failed = joined(r.failed, reopen());
    return r;
}

QString compact(const std::function<void(const QString& newFile)>& beforeSwap)
{
    const QString compacted = replacementFile();
    QString failed;
    try {
        const QString password = paths::readDatabasePassword();
        QFile::remove(compacted);
        // The export reads through the connection; the data sets let go of
        // their rows first, as every window reads again when it next opens.
        for (db::DataSet* ds : dorvexDMForm->findChildren<db::DataSet*>()) ds->close();
        db::copyDatabase(dorvexDMForm->mainADOC, compacted, password, db::CopyKind::Compacted);
        if (beforeSwap) beforeSwap(compacted);
        const QString refused = db::checkDatabaseFile(compacted, password, systemTables());
        if (!refused.isEmpty()) throw db::Error(refused);
        swapIn(compacted);
    } catch (const db::Error& e) {
        failed = e.text();
        QFile::remove(compacted);
    }
    if (!dorvexDMForm->mainADOC.isOpen()) failed = joined(failed, reopen());
    return failed;
}

void removeLeftovers()
{
    const QString data = QFileInfo(paths::databaseFile()).absolutePath() + QLatin1Char('/');
    for (const char* name : {"dorv.vqd.part", "dorv1.vqd.part", "dorv1.vqd"})
        QFile::remove(data + QLatin1String(name));
}

QString cleanUp()
{
    auto& q = dorvexDMForm->ADOQ_change;
    try {
        db::Transaction t(dorvexDMForm->mainADOC);
        // The register of numbers already issued goes with the documents,
        // so the day's numbering starts again at 0001.
        QStringList tables = cleanUpTables();
        tables << QStringLiteral("已发单号");
        for (const QString& table : tables) {
            q.close();
            q.setSql(QStringLiteral("Delete From [") + table + QStringLiteral("]"));
            q.execSql();
        }
        t.commit();
    } catch (const db::Error& e) {
        return e.text();
    }
    return {};
}

} // namespace upkeep
