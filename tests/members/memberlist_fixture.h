// Ground shared by the tests of the member list, the points redemption,
// the prospects and the member reports: every member window created, a
// recorded console, and a parlour of two members whose card numbers are
// carried by a row in every table that holds one.
#pragma once
#include "support/testenv.h"
#include "members/data/memberupkeep.h"
#include "members/windows.h"
#include "core/services.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace memberlist_test {
using testenv::find;

inline void type(QWidget* w, const char* name, const QString& text) { find<QLineEdit>(w, name)->setText(text); }
inline void click(QWidget* w, const char* name) { find<QPushButton>(w, name)->click(); }

// Saves a window's picture when SORVIK_SHOT_DIR names a folder.
inline void shot(QWidget* w, const QString& name)
{
    const QByteArray dir = qgetenv("SORVIK_SHOT_DIR");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

class MemberWindowsTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        members::createForms();
        text::setFixedNow(QDateTime(QDate(2024, 5, 9), QTime(14, 0, 0)));
        report::setPreviewHook([this](TVornPreview* p) {
            preview = p->document();
            p->close();
        });
        services::Entries& e = services::entries();
        e.consoleLabel = [this](const QString& n) { return labels.value(n); };
        e.setConsoleLabel = [this](const QString& n, const QString& t) { labels[n] = t; };
        e.loadConsoleMember = [this](const QString& card) { events << "load " + card; };
        e.reopenMemberGrids = [this](const QString& card) { events << "grids " + card; };
        e.clearMemberPanel = [this](bool) { events << "clear"; };
        e.consoleNote = [this] { return note; };
    }
    void TearDown() override
    {
        report::setPreviewHook({});
        services::entries() = {};
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        session::CurrentOperator().clear();
        ProgramTest::TearDown();
    }

    void addMember(const QString& card, const QString& name, const QString& type, int disabled = 0,
                   double balance = 0, int points = 0)
    {
        exec(QStringLiteral("insert into [会员信息]([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[累计交费],[积分],"
                            "[禁用],[联系电话],[套餐编号],[会员生日],[办理时间]) values('%1','%2','女','%3',%4,%4,%5,%6,"
                            "'138','无','05-01','2024-05-01 10:00:00')")
                 .arg(card, QString(name).replace("'", "''"), type)
                 .arg(balance)
                 .arg(points)
                 .arg(disabled));
    }
    // One row under the card number in every table that carries one, a
    // bill with a line, and a package use of service "S1".
    void addBusinessData(const QString& card)
    {
        for (const members::CardColumn& t : members::cardNumberTables())
            exec(QStringLiteral("insert into [%1]([%2]) values('%3')").arg(QString::fromUtf8(t.table), QString::fromUtf8(t.column), card));
        const QString bill = "B-" + card;
        exec("update [会员消费] set [消费单号]='" + bill + "' where [会员卡号]='" + card + "'");
        exec("insert into [消费明细]([消费单号],[项目名称]) values('" + bill + "','足疗')");
        exec("update [会员套餐] set [项目编号]='S1',[剩余次数]=3 where [会员卡号]='" + card + "'");
    }
    // Rows under the number in the card-number tables, 会员信息 included.
    int rowsUnder(const QString& card)
    {
        int n = scalar("select count(*) from [会员信息] where [会员卡号]='" + card + "'").toInt();
        for (const members::CardColumn& t : members::cardNumberTables())
            n += scalar(QStringLiteral("select count(*) from [%1] where [%2]='%3'")
                            .arg(QString::fromUtf8(t.table), QString::fromUtf8(t.column), card))
                     .toInt();
        return n;
    }
    void operatorWith(const QString& right, bool granted)
    {
        session::CurrentOperator() = QStringLiteral("前台");
        exec(QStringLiteral("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                            "values('前台','会员管理','%1',%2)")
                 .arg(right)
                 .arg(granted ? 1 : 0));
    }
    // The console showing a member, as its look-up fills the labels.
    void consoleShows(const QString& card, const QString& name = QStringLiteral("王芳"), qint64 points = 0)
    {
        labels["Label11"] = card;
        labels["Label12"] = name;
        labels["Label18"] = QString::number(points) + QStringLiteral("分");
        labels["Label20"] = QStringLiteral("消费总额：860.00元");
    }

    QHash<QString, QString> labels;
    QStringList events;
    QString note;
    std::shared_ptr<const report::Document> preview;
};
}
