// The database layer over an encrypted file: opening, values, data sets
// with filters, edits, batch edits and transactions.
#include <cmath>
#include <functional>
#include <vector>
#include <limits>
#include "platform/db/db.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString Password = QStringLiteral("Pw9sEcReT123");

// Gives each test a new encrypted file with two tables and three members, open on connection c.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("t.vqd");
        c.create(path, Password);
        // The two tables differ on purpose: 会员 has an integer primary key, 权限 has none and can be
        // edited only by rowid. 会员卡号 is collated nocase, so SQL finds B003 by b003 where the data
        // set's own look-up may not.
        c.execScript(QStringLiteral(
            "create table [会员] ([编号] integer primary key autoincrement, [会员卡号] text collate nocase,"
            " [会员姓名] text, [余额] real default 0, [登记时间] text, [禁用] integer default 0);"
            "create table [权限] ([操作人员] text, [功能] text, [权限] integer default 0);"));
        addMember("A001", "张三", 100.5, "2026-01-02 08:00:00");
        addMember("a002", "李四", 0, "2026-03-04 09:00:00");
        addMember("B003", "王五", 20, "2026-05-06 10:00:00");
    }

    // A null QString passed as the time is stored as an empty text, not as NULL.
    void addMember(const QString& card, const QString& name, double money, const QString& time)
    {
        c.exec("insert into [会员] ([会员卡号],[会员姓名],[余额],[登记时间]) values (:hykh,:hyxm,:ye,:djsj)",
               {{"hykh", card}, {"hyxm", name}, {"ye", money}, {"djsj", time}});
    }

    // Runs the query in a data set of its own, so the position and filter of the set under test
    // are not disturbed. Without a field name it takes the first column.
    QStringList column(const QString& sql, const QString& field = {})
    {
        db::DataSet ds(&c, sql);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << (field.isEmpty() ? ds.value(0).toString() : ds.asString(field));
        return out;
    }

    // Returns the error text of a refused opening, or an empty text if it succeeded, which makes a
    // caller's contains check fail. It also checks that the refused connection is left closed.
    QString openError(const QString& file, const QString& password)
    {
        db::Connection other;
        try {
            other.open(file, password);
        } catch (const db::Error& e) {
            EXPECT_FALSE(other.isOpen());
            return e.text();
        }
        return {};
    }

    // Declared before c and therefore destroyed after it: the connection lets go of its file
    // before the directory is removed.
    QTemporaryDir dir;
    QString path;
    db::Connection c;
};

// ------------------------------------------------------------ opening

