// The whole program against a database that refuses every write: every
// window opened through its front-desk command, every enabled button of
// every window pressed, every question answered OK. Nothing may end the
// program, throw out of a handler, or report a success.
#include "support/testenv.h"
#include "shell/commandtable.h"
#include "shell/memberconsole.h"
#include "shell/windows.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/data/session.h"
#include "platform/ui/modal.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QMenuBar>
#include <QTabBar>
#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <exception>
#include <set>

namespace {

class RefusedWritesTest : public testenv::ProgramTest {
protected:
    void TearDown() override
    {
        ui::setModalHook({});
        destroyAllForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    // A trigger before every insert, update and delete of every table,
    // in force while the switch table says so: a window is opened with
    // its preparation written, and refused everything from then on. The
    // switch is a table, so it holds across a reopen of the file.
    void setRefusing(bool on)
    {
        refusing_ = on;
        dm_->mainADOC.exec("update [拒绝写入] set [开启]=:on", {{"on", on ? 1 : 0}});
    }

    void refuseEveryWrite()
    {
        db::Connection& c = dm_->mainADOC;
        db::DataSet tables(&c, "select [name] from sqlite_master where [type]='table' and [name] not like 'sqlite%'");
        tables.open();
        QStringList names;
        for (tables.first(); !tables.eof(); tables.next()) names << tables.value(0).toString();
        tables.close();
        c.execScript("create table [拒绝写入]([开启] integer); insert into [拒绝写入] values(0);");
        int n = 0;
        for (const QString& t : names)
            for (const char* ev : {"insert", "update", "delete"})
                c.execScript(QStringLiteral("create trigger [refuse_%1] before %2 on [%3] "
                                            "when (select [开启] from [拒绝写入]) begin "
                                            "select raise(abort, '写入被拒绝'); end")
                                 .arg(++n).arg(QLatin1String(ev), t));
    }

    // Presses every enabled, visible button of the window, nested windows
    // two deep; records what escaped a handler.
    void pressEverything(QWidget* w)
    {
        if (!w || depth_ >= 2) return;
        ++depth_;
        const bool was = refusing_;
        setRefusing(true);
        for (const QPointer<QAbstractButton>& b : w->findChildren<QAbstractButton*>()) {
            if (!b || !b->isEnabled() || !b->isVisibleTo(w)) continue;
            if (skipped_.count(b->objectName().toStdString()) || b->text() == QStringLiteral("关闭系统")) continue;
            if (!ownButton(b, w)) continue;
            const QString where = QString::fromLatin1(w->metaObject()->className()) + "." + b->objectName() + " \"" +
                                  b->text() + "\"";
            pressed_ << where;
            if (qEnvironmentVariableIsSet("SORVIK_TRACE_PRESSES")) std::fprintf(stderr, "press %s refusing=%d\n", qPrintable(where), int(refusing_));
            try {
                b->click();
            } catch (const std::exception& e) {
                escaped_ << where + ": " + QString::fromUtf8(e.what());
            } catch (...) {
                escaped_ << where + ": unknown exception";
            }
        }
        setRefusing(was);
        --depth_;
    }

    // The window's own buttons, not the parts of Qt's controls (a tab
    // bar's scroll arrows, the menu bar's overflow, a spin box's arrows).
    static bool ownButton(QAbstractButton* b, QWidget* window)
    {
        if (b->objectName().isEmpty() || b->objectName().startsWith(QStringLiteral("qt_"))) return false;
        for (QWidget* p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QTabBar*>(p) || qobject_cast<QMenuBar*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return false;
        return !qobject_cast<QTabBar*>(b->parentWidget());
    }

    bool refusing_ = false;
    int depth_ = 0;
    std::set<std::string> skipped_;
    QStringList pressed_;
    QStringList escaped_;
};

TEST_F(RefusedWritesTest, NoWindowEndsThrowsOrReportsSuccess)
{
    createAllForms();
    exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[会员生日],[永久会员],[禁用],[卡内余额],[联系电话]) "
         "values('HY001','王小红','金卡','05-12',1,0,100,'13800138000')");
    exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价]) values('F001','足疗','护理',80)");
    exec("insert into [员工信息]([员工编号],[员工姓名]) values('Y001','张技师')");
    session::CurrentOperator() = session::SuperUser;
    refuseEveryWrite();
    setRefusing(true);
    EXPECT_THROW(exec("update [用户信息] set [用户名称]='x'"), db::Error);
    EXPECT_THROW(exec("insert into [服务类别]([类别名称]) values('x')"), db::Error);
    setRefusing(false);
    // The commands that end the program are a user's own choice.
    for (const frontdesk::Command& c : frontdesk::commands())
        if (c.action != frontdesk::Action::Open) skipped_.insert(c.control);

    ui::setModalHook([this](QWidget* w) {
        if (QString::fromLatin1(w->metaObject()->className()).startsWith('T')) pressEverything(w);
        return int(QDialog::Rejected);
    });
    for (const frontdesk::Command& c : frontdesk::commands()) {
        if (c.action != frontdesk::Action::Open || !registry::hasOpener(QString::fromLatin1(c.target))) continue;
        try {
            registry::open(QString::fromLatin1(c.target), QStringLiteral("HY001"));
        } catch (const std::exception& e) {
            escaped_ << QString::fromLatin1(c.target) + " opener: " + QString::fromUtf8(e.what());
        }
    }
    // The console's own commands, on a member.
    services::loadConsoleMember(QStringLiteral("HY001"));
    for (const QString& name : consoleOpeners()) {
        if (!registry::hasOpener(name)) continue;
        try {
            registry::open(name, QStringLiteral("HY001"));
        } catch (const std::exception& e) {
            escaped_ << name + QStringLiteral(" opener: ") + QString::fromUtf8(e.what());
        }
    }
    // The front desk and the sign-in window are windows too.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const QString cls = QString::fromLatin1(top->metaObject()->className());
        if (cls == QStringLiteral("TmainForm") || cls == QStringLiteral("TLoginForm")) pressEverything(top);
    }

    EXPECT_TRUE(escaped_.isEmpty()) << escaped_.join('\n').toStdString();
    // The backup and the compaction copy the file and write no row: they
    // may well succeed.
    const QStringList fileCopies = {QStringLiteral("恭喜，您已经备份数据成功！"), QStringLiteral("恭喜，您已经压缩数据成功！")};
    QStringList successes;
    for (const testenv::Message& m : messages.all())
        if (m.text.contains(QStringLiteral("成功")) && !m.text.contains(QStringLiteral("失败"))
            && !m.text.contains(QStringLiteral("不成功")) && !fileCopies.contains(m.text))
            successes << m.text;
    EXPECT_TRUE(successes.isEmpty()) << successes.join('\n').toStdString();
    EXPECT_GT(pressed_.size(), 100);
    std::printf("pressed %lld buttons, %zu messages\n", qlonglong(pressed_.size()), messages.all().size());
}

} // namespace
