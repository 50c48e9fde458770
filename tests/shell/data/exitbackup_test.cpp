// The exit backup's file logic: one owner-only copy a day in qzbak under
// the installation's root, the 30-day clean-up of .vqb files, and no
// backup without the root.
//
// Linux cannot set a file's birth time, so the age rule is driven with
// a file-date function that reads the modification time (set with
// QFile::setFileTime); the default reads the birth time where the file
// system keeps one and falls back to the modification time.
#include "shell/data/exitbackup.h"
#include "core/data/paths.h"
#include "platform/db/db.h"
#include "platform/ini/ini.h"
#include "support/data/dataenv.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QDate Today(2024, 3, 15);
const QString Password = QStringLiteral("Key4Backup99");

QDate modifiedDate(const QFileInfo& f) { return f.lastModified().toUTC().date(); }

class ExitBackupTest : public testenv::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        database = work.filePath("dorv.vqd");
        c.create(database, Password);
        c.exec("create table [备忘] ([内容] text)");
        setContent("database v1");
    }
    void setContent(const QString& text)
    {
        c.exec("delete from [备忘]");
        c.exec("insert into [备忘] values(:nr)", {{"nr", text}});
    }
    // What a backup holds, read back with the installation's key.
    static QString contentOf(const QString& path)
    {
        db::Connection copy;
        copy.open(path, Password);
        return copy.scalar("select [内容] from [备忘]").toString();
    }
    bool backup(const QDate& day) { return exitbackup::makeExitBackup(root.path(), c, Password, day, modifiedDate); }
    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A file in qzbak last changed at noon (UTC) that many days ago.
    void oldFile(const QString& name, int daysAgo)
    {
        const QString path = folder() + "/" + name;
        writeFile(path, "old");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(Today.addDays(-daysAgo), QTime(12, 0), Qt::UTC),
                                  QFileDevice::FileModificationTime));
    }
    QString folder() const { return root.filePath("qzbak"); }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir root;
    QTemporaryDir work;
    QString database;
    db::Connection c;
};

TEST_F(ExitBackupTest, OneOwnerOnlyCopyADayTheLastExitWins)
{
    EXPECT_EQ(exitbackup::backupFileName(Today), "dorv240315.vqb");
    EXPECT_EQ(exitbackup::backupFileName(QDate(2031, 12, 1)), "dorv311201.vqb");

    ASSERT_TRUE(backup(Today));
    EXPECT_EQ(files(), QStringList{"dorv240315.vqb"});
    EXPECT_EQ(contentOf(folder() + "/dorv240315.vqb"), "database v1");
    const auto perms = QFile::permissions(folder() + "/dorv240315.vqb");
    EXPECT_TRUE(perms.testFlag(QFileDevice::ReadOwner) && perms.testFlag(QFileDevice::WriteOwner));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                          QFileDevice::WriteOther));
    // The folder too: another user cannot even list the copies.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Copied from the open connection: what another connection has not
    // committed yet is not in it.
    setContent("database v2, later that day");
    db::Connection writer;
    writer.open(database, Password);
    writer.exec("begin immediate");
    writer.exec("update [备忘] set [内容]='uncommitted'");
    ASSERT_TRUE(backup(Today));
    writer.exec("rollback");
    EXPECT_EQ(files(), QStringList{"dorv240315.vqb"});
    EXPECT_EQ(contentOf(folder() + "/dorv240315.vqb"), "database v2, later that day");

    ASSERT_TRUE(backup(Today.addDays(1)));
    EXPECT_EQ(files(), QStringList({"dorv240315.vqb", "dorv240316.vqb"}));
}

TEST_F(ExitBackupTest, VqbFilesOlderThanThirtyDaysGo)
{
    ASSERT_TRUE(QDir(root.path()).mkdir("qzbak"));
    oldFile("dorv240213.vqb", 31);
    oldFile("dorv240214.vqb", 30);
    oldFile("other.VQB", 45);
    oldFile("notes.txt", 90);
    oldFile("dorv240101.vqb.bak", 60);
    ASSERT_TRUE(QDir(folder()).mkdir("old.vqb"));

    ASSERT_TRUE(backup(Today));
    EXPECT_EQ(files(), QStringList({"dorv240101.vqb.bak", "dorv240214.vqb", "dorv240315.vqb", "notes.txt"}));
    EXPECT_TRUE(QDir(folder() + "/old.vqb").exists());
}

TEST_F(ExitBackupTest, NoRootNoBackup)
{
    const QString missing = root.filePath("no-drive");
    EXPECT_FALSE(exitbackup::makeExitBackup(missing, c, Password, Today, modifiedDate));
    EXPECT_FALSE(QFileInfo::exists(missing));
    // A file where the folder should be.
    writeFile(folder(), "not a folder");
    EXPECT_FALSE(backup(Today));
    EXPECT_EQ(readFile(folder()), "not a folder");
}

TEST_F(ExitBackupTest, FailedCopyKeepsEveryEarlierBackup)
{
    ASSERT_TRUE(backup(Today));
    oldFile("dorv240101.vqb", 74);
    c.close();  // nothing to copy from
    EXPECT_FALSE(backup(Today));
    // Without today's copy the old ones are all there is: none goes.
    EXPECT_EQ(files(), QStringList({"dorv240101.vqb", "dorv240315.vqb"}));
    EXPECT_EQ(contentOf(folder() + "/dorv240315.vqb"), "database v1");
}

TEST_F(ExitBackupTest, RootIsAnInstallationSetting)
{
    EXPECT_EQ(exitbackup::backupRoot(), QDir::homePath());
    ini::IniFile(paths::iniFile()).writeString("install", "ExitBackupRoot", QStringLiteral("/srv/备份"));
    EXPECT_EQ(exitbackup::backupRoot(), QStringLiteral("/srv/备份"));  // written in code page 936
    // Written by hand in UTF-8, as an editor here does.
    writeFile(paths::iniFile(), QStringLiteral("[install]\r\nExitBackupRoot=/srv/备份\r\n").toUtf8());
    EXPECT_EQ(exitbackup::backupRoot(), QStringLiteral("/srv/备份"));
}

}