TEST_F(DbTest, OpenRefusesWrongPasswordForeignAndMissingFiles)
{
    c.close();
    const QString wrong = openError(path, "WrongPass999");
    EXPECT_TRUE(wrong.startsWith(QStringLiteral("无法打开数据库文件："))) << wrong.toStdString();
    EXPECT_TRUE(wrong.contains(QStringLiteral("密码错误或不是数据库文件"))) << wrong.toStdString();
    // The message may reach the screen or a log, so it must not repeat the typed password.
    EXPECT_FALSE(wrong.contains("WrongPass999"));

    const QString textFile = dir.filePath("notes.txt");
    QFile f(textFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Two whole pages of 4096 bytes, so the size alone does not give the file away; its content
    // has to be checked.
    f.write(QByteArray(8192, 'x'));
    f.close();
    EXPECT_TRUE(openError(textFile, Password).contains(QStringLiteral("密码错误或不是数据库文件")));

    // SQLite takes a file of no bytes as a new, empty database and would accept any key, so the
    // opening has to refuse it explicitly.
    QFile empty(dir.filePath("empty.vqd"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(openError(empty.fileName(), Password).contains(QStringLiteral("密码错误或不是数据库文件")));

    const QString missing = dir.filePath("data/none.vqd");
    const QString m = openError(missing, Password);
    EXPECT_EQ(m, QStringLiteral("无法打开数据库文件：") + missing + QStringLiteral("（文件不存在）"));
    EXPECT_FALSE(QFileInfo::exists(missing));

    c.open(path, Password);
    EXPECT_EQ(c.scalar("select count(*) from [会员]").toLongLong(), 3);
    // The damage test below works out its offsets from this page size.
    EXPECT_EQ(c.scalar("pragma cipher_page_size").toLongLong(), 4096);
    EXPECT_EQ(QFileInfo(path).size() % 4096, 0);
}

// Damage is told apart from a wrong password: a damaged first page still
// leaves later pages that check with the password, a damaged later page
// fails the statement that reads it.
TEST_F(DbTest, DamagedFileIsReportedAsDamagedNotAsAWrongPassword)
{
    // 200 characters of three UTF-8 bytes make 600 bytes a name. 400 rows come to about 240,000
    // bytes, or some 59 pages, well over the eight required below.
    for (int i = 0; i < 400; ++i)
        addMember(QStringLiteral("C%1").arg(i), QString(200, QChar(u'长')), i, "2026-01-01 00:00:00");
    c.close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    ASSERT_GE(good.size(), 8 * 4096);
    // Starts from the good copy each time, so the damage of one call does not add to that of the
    // next. XOR with a nonzero value is certain to change each of the 32 bytes.
    auto spoilAt = [&](qint64 offset) {
        QByteArray bytes = good;
        for (int i = 0; i < 32; ++i) bytes[offset + i] = char(bytes[offset + i] ^ 0x5a);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };

    // SQLCipher keeps its salt in the first 16 bytes of the file. Damage at 2000 leaves the salt
    // whole, so the key can still be derived and tried on later pages.
    spoilAt(2000);  // inside the first page
    const QString first = openError(path, Password);
    EXPECT_TRUE(first.contains(QStringLiteral("数据库文件已损坏"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("密码错误"))) << first.toStdString();
    // With the wrong password no page checks, so the damaged file is reported as any other would
    // be.
    EXPECT_TRUE(openError(path, "WrongPass999").contains(QStringLiteral("密码错误或不是数据库文件")));

    // The opening succeeds because it does not read the last page. The sum over all names below
    // does, and fails there.
    spoilAt(good.size() - 4096 + 100);  // inside the last page
    c.open(path, Password);
    try {
        c.scalar("select sum(length([会员姓名])) from [会员]");
        FAIL() << "a damaged page was read";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("数据库文件已损坏"))) << e.text().toStdString();
    }
}

// The busy time-out is in force from the first read on: another
// connection's short write lock delays the opening, it does not fail it.
TEST_F(DbTest, OpeningWaitsForAShortWriteLock)
{
    // A plain write lock may still let others read. Exclusive locking mode and an exclusive
    // transaction keep readers out as well, so the opening really has to wait.
    c.exec("PRAGMA locking_mode = EXCLUSIVE");
    c.exec("begin exclusive");
    c.exec("update [会员] set [余额]=1");
    // The lock is released from a second thread because open blocks this one. Until wait returns,
    // c is used by that thread alone.
    QThread* releaser = QThread::create([this] {
        QThread::msleep(300);
        c.exec("commit");
        // In exclusive mode a commit keeps the file lock, so the mode has to be set back too.
        c.exec("PRAGMA locking_mode = NORMAL");
        c.scalar("select count(*) from [会员]");  // the mode takes effect at the next access
    });
    releaser->start();
    db::Connection other;
    EXPECT_NO_THROW(other.open(path, Password));
    // A QThread must not be deleted while it runs, and c must be idle again before the fixture
    // closes it.
    releaser->wait();
    delete releaser;
}

TEST_F(DbTest, CreateRefusesAnExistingFile)
{
    // Creating over an existing file must fail before it touches the file: the three members are
    // still there afterwards.
    db::Connection other;
    EXPECT_THROW(other.create(path, "another"), db::Error);
    EXPECT_EQ(c.scalar("select count(*) from [会员]").toLongLong(), 3);
}

TEST_F(DbTest, FileIsNotReadableAsPlainSqlite)
{
    c.close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_FALSE(all.startsWith("SQLite format 3"));
    EXPECT_FALSE(all.contains(QStringLiteral("张三").toUtf8()));
    f.close();

    // No key given: SQLCipher behaves as plain SQLite.
    sqlite3* h = nullptr;
    // Succeeds even here, because SQLite does not read the file until the first statement. The
    // refusal therefore shows up in prepare or step.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(h, "select count(*) from sqlite_master", -1, &s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    // The cleanup results are not assigned to rc, so it still holds the failure. Finalizing a null
    // statement does nothing.
    sqlite3_finalize(s);
    sqlite3_close(h);
    EXPECT_EQ(rc, SQLITE_NOTADB);
}

// ------------------------------------------------------------- values

TEST(DbValues, StorageForms)
{
    struct Case { QVariant in; QVariant out; };
    // A date gains a midnight time so that dates and times sort together as text. Booleans become
    // 0 or 1, whole numbers 64 bits wide, and an invalid date becomes NULL, not an empty text.
    const Case cases[] = {
        {QDate(2026, 12, 21), QStringLiteral("2026-12-21 00:00:00")},
        {QDateTime(QDate(2026, 12, 21), QTime(9, 5, 0)), QStringLiteral("2026-12-21 09:05:00")},
        {QTime(7, 8, 9), QStringLiteral("07:08:09")},
        {true, qlonglong(1)},
        {false, qlonglong(0)},
        {int(42), qlonglong(42)},
        {qlonglong(1) << 40, qlonglong(1) << 40},
        {2.5, 2.5},
        {QStringLiteral("文本"), QStringLiteral("文本")},
        {QDate(), QVariant()},
        {QVariant(), QVariant()},
    };
    for (const Case& k : cases) {
        const QVariant got = db::toStorage(k.in);
        // Comparing QVariants converts between number types, so int 42 equals long long 42. The
        // type has to be checked separately.
        EXPECT_EQ(got.typeId(), k.out.typeId()) << k.in.toString().toStdString();
        EXPECT_EQ(got, k.out) << k.in.toString().toStdString();
    }
}

TEST(DbValues, ContainsTextIsALiteralSubstringTest)
{
    struct Case { QVariant value; QString typed; Qt::CaseSensitivity cs; bool found; };
    // aab with ab needs the search to start again after a partial match. % is plain text, numbers
    // are searched in their text form, and NULL reads as an empty text: it contains the empty text
    // but not x.
    const Case cases[] = {
        {QStringLiteral("张三丰"), QStringLiteral("三"), Qt::CaseSensitive, true},
        {QStringLiteral("aab"), "ab", Qt::CaseSensitive, true},
        {QStringLiteral("abc"), "abcd", Qt::CaseSensitive, false},
        {QStringLiteral("A001"), "a0", Qt::CaseSensitive, false},
        {QStringLiteral("A001"), "a0", Qt::CaseInsensitive, true},
        {QStringLiteral("50%折扣"), "%", Qt::CaseSensitive, true},
        {QStringLiteral("13800001234"), "0012", Qt::CaseSensitive, true},
        {qlonglong(12345), "234", Qt::CaseSensitive, true},
        {2.5, "2.5", Qt::CaseSensitive, true},
        {QVariant(), "", Qt::CaseSensitive, true},
        {QVariant(), "x", Qt::CaseSensitive, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(db::containsText(k.value, k.typed, k.cs), k.found) << k.value.toString().toStdString() << " / " << k.typed.toStdString();
    EXPECT_EQ(db::asText(QVariant()), "");
    EXPECT_EQ(db::asText(qlonglong(-7)), "-7");
}

TEST_F(DbTest, DateTimeStoredAsTextAndFoundByRange)
{
    c.exec("update [会员] set [登记时间]=:djsj where [会员卡号]='A001'",
           {{"djsj", QDateTime(QDate(2026, 12, 21), QTime(9, 5, 0))}});
    c.exec("update [会员] set [登记时间]=:djsj where [会员卡号]='B003'", {{"djsj", QDate(2026, 12, 21)}});
    c.exec("update [会员] set [登记时间]=:djsj where [会员卡号]='a002'",
           {{"djsj", QDateTime(QDate(2026, 12, 22), QTime(0, 0, 0))}});

    // Times are stored with fixed width, so text order is time order. B003, stored from a bare
    // date as midnight, lies exactly on the lower limit and is included; a002, at midnight of the
    // 22nd, sorts after 23:59:59 and is not.
    db::DataSet ds(&c, "select [会员卡号],[登记时间] from [会员] where [登记时间]>=:time1 and [登记时间]<=:time2 order by [登记时间] desc");
    ds.setParam("time1", QStringLiteral("2026-12-21 00:00:00"));
    ds.setParam("time2", QStringLiteral("2026-12-21 23:59:59"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.asString("会员卡号"), "A001");
    EXPECT_EQ(ds.value("登记时间").typeId(), QMetaType::QString);
    EXPECT_EQ(ds.asString("登记时间"), "2026-12-21 09:05:00");
    ds.next();
    EXPECT_EQ(ds.asString("登记时间"), "2026-12-21 00:00:00");
}

TEST_F(DbTest, ParametersByNameUnsetAreRefusedNullBindsNullExtraIgnored)
{
    // A name given no value is an error naming it, and writes nothing: as
    // NULL a mistyped name would quietly find no rows.
    try {
        // gnmx is the mistyped name: :gnmc is left without a value while a value nobody asked for
        // is supplied.
        c.exec("insert into [权限] ([操作人员],[功能]) values (:czry,:gnmc)", {{"czry", "甲"}, {"gnmx", 5}});
        ADD_FAILURE() << "no error for the unbound :gnmc";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains(":gnmc")) << e.text().toStdString();
    }
    EXPECT_EQ(c.scalar("select count(*) from [权限]").toLongLong(), 0);
    db::DataSet ds(&c, "select count(*) from [会员] where [会员卡号]=:hykh");
    // Opening a data set follows the same rule as exec.
    EXPECT_THROW(ds.open(), db::Error);
    // A null given on purpose is bound as NULL, and the surplus name is ignored.
    c.exec("insert into [权限] ([操作人员],[功能]) values (:czry,:gnmc)", {{"czry", "甲"}, {"gnmc", QVariant()}, {"unused", 5}});
    EXPECT_TRUE(c.scalar("select [功能] is null from [权限]").toBool());
    // Parameter names ignore case, so HYKH fills :hykh. That b003 finds B003 comes from the
    // column's nocase collation.
    EXPECT_EQ(c.scalar("select count(*) from [会员] where [会员卡号]=:hykh", {{"HYKH", "b003"}}).toLongLong(), 1);
    // An empty text is '' and not NULL.
    c.exec("update [权限] set [功能]=:gnmc", {{"gnmc", QString()}});
    EXPECT_EQ(c.scalar("select count(*) from [权限] where [功能]=''").toLongLong(), 1);
    // The same name twice is one parameter.
    EXPECT_EQ(c.scalar("select count(*) from [会员] where [余额]>=:ye and [余额]<=:ye", {{"ye", 20}}).toLongLong(), 1);
    EXPECT_EQ(c.scalar("select :b + 0", {{"b", true}}).toLongLong(), 1);
}

TEST_F(DbTest, ReadsTypesAndFieldConversions)
{
    db::DataSet ds(&c, "select 7 as i, 2.5 as r, 'x' as t, x'00ff' as b, null as n, '1' as one, 'true' as tr,"
                       " '0' as zero, -1 as minus, 2.6 as up, (select sum([余额]) from [会员] where [编号]<0) as nosum");
    ds.open();
    EXPECT_EQ(ds.value("i").typeId(), QMetaType::LongLong);
    EXPECT_EQ(ds.value("r").typeId(), QMetaType::Double);
    EXPECT_EQ(ds.value("t").typeId(), QMetaType::QString);
    // The length is given because the first byte is zero and would end a C string.
    EXPECT_EQ(ds.value("b").toByteArray(), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(ds.value("n").isNull());
    EXPECT_EQ(ds.asString("n"), "");
    EXPECT_EQ(ds.asFloat("n"), 0);
    EXPECT_EQ(ds.asInt("n"), 0);
    EXPECT_FALSE(ds.asBool("n"));
    EXPECT_TRUE(ds.asBool("one"));
    EXPECT_TRUE(ds.asBool("tr"));
    EXPECT_FALSE(ds.asBool("zero"));
    // A nonzero number counts as true, negative ones included.
    EXPECT_TRUE(ds.asBool("minus"));
    // Conversion to int rounds: 2.6 gives 3, where a cast would give 2.
    EXPECT_EQ(ds.asInt("up"), 3);
    EXPECT_EQ(ds.asString("r"), "2.5");
    EXPECT_EQ(ds.asString("I"), "7"); // field names ignore Latin case
    // In SQL a sum over no rows is NULL, not 0; asFloat turns it into 0.
    EXPECT_TRUE(ds.value("nosum").isNull());
    EXPECT_EQ(ds.asFloat("nosum"), 0);
    // An unknown field name is an error, unlike a NULL value, which reads as empty or 0.
    EXPECT_THROW(ds.value("nothere"), db::Error);
}

TEST_F(DbTest, FailuresCarryLeadTextAndStatement)
{
    try {
        c.exec("insert into [无此表] values (1)");
        FAIL();
    } catch (const db::Error& e) {
        // The operator reads what went wrong; the detail is for the log.
        EXPECT_EQ(e.text(), QStringLiteral("数据库操作失败"));
        EXPECT_TRUE(e.detail().contains("no such table"));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("[insert into [无此表] values (1)]")));
    }
    // A text with a second statement is refused before the first one runs, so the three members
    // remain.
    EXPECT_THROW(c.exec("delete from [会员]; delete from [权限]"), db::Error);
    EXPECT_EQ(c.scalar("select count(*) from [会员]").toLongLong(), 3);
    db::DataSet ds(&c, "select * from [无此表]");
    EXPECT_THROW(ds.open(), db::Error);
    EXPECT_FALSE(ds.isOpen());
}

// A failure is shown by its cause in plain words, never SQLite's English
// or the statement; the whole of it goes to the owner-only log.
TEST_F(DbTest, FailuresAreShownByCauseAndLoggedWhole)
{
    const QString log = dir.filePath("dorv.log");
    // Set through a free function, not on a connection, so it stays in force beyond this test
    // unless cleared at the end.
    db::setFailureLog(log);
    db::Connection other;
    other.open(path, Password);
    struct Case {
        const char* cause;
        std::function<void()> setUp;
        QString statement;
        QString shown;
        const char* logged;
    };
    // The order matters, as each setUp first lifts the condition the case before it left. For the
    // full disk the page limit is set to the present size; four crossed copies of three members
    // give 81 rows of 3000 characters, about 243,000 bytes, which cannot fit.
    const std::vector<Case> cases = {
        {"disk full", [&] { c.exec("PRAGMA max_page_count = " + c.scalar("PRAGMA page_count").toString()); },
         "insert into [会员]([会员姓名]) select printf('%.3000c', 'x') from [会员], [会员], [会员], [会员]",
         QStringLiteral("磁盘已满，数据没有保存"), "full"},
        {"locked by another program", [&] {
             c.exec("PRAGMA max_page_count = 1073741823");
             // Takes the write lock on the second connection and holds it until the read-only case
             // rolls it back.
             other.exec("begin immediate");
             // Without this c would wait for its time-out before it failed.
             c.exec("PRAGMA busy_timeout = 0");
         },
         "update [会员] set [余额]=1", QStringLiteral("数据库正忙或被其他程序锁定，请稍后再试"), "locked"},
        {"read-only", [&] { other.exec("rollback"); c.exec("PRAGMA query_only = 1"); },
         "delete from [会员]", QStringLiteral("数据库文件只读，不能写入"), "readonly"},
        {"a trigger's refusal", [&] {
             c.exec("PRAGMA query_only = 0");
             // Text raised by a trigger was written for the operator, so it is shown after the
             // general message, unlike SQLite's own.
             c.exec("create trigger [refuse] before delete on [权限] begin select raise(abort, '拒绝删除'); end");
             // The trigger fires per deleted row; with 权限 empty the delete would succeed.
             c.exec("insert into [权限] values('甲','乙',1)");
         },
         "delete from [权限]", QStringLiteral("数据库操作失败：拒绝删除"), "拒绝删除"},
        {"anything else", [] {}, "select [无此列] from [会员]", QStringLiteral("数据库操作失败"), "no such column"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cause);
        // Runs outside the try, so a failure while preparing a case is not mistaken for the
        // expected one.
        k.setUp();
        try {
            c.exec(k.statement);
            ADD_FAILURE() << "no failure";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.text(), k.shown);
            EXPECT_TRUE(e.detail().contains(QString::fromUtf8(k.logged))) << e.detail().toStdString();
        }
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Entries are appended, one to a line, so the last line belongs to this case.
        const QString lastLine = QString::fromUtf8(f.readAll()).trimmed().split('\n').last();
        EXPECT_TRUE(lastLine.contains(k.statement)) << lastLine.toStdString();
        EXPECT_TRUE(lastLine.contains(QString::fromUtf8(k.logged))) << lastLine.toStdString();
    }
    // Masks out the owner's rights, which Qt reports both as Owner and as User. Anything left over
    // would be a right of the group or of others.
    EXPECT_EQ(QFile::permissions(log) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                         QFileDevice::WriteUser),
              QFileDevice::Permissions());

    // A full log is kept once as .1 and begun anew.
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Padding as long as the limit, added to the entries above, makes the next failure find
        // the log full. The file is closed at the end of the block, so the bytes are on disk by
        // then.
        f.write(QByteArray(db::FailureLogLimit, 'o'));
    }
    EXPECT_THROW(c.exec("select [又无此列] from [会员]"), db::Error);
    // The old file holds the earlier entries plus the padding, hence more than the limit, while
    // the new one holds just the latest failure.
    EXPECT_GT(QFileInfo(log + ".1").size(), db::FailureLogLimit);
    EXPECT_LT(QFileInfo(log).size(), 1000);
    // Switched off because the log's directory is removed with the fixture, while the setting
    // would live on.
    db::setFailureLog({});
}

