/*
 * Reads, checks and writes the records of services, employees and beds. A Current function copies
 * the row a list stands on into a plain record, and the Insert and Update functions bind such a
 * record to SQL parameters. Existence checks and name lists go through shared data sets of the
 * data module, which are closed again after use. The writes do not test for duplicates themselves,
 * so a caller asks the matching Exists function first.
 */
#include "catalogue/data/items.h"
#include "core/data/datamodule.h"

namespace catalogue {
namespace {
db::Connection& conn() { return dorvexDMForm->mainADOC; }

// Whether the look-up finds a row for the one parameter.
bool found(db::DataSet& q, const QString& param, const QString& value)
{
    // The data set already holds its SQL with a parameter of this name. It is closed first so that
    // the new value takes effect on opening.
    q.close();
    q.setParam(param, value);
    q.open();
    const bool any = !q.isEmpty();
    q.close();
    return any;
}

// The first column of every row, in the order read.
QStringList names(const QString& sql)
{
    // This data set is shared and its SQL is replaced, so a caller must not be relying on its
    // earlier contents.
    db::DataSet& ds = dorvexDMForm->ADODS_list;
    ds.close();
    ds.setSql(sql);
    ds.open();
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) out << ds.value(0).toString();
    ds.close();
    return out;
}

// The keys are the parameter names in both the insert and the update, so a renamed key must change
// in both statements. Note that zdj carries the floor price.
QHash<QString, QVariant> params(const ServiceRecord& r)
{
    return {{"xmbh", r.code},         {"xmmc", r.name},        {"sslb", r.category},
            {"dj", r.price},          {"zdj", r.floorPrice},   {"fwsj", r.minutes},
            {"jy", r.disabled},       {"sfhf", r.followUp},    {"jthhf", r.followUpDays},
            {"sfhl", r.nursing},      {"jthlyc", r.nursingDays}, {"bz", r.remark}};
}

QHash<QString, QVariant> params(const EmployeeRecord& r)
{
    return {{"ygbh", r.code}, {"ygxm", r.name}, {"yglx", r.type}, {"ygdh", r.phone}, {"bz", r.remark}};
}
} // namespace

ServiceRecord CurrentService(const db::DataSet& list)
{
    ServiceRecord r;
    r.code = list.asString("项目编号");
    r.name = list.asString("项目名称");
    r.category = list.asString("所属类别");
    r.price = list.asFloat("单价");
    r.floorPrice = list.asFloat("底价");
    r.minutes = int(list.asInt("服务时间(分钟)"));
    r.disabled = list.asBool("禁用");
    r.followUp = list.asBool("是否回访");
    r.followUpDays = int(list.asInt("几天后回访"));
    r.nursing = list.asBool("是否护理");
    r.nursingDays = int(list.asInt("几天护理一次"));
    r.remark = list.asString("备注");
    return r;
}

bool ServiceCodeExists(const QString& code) { return found(dorvexDMForm->ADOQ_xmbhxx, "xmbh", code); }

void InsertService(const ServiceRecord& r)
{
    auto p = params(r);
    // A new service starts with points switched off and at 0. UpdateService leaves both columns
    // out, so editing a service keeps its points settings.
    p.insert("qyjf", false);
    p.insert("jf", 0);
    conn().exec("insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[禁用],"
                "[是否回访],[几天后回访],[是否护理],[几天护理一次],[备注],[启用积分],[积分]) "
                "values(:xmbh,:xmmc,:sslb,:dj,:zdj,:fwsj,:jy,:sfhf,:jthhf,:sfhl,:jthlyc,:bz,:qyjf,:jf)",
                p);
}

void UpdateService(const ServiceRecord& r)
{
    // The code is the key and is not itself changed: a record with another code would update that
    // other service, or nothing.
    conn().exec("update [服务项目] set [项目名称]=:xmmc,[所属类别]=:sslb,[单价]=:dj,[底价]=:zdj,"
                "[服务时间(分钟)]=:fwsj,[禁用]=:jy,[是否回访]=:sfhf,[几天后回访]=:jthhf,[是否护理]=:sfhl,"
                "[几天护理一次]=:jthlyc,[备注]=:bz where [项目编号]=:xmbh",
                params(r));
}

bool ServiceInUse(const QString& code)
{
    const QHash<QString, QVariant> p{{"xmbh", code}};
    // A member's package counts while it has uses left, so one with 剩余次数 at 0 does not hold the
    // service. A package definition that lists the service counts regardless, and is looked up
    // just when the first count is 0.
    return conn().scalar("select count(*) from [会员套餐] where [项目编号]=:xmbh and [剩余次数]>0", p).toLongLong() > 0
        || conn().scalar("select count(*) from [套餐明细] where [项目编号]=:xmbh", p).toLongLong() > 0;
}

QStringList ServiceCategoryNames() { return names("select [类别名称] from [服务类别]"); }

EmployeeRecord CurrentEmployee(const db::DataSet& list)
{
    // The values fill the record by position, so their order must match the order of its fields.
    return {list.asString("员工编号"), list.asString("员工姓名"), list.asString("员工类型"),
            list.asString("员工电话"), list.asString("备注")};
}

bool EmployeeCodeExists(const QString& code) { return found(dorvexDMForm->ADOQ_ygbhxx, "ygbh", code); }

void InsertEmployee(const EmployeeRecord& r)
{
    auto p = params(r);
    // New employees start enabled. UpdateEmployee does not write 禁用, so an edit keeps the present
    // state.
    p.insert("jy", false);
    conn().exec("insert into [员工信息] ([员工编号],[员工姓名],[员工类型],[员工电话],[禁用],[备注]) "
                "values(:ygbh,:ygxm,:yglx,:ygdh,:jy,:bz)",
                p);
}

void UpdateEmployee(const EmployeeRecord& r)
{
    conn().exec("update [员工信息] set [员工姓名]=:ygxm,[员工类型]=:yglx,[员工电话]=:ygdh,[备注]=:bz "
                "where [员工编号]=:ygbh",
                params(r));
}

QStringList EmployeeTypeNames() { return names("select [类型名称] from [员工类型]"); }

// Filled by position too: the seat, then the remark.
BedRecord CurrentBed(const db::DataSet& list) { return {list.asString("座号"), list.asString("备注")}; }

bool SeatExists(const QString& seat) { return found(dorvexDMForm->ADOQ_zhxx, "zh", seat); }

void InsertBed(const BedRecord& r)
{
    conn().exec("insert into [床位信息] ([座号],[备注]) values(:zh,:bz)", {{"zh", r.seat}, {"bz", r.remark}});
}

void UpdateBed(const BedRecord& r)
{
    // The seat is the key, so the remark is all that an edit can change.
    conn().exec("update [床位信息] set [备注]=:bz where [座号]=:zh", {{"zh", r.seat}, {"bz", r.remark}});
}

} // namespace catalogue
