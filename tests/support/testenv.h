// Shared ground of the tests: a temporary program folder with a fresh
// delivered database, recorded message boxes and scripted modal windows.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "support/data/dataenv.h"
#include "support/drivers.h"

namespace testenv {
struct Message {
    QString caption;
    QString text;
    int flags;
};

// Records every message box and answers it (OK unless told otherwise).
class MessageLog {
public:
    void install();
    void uninstall();
    void answerNext(int answer) { answers_.push_back(answer); }
    const std::vector<Message>& all() const { return log_; }
    bool empty() const { return log_.empty(); }
    const Message& last() const { return log_.back(); }
    QStringList texts() const;
    void clear() { log_.clear(); }
private:
    std::vector<Message> log_;
    std::deque<int> answers_;
};

// Scripts each modal window in turn: the script fills and presses, and
// its return value is the window's result. Unscripted windows are
// recorded and left with Rejected.
class ModalScript {
public:
    void install();
    void uninstall();
    void next(std::function<int(QWidget*)> script) { scripts_.push_back(std::move(script)); }
    const QStringList& shown() const { return shown_; } // objectName of each window
private:
    std::deque<std::function<int(QWidget*)>> scripts_;
    QStringList shown_;
};

// A window test: its own program folder and open database, recorded
// message boxes and scripted modal windows.
class ProgramTest : public DataTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Stands in for the front desk's console in tests of a single window:
    // the console entries of core/services.h keep the labels in
    // consoleLabels and record each member load in consoleLoads.
    void keepConsoleLabels();
    // Scripts the next modal dialog (see dialogScript in drivers.h).
    template <class F> void nextDialog(F script) { modals.next(dialogScript(std::move(script))); }

    QHash<QString, QString> consoleLabels;
    QStringList consoleLoads;

    MessageLog messages;
    ModalScript modals;
};

// A control of a window by its name ("Edit1").
template <class T>
T* find(QWidget* w, const QString& name)
{
    T* c = w->findChild<T*>(name);
    if (!c && w->objectName() == name) c = qobject_cast<T*>(w);
    EXPECT_NE(c, nullptr) << "no control " << name.toStdString();
    return c;
}
}
