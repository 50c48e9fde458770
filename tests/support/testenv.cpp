#include "support/testenv.h"
#include "core/datamodule.h"
#include "core/dbmaker.h"
#include "core/paths.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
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

void MessageLog::install()
{
    ui::setMessageSink([this](const QString& caption, const QString& text, int flags) {
        log_.push_back({caption, text, flags});
        if (!answers_.empty()) {
            int a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return int(ui::ID_OK);
    });
}

void MessageLog::uninstall() { ui::setMessageSink({}); }

QStringList MessageLog::texts() const
{
    QStringList t;
    for (const auto& m : log_) t << m.text;
    return t;
}

void ModalScript::install()
{
    ui::setModalHook([this](QWidget* w) {
        shown_ << w->objectName();
        if (scripts_.empty()) return 0;
        auto s = std::move(scripts_.front());
        scripts_.pop_front();
        return s(w);
    });
}

void ModalScript::uninstall() { ui::setModalHook({}); }

void ProgramTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    copyTree(templateDir(), dir_->path());
    paths::setProgramDir(dir_->path());
    text::clearFixedNow();
    services::entries() = {};
    messages.install();
    modals.install();
    dm_ = std::make_unique<TdorvexDMForm>();
    dm_->openDatabase();
}

void ProgramTest::TearDown()
{
    dm_.reset();
    modals.uninstall();
    messages.uninstall();
    services::entries() = {};
    text::clearFixedNow();
    paths::setProgramDir({});
    dir_.reset();
}

void ProgramTest::keepConsoleLabels()
{
    services::Entries& e = services::entries();
    e.consoleLabel = [this](const QString& name) { return consoleLabels.value(name); };
    e.setConsoleLabel = [this](const QString& name, const QString& text) { consoleLabels.insert(name, text); };
    e.loadConsoleMember = [this](const QString& card) { consoleLoads << card; };
    e.reopenMemberGrids = [](const QString&) {};
    e.clearMemberPanel = [this](bool) { consoleLabels.clear(); };
}

QString ProgramTest::programDir() const { return paths::programDir(); }

QVariant ProgramTest::scalar(const QString& sql) { return dm_->mainADOC.scalar(sql); }
void ProgramTest::exec(const QString& sql) { dm_->mainADOC.exec(sql); }
}