// ---------------------------------------------------------- navigation

TEST_F(DbTest, NavigationKeepsLastRowAtEof)
{
    db::DataSet ds(&c, "select * from [会员] order by [编号]");
    ds.open();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(column("select [会员卡号] from [会员] order by [编号]"), QStringList({"A001", "a002", "B003"}));
    ds.next();
    ds.next();
    EXPECT_FALSE(ds.eof());
    // Stepping past the last row sets eof but leaves row 2 current, so its values stay readable.
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.asString("会员卡号"), "B003");
    // Moves from row 2 to row 1: passing the end did not count as a position of its own.
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.asString("会员卡号"), "a002");
    ds.first();
    // The same at the top: bof is set and the first row stays current.
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.asString("会员卡号"), "A001");
    // last sets eof at once, so a loop that runs until eof has to begin with first.
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.asString("会员卡号"), "B003");

    // An empty set is at both ends, has no current row, and gives empty texts instead of failing.
    db::DataSet none(&c, "select * from [会员] where 0");
    none.open();
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none.bof());
    EXPECT_EQ(none.recNo(), -1);
    EXPECT_EQ(none.asString("会员卡号"), "");
}

TEST_F(DbTest, LocateComparesLikeALookUp)
{
    db::DataSet ds(&c, "select * from [会员] order by [编号]");
    ds.open();
    EXPECT_TRUE(ds.locate("会员卡号", "B003"));
    EXPECT_EQ(ds.recNo(), 2);
    // Case counts by default, even though the column itself is nocase in SQL. The third argument
    // below turns that off.
    EXPECT_FALSE(ds.locate("会员卡号", "A002"));
    EXPECT_EQ(ds.recNo(), 2) << "a failed look-up leaves the current row";
    EXPECT_TRUE(ds.locate("会员卡号", "A002", true));
    EXPECT_EQ(ds.asString("会员姓名"), QStringLiteral("李四"));
    // Values are compared across types: the integer 20 finds the real 20.0, and the text 1 below
    // finds the integer key 1.
    EXPECT_TRUE(ds.locate("余额", 20));
    EXPECT_EQ(ds.asString("会员卡号"), "B003");
    EXPECT_TRUE(ds.locate("编号", "1"));
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_THROW(ds.locate("无此字段", 1), db::Error);
}

