// Backup, restore, compaction and clean-up, through their windows.
#include "support/testenv.h"
#include "core/data/datamodule.h"
#include "core/data/docnumber.h"
#include "core/data/paths.h"
#include "platform/db/copy.h"
#include "shell/backup.h"
#include "shell/restore.h"
#include "shell/selctdirectory.h"
#include "shell/sjql.h"
#include "shell/sjys.h"
#include "shell/data/upkeep.h"
#include "shell/ysgc.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

namespace {
// These tests press the buttons of the upkeep windows and judge the outcome by the last message,
// the rows in the database and the files on disk. SetUp gives each of them member 8001 with a
// balance of 300, and members() shows whether that row is there. The queries after a restore or
// compaction run through the fixture's own connection, so they also prove that the database was
// opened again. Where a backup is only a means, upkeep::backupTo is called directly instead of
// through its window.
class UpkeepTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        QDir().mkpath(paths::backupDir());
        exec("insert into [会员信息]([会员卡号],[会员姓名],[卡内余额]) values('8001','张三',300)");
    }
    int members() { return scalar("select count(*) from [会员信息] where [会员卡号]='8001'").toInt(); }
    QString backupFile() const { return QDir(paths::backupDir()).filePath("dorv.vqb"); }
    void press(QWidget* w, const char* button) { testenv::find<QPushButton>(w, button)->click(); }
    // The window lives only for this call, so callers judge the result by the messages and the
    // database.
    void restoreThroughWindow(const QString& file)
    {
        TrestoreForm w;
        w.FormOpen();
        testenv::find<QLineEdit>(&w, "Edit1")->setText(file);
        press(&w, "BitBtn1");
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString p = QDir(programDir()).filePath(name);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        // The file closes as the function returns, so the caller gets a path whose bytes are
        // already written.
        return p;
    }
};
}

TEST_F(UpkeepTest, BackupAndRestoreRoundTrip)
{
    TselctdirectoryForm picker;
    // The backup window is given a pointer to the picker, so the picker is declared first and is
    // destroyed last.
    TbackupForm backup(&picker);
    backup.FormOpen();
    EXPECT_EQ(testenv::find<QLineEdit>(&backup, "Edit1")->text(), QDir::toNativeSeparators(paths::backupDir()));
    press(&backup, "BitBtn1");
    EXPECT_EQ(messages.last().text, QStringLiteral("恭喜，您已经备份数据成功！"));
    EXPECT_EQ(messages.last().flags, 48);
    ASSERT_TRUE(QFile::exists(backupFile()));
    // A second backup replaces the first.
    exec("update [会员信息] set [卡内余额]=500 where [会员卡号]='8001'");
    press(&backup, "BitBtn1");
    // The exact list shows that no second backup and no temporary file stays beside the one that
    // was replaced.
    EXPECT_EQ(QDir(paths::backupDir()).entryList(QDir::Files), QStringList{"dorv.vqb"});

    exec("delete from [会员信息] where [会员卡号]='8001'");
    keepConsoleLabels();
    // This stands for a console that shows the member. The restore must empty it, as its content
    // belongs to the data being replaced.
    consoleLabels.insert("Label11", "8001");
    restoreThroughWindow(backupFile());
    EXPECT_EQ(messages.last().text, QStringLiteral("恭喜，您已经恢复数据成功！"));
    EXPECT_EQ(members(), 1);
    // The first backup held 300 and the second 500, so 500 proves that the newer one was restored.
    EXPECT_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='8001'").toDouble(), 500);
    EXPECT_EQ(consoleLabels.value("Label11"), QString());
    // An empty result means that the file on disk passed the check with the installation's
    // password and the expected tables.
    EXPECT_EQ(db::checkDatabaseFile(paths::databaseFile(), paths::readDatabasePassword(), upkeep::systemTables()),
              QString());
}

TEST_F(UpkeepTest, BackupToAMissingFolderSaysSoAndStaysOpen)
{
    TselctdirectoryForm picker;
    TbackupForm backup(&picker);
    backup.show();
    // Blanks alone and a folder that does not exist are both refused, one after the other in the
    // same window.
    for (const QString& path : {QString("  "), QDir(programDir()).filePath("no-such-folder")}) {
        testenv::find<QLineEdit>(&backup, "Edit1")->setText(path);
        press(&backup, "BitBtn1");
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("备份失败："))) << messages.last().text.toStdString();
        EXPECT_TRUE(backup.isVisible());
    }
}

TEST_F(UpkeepTest, RestoreRefusesFilesThatAreNotOursAndKeepsTheDatabase)
{
    // A good backup to cut, and databases of another password and none.
    ASSERT_EQ(upkeep::backupTo(paths::backupDir()), QString());
    QFile good(backupFile());
    good.open(QIODevice::ReadOnly);
    const QByteArray bytes = good.readAll();
    // The first third keeps the genuine start of a good backup, so a look at the beginning of the
    // file is not enough to refuse it.
    const QString truncated = writeFile("cut.vqb", bytes.left(bytes.size() / 3));

    const QString otherPassword = QDir(programDir()).filePath("other.vqb");
    {
        db::Connection other;
        other.create(otherPassword, "another-password");
        // The table carries one of our names, but the password is foreign. The block ends the
        // connection before the restore reads the file.
        other.execScript("create table [会员信息](x)");
    }
    const QString plain = QDir(programDir()).filePath("plain.vqb");
    {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(plain).constData(), &h);
        // Two tables with our names in an unencrypted file: matching names must not be enough for
        // a restore.
        sqlite3_exec(h, "create table [会员信息](x); create table [操作人员](x);", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }

    for (const QString& file : {truncated, otherPassword, plain, paths::backupDir()}) {
        messages.clear();
        restoreThroughWindow(file);
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("恢复失败："))) << file.toStdString();
        // Checked after each refusal, so a restore that removed the live data before testing the
        // file would be caught.
        EXPECT_EQ(members(), 1) << file.toStdString();
    }
    messages.clear();
    // A blank name gets its own text and not the general failure message used above.
    restoreThroughWindow("   ");
    EXPECT_EQ(messages.last().text, QStringLiteral("恢复文件名称不能为空！"));
    EXPECT_EQ(messages.last().flags, 16);
}

