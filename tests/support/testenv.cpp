/*
 * Puts hooks in place of message boxes and modal windows, so that a test never waits for a user.
 * Each hook records what was shown, then takes the next answer or script the test queued
 * beforehand. ProgramTest installs both before the database opens and removes them after it
 * closes, so anything raised in those steps is caught as well.
 */
#include "support/testenv.h"
#include "core/data/datamodule.h"
#include "core/data/paths.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testenv {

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
        // Taken off the queue before it runs, so a modal window opened by the script itself gets
        // the next script and not this one again.
        auto s = std::move(scripts_.front());
        scripts_.pop_front();
        return s(w);
    });
}

void ModalScript::uninstall() { ui::setModalHook({}); }

void ProgramTest::SetUp()
{
    services::entries() = {};
    messages.install();
    modals.install();
    DataTest::SetUp();
}

void ProgramTest::TearDown()
{
    DataTest::TearDown();
    modals.uninstall();
    messages.uninstall();
    // The entries from keepConsoleLabels capture this fixture and must not outlive it.
    services::entries() = {};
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

}
