// Whole-file copies of a database: consistent, atomic, checked.
#include "platform/db/copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// A test starts with its own temporary folder and an open source database holding 500 rows in [t].
// dir is declared before src, so src is destroyed first and the folder outlives the connection
// object.
class DbCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        src.create(path("src.db"), "pw-one");
        src.execScript("create table [会员信息]([会员卡号] text); create table [t](x);"
                       "insert into [会员信息] values('001');");
        // One transaction spares a commit per row. 500 rows of 200 characters make about 100,000
        // characters, enough pages for the compaction test to have something to drop.
        db::Transaction t(src);
        for (int i = 0; i < 500; ++i) src.exec("insert into [t] values(:x)", {{"x", QString(200, QChar('a' + i % 26))}});
        t.commit();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    qint64 rows(const QString& file, const QString& password)
    {
        // Counts through a second connection, so the number comes from the copied file and not
        // from src.
        db::Connection c;
        c.open(file, password);
        return c.scalar("select count(*) from [t]").toLongLong();
    }
    QTemporaryDir dir;
    db::Connection src;
};
}

TEST_F(DbCopyTest, CopiesAreWholeOwnerOnlyAndReplaceTheTarget)
{
    for (db::CopyKind kind : {db::CopyKind::Pages, db::CopyKind::Compacted}) {
        const QString target = path(kind == db::CopyKind::Pages ? "pages.vqb" : "compact.vqd");
        // The target already holds bytes that are no database, so the copy can only pass by
        // replacing them.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older copy");
        old.close();

        db::copyDatabase(src, target, "pw-one", kind);
        EXPECT_EQ(rows(target, "pw-one"), 500);
        // No .part file may remain beside the target after a successful copy.
        EXPECT_FALSE(QFile::exists(target + ".part"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        // The mask drops the file type bits from st_mode; 0600 is read and write for the owner
        // alone.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // An empty string means the file was accepted; a refusal returns text.
        EXPECT_EQ(db::checkDatabaseFile(target, "pw-one", {"会员信息"}), QString());
    }
    // The source is still usable after an export.
    EXPECT_EQ(src.scalar("select count(*) from [t]").toInt(), 500);
}

TEST_F(DbCopyTest, CompactionDropsTheFreePages)
{
    // SQLite keeps the pages of deleted rows in the file as free pages. The Pages copy carries
    // them along, so it must come out larger than the compacted one.
    src.exec("delete from [t]");
    db::copyDatabase(src, path("pages.vqb"), "pw-one", db::CopyKind::Pages);
    db::copyDatabase(src, path("compact.vqd"), "pw-one", db::CopyKind::Compacted);
    EXPECT_LT(QFileInfo(path("compact.vqd")).size(), QFileInfo(path("pages.vqb")).size());
}

TEST_F(DbCopyTest, AFailedCopyLeavesTheTargetAsItWas)
{
    // missing-folder is not created, so no file can be made there and the copy has to throw.
    const QString target = path("missing-folder/dorv.vqb");
    EXPECT_THROW(db::copyDatabase(src, target, "pw-one"), db::Error);
    EXPECT_FALSE(QFile::exists(target));

    // A target that is a folder cannot be replaced; nothing is left beside it.
    ASSERT_TRUE(QDir().mkpath(path("busy.vqb")));
    EXPECT_THROW(db::copyDatabase(src, path("busy.vqb"), "pw-one"), db::Error);
    EXPECT_TRUE(QFileInfo(path("busy.vqb")).isDir());
    EXPECT_FALSE(QFile::exists(path("busy.vqb.part")));
}

TEST_F(DbCopyTest, CheckRefusesFilesThatAreNotOurDatabase)
{
    db::copyDatabase(src, path("good.vqb"), "pw-one");

    QFile good(path("good.vqb"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // Half of a good copy still begins like a real database, so the cut file tests more than its
    // first bytes.
    const QByteArray bytes = good.readAll();
    QFile cut(path("cut.vqb"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();

    // Created with pw-two but checked with pw-one below.
    db::Connection other;
    other.create(path("other.vqb"), "pw-two");
    other.execScript("create table [会员信息](x)");
    other.close();

    {
        // A plain SQLite file with our tables: what a user may pick by mistake.
        sqlite3* plain = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path("plain.vqb")).constData(), &plain), SQLITE_OK);
        // Both required tables exist here, so the refusal cannot be put down to a missing table.
        sqlite3_exec(plain, "create table [会员信息](x); create table [t](x);", nullptr, nullptr, nullptr);
        sqlite3_close(plain);
    }

    // nothing.vqb is never created: a missing file must also give a message.
    struct Case { const char* file; const char* password; bool ok; } cases[] = {
        {"good.vqb", "pw-one", true},
        {"cut.vqb", "pw-one", false},
        {"other.vqb", "pw-one", false},
        {"plain.vqb", "pw-one", false},
        {"nothing.vqb", "pw-one", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::checkDatabaseFile(path(c.file), c.password, {"会员信息", "t"}).isEmpty(), c.ok) << c.file;
    // A database of the right password but without our tables.
    EXPECT_FALSE(db::checkDatabaseFile(path("good.vqb"), "pw-one", {"会员信息", "操作人员"}).isEmpty());
}