// -------------------------------------------------------------- filter

// Rows are held packed; every kind of value must come back as fetched.
TEST_F(DbTest, FetchedValuesComeBackAsStored)
{
    // A column without a declared type has no affinity, so SQLite keeps each value in the type it
    // was given.
    c.execScript("create table [值] ([v])");
    const QString longText = QString(300, QChar(u'长')); // a length over one varint byte
    // Numbers stand at the limits where a packed form may change width: 127 and 128, 2147483648,
    // both ends of 64 bits. As hundredths, 327.69 is 32769, just past 16 signed bits. Whole
    // doubles such as 1.0 must not come back as integers.
    const QVariantList values{qlonglong(0), qlonglong(1), qlonglong(-1), qlonglong(127), qlonglong(128),
                              qlonglong(-129), qlonglong(40000), qlonglong(2147483648LL), qlonglong(-1099511627776LL),
                              qlonglong(std::numeric_limits<qint64>::max()), qlonglong(std::numeric_limits<qint64>::min()),
                              0.0, -0.0, 1.0, -128.0, 70000.0, 2147483648.0, 2.5, -0.125, 1e300,
                              19.99, -327.68, 327.69, 12345678.91, 0.1 + 0.2, 1e-300,
                              QString(""), QStringLiteral("张三"), longText, QByteArray("\x00\xff", 2), QVariant()};
    for (const QVariant& v : values) c.exec("insert into [值] values(:v)", {{"v", v}});
    c.exec("insert into [值] values(x'')");
    db::DataSet ds(&c, "select [v], [v] as [again] from [值] order by rowid");
    ds.open();
    ASSERT_EQ(ds.recordCount(), values.size() + 1);
    for (int i = 0; i < values.size(); ++i) {
        // Reads the second copy of the value, which is right only if the first was stepped over by
        // its exact length.
        const QVariant got = ds.valueAt(i, 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(got.typeId(), values[i].typeId());
        EXPECT_EQ(got, values[i]);
        // -0.0 equals 0.0, so a lost sign would pass the comparison above.
        if (values[i].typeId() == QMetaType::Double)
            EXPECT_EQ(std::signbit(got.toDouble()), std::signbit(values[i].toDouble()));
    }
    EXPECT_TRUE(ds.valueAt(int(values.size()), 0).toByteArray().isEmpty());
    // 26 and 30 are places in the list above, the empty text and the null; values added ahead of
    // them shift both.
    EXPECT_FALSE(ds.valueAt(26, 0).isNull()) << "an empty text is not NULL";
    EXPECT_TRUE(ds.valueAt(30, 0).isNull());

    // Many wide rows fill several buffers; each row still reads whole.
    db::Transaction t(c);
    for (int i = 0; i < 3000; ++i)
        addMember(QStringLiteral("M%1").arg(i), QString(100, QChar(u'名')) + QString::number(i), i * 0.5, {});
    t.commit();
    db::DataSet all(&c, "select * from [会员] order by [编号]");
    all.open();
    ASSERT_EQ(all.recordCount(), 3003);
    // Three fixture rows and 3000 new ones make 3002 the last index. It holds M2999, with 2999 *
    // 0.5 = 1499.5.
    const db::Row last = all.row(3002);
    EXPECT_EQ(last[all.fieldIndex("会员卡号")].toString(), "M2999");
    EXPECT_EQ(last[all.fieldIndex("会员姓名")].toString(), QString(100, QChar(u'名')) + "2999");
    EXPECT_EQ(last[all.fieldIndex("余额")].toDouble(), 1499.5);
    EXPECT_EQ(last.size(), all.fieldCount());
    // An index past the end gives an empty row, not an error.
    EXPECT_TRUE(all.row(3003).isEmpty());
}

// The search boxes' search: literal, Latin (and full-width) letters in any
// case, within one field of one row, numbers as the caller shows them.
TEST_F(DbTest, TextSearchFindsTextWithinOneFieldInAnyCase)
{
    addMember("ＡＢ7", "Ölaf", 7.25, {});
    db::DataSet ds(&c, "select * from [会员] order by [编号]");
    ds.open();
    const QStringList fields{"会员卡号", "会员姓名", "余额"};
    auto cards = [&] {
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i) out << ds.valueAt(i, ds.fieldIndex("会员卡号")).toString();
        return out.join(',');
    };
    // Wraps a number in angle brackets, so <20> can be found only if the search uses this
    // function. 0.5 finds A001 through its 100.5.
    auto shown = [](const QVariant& v) { return QStringLiteral("<%1>").arg(v.toString()); };
    const struct { const char* typed; const char* cards; } cases[] = {
        {"a0", "A001,a002"},     // Latin letters in any case
        {"ａｂ", "ＡＢ7"},        // full-width ones too
        {"öLAF", "ＡＢ7"},
        {"1李", ""},             // never across two fields of a row
        {"1a0", ""},             // nor across two rows
        {"<20>", "B003"},        // numbers read as the caller shows them
        {"0.5", "A001"},
        {"%", ""},               // pattern characters are text
    };
    ds.setFiltered(true);
    for (const auto& k : cases) {
        ds.setFilter({}, db::TextSearch{fields, QString::fromUtf8(k.typed), shown});
        EXPECT_EQ(cards(), QString::fromUtf8(k.cards)) << k.typed;
    }

    // With a row filter both must let a row through; both are kept over
    // a reopen, and the new rows are searched.
    ds.setFilter([](const db::DataSet& d, const db::Row& r) { return r[d.fieldIndex("余额")].toDouble() > 50; },
                 db::TextSearch{fields, "A", {}});
    // a002 also contains the letter, but its balance of 0 fails the row filter; A001 passes with
    // 100.5.
    EXPECT_EQ(cards(), "A001");
    addMember("XA09", "赵六", 99, {});
    ds.close();
    ds.open();
    EXPECT_EQ(cards(), "A001,XA09");

    // An edited row is found by what it holds now.
    ds.setFilter({}, db::TextSearch{fields, "周", {}});
    // Nobody is called 周 yet, so the later hit can come only from the edited name.
    EXPECT_EQ(ds.recordCount(), 0);
    // Without the filter the set shows its five rows again, and last reaches XA09.
    ds.setFiltered(false);
    ds.last();
    ds.edit();
    ds.setValue("会员姓名", "周七");
    ds.post();
    ds.setFiltered(true);
    EXPECT_EQ(cards(), "XA09");
}

