/*
 * Copies settings tables into plain structs and back. A read opens a data set, copies its first
 * row and closes it again; when the table is empty the struct keeps its initial values and the
 * caller is not told. Writes go through one helper on the shared query ADOQ_change and return its
 * count. The updates have no where clause, which is right only because each table is meant to hold
 * a single row.
 */
#include "core/data/settings.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"

#include <QHash>
#include <QVariant>

namespace settings {
namespace {
// Reads the single row of a settings table; false when it is missing.
bool openRow(db::DataSet& ds)
{
    // The data set may still be open from another use, so it is closed to make the open start
    // afresh. It stays open on return, even when false is returned, and the caller closes it.
    ds.close();
    ds.open();
    return !ds.isEmpty();
}

// Replaces the statement of ADOQ_change, which readUserInfo uses too. No caller may count on that
// query keeping its text or its open result across a settings call.
int run(const QString& sql, const QHash<QString, QVariant>& params)
{
    auto& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    return q.execSql();
}
}

SystemParams readSystemParams()
{
    SystemParams p;
    auto& ds = dorvexDMForm->ADODS_xtcs;
    if (openRow(ds)) {
        p.serviceNumbering = ds.asBool("服务编号");
        p.serviceWidth = int(ds.asInt("服务长度"));
        p.productNumbering = ds.asBool("产品编号");
        p.productWidth = int(ds.asInt("产品长度"));
        p.packageNumbering = ds.asBool("套餐编号");
        p.packageWidth = int(ds.asInt("套餐长度"));
        p.memberNumbering = ds.asBool("会员编号");
        p.memberWidth = int(ds.asInt("会员长度"));
        p.truncateDue = ds.asBool("应收取整");
        p.roundDue = ds.asBool("应收四舍五入");
        p.kitKeepsStock = ds.asBool("套装计算库存");
        p.allowNegativeStock = ds.asBool("允许负库存");
    }
    ds.close();
    return p;
}

// Each step belongs with the points on the line after it, an amount of money and the points it
// earns. The steps are handed on as stored, zero included, so code that divides by one has to
// check it first.
PointsRules readPointsRules()
{
    PointsRules p;
    auto& ds = dorvexDMForm->ADODS_jfsz;
    if (openRow(ds)) {
        p.enabled = ds.asBool("启用积分");
        p.serviceStep = ds.asFloat("服务满元");
        p.servicePoints = ds.asInt("服务积分");
        p.productStep = ds.asFloat("产品满元");
        p.productPoints = ds.asInt("产品积分");
        p.topUpStep = ds.asFloat("充值满元");
        p.topUpPoints = ds.asInt("充值积分");
        p.carryRemainder = ds.asBool("余额累计");
        p.birthdayDouble = ds.asBool("生日双倍积分");
        p.periodDouble = ds.asBool("日期双倍积分");
        // The period's dates are read as text and parsed, while writePointsRules binds the values
        // directly, so the form stored there has to stay one that parseDate understands.
        p.periodFrom = text::parseDate(ds.asString("双倍日期1"));
        p.periodTo = text::parseDate(ds.asString("双倍日期2"));
    }
    ds.close();
    return p;
}

ReminderLeads readReminderLeads()
{
    ReminderLeads r;
    auto& ds = dorvexDMForm->ADODS_txsz;
    if (openRow(ds)) {
        r.birthdayDays = ds.asInt("会员生日提醒");
        r.expiryDays = ds.asInt("会员到期提醒");
        r.followUpDays = ds.asInt("会员回访提醒");
        r.nursingDays = ds.asInt("会员护理提醒");
        r.appointmentMinutes = ds.asInt("会员预约提醒");
        r.daily = ds.asBool("每日提醒");
    }
    ds.close();
    return r;
}

// Writes all twelve columns from the struct. To change one setting, start from readSystemParams,
// or the others are overwritten with whatever the struct holds. A table without a row is left
// empty, since an update creates none.
int writeSystemParams(const SystemParams& p)
{
    return run("update [系统参数] set [服务编号]=:fwbh,[服务长度]=:fwcd,[产品编号]=:cpbh,[产品长度]=:cpcd,"
               "[套餐编号]=:tcbh,[套餐长度]=:tccd,[会员编号]=:hybh,[会员长度]=:hycd,[应收取整]=:ysqz,"
               "[应收四舍五入]=:yssswr,[套装计算库存]=:tzjskc,[允许负库存]=:yxfkc",
               {{"fwbh", p.serviceNumbering}, {"fwcd", p.serviceWidth},
                {"cpbh", p.productNumbering}, {"cpcd", p.productWidth},
                {"tcbh", p.packageNumbering}, {"tccd", p.packageWidth},
                {"hybh", p.memberNumbering}, {"hycd", p.memberWidth},
                {"ysqz", p.truncateDue}, {"yssswr", p.roundDue},
                {"tzjskc", p.kitKeepsStock}, {"yxfkc", p.allowNegativeStock}});
}

int writePointsRules(const PointsRules& p)
{
    return run("update [积分设置] set [启用积分]=:qyjf,[服务满元]=:fwmy,[服务积分]=:fwjf,[产品满元]=:cpmy,"
               "[产品积分]=:cpjf,[充值满元]=:czmy,[充值积分]=:czjf,[余额累计]=:yelj,[生日双倍积分]=:srjf,"
               "[日期双倍积分]=:rqjf,[双倍日期1]=:sbrq1,[双倍日期2]=:sbrq2",
               {{"qyjf", p.enabled}, {"fwmy", p.serviceStep}, {"fwjf", p.servicePoints},
                {"cpmy", p.productStep}, {"cpjf", p.productPoints},
                {"czmy", p.topUpStep}, {"czjf", p.topUpPoints},
                {"yelj", p.carryRemainder}, {"srjf", p.birthdayDouble}, {"rqjf", p.periodDouble},
                {"sbrq1", p.periodFrom}, {"sbrq2", p.periodTo}});
}

// Overwrites the daily flag together with the lead times, so a struct read before a call of
// writeDailyReminder would put the old flag back.
int writeReminderLeads(const ReminderLeads& r)
{
    return run("update [提醒设置] set [会员生日提醒]=:srtx,[会员到期提醒]=:dqtx,[会员回访提醒]=:hftx,"
               "[会员护理提醒]=:hltx,[会员预约提醒]=:yytx,[每日提醒]=:mrtx",
               {{"srtx", r.birthdayDays}, {"dqtx", r.expiryDays}, {"hftx", r.followUpDays},
                {"hltx", r.nursingDays}, {"yytx", r.appointmentMinutes}, {"mrtx", r.daily}});
}

// Touches the one flag only, so the caller need not know the lead times.
int writeDailyReminder(bool on)
{
    return run("update [提醒设置] set [每日提醒]=:mrtx", {{"mrtx", on}});
}

SmsSwitches readSmsSwitches()
{
    SmsSwitches s;
    auto& ds = dorvexDMForm->ADODS_dxsz;
    if (openRow(ds)) {
        s.onConsumption = ds.asBool("消费短信");
        s.onTopUp = ds.asBool("充值短信");
        s.onAppointment = ds.asBool("预约短信");
    }
    ds.close();
    return s;
}

// Has no data set of its own and borrows the query the writes use; closing it at the end leaves it
// free for the next statement.
UserInfo readUserInfo()
{
    UserInfo u;
    auto& ds = dorvexDMForm->ADOQ_change;
    ds.close();
    ds.setSql("select * from [用户信息]");
    ds.open();
    if (!ds.isEmpty()) {
        u.name = ds.asString("用户名称");
        u.phone = ds.asString("联系电话");
        u.email = ds.asString("电子邮箱");
        u.website = ds.asString("公司网址");
        u.address = ds.asString("联系地址");
    }
    ds.close();
    return u;
}

int writeSmsSwitches(const SmsSwitches& s)
{
    return run("update [短信设置] set [消费短信]=:xfdx,[充值短信]=:czdx,[预约短信]=:yydx",
               {{"xfdx", s.onConsumption}, {"czdx", s.onTopUp}, {"yydx", s.onAppointment}});
}

int writeUserInfo(const UserInfo& u)
{
    // One set of values serves both statements below, so the update and the insert must use the
    // same five placeholder names.
    const QHash<QString, QVariant> values{
        {"yhmc", u.name}, {"lxdh", u.phone}, {"dzyx", u.email}, {"gswz", u.website}, {"lxdz", u.address}};
    const int n = run("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,[公司网址]=:gswz,"
                      "[联系地址]=:lxdz",
                      values);
    // The only write here that can create its row: on an empty table the update changes 0 rows and
    // the insert follows. SQLite also counts a matched row whose values stay the same, so saving
    // unchanged details does not add a second row. The two statements open no transaction of their
    // own.
    if (n > 0) return n;
    return run("insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
               "values(:yhmc,:lxdh,:dzyx,:gswz,:lxdz)",
               values);
}

// The scheme number is passed on as stored, without a range check here or in the write, so the
// code that chooses by it must cope with a number it does not know.
CommissionScheme readCommissionScheme()
{
    CommissionScheme s;
    auto& ds = dorvexDMForm->ADODS_cztcsz;
    if (openRow(ds)) {
        s.scheme = ds.asInt("充值方案");
        s.topUpPercent = ds.asFloat("充值提成");
        s.renewalPercent = ds.asFloat("套餐提成");
        s.renewalOnStoredValue = ds.asBool("套餐储值提成");
    }
    ds.close();
    return s;
}

int writeCommissionScheme(const CommissionScheme& s)
{
    return run("update [充值提成设置] set [充值方案]=:czfa,[充值提成]=:cztc,[套餐提成]=:tctc,[套餐储值提成]=:tccztc",
               {{"czfa", s.scheme}, {"cztc", s.topUpPercent}, {"tctc", s.renewalPercent},
                {"tccztc", s.renewalOnStoredValue}});
}

} // namespace settings
