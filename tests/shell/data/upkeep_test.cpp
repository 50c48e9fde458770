// The upkeep of the database file without its windows: compaction and
// restore swap the file only while this program has it alone, read the
// chosen backup without writing it, and tell a replaced file apart from
// an untouched one.
#include "shell/data/upkeep.h"
#include "core/data/paths.h"
#include "platform/db/copy.h"
#include "support/data/dataenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace {

class UpkeepDataTest : public testenv::DataTest {
protected:
    int members(const QString& card) { return dm_->mainADOC.scalar("select count(*) from [会员信息] where [会员卡号]=:k", {{"k", card}}).toInt(); }
    QString dataDir() const { return QFileInfo(paths::databaseFile()).absolutePath(); }
};

// Run only by the test below, as a second program: opens the database,
// commits a member and keeps the file open until its input ends.
TEST(SecondProgram, DISABLED_HoldsTheDatabaseOpen)
{
    db::Connection c;
    c.open(qEnvironmentVariable("SORVIK_SECOND_FILE"), qEnvironmentVariable("SORVIK_SECOND_KEY"));
    c.exec("insert into [会员信息]([会员卡号],[会员姓名]) values('9001','另一程序')");
    std::printf("ready\n");
    std::fflush(stdout);
    char b;
    while (::read(0, &b, 1) > 0) {
    }
}

TEST_F(UpkeepDataTest, CompactionAndRestoreAreRefusedWhileAnotherProgramHasTheFileOpen)
{
    ASSERT_EQ(upkeep::backupTo(paths::backupDir()), QString());
    const QString backup = QDir(paths::backupDir()).filePath(upkeep::BackupFileName);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SORVIK_SECOND_FILE", paths::databaseFile());
    env.insert("SORVIK_SECOND_KEY", paths::readDatabasePassword());
    second.setProcessEnvironment(env);
    second.start(QFileInfo("/proc/self/exe").symLinkTarget(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=SecondProgram.DISABLED_HoldsTheDatabaseOpen"});
    ASSERT_TRUE(second.waitForStarted());
    while (!second.readAllStandardOutput().contains("ready")) ASSERT_TRUE(second.waitForReadyRead(10000));

    const QString compacted = upkeep::compact();
    EXPECT_TRUE(compacted.contains(db::fileInUseText())) << compacted.toStdString();
    const upkeep::RestoreResult restored = upkeep::restoreFrom(backup);
    EXPECT_FALSE(restored.replaced);
    EXPECT_TRUE(restored.failed.contains(db::fileInUseText())) << restored.failed.toStdString();
    // The other program's member is in the file, which is still ours.
    ASSERT_TRUE(dm_->mainADOC.isOpen());
    EXPECT_EQ(members("9001"), 1);
    EXPECT_FALSE(QFile::exists(dataDir() + "/dorv1.vqd"));

    second.closeWriteChannel();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // Alone again, both go through.
    EXPECT_EQ(upkeep::compact(), QString());
    EXPECT_EQ(members("9001"), 1);
    const upkeep::RestoreResult again = upkeep::restoreFrom(backup);
    EXPECT_EQ(again.failed, QString());
    EXPECT_TRUE(again.replaced);
    EXPECT_EQ(members("9001"), 0);
}

TEST_F(UpkeepDataTest, AReadOnlyBackupIsRestoredAndLeftAsItWas)
{
    exec("insert into [会员信息]([会员卡号],[会员姓名]) values('8001','张三')");
    ASSERT_EQ(upkeep::backupTo(paths::backupDir()), QString());
    const QString backup = QDir(paths::backupDir()).filePath(upkeep::BackupFileName);
    exec("delete from [会员信息] where [会员卡号]='8001'");
    if (!testenv::makeUnwritable(backup)) GTEST_SKIP() << "no way to make a file unwritable here";
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    const upkeep::RestoreResult r = upkeep::restoreFrom(backup);
    testenv::makeWritable(backup);
    EXPECT_EQ(r.failed, QString());
    EXPECT_TRUE(r.replaced);
    EXPECT_EQ(members("8001"), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFile::exists(backup + "-journal"));
}

// The copy took the database's place, then the reopening failed: the
// answer says the file was replaced.
TEST_F(UpkeepDataTest, AFailedReopenAfterTheSwapIsToldApart)
{
    ASSERT_EQ(upkeep::backupTo(paths::backupDir()), QString());
    const QString backup = QDir(paths::backupDir()).filePath(upkeep::BackupFileName);
    const QString key = paths::readDatabasePassword();
    const upkeep::RestoreResult r = upkeep::restoreFrom(backup, [&] {
        QFile k(QFileInfo(paths::databaseFile()).absolutePath() + "/dorv.key");
        ASSERT_TRUE(k.open(QIODevice::WriteOnly | QIODevice::Truncate));
        k.write("NotTheKey12345678");
    });
    EXPECT_TRUE(r.replaced);
    EXPECT_FALSE(r.failed.isEmpty());
    EXPECT_FALSE(dm_->mainADOC.isOpen());
}

TEST_F(UpkeepDataTest, ACompactedFileThatFailsItsCheckNeverReplacesTheDatabase)
{
    exec("insert into [会员信息]([会员卡号],[会员姓名]) values('8001','张三')");
    QFile left(dataDir() + "/dorv1.vqd");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("left from an earlier run");
    left.close();
    // Made unreadable between writing and the swap: the old file stays.
    const QString failed = upkeep::compact([](const QString& newFile) {
        QFile f(newFile);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("garbage");
    });
    EXPECT_FALSE(failed.isEmpty());
    EXPECT_EQ(members("8001"), 1);
    EXPECT_FALSE(QFile::exists(dataDir() + "/dorv1.vqd"));
}

TEST_F(UpkeepDataTest, LeftoversOfAKilledUpkeepGoTheDatabaseStays)
{
    for (const char* name : {"dorv.vqd.part", "dorv1.vqd.part", "dorv1.vqd", "dorv.vqd.old"}) {
        QFile f(dataDir() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    upkeep::removeLeftovers();
    QStringList left = QDir(dataDir()).entryList({"dorv*"}, QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"dorv.key", "dorv.vqd", "dorv.vqd.old"}));
    EXPECT_EQ(scalar("select count(*) from [操作人员]").toInt() > 0, true);
}

} // namespace