TEST_F(DbTest, FilterSurvivesReopenUntilSwitchedOff)
{
    db::DataSet ds(&c, "select * from [会员] where [禁用]=:jy order by [编号]");
    int resets = 0;
    QObject::connect(&ds, &db::DataSet::reset, [&] { ++resets; });
    ds.setParam("jy", 0);
    ds.open();
    const QString typed = QStringLiteral("a");
    ds.setFilter([typed](const db::DataSet& d, const db::Row& r) {
        return db::containsText(r[d.fieldIndex("会员卡号")], typed, Qt::CaseInsensitive);
    });
    EXPECT_EQ(ds.recordCount(), 3) << "a filter applies only once switched on";
    // Starts the count anew, so that it covers the switching on alone.
    resets = 0;
    ds.setFiltered(true);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(ds.recordCount(), 2);
    ds.last();
    // Moving counts only the rows let through: B003 has no a, so a002 is the last.
    EXPECT_EQ(ds.asString("会员卡号"), "a002");

    addMember("XA09", "赵六", 1, "2026-06-01 00:00:00");
    ds.close();
    ds.open();
    EXPECT_TRUE(ds.filtered());
    ASSERT_EQ(ds.recordCount(), 3);
    // Indexes count filtered rows too. XA09 is fourth in the table but third here, at index 2.
    EXPECT_EQ(ds.valueAt(2, ds.fieldIndex("会员卡号")).toString(), "XA09");

    // Typed text is matched literally: a pattern character is just text.
    ds.setFilter([](const db::DataSet& d, const db::Row& r) { return db::containsText(r[d.fieldIndex("会员卡号")], u"%"); });
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_TRUE(ds.eof());

    // Switching off survives a reopen just as switching on does, so B003 stays visible below.
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
    ds.close();
    ds.open();
    EXPECT_EQ(ds.recordCount(), 4);
}

