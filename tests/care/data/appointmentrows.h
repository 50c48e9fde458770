// The rows appointments are booked from, for the data and the window
// tests alike: two items, three technicians (one disabled), two beds and
// two members at 09:05 on 2024-05-01, with a booking made through the
// rules and the boards read back as "field|field|...".
#pragma once
#include "care/data/appointments.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "support/data/dataenv.h"

#include <QDateTime>
#include <QStringList>

template <class Base> class AppointmentRows : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        text::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(9, 5)));
        this->exec("insert into [服务项目]([项目编号],[项目名称],[服务时间(分钟)]) values('F01','足疗',60),('F02','推拿',90)");
        this->exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('E1','王师傅',0),('E2','李师傅',0),('E3','停用',1)");
        this->exec("insert into [床位信息]([座号]) values('A1'),('A2')");
        this->exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[联系电话],[禁用]) values"
                   "('M1','张三','金卡','13900000001',0),('M2','李四','银卡','',0)");
    }
    void book(const QString& card, const QString& tech, const QString& date, const QString& from, const QString& to,
              const QString& item = "F01", const QString& bed = {})
    {
        care::Appointment a;
        a.card = card; a.technician = tech; a.date = date; a.start = from; a.end = to; a.item = item; a.bed = bed;
        ASSERT_EQ(care::refusal(a, true), QString());
        care::save(a, true);
    }
    QStringList board(const QString& table, const QString& columns)
    {
        return testenv::rowsOf(this->dm_->mainADOC, "select " + columns + " from [" + table + "]");
    }
};
