// The delivered program folder, opening the database and the sign-in
// window's refusals.
#include "support/testenv.h"
#include "core/data/datamodule.h"
#include "core/data/dbmaker.h"
#include "core/data/paths.h"
#include "core/data/session.h"
#include "shell/login.h"
#include "shell/windows.h"
#include "core/registry.h"
#include "shell/startup.h"
#include "platform/ui/msgbox.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QSysInfo>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

using testenv::ProgramTest;

// These tests take the program folder as the maker delivers it, then spoil, lock or restore its
// files and check how opening, start-up and sign-in answer. The fixture tests share dm_, the
// recorded messages and the files under programDir(), and those that touch the database file
// itself close dm_ first. Start-up is judged by what StartProgram returns together with the
// messages, forms, connection and lock it leaves behind. Two plain tests need none of this: they
// run copies of the shell scripts in a temporary tree where small stubs record how they were
// called.
TEST_F(ProgramTest, DeliveredFolderHoldsDatabaseKeyIniAndBackupFolder)
{
    EXPECT_TRUE(QFile::exists(programDir() + "data/dorv.vqd"));
    EXPECT_TRUE(QFile::exists(programDir() + "data/dorv.key"));
    EXPECT_TRUE(QFile::exists(programDir() + "sorvik.INI"));
    EXPECT_TRUE(QFileInfo(programDir() + "backup").isDir());
    // The operator's manual that "软件帮助" opens, as kept in the source.
    QFile manual(programDir() + "readme.htm"), source(dbmaker::defaultManualFile());
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(manual.readAll(), source.readAll());
    // Owner-only, whatever the umask the maker ran under.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                        | QFile::WriteOther | QFile::ExeOther;
    // The modes are read under templateDir(), not under programDir() as above. The mask keeps only
    // group and other bits, so mode 0600 gives 0 and passes, while 0640 leaves ReadGroup and
    // fails.
    for (const char* p : {"data", "data/dorv.key", "data/dorv.vqd", "backup", "sorvik.INI"})
        EXPECT_EQ(QFile::permissions(testenv::templateDir() + "/" + p) & others, 0) << p;
    // The count is exact, so adding or dropping a delivered row of this table means changing the
    // 45 here as well.
    EXPECT_EQ(scalar("select count(*) from [操作权限集合表]").toInt(), 45);
    EXPECT_EQ(scalar("select count(*) from [操作人员] where [操作人员]='超级用户'").toInt(), 1);
    // An encoded Argon2 hash begins with its algorithm name, so this prefix shows that the
    // password is stored hashed and not as typed.
    EXPECT_TRUE(scalar("select [操作密码] from [操作人员]").toString().startsWith("$argon2"));
}