// ------------------------------------------------------------- editing

TEST_F(DbTest, AppendEditRemoveOnKeyedTable)
{
    db::DataSet ds(&c, "select * from [会员] where [余额]>=:ye order by [编号]");
    ds.setParam("ye", 0);
    ds.open();
    ds.append();
    // The new row counts as soon as it is appended, before anything is written.
    EXPECT_EQ(ds.recordCount(), 4);
    ds.setValue("会员卡号", "C004");
    ds.setValue("登记时间", QDateTime(QDate(2026, 12, 21), QTime(9, 5, 0)));
    ds.post();
    EXPECT_FALSE(ds.editing());
    // Key and defaults are set by the database, so post has to read the row back.
    EXPECT_EQ(ds.asInt("编号"), 4) << "the new key shows after post";
    EXPECT_EQ(ds.asFloat("余额"), 0.0) << "the database default shows after post";
    EXPECT_EQ(ds.value("余额").typeId(), QMetaType::Double);
    EXPECT_EQ(ds.asString("会员卡号"), "C004");
    EXPECT_EQ(c.scalar("select [登记时间] from [会员] where [编号]=4").toString(), "2026-12-21 09:05:00");

    // Only the changed column is written: a change made meanwhile by
    // another statement to another column stays.
    ASSERT_TRUE(ds.locate("会员卡号", "a002"));
    // Changed behind the data set, which still holds a balance of 0. A post that wrote the whole
    // row would put that 0 back over the 77.
    c.exec("update [会员] set [余额]=77 where [会员卡号]='a002'");
    int changed = -1;
    QObject::connect(&ds, &db::DataSet::rowChanged, [&](int i) { changed = i; });
    ds.edit();
    ds.setValue("会员姓名", QStringLiteral("李四改"));
    ds.post();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(c.scalar("select [会员姓名]||'/'||[余额] from [会员] where [会员卡号]='a002'").toString(),
              QStringLiteral("李四改/77.0"));

    ds.edit();
    ds.setValue("会员姓名", "x");
    ds.cancel();
    EXPECT_EQ(ds.asString("会员姓名"), QStringLiteral("李四改"));

    ds.append();
    // Cancelling an append takes the row out again, and the table has seen nothing of it.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(c.scalar("select count(*) from [会员]").toLongLong(), 4);

    ASSERT_TRUE(ds.locate("会员卡号", "A001"));
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.asString("会员卡号"), "a002") << "the next row becomes current";
    EXPECT_EQ(c.scalar("select count(*) from [会员] where [会员卡号]='A001'").toLongLong(), 0);
    // Refused with an error, so a forgotten edit cannot lose the value unnoticed.
    EXPECT_THROW(ds.setValue("会员姓名", "y"), db::Error) << "setValue needs edit or append";
}