// A backup on a write-protected stick or share restores.
TEST_F(UpkeepTest, ARestoreFromAReadOnlyBackup)
{
    ASSERT_EQ(upkeep::backupTo(paths::backupDir()), QString());
    exec("delete from [会员信息] where [会员卡号]='8001'");
    if (!testenv::makeUnwritable(backupFile())) GTEST_SKIP() << "no way to make a file unwritable here";
    restoreThroughWindow(backupFile());
    // Made writable again before the checks, so the file does not stay protected when one of them
    // fails.
    testenv::makeWritable(backupFile());
    EXPECT_EQ(messages.last().text, QStringLiteral("恭喜，您已经恢复数据成功！")) << messages.last().text.toStdString();
    EXPECT_EQ(members(), 1);
}

TEST_F(UpkeepTest, CompactionShrinksTheFileAndEmptiesTheConsole)
{
    // Free pages to drop.
    exec("with recursive n(i) as (select 1 union all select i+1 from n where i<200) "
         "insert into [事件提醒]([提醒内容]) select printf('%.300c', 'x') from n");
    // The 200 texts of 300 characters took about 60,000 bytes. Deleting the rows leaves their
    // pages free inside the file, so the size read below still includes them.
    exec("delete from [事件提醒]");
    const QString dataDir = QFileInfo(paths::databaseFile()).absolutePath();
    const qint64 before = QFileInfo(paths::databaseFile()).size();
    TysgcForm progress;
    TsjysForm w(&progress);
    keepConsoleLabels();
    consoleLabels.insert("Label11", "8001");
    press(&w, "BitBtn1");
    EXPECT_EQ(messages.last().text, QStringLiteral("恭喜，您已经压缩数据成功！")) << messages.last().text.toStdString();
    EXPECT_LT(QFileInfo(paths::databaseFile()).size(), before);
    // The exact list shows that no working copy such as dorv1.vqd is left beside the database.
    EXPECT_EQ(QDir(dataDir).entryList({"*.vqd"}, QDir::Files), QStringList{"dorv.vqd"});
    EXPECT_EQ(members(), 1);
    EXPECT_EQ(consoleLabels.value("Label11"), QString());
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(UpkeepTest, CleanUpEmptiesTheHistoryAndKeepsTheMasterData)
{
    // Each table gets a row first, so the zero counts below prove a deletion and not a table that
    // was empty anyway.
    for (const QString& t : upkeep::cleanUpTables())
        exec(QStringLiteral("insert into [%1] default values").arg(t));
    const QString firstBill = docnumber::IssueDocumentNumber(dm_->mainADOC, "XF");
    // A number of a second kind is used up as well, so that both numberings have moved on before
    // the clean-up.
    docnumber::IssueDocumentNumber(dm_->mainADOC, "RK");
    exec("insert into [会员交费]([会员卡号]) values('8001')");
    exec("insert into [会员余额变动]([会员卡号]) values('8001')");
    // These three rows give the tables that must survive something to lose; the check for more
    // than zero would fail without them.
    exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数]) values('8001','001',3)");

    TysgcForm progress;
    TsjqlForm w(&progress);
    press(&w, "BitBtn1");
    EXPECT_EQ(messages.last().text, QStringLiteral("数据清理完毕！"));
    for (const QString& t : upkeep::cleanUpTables())
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from [%1]").arg(t)).toInt(), 0) << t.toStdString();
    EXPECT_EQ(scalar("select [卡内余额] from [会员信息] where [会员卡号]='8001'").toDouble(), 300);
    // The day's numbering starts again.
    EXPECT_EQ(docnumber::NextDocumentNumber(dm_->mainADOC, "XF"), firstBill);
    // One RK number was issued before, so without a reset this would end in 0002.
    EXPECT_TRUE(docnumber::NextDocumentNumber(dm_->mainADOC, "RK").endsWith("0001"));
    for (const char* kept : {"会员交费", "会员余额变动", "会员套餐", "操作人员", "系统参数"})
        EXPECT_GT(scalar(QStringLiteral("select count(*) from [%1]").arg(kept)).toInt(), 0) << kept;
}

TEST_F(UpkeepTest, AFailingCleanUpStatementRollsEverythingBack)
{
    exec("insert into [会员消费]([消费单号]) values('XF202612260001')");
    exec("insert into [消费明细]([消费单号]) values('XF202612260001')");
    // The trigger makes every delete on the detail table fail, which breaks the clean-up partway.
    exec("create trigger [refuse] before delete on [消费明细] begin select raise(abort, 'locked'); end");
    TysgcForm progress;
    TsjqlForm w(&progress);
    w.show();
    press(&w, "BitBtn1");
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("数据清理失败")));
    // Nothing blocks deletes on this table, so its row survives only if the whole clean-up is
    // undone or stops before it.
    EXPECT_EQ(scalar("select count(*) from [会员消费]").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from [消费明细]").toInt(), 1);
    EXPECT_TRUE(w.isVisible());
}
