/*
 * Runs the queries and writes for card types over the data module's connection. CardTypeRecord
 * carries the values both ways: CurrentCardType fills it from a list row, and params turns it into
 * the parameters that InsertCardType and UpdateCardType share. The name is the key of the update,
 * so an edit cannot rename a type.
 */
#include "members/data/cardtypes.h"
#include "core/data/datamodule.h"

namespace members {
namespace {
db::Connection& conn() { return dorvexDMForm->mainADOC; }

QHash<QString, QVariant> params(const CardTypeRecord& r)
{
    return {{"hykmc", r.name}, {"knje", r.storedValue}, {"sj", r.price}, {"fwzk", r.serviceDiscount},
            {"cpzk", r.productDiscount}, {"bz", r.remark}};
}
}

QStringList CardTypeNamesForMember()
{
    // readOptions uses this same data set with other SQL, so it is closed before its text is
    // replaced and again once the names are copied out.
    db::DataSet& names = dorvexDMForm->ADODS_list;
    names.close();
    // In table order, as the card-type window lists them.
    names.setSql("select [会员卡名称] from [会员卡信息] where [会员卡名称]<>:yxhy order by [编号]");
    names.setParam("yxhy", ProspectCardType);
    names.open();
    QStringList out;
    for (names.first(); !names.eof(); names.next()) out << names.value(0).toString();
    names.close();
    return out;
}

CardTypeRecord CurrentCardType(const db::DataSet& list)
{
    return {list.asString("会员卡名称"), list.asFloat("卡内金额"), list.asFloat("售价"),
            list.asFloat("服务折扣"), list.asFloat("产品折扣"), list.asString("备注")};
}

bool CardTypeExists(const QString& name)
{
    db::DataSet& q = dorvexDMForm->ADOQ_hykmcxx;
    q.close();
    q.setParam("hykmc", name);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

bool CardTypeInUse(const QString& name)
{
    return conn().scalar("select count(*) from [会员信息] where [会员类型]=:hylx", {{"hylx", name}}).toLongLong() > 0;
}

void InsertCardType(const CardTypeRecord& r)
{
    auto p = params(r);
    // Added to the copy only here, because the update statement has no such parameter and leaves
    // 禁用 alone.
    p.insert("jy", false);
    conn().exec("insert into [会员卡信息] ([会员卡名称],[卡内金额],[售价],[服务折扣],[产品折扣],[禁用],[备注]) "
                "values(:hykmc,:knje,:sj,:fwzk,:cpzk,:jy,:bz)",
                p);
}

void UpdateCardType(const CardTypeRecord& r)
{
    conn().exec("update [会员卡信息] set [卡内金额]=:knje,[售价]=:sj,[服务折扣]=:fwzk,[产品折扣]=:cpzk,[备注]=:bz "
                "where [会员卡名称]=:hykmc",
                params(r));
}
} // namespace members