TEST_F(DbTest, EditsTableWithoutKeyByRowid)
{
    // Two equal rows: only the edited one changes.
    for (int i = 0; i < 2; ++i) c.exec("insert into [权限] ([操作人员],[功能]) values ('甲','收银')");
    // The select names no key, and the two rows are alike in every column, so nothing but the
    // rowid can tell them apart.
    db::DataSet ds(&c, "select [功能],[权限] from [权限] where [操作人员]=:czry");
    ds.setParam("czry", "甲");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    ds.last();
    ds.edit();
    ds.setValue("权限", true);
    // There is no row after this one, yet the call still posts the edit.
    ds.next(); // moving on posts
    EXPECT_FALSE(ds.editing());
    // The inner select fixes the order by rowid, so 0,1 says that the second row was changed and
    // the first was not.
    EXPECT_EQ(c.scalar("select group_concat([权限]) from (select [权限] from [权限] order by rowid)").toString(), "0,1");

    ds.append();
    ds.setValue("功能", "会员");
    ds.post();
    EXPECT_EQ(ds.asInt("权限"), 0);
    // 操作人员 is not selected, so it stays NULL. The new row would not match the query's condition,
    // but it remains in the set until a reopen.
    EXPECT_EQ(c.scalar("select count(*) from [权限] where [功能]='会员' and [操作人员] is null").toLongLong(), 1)
        << "columns not in the data set keep their defaults";
    ds.first();
    ds.remove();
    // The untouched first row is gone; the edited row and the appended one remain.
    EXPECT_EQ(c.scalar("select group_concat([权限]) from (select [权限] from [权限] order by rowid)").toString(), "1,0");
}

TEST_F(DbTest, PositionalOrderAndChangedKeyStayRight)
{
    // Order by 1 means the first selected column. A key column the data set fetches for itself
    // must not come before it, nor appear among the field names.
    db::DataSet ds(&c, "select [会员卡号],[编号] from [会员] order by 1 desc");
    ds.open();
    EXPECT_EQ(ds.fieldNames(), QStringList({"会员卡号", "编号"}));
    EXPECT_EQ(ds.asString("会员卡号"), "B003");
    ds.edit();
    ds.setValue("编号", 30);
    ds.post();
    // The key is now 30. This second edit reaches the row only if post also updated the key by
    // which the set finds it; under the old 3 it would hit nothing.
    ds.edit();
    ds.setValue("会员卡号", "B030");
    ds.post();
    EXPECT_EQ(c.scalar("select [会员卡号] from [会员] where [编号]=30").toString(), "B030");
    EXPECT_EQ(c.scalar("select count(*) from [会员]").toLongLong(), 3);
}

TEST_F(DbTest, OnlyPlainOneTableSetsAreEditable)
{
    // A row of these sets does not stand for one row of one table, so there is nothing definite to
    // write an edit to.
    const char* readOnly[] = {
        "select count(*) as n from [会员]",
        "select [会员卡号], sum([余额]) from [会员] group by [会员卡号]",
        "select distinct [会员姓名] from [会员]",
        "select a.[会员卡号] from [会员] a join [权限] b on a.[会员姓名]=b.[操作人员]",
        "select a.[会员卡号] from [会员] a, [权限] b",
        "select [会员卡号] from [会员] union select [功能] from [权限]",
        "select coalesce(sum([余额]),0) as s from [会员]",
    };
    for (const char* sql : readOnly) {
        db::DataSet ds(&c, sql);
        ds.open();
        try {
            ds.edit();
            ADD_FAILURE() << sql;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("数据集不能修改"));
        }
    }
    // An alias, an expression column and a sub-select still leave a
    // one-table set; the expression is not written back.
    db::DataSet ds(&c, "select m.[会员卡号] as kh, m.[余额]*2 as dbl, (select count(*) from [权限]) as n"
                       " from [会员] as m where m.[编号] in (select max([编号]) from [会员])");
    ds.open();
    ds.edit();
    // The alias is traced back to 会员卡号. The value set for dbl has no column to go to, so the
    // balance stays at 20.0.
    ds.setValue("kh", "NEW");
    ds.setValue("dbl", 1000);
    ds.post();
    EXPECT_EQ(c.scalar("select [会员卡号]||'/'||[余额] from [会员] where [编号]=3").toString(), "NEW/20.0");
}

TEST_F(DbTest, SignalsTellGridsWhatChanged)
{
    db::DataSet ds(&c, "select * from [会员] order by [编号]");
    QStringList log;
    QObject::connect(&ds, &db::DataSet::reset, [&] { log << "reset"; });
    QObject::connect(&ds, &db::DataSet::currentChanged, [&](int i) { log << QString("current %1").arg(i); });
    QObject::connect(&ds, &db::DataSet::rowChanged, [&](int i) { log << QString("row %1").arg(i); });
    ds.open();
    ds.next();
    ds.next();
    ds.next(); // at the end already: nothing moves
    ds.edit();
    ds.setValue("会员姓名", "x");
    ds.post();
    ds.append();
    ds.cancel();
    ds.first();
    ds.remove();
    // In order: opening gives reset and current 0; two moves follow; the edit reports row 2 twice.
    // Append gives reset and current 3, its cancel reset and current 2, first gives current 0, and
    // remove ends with reset and current 0. Grids depend on reset coming before the new position.
    EXPECT_EQ(log, QStringList({"reset", "current 0", "current 1", "current 2", "row 2", "row 2", "reset",
                                "current 3", "reset", "current 2", "current 0", "reset", "current 0"}));
    log.clear();
    ds.close();
    EXPECT_EQ(log, QStringList({"reset"}));
}

