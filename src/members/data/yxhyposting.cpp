/*
 * Keeps prospects as rows of the member table, marked by their card type. prospectAt turns a list
 * row into a Prospect, which the add and the edit write back; convertProspect turns the same row
 * into a member by changing its type, and its number if a new one is given. Because prospects and
 * members share one table, a number must be free among both.
 */
#include "members/data/yxhyposting.h"
#include "members/data/cardtypes.h"
#include "members/data/membersave.h"
#include "members/data/memberupkeep.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

namespace members {
namespace {
// A null scalar means that no row was found, since a match would return 1.
bool numberTaken(db::Connection& c, const QString& no)
{
    return !c.scalar(QStringLiteral("select 1 from [会员信息] where [会员卡号]=:hykh"), {{"hykh", no}}).isNull();
}

// The tables a conversion carries over to the new number: the member's
// own, without the payments and packages a prospect never has.
const char* const ConversionTables[][2] = {
    {"回访信息", "会员卡号"}, {"会员护理", "会员卡号"}, {"会员护理计划", "会员卡号"}, {"会员回访", "会员卡号"},
    {"会员积分管理", "会员卡号"}, {"会员消费", "会员卡号"}, {"会员余额变动", "会员卡号"}, {"会员照片", "会员卡号"},
    {"商品寄存", "卡号"}, {"商品取出", "卡号"}, {"事件提醒", "会员卡号"}, {"预约信息", "会员卡号"},
};
} // namespace

Prospect prospectAt(const db::DataSet& list)
{
    Prospect p;
    p.number = list.asString("编号");
    p.name = list.asString("会员姓名");
    p.sex = list.asString("性别");
    p.birthday = list.asString("会员生日");
    p.phone = list.asString("联系电话");
    p.adviser = list.asString("跟踪顾问");
    p.deposit = list.asFloat("意向订金");
    p.note = list.asString("备注");
    return p;
}

bool addProspect(db::Connection& c, const Prospect& p)
{
    db::Transaction tx(c);
    // The number is tested inside the transaction that inserts the row, and returning here leaves
    // without a commit.
    if (numberTaken(c, p.number)) return false;
    QString sql = QStringLiteral(
        "insert into [会员信息]([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],[身高(cm)],"
        "[体重(kg)],[年龄],[会员生日],[永久会员],[到期日期],[售价],[禁用],[联系电话],[地址],[办理时间],[备注],"
        "[套餐编号],[皮肤状况],[减肥情况],[会员密码],[会员顾问],[信息来源],");
    // Columns and values pair up by position. The measurement names go in here, between 信息来源 and
    // 余额累计, so the zeros added further down must stand at the same place and match them in number.
    for (const QString& m : measurementColumns()) sql += QLatin1Char('[') + m + QStringLiteral("],");
    sql += QStringLiteral("[余额累计],[累计交费],[最后一次消费时间]) values(:hykh,:hyxm,:xb,:hylx,:knye,0,0,0,0,0,:hysr,1,"
                          "null,0,0,:lxdh,'',:blsj,:bz,:tcbh,'','','',:hygw,'',");
    for (int i = 0; i < MeasurementCount; ++i) sql += QStringLiteral("0,");
    sql += QStringLiteral("0,0,null)");
    // The deposit is stored as the card balance, while 累计交费 stays 0.
    c.exec(sql, {{"hykh", p.number}, {"hyxm", p.name}, {"xb", p.sex}, {"hylx", ProspectCardType},
                 {"knye", p.deposit}, {"hysr", p.birthday}, {"lxdh", p.phone}, {"blsj", text::now()},
                 {"bz", p.note}, {"tcbh", NoPackage}, {"hygw", p.adviser}});
    tx.commit();
    return true;
}

void updateProspect(db::Connection& c, const Prospect& p)
{
    db::Transaction tx(c);
    // The number only selects the row and is not changed. If no row has it, nothing is updated and
    // the caller is not told.
    c.exec(QStringLiteral("update [会员信息] set [会员姓名]=:hyxm,[性别]=:xb,[会员生日]=:hysr,[联系电话]=:lxdh,"
                          "[会员顾问]=:hygw,[卡内余额]=:knye,[备注]=:bz where [会员卡号]=:hykh"),
           {{"hyxm", p.name}, {"xb", p.sex}, {"hysr", p.birthday}, {"lxdh", p.phone}, {"hygw", p.adviser},
            {"knye", p.deposit}, {"bz", p.note}, {"hykh", p.number}});
    tx.commit();
}

void deleteProspect(db::Connection& c, const QString& number)
{
    // The called function opens and commits its own transaction.
    deleteMemberWithData(c, number);
}

ConversionFault convertProspect(db::Connection& c, const Conversion& v)
{
    if (v.cardNo.isEmpty()) return ConversionFault::Empty;
    if (isReservedCardNo(v.cardNo)) return ConversionFault::Reserved;
    db::Transaction tx(c);
    // Keeping the number is allowed. The check must then be skipped, as it would find the
    // prospect's own row and report Exists; there are also no rows to move.
    if (v.cardNo != v.prospectNo) {
        if (numberTaken(c, v.cardNo)) return ConversionFault::Exists;
        for (const auto& t : ConversionTables)
            c.exec(QStringLiteral("update [%1] set [%2]=:newkh where [%2]=:oldkh")
                       .arg(QString::fromUtf8(t[0]), QString::fromUtf8(t[1])),
                   {{"newkh", v.cardNo}, {"oldkh", v.prospectNo}});
    }
    // Number and type change in one statement, found by the old number. 卡内余额 is not among the
    // columns set, so the deposit stays as the member's balance.
    c.exec(QStringLiteral("update [会员信息] set [会员卡号]=:newkh,[会员类型]=:hylx,[会员顾问]=:hygw,[会员密码]=:hymm "
                          "where [会员卡号]=:oldkh"),
           {{"newkh", v.cardNo}, {"hylx", v.cardType}, {"hygw", v.adviser}, {"hymm", passwordToStore(v.password)},
            {"oldkh", v.prospectNo}});
    tx.commit();
    return ConversionFault::None;
}

} // namespace members
