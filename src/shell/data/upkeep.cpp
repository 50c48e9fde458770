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

QString restoreFrom(const QString& file)
{
    if (!QFileInfo(file).isFile()) return QStringLiteral("恢复文件不存在：") + file;
    QString password;
    try {
        password = paths::readDatabasePassword();
    } catch (const db::Error& e) {
        return e.text();
    }
    const QString refused = db::checkDatabaseFile(file, password, systemTables());
    if (!refused.isEmpty()) return QStringLiteral("所选文件不能用于恢复：") + refused;

    db::Connection source;
    try {
        source.open(file, password);
    } catch (const db::Error& e) {
        return e.text();
    }
    dorvexDMForm->closeDatabase();
    QString failed;
    try {
        db::copyDatabase(source, paths::databaseFile(), password);
    } catch (const db::Error& e) {
        failed = e.text();
    }
    source.close();
    return joined(failed, reopen());
}

QString compact(const std::function<void(const QString& newFile)>& beforeSwap)
{
    const QString target = paths::databaseFile();
    const QString compacted = QFileInfo(target).absolutePath() + QStringLiteral("/dorv1.vqd");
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
        dorvexDMForm->closeDatabase();
        if (!db::syncAndRename(compacted, target)) throw db::Error(QStringLiteral("无法替换数据库文件"));
    } catch (const db::Error& e) {
        failed = e.text();
        QFile::remove(compacted);
    }
    if (!dorvexDMForm->mainADOC.isOpen()) failed = joined(failed, reopen());
    return failed;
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