TEST_F(DbTest, ScratchTableMadeAfterAFailedOpenIsEditable)
{
    db::DataSet ds(&c, "select * from [临时消费]");
    // The table does not exist yet. Nothing learnt from this failure may stick, or the same set
    // would stay closed or read-only once the table is there.
    EXPECT_THROW(ds.open(), db::Error);
    c.execScript("create table [临时消费] ([项目] text, [数量] integer)");
    ds.open();
    ds.append();
    ds.setValue("项目", "足浴");
    ds.post();
    EXPECT_EQ(c.scalar("select [项目] from [临时消费]").toString(), QStringLiteral("足浴"));
}

// --------------------------------------------------------------- batch

TEST_F(DbTest, BatchEditsWaitForUpdateBatch)
{
    for (const char* f : {"收银", "会员", "报表"})
        c.exec("insert into [权限] ([操作人员],[功能]) values ('甲',:gnmc)", {{"gnmc", f}});
    const QString sql = QStringLiteral("select [操作人员],[功能],[权限] from [权限] where [操作人员]=:czry");
    db::DataSet ds(&c, sql);
    ds.setBatchMode(true);
    ds.setParam("czry", "甲");
    ds.open();
    // Reads through a second data set without batch mode, so it shows what the table holds and not
    // the pending changes.
    auto stored = [&] {
        db::DataSet check(&c, sql + " order by rowid");
        check.setParam("czry", "甲");
        check.open();
        QStringList out;
        for (; !check.eof(); check.next()) out << check.asString("功能") + "=" + check.asString("权限");
        return out.join(',');
    };
    const QString before = stored();

    ds.edit();
    ds.setValue("权限", 1);
    ds.post();
    EXPECT_EQ(ds.asInt("权限"), 1) << "the row shows the change at once";
    ds.next();
    ds.remove();
    ds.append();
    ds.setValue("操作人员", "甲");
    ds.setValue("功能", "库存");
    ds.post();
    // One edit, one removal and one append, none of them written so far.
    EXPECT_EQ(ds.pendingChanges(), 3);
    EXPECT_EQ(stored(), before);

    ds.updateBatch();
    EXPECT_EQ(ds.pendingChanges(), 0);
    // 会员 is gone, and 库存 took the default 0 for the column that was left unset.
    EXPECT_EQ(stored(), QStringLiteral("收银=1,报表=0,库存=0"));
    EXPECT_EQ(ds.recordCount(), 3);

    // cancelBatch brings back the fetched values; close drops changes.
    ds.first();
    ds.edit();
    ds.setValue("权限", 0);
    ds.post();
    ds.last();
    ds.remove();
    ASSERT_EQ(ds.pendingChanges(), 2);
    // Undoes the edit and the removal together. The values it returns to are those written by
    // updateBatch, so 收银 reads 1 again, not the 0 of the first fetch.
    ds.cancelBatch();
    EXPECT_EQ(ds.pendingChanges(), 0);
    EXPECT_EQ(ds.recordCount(), 3);
    ds.first();
    EXPECT_EQ(ds.asInt("权限"), 1);
    ds.edit();
    ds.setValue("权限", 0);
    ds.post();
    // Closed with an edit still pending; after reopening there is neither a pending change nor a
    // trace in the table.
    ds.close();
    ds.open();
    EXPECT_EQ(ds.pendingChanges(), 0);
    EXPECT_EQ(stored(), QStringLiteral("收银=1,报表=0,库存=0"));
}

TEST_F(DbTest, FailedBatchKeepsItsChangesAndWritesNothing)
{
    // The unique index makes the appended second 乙 fail, while the edit before it is valid by
    // itself.
    c.execScript("create unique index u on [权限]([功能]);"
                 "insert into [权限] ([功能]) values ('甲'); insert into [权限] ([功能]) values ('乙');");
    db::DataSet ds(&c, "select * from [权限] order by rowid");
    ds.setBatchMode(true);
    ds.open();
    ds.edit();
    ds.setValue("权限", 5);
    ds.post();
    ds.append();
    ds.setValue("功能", "乙");
    ds.post();
    EXPECT_THROW(ds.updateBatch(), db::Error);
    // Both changes stay pending, so the user can correct the row and try again. The sum of 0 shows
    // that the valid edit to 5 was not written either.
    EXPECT_EQ(ds.pendingChanges(), 2);
    EXPECT_EQ(c.scalar("select sum([权限]) from [权限]").toLongLong(), 0);
    // The failed batch must close its own transaction, or later statements would run inside it.
    EXPECT_EQ(c.transactionDepth(), 0);
}

// -------------------------------------------------------- transactions

TEST_F(DbTest, TransactionRollsBackWhenAnExceptionPasses)
{
    try {
        // Destroyed without a commit as the exception passes, which rolls the delete back.
        db::Transaction t(c);
        c.exec("delete from [会员]");
        throw std::runtime_error("posting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(c.scalar("select count(*) from [会员]").toLongLong(), 3);

    {
        db::Transaction outer(c);
        c.exec("delete from [会员] where [会员卡号]='A001'");
        try {
            // A nested transaction can be undone by itself. The failing insert skips its commit,
            // so its delete of all members is taken back, while the outer removal of A001 stands
            // and two members are left.
            db::Transaction inner(c);
            EXPECT_EQ(c.transactionDepth(), 2);
            c.exec("delete from [会员]");
            c.exec("insert into [无此表] values (1)");
            inner.commit();
        } catch (const db::Error&) {
        }
        EXPECT_EQ(c.transactionDepth(), 1);
        EXPECT_EQ(c.scalar("select count(*) from [会员]").toLongLong(), 2);
        {
            db::Transaction inner(c);
            c.exec("delete from [会员] where [会员卡号]='a002'");
            // Takes effect within the outer transaction and lasts only because that one is
            // committed too.
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(column("select [会员卡号] from [会员]"), QStringList({"B003"}));
    // A commit with no transaction open is an error, so unbalanced calls are noticed.
    EXPECT_THROW(c.commit(), db::Error);
}

} // namespace
