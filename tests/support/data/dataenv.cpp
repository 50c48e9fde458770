#include "support/data/dataenv.h"
#include "core/data/dbmaker.h"
#include "core/data/paths.h"
#include "platform/text/text.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testenv {
namespace {
QTemporaryDir* templateFolder = nullptr;

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = QDir(from).relativeFilePath(it.filePath());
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
    text::clearFixedNow();
    dm_ = std::make_unique<TdorvexDMForm>();
    dm_->openDatabase();
}

void DataTest::TearDown()
{
    dm_.reset();
    db::setFailureLog({});
    text::clearFixedNow();
    paths::setProgramDir({});
    dir_.reset();
}

QString DataTest::programDir() const { return paths::programDir(); }

QVariant DataTest::scalar(const QString& sql) { return dm_->mainADOC.scalar(sql); }
void DataTest::exec(const QString& sql) { dm_->mainADOC.exec(sql); }
}
