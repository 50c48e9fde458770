// The captions the X server shows for the program's windows: exactly the
// texts the windows set, with nothing appended. Runs the real program
// under its own Xvfb and reads the titles back with xdotool.
#include "support/testenv.h"
#include "core/data/dbmaker.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#ifndef SORVIK_PROGRAM
// Lets the file compile when the build does not define the path of the program.
#define SORVIK_PROGRAM ""
#endif

namespace {

// Runs xdotool against the given display and returns what it prints. DISPLAY is set only for the
// child process, so the tester's own session is not touched. The output is trimmed, so blanks at
// either end of a title cannot be noticed here.
QString run(const QString& display, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The ids of the visible windows whose title contains the text. Titles
// are compared here: xdotool's own pattern does not match Chinese.
QStringList windowsNamed(const QString& display, const QString& text)
{
    // The pattern "." matches any title that is not empty. Each id is then asked for its title
    // separately, so a window that closes in between simply does not match.
    QStringList found;
    const QString out = run(display, {"search", "--onlyvisible", "--name", "."});
    for (const QString& id : out.split('\n', Qt::SkipEmptyParts))
        if (run(display, {"getwindowname", id}).contains(text)) found << id;
    return found;
}

// Waits for a visible window with the text in its title; its full title.
QString waitForTitle(const QString& display, const QString& text, QString* id = nullptr)
{
    // Asks every 100 ms for up to 15 seconds. On a timeout the result is empty and `id` is not
    // touched, so the caller's comparison fails with the missing title shown.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        const QStringList ids = windowsNamed(display, text);
        if (!ids.isEmpty()) {
            if (id) *id = ids.last();
            // Returns the whole title, not the searched part, so the caller can detect anything
            // added to it.
            return run(display, {"getwindowname", ids.last()});
        }
        QThread::msleep(100);
    }
    return {};
}

class CaptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        if (!QFile::exists(SORVIK_PROGRAM)) GTEST_SKIP() << "the program is not built";
        // A display nobody uses.
        int n = 140;
        // A number counts as taken when either its lock file or its socket exists. The search
        // starts at 140, well above the usual displays.
        while (n < 240 && (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                           || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))))
            ++n;
        display = QStringLiteral(":%1").arg(n);
        xvfb.start("Xvfb", {display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!xvfb.waitForStarted(5000)) GTEST_SKIP() << "Xvfb does not start";
        // A started process is not yet a server that accepts clients. The loop waits up to 5
        // seconds for the socket to appear.
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && t.elapsed() < 5000) QThread::msleep(50);
    }
    void TearDown() override
    {
        // This also runs after a skip or a failed assertion, so each process is checked first. The
        // program is stopped before Xvfb, while its display still exists.
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.terminate();
            xvfb.waitForFinished(5000);
        }
    }
    void key(const QString& k) { run(display, {"key", k}); }

    QString display;
    QProcess xvfb, program;
};

TEST_F(CaptionsTest, WindowTitlesAreExactlyTheirCaptions)
{
    QTemporaryDir dir;
    // The program runs from a copy in a temporary folder with a new database, so no real data is
    // read or changed.
    const QString folder = dir.path() + "/program";
    dbmaker::makeProgramFolder(folder, dbmaker::defaultSchemaDir(), testenv::SuperPassword);
    ASSERT_TRUE(QFile::copy(SORVIK_PROGRAM, folder + "/sorvik"));
    QFile::setPermissions(folder + "/sorvik", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        // A birthday today, so the daily reminder dialog opens at sign-in.
        QFile keyFile(folder + "/data/dorv.key");
        ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
        // The connection and the key file close at the end of this block, before the program opens
        // the same database.
        db::Connection c;
        c.open(folder + "/data/dorv.vqd", QString::fromUtf8(keyFile.readAll()).trimmed());
        c.exec("insert into [会员信息]([会员卡号],[会员姓名],[性别],[会员类型],[会员生日],[永久会员],[禁用]) "
               "values('B1','寿星','女','金卡',:sr,1,0)",
               {{"sr", QDate::currentDate().toString("MM-dd")}});
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    // Forces real X windows, even when the tests themselves run with another Qt platform such as
    // offscreen. Otherwise xdotool would find no titles.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("SORVIK_TEST_TEMPLATE");
    program.setProcessEnvironment(env);
    program.start(folder + "/sorvik", {});
    ASSERT_TRUE(program.waitForStarted(5000));

    ASSERT_EQ(waitForTitle(display, "欢迎使用").toStdString(), "欢迎使用Sorvik保健养生馆管理系统")
        << program.readAllStandardError().toStdString() << " state " << int(program.state());
    QThread::msleep(300);
    key("Return");  // no password typed: refused in a message box
    QString boxId;
    EXPECT_EQ(waitForTitle(display, "提示信息", &boxId).toStdString(), "提示信息");
    key("Return");
    // The password must not be typed while the box is still open, or the keys would go to it
    // instead of the sign-in window.
    QElapsedTimer t;
    t.start();
    while (!windowsNamed(display, "提示信息").isEmpty() && t.elapsed() < 5000) QThread::msleep(100);
    run(display, {"type", "--delay", "20", testenv::SuperPassword});
    key("Return");

    EXPECT_EQ(waitForTitle(display, "每日提醒").toStdString(), "每日提醒");
    // Found by the version alone but compared whole, including the run of spaces before the user's
    // name.
    EXPECT_EQ(waitForTitle(display, "5.8版").toStdString(), "Sorvik保健养生馆管理系统5.8版     用户名称：Sorvik保健养生馆");
}

}
