// The exit backup's file logic: one owner-only copy a day in qzbak under
// the installation's root, the 30-day clean-up of .vqb files, and no
// backup without the root.
//
// Linux cannot set a file's birth time, so the age rule is driven with
// a file-date function that reads the modification time (set with
// QFile::setFileTime); the default reads the birth time where the file
// system keeps one and falls back to the modification time.
#include "shell/exitbackup.h"
#include "core/paths.h"
#include "platform/ini/ini.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDate Today(2024, 3, 15);

QDate modifiedDate(const QFileInfo& f) { return f.lastModified().toUTC().date(); }

class ExitBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = work.filePath("dorv.vqd");
        writeFile(database, "database v1");
    }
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
};

TEST_F(ExitBackupTest, OneOwnerOnlyCopyADayTheLastExitWins)
{
    EXPECT_EQ(exitbackup::backupFileName(Today), "dorv240315.vqb");
    EXPECT_EQ(exitbackup::backupFileName(QDate(2031, 12, 1)), "dorv311201.vqb");

    ASSERT_TRUE(exitbackup::makeExitBackup(root.path(), database, Today, modifiedDate));
    EXPECT_EQ(files(), QStringList{"dorv240315.vqb"});
    EXPECT_EQ(readFile(folder() + "/dorv240315.vqb"), "database v1");
    const auto perms = QFile::permissions(folder() + "/dorv240315.vqb");
    EXPECT_TRUE(perms.testFlag(QFileDevice::ReadOwner) && perms.testFlag(QFileDevice::WriteOwner));
    EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                          QFileDevice::WriteOther));

    writeFile(database, "database v2, later that day");
    ASSERT_TRUE(exitbackup::makeExitBackup(root.path(), database, Today, modifiedDate));
    EXPECT_EQ(files(), QStringList{"dorv240315.vqb"});
    EXPECT_EQ(readFile(folder() + "/dorv240315.vqb"), "database v2, later that day");

    ASSERT_TRUE(exitbackup::makeExitBackup(root.path(), database, Today.addDays(1), modifiedDate));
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

    ASSERT_TRUE(exitbackup::makeExitBackup(root.path(), database, Today, modifiedDate));
    EXPECT_EQ(files(), QStringList({"dorv240101.vqb.bak", "dorv240214.vqb", "dorv240315.vqb", "notes.txt"}));
    EXPECT_TRUE(QDir(folder() + "/old.vqb").exists());
}

TEST_F(ExitBackupTest, NoRootNoBackup)
{
    const QString missing = root.filePath("no-drive");
    EXPECT_FALSE(exitbackup::makeExitBackup(missing, database, Today, modifiedDate));
    EXPECT_FALSE(QFileInfo::exists(missing));
    // A file where the folder should be.
    writeFile(folder(), "not a folder");
    EXPECT_FALSE(exitbackup::makeExitBackup(root.path(), database, Today, modifiedDate));
    EXPECT_EQ(readFile(folder()), "not a folder");
}

TEST_F(ExitBackupTest, FailedCopyKeepsTheDaysEarlierBackup)
{
    ASSERT_TRUE(exitbackup::makeExitBackup(root.path(), database, Today, modifiedDate));
    oldFile("dorv240101.vqb", 74);
    EXPECT_FALSE(exitbackup::makeExitBackup(root.path(), work.filePath("gone.vqd"), Today, modifiedDate));
    // The old copy is still cleaned up; today's stays; no partial file.
    EXPECT_EQ(files(), QStringList{"dorv240315.vqb"});
    EXPECT_EQ(readFile(folder() + "/dorv240315.vqb"), "database v1");
}

TEST_F(ExitBackupTest, RootIsAnInstallationSetting)
{
    QTemporaryDir program;
    paths::setProgramDir(program.path());
    EXPECT_EQ(exitbackup::backupRoot(), QDir::homePath());
    ini::IniFile(paths::iniFile()).writeString("install", "ExitBackupRoot", "/srv/backups");
    EXPECT_EQ(exitbackup::backupRoot(), "/srv/backups");
    paths::setProgramDir({});
}

}
