/*
 * Gives each data test a private copy of a template program folder and opens the database inside
 * it. installGlobal settles where the template comes from before the tests run; SetUp copies it,
 * points the program directory at the copy and opens the data module, and TearDown closes and
 * removes it again. A separate pair of helpers makes a file refuse writing, even to root, and
 * undoes that.
 */
#include "support/data/dataenv.h"
#include "core/data/dbmaker.h"
#include "core/data/paths.h"
#include "platform/text/text.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace testenv {
namespace {
// Stays null when the environment names a ready template; templateDir tells the two cases apart by
// this.
QTemporaryDir* templateFolder = nullptr;

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = QDir(from).relativeFilePath(it.filePath());
        // QFile::copy makes no folders, so each directory is created as the iterator meets it.
        // With from "/t", the file "/t/data/dorv.vqd" has rel "data/dorv.vqd".
        if (it.fileInfo().isDir()) QDir(to).mkpath(rel);
        else QFile::copy(it.filePath(), QDir(to).filePath(rel));
    }
}
}

// Under CTest the template is made once per run by a set-up test; a test
// program started by hand makes its own.
void installGlobal()
{
    if (!qEnvironmentVariableIsEmpty("SORVIK_TEST_TEMPLATE")
        && QFileInfo::exists(qEnvironmentVariable("SORVIK_TEST_TEMPLATE") + "/data/dorv.vqd"))
        return;
    templateFolder = new QTemporaryDir;
    dbmaker::makeProgramFolder(templateFolder->path(), dbmaker::defaultSchemaDir(), SuperPassword);
}

QString templateDir()
{
    return templateFolder ? templateFolder->path() : qEnvironmentVariable("SORVIK_TEST_TEMPLATE");
}

void DataTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    copyTree(templateDir(), dir_->path());
    paths::setProgramDir(dir_->path());
    // Drops any fixed time, so a test that wants one must set it after this SetUp.
    text::clearFixedNow();
    dm_ = std::make_unique<TdorvexDMForm>();
    dm_->openDatabase();
}

void DataTest::TearDown()
{
    // The data module must go first, as dir_ deletes the folder that holds its open database.
    dm_.reset();
    db::setFailureLog({});
    text::clearFixedNow();
    paths::setProgramDir({});
    dir_.reset();
}

QStringList rowsOf(db::Connection& c, const QString& sql)
{
    db::DataSet q(&c, sql);
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList f;
        for (int i = 0; i < q.fieldCount(); ++i) f << db::asText(q.value(i));
        out << f.join('|');
    }
    return out;
}

QString DataTest::programDir() const { return paths::programDir(); }

QVariant DataTest::scalar(const QString& sql) { return dm_->mainADOC.scalar(sql); }
void DataTest::exec(const QString& sql) { dm_->mainADOC.exec(sql); }

bool makeUnwritable(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Root passes this check whatever the permission bits say, and only then is the immutable flag
    // needed.
    if (::access(name.constData(), W_OK) != 0) return true;
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (set) {
        flags |= FS_IMMUTABLE_FL;
        set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    if (!set) return false;
    // A real attempt to open for writing decides the result, not the success of the ioctl.
    const int w = ::open(name.constData(), O_WRONLY);
    if (w >= 0) ::close(w);
    return w < 0;
}

void makeWritable(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY);
    int flags = 0;
    // The flag is cleared before the permissions, because an immutable file refuses a permission
    // change too.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
}
