// The rows the reminder lists are built from, for the data and the
// window tests alike: members, follow-ups, nursing and custom reminders,
// and a scratch table read back as "field|field|...".
#pragma once
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

// Seeds the tables the reminder lists are built from and reads a built list back. SetUp runs the
// base's first, because the inserts need its open dm_, then fixes the clock at 2024-03-15 09:00,
// the day the tests' due dates are set around. The add helpers bind named parameters, so dates,
// texts, flags and nulls reach the tables without quoting.
template <class Base> class ReminderRows : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        text::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        // Base is a template parameter, so inherited names such as exec and dm_ are found only
        // through this->.
        this->exec("insert into [服务项目]([项目编号],[项目名称]) values('F01','足疗'),('F02','推拿')");
    }

    // Tests fill this by position, so the field order must hold. The birthday is MM-DD, with 00-00
    // for none; expiry is a QVariant so that a date, a text or null can be stored.
    struct Member {
        QString card, name, phone, birthday = QStringLiteral("00-00");
        QVariant expiry;
        bool permanent = false, disabled = false;
    };
    void addMember(const Member& m)
    {
        this->dm_->mainADOC.exec("insert into [会员信息]([会员卡号],[会员姓名],[联系电话],[会员生日],[到期日期],[永久会员],[禁用]) "
                           "values(:k,:n,:p,:b,:d,:y,:j)",
                           {{"k", m.card}, {"n", m.name}, {"p", m.phone}, {"b", m.birthday}, {"d", m.expiry},
                            {"y", m.permanent}, {"j", m.disabled}});
    }
    // Leaving out visited binds an empty QVariant, which stores null: not yet visited.
    void addFollowUp(const QString& card, const QString& item, const QString& due, const QVariant& visited = {})
    {
        this->dm_->mainADOC.exec("insert into [会员回访]([会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期]) "
                           "values(:k,:x,'2024-03-01 10:00:00',:v,'','',:d)",
                           {{"k", card}, {"x", item}, {"v", visited}, {"d", due}});
    }
    void addNursing(const QString& card, const QString& item, const QString& due)
    {
        this->dm_->mainADOC.exec("insert into [会员护理]([会员卡号],[项目编号],[哪天做的],[标准护理日期]) "
                           "values(:k,:x,'2024-03-01 10:00:00',:d)",
                           {{"k", card}, {"x", item}, {"d", due}});
    }
    // The form of time depends on kind: a full date and time, a time alone, or a day or month and
    // day before it.
    void addCustom(const QString& card, const QString& kind, const QString& time, const QString& note)
    {
        this->dm_->mainADOC.exec("insert into [事件提醒]([会员卡号],[提醒类型1],[提醒类型],[提醒时间],[提醒内容]) "
                           "values(:k,0,:t,:s,:c)",
                           {{"k", card}, {"t", kind}, {"s", time}, {"c", note}});
    }

    // The rows of a list as "field|field|...", in table order.
    QStringList rows(const QString& table)
    {
        return testenv::rowsOf(this->dm_->mainADOC, "select * from [" + table + "]");
    }
};