TEST_F(ProgramTest, DatabaseIsNotPlainSqliteButOpensWithTheInstallationPassword)
{
    dm_->closeDatabase();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(qPrintable(paths::databaseFile()), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // sqlite3_open_v2 does not read the file yet, so it succeeds even on an encrypted one. The
    // first statement has to read the header page, and that is where plain SQLite gives up.
    EXPECT_NE(sqlite3_exec(raw, "select count(*) from sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    EXPECT_NO_THROW(dm_->openDatabase());
    // Reading the schema proves more than a quiet open does: the pages really come back decrypted.
    EXPECT_GT(scalar("select count(*) from sqlite_master").toInt(), 5);
}

TEST_F(ProgramTest, OpeningFailsClearlyForWrongPasswordAndMissingFile)
{
    dm_->closeDatabase();
    QFile key(paths::databaseKeyFile());
    // Only the key file changes here. The database stays intact, so the refusal can come from the
    // password alone.
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("WRONGpass123");
    key.close();
    try {
        dm_->openDatabase();
        // FAIL() leaves the test at once, so the missing-file part below does not run after a
        // wrong password was accepted.
        FAIL() << "a wrong password opened the database";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.text().contains("WRONGpass123")) << "the password must never be shown";
        EXPECT_FALSE(e.text().isEmpty());
    }
    QFile::remove(paths::databaseFile());
    // SQLite's plain open creates a file that is missing. Here that would turn a lost database
    // into an empty one, so both the error and the absence of a new file are checked.
    EXPECT_THROW(dm_->openDatabase(), db::Error);
    EXPECT_FALSE(QFile::exists(paths::databaseFile())) << "opening must not create the file";
}

// The start-up's connection step: each reason the file cannot be opened
// shows its text with the error icon, and the start-up goes no further.
TEST_F(ProgramTest, StartUpShowsWhyTheDatabaseCannotBeOpened)
{
    dm_->closeDatabase();
    const QString db = paths::databaseFile(), key = paths::databaseKeyFile();
    // Both files are kept in memory before anything is spoiled, because the cases overwrite or
    // remove the only copies on disk.
    const QByteArray goodDb = [&] { QFile f(db); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const QByteArray goodKey = [&] { QFile f(key); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The QFile closes when the lambda returns, so the bytes are on disk before the next open. A
    // failed ASSERT in here leaves only the lambda, not the test.
    auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const struct {
        const char* what;
        // The lambdas hold references to the locals above, so they must run within this test.
        std::function<void()> spoil;
        QString reason;
    } cases[] = {
        {"missing file", [&] { QFile::remove(db); }, QStringLiteral("文件不存在")},
        {"wrong password", [&] { put(key, "WRONGpass123"); }, QStringLiteral("密码错误或不是数据库文件")},
        {"not a database", [&] { put(db, QByteArray(4096, 'x')); }, QStringLiteral("密码错误或不是数据库文件")},
        {"no password file", [&] { QFile::remove(key); }, QStringLiteral("缺少数据库密码文件")},
        {"empty password file", [&] { put(key, "\n"); }, QStringLiteral("数据库密码文件是空的")},
        {"unreadable password file", [&] { QFile::remove(key); QDir().mkdir(key); }, QStringLiteral("不能读取数据库密码文件")},
        {"damaged first page", [&] {
             QByteArray bytes = goodDb;
             // Forty bytes, 1000 to 1039, are XORed with a value other than zero, so each one
             // surely changes whatever it held. The password stays right, and the message must
             // therefore speak of damage and not of a wrong password.
             for (int i = 1000; i < 1040; ++i) bytes[i] = char(bytes[i] ^ 0x33);
             put(db, bytes);
         }, QStringLiteral("数据库文件已损坏")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unreadable case leaves a folder where the key file belongs, and put() cannot write a
        // file there until it is gone. When the path is an ordinary file this call does nothing.
        QDir(key).removeRecursively();
        put(db, goodDb);
        put(key, goodKey);
        c.spoil();
        // Taken after the spoiling: false for the missing file, true where a file is still there.
        // The one comparison below then shows both that no file was created and that none was
        // deleted.
        const bool existed = QFile::exists(db);
        messages.clear();
        EXPECT_FALSE(OpenConnectionAtStart(*dm_));
        // Exactly one message is wanted: none would leave the operator without a reason, and a
        // second would mean that the start-up went on after the refusal.
        ASSERT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        EXPECT_TRUE(messages.last().text.contains(c.reason)) << messages.last().text.toStdString();
        EXPECT_FALSE(messages.last().text.contains("WRONGpass123"));
        EXPECT_FALSE(dm_->mainADOC.isOpen());
        EXPECT_EQ(QFile::exists(db), existed) << "opening must not create the file";
        EXPECT_EQ(forms().LoginForm, nullptr);
    }
    // The last case leaves a damaged database, so the good files go back once more. That the same
    // call now succeeds, on the same dm_, shows that the refusals came from the spoiled files and
    // left nothing behind.
    QDir(key).removeRecursively();
    put(db, goodDb);
    put(key, goodKey);
    messages.clear();
    EXPECT_TRUE(OpenConnectionAtStart(*dm_));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramTest, MakerRefusesToOverwriteAnExistingDatabaseOrKey)
{
    // Database and key are both still in place for this first refusal.
    EXPECT_THROW(dbmaker::makeProgramFolder(programDir(), dbmaker::defaultSchemaDir(), "x"), db::Error);
    // The key alone: every backup made with it needs it.
    dm_->closeDatabase();
    // The password must be read before the maker runs, to show afterwards that the refused run
    // left the key as it was.
    const QString key = paths::readDatabasePassword();
    QFile::remove(paths::databaseFile());
    EXPECT_THROW(dbmaker::makeProgramFolder(programDir(), dbmaker::defaultSchemaDir(), "x"), db::Error);
    EXPECT_EQ(paths::readDatabasePassword(), key);
    EXPECT_FALSE(QFile::exists(paths::databaseFile()));
}

// The run command makes a database only in a fresh program folder; with
// the key or the database there it starts the program, which says what
// is missing. Run on a copy of the script with stand-ins for the build.
TEST(RunCommand, MakesTheDatabaseOnlyWithoutDatabaseAndKey)
{
    const struct {
        const char* what;
        QStringList present;
        // The whole content expected in build/ran. The stubs append without a line break, so
        // makedb followed by the program gives "makedb sorvik", which fixes the order too.
        const char* ran;
    } cases[] = {
        {"fresh folder", {}, "makedb sorvik"},
        {"key only", {"data/dorv.key"}, "sorvik"},
        {"database only", {"data/dorv.vqd"}, "sorvik"},
        {"both", {"data/dorv.key", "data/dorv.vqd"}, "sorvik"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tree;
        const QString root = tree.path();
        QDir().mkpath(root + "/scripts");
        // The stubs create no folders, so the data folder has to exist before the old files are
        // laid into it.
        QDir().mkpath(root + "/build/program/data");
        ASSERT_TRUE(QFile::copy(QStringLiteral(SORVIK_SOURCE_DIR "/scripts/run.sh"), root + "/scripts/run.sh"));
        auto stub = [&](const QString& path, const QByteArray& body) {
            QFile f(root + path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + body + "\n");
            f.close();
            // Without the execute bit a script could not start the stub by its path.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        // This stub writes its arguments to build/built, joined by spaces, so the test can see
        // which targets run.sh asked for.
        stub("/scripts/build.sh", "printf '%s' \"$*\" > \"$(dirname \"$0\")/../build/built\"");
        QDir().mkpath(root + "/docs");
        {
            QFile manual(root + "/docs/readme.htm");
            ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
            manual.write("<html>手册</html>");
        }
        stub("/build/makedb", "printf 'makedb ' >> \"$(dirname \"$0\")/ran\"");
        // This stub lies one folder deeper than makedb, hence the extra "..": both must append to
        // the same build/ran.
        stub("/build/program/sorvik", "printf 'sorvik' >> \"$(dirname \"$0\")/../ran\"");
        // The content "old" is neither a key nor a database, as the mere presence of the files has
        // to decide.
        for (const QString& p : c.present) {
            QFile f(root + "/build/program/" + p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QProcess run;
        run.start("bash", {root + "/scripts/run.sh"});
        // False on a time-out or when bash does not start, so the exit code is looked at only for
        // a run that ended.
        ASSERT_TRUE(run.waitForFinished(10000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QFile ran(root + "/build/ran");
        // The file exists only if a stub ran, so a script that starts nothing fails here.
        ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
        EXPECT_EQ(ran.readAll(), QByteArray(c.ran));
        // Only what it runs is built, not the test programs.
        QFile built(root + "/build/built");
        ASSERT_TRUE(built.open(QIODevice::ReadOnly));
        EXPECT_EQ(built.readAll(), QByteArray("sorvik makedb"));
        // The manual is expected in all four cases, so it must be copied even when the database is
        // already there.
        QFile copied(root + "/build/program/readme.htm");
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), QByteArray("<html>手册</html>"));
    }
}

// The build script builds the targets it is given, else everything.
TEST(BuildCommand, BuildsTheNamedTargetsOnly)
{
    const struct {
        QStringList args;
        // Compared as a prefix of the call, so whatever follows "-- " is left open.
        const char* build;
    } cases[] = {
        {{"sorvik", "makedb"}, "--build build --target sorvik makedb -- "},
        {{}, "--build build -- "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QTemporaryDir tree;
        const QString root = tree.path();
        QDir().mkpath(root + "/scripts");
        QDir().mkpath(root + "/bin");
        ASSERT_TRUE(QFile::copy(QStringLiteral(SORVIK_SOURCE_DIR "/scripts/build.sh"), root + "/scripts/build.sh"));
        auto stub = [&](const QString& path, const QByteArray& body) {
            QFile f(root + path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + body + "\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        // The set-up step is replaced by one that succeeds and does nothing, so the test installs
        // nothing.
        stub("/scripts/setup.sh", "exit 0");
        // cmake records each call, one a line.
        stub("/bin/cmake", "echo \"$*\" >> \"$(dirname \"$0\")/calls\"");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The stub folder comes first in PATH, so the script finds the recording cmake before a
        // real one.
        env.insert("PATH", root + "/bin:" + env.value("PATH"));
        run.setProcessEnvironment(env);
        run.start("bash", QStringList{root + "/scripts/build.sh"} + c.args);
        ASSERT_TRUE(run.waitForFinished(10000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QFile calls(root + "/bin/calls");
        ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
        // Without trimmed() the final line break would give an empty third entry, and the count of
        // two below would fail.
        const QStringList lines = QString::fromUtf8(calls.readAll()).trimmed().split('\n');
        ASSERT_EQ(lines.size(), 2);
        // The second call is the build. With sorvik and makedb given it must name both after
        // --target; with no arguments --target must be missing altogether.
        EXPECT_TRUE(lines[1].startsWith(QLatin1String(c.build))) << lines[1].toStdString();
    }
}

TEST_F(ProgramTest, SignInRefusesUnknownOperatorAndWrongPassword)
{
    TLoginForm w;
    w.show();
    auto* list = testenv::find<QComboBox>(&w, "ComboBox1");
    auto* pass = testenv::find<QLineEdit>(&w, "Edit1");
    ASSERT_EQ(list->currentText(), QStringLiteral("超级用户"));
    // The current operator is set as soon as the window stands, before a password was accepted, so
    // it is no proof of a sign-in.
    EXPECT_EQ(session::CurrentOperator(), QStringLiteral("超级用户"));

    pass->setText("wrong");
    testenv::find<QPushButton>(&w, "BitBtn1")->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(messages.last().text, QStringLiteral("您输入的密码不对，不能登录！"));
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_TRUE(pass->text().isEmpty());

    // The row goes after the window has filled its list, so the name can still be chosen. With the
    // right password entered, only the missing operator can cause the refusal.
    exec("delete from [操作人员] where [操作人员]='超级用户'");
    pass->setText(testenv::SuperPassword);
    testenv::find<QPushButton>(&w, "BitBtn1")->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("查无此人！"));
    EXPECT_EQ(list->currentIndex(), -1);
}

// A window's creation that cannot read the database ends the start-up
// with the reason shown and a failure status, not with an abort.
TEST_F(ProgramTest, StartUpEndsWithTheReasonWhenWindowsCannotReadTheDatabase)
{
    dm_->closeDatabase();
    for (const char* table : {"操作人员", "短信设置"}) {
        SCOPED_TRACE(table);
        {
            // The block ends this connection before StartProgram opens the same file.
            db::Connection c;
            c.open(paths::databaseFile(), paths::readDatabasePassword());
            // Renaming keeps the rows, so the table can be put back whole after the round.
            c.exec(QStringLiteral("alter table [%1] rename to [damaged]").arg(QString::fromUtf8(table)));
        }
        QLockFile lock(paths::databaseLockFile());
        messages.clear();
        EXPECT_NE(StartProgram(*dm_, lock), 0);
        ASSERT_EQ(messages.all().size(), 1u);
        EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
        // The operator is told the cause; the log beside the database
        // has SQLite's text with the table.
        EXPECT_EQ(messages.last().text, QStringLiteral("数据库操作失败"));
        QFile log(QFileInfo(paths::databaseFile()).absolutePath() + "/dorv.log");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The name is part of the text looked for, so the second round cannot pass on the first
        // round's log entry.
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("no such table: ") + QString::fromUtf8(table)));
        // A failed start has to undo its steps: no sign-in window, no open connection, and the
        // lock free for the next try.
        EXPECT_EQ(forms().LoginForm, nullptr);
        EXPECT_FALSE(dm_->mainADOC.isOpen());
        EXPECT_FALSE(lock.isLocked());
        db::Connection c;
        c.open(paths::databaseFile(), paths::readDatabasePassword());
        // Without this the second round could not rename its table, because the name [damaged]
        // would still be taken.
        c.exec(QStringLiteral("alter table [damaged] rename to [%1]").arg(QString::fromUtf8(table)));
    }
}

// One copy of the program per database; a lock left by a crashed copy is
// taken over.
TEST_F(ProgramTest, ASecondCopyOnTheSameDatabaseIsRefused)
{
    dm_->closeDatabase();
    QLockFile first(paths::databaseLockFile());
    // An empty string means that the lock was obtained; a refusal returns the text to show.
    ASSERT_EQ(LockDatabase(first), QString());
    // A second data module and a second lock object play the other copy within this one process.
    TdorvexDMForm secondDm;
    QLockFile second(paths::databaseLockFile());
    EXPECT_EQ(StartProgram(secondDm, second), 2);
    ASSERT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("本系统已经在运行，同一个数据库只能由一个程序使用！"));
    EXPECT_EQ(messages.last().flags, ui::MB_ERROR);
    EXPECT_FALSE(secondDm.mainADOC.isOpen());
    // The live lock has to go first, so that the file written below is a left-over and not one
    // that is still held.
    first.unlock();

    // What a copy that crashed leaves: its process is gone.
    QFile stale(paths::databaseLockFile());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // This follows QLockFile's own layout: process id, application name and host name, one a line.
    // The host must be this machine, since QLockFile can look for a living process only on its own
    // host.
    stale.write("999999\n" + QCoreApplication::applicationName().toUtf8() + "\n"
                + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    QLockFile next(paths::databaseLockFile());
    EXPECT_EQ(LockDatabase(next), QString());
    EXPECT_TRUE(next.isLocked());
}

// A restore or compaction killed midway leaves its copies in data/: the
// next start removes them, and only them, once it holds the database.
TEST_F(ProgramTest, StartUpRemovesWhatAKilledUpkeepLeft)
{
    dm_->closeDatabase();
    const QString data = QFileInfo(paths::databaseFile()).absolutePath() + "/";
    // One of these names differs from the live dorv.vqd by a single digit, so a removal that is
    // too broad would hit the database itself. The query on the operators below would then fail.
    for (const char* name : {"dorv.vqd.part", "dorv1.vqd.part", "dorv1.vqd"}) {
        QFile f(data + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    QLockFile lock(paths::databaseLockFile());
    ASSERT_EQ(StartProgram(*dm_, lock), 0) << messages.texts().join("|").toStdString();
    for (const char* name : {"dorv.vqd.part", "dorv1.vqd.part", "dorv1.vqd"})
        EXPECT_FALSE(QFile::exists(data + name)) << name;
    EXPECT_TRUE(dm_->mainADOC.isOpen());
    EXPECT_GT(scalar("select count(*) from [操作人员]").toInt(), 0);
    // A start that succeeds leaves its windows, connection and lock standing. They are taken down
    // in this order so that no window outlives the database and the lock is held until the file is
    // closed.
    destroyAllForms();
    registry::clear();
    dm_->closeDatabase();
    lock.unlock();
}

// Qt's own dialogs (print set-up, file dialog) and the calendar speak
// Chinese: Qt's translation is loaded and the locale is Chinese.
TEST(StartUpLanguage, QtDialogsAndDatesAreChinese)
{
    // A default-constructed QLocale copies the current default. It is put back at the end, because
    // the default holds for the whole process and would reach later tests.
    const QLocale before;
    SetUpApplication();
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(QLocale().territory(), QLocale::China);
    // translate() returns the source text when it finds no translation, so "Print" would come back
    // if Qt's file were not loaded.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("打印"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("文件夹"));
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("十二月"));
    QLocale::setDefault(before);
}

// A data folder nobody may write to is refused at start: no save could
// succeed there. (The owner of every file is never refused, so this
// runs only for an ordinary user.)
TEST_F(ProgramTest, AReadOnlyDataFolderIsRefusedAtStart)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
    dm_->closeDatabase();
    const QString data = programDir() + "data";
    const auto before = QFile::permissions(data);
    // Read and execute still let the owner list and enter the folder, but no file can be created
    // in it, the lock file included.
    QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner);
    QLockFile lock(paths::databaseLockFile());
    const QString refused = LockDatabase(lock);
    // The permissions go back before the result is judged, so a failed check cannot leave the
    // folder read-only.
    QFile::setPermissions(data, before);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("数据文件夹不能写入"))) << refused.toStdString();
}
