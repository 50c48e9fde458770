/*
 * Keeps goods left by customers, from entry to withdrawal. AddDepositItem collects items in a
 * scratch table, SaveDeposit turns them into deposit rows under one number, and TakeOutDeposit
 * lowers a row's remaining quantity while logging each withdrawal. SaveDeposit leaves the scratch
 * items in place, so the caller has to run ClearDepositItems before the next ticket.
 */
#include "stock/data/deposits.h"
#include "core/data/docnumber.h"
#include "platform/db/db.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "stock/data/refusal.h"

namespace stock {

void ClearDepositItems(db::Connection& c) { c.exec("delete from [临时寄存商品]"); }

void AddDepositItem(db::Connection& c, const QString& name, const QString& unit, qint64 quantity,
                    const QString& validity)
{
    c.exec("insert into [临时寄存商品]([产品名称],[单位],[寄存数量],[有效期],[添加时间]) values(:cpmc,:dw,:jcsl,:yxq,:sj)",
           {{"cpmc", name}, {"dw", unit}, {"jcsl", quantity}, {"yxq", validity},
            {"sj", text::dateTimeText(text::now())}});
}

QString SaveDeposit(db::Connection& c, const DepositTicket& t)
{
    // Both refusals come before the transaction, so no document number is issued for a ticket that
    // cannot be saved.
    if (t.cardNo.isEmpty()) throw Refused(QStringLiteral("请选择寄存商品会员！"));
    if (c.scalar("select count(*) from [临时寄存商品]").toLongLong() == 0)
        throw Refused(QStringLiteral("请添加要寄存的商品！"));
    db::Transaction tx(c);
    const QString number = docnumber::IssueDocumentNumber(c, QStringLiteral("JC"));
    // The entered quantity fills both the deposited and the remaining column: an item of 10 starts
    // with 10 left.
    c.exec("insert into [商品寄存]([寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],[数量],[剩余数量],[单位],"
           "[寄存时间],[有效期],[操作员],[备注]) "
           "select :jcdh,:kh,:krxm,:lxdh,[产品名称],[寄存数量],[寄存数量],[单位],:jcsj,[有效期],:czy,:bz "
           "from [临时寄存商品] order by rowid",
           {{"jcdh", number}, {"kh", t.cardNo}, {"krxm", t.name}, {"lxdh", t.phone},
            {"jcsj", text::dateTimeText(text::now())}, {"czy", t.operatorName}, {"bz", t.note}});
    tx.commit();
    return number;
}

void TakeOutDeposit(db::Connection& c, qint64 depositKey, qint64 quantity, const QString& note,
                    const QString& operatorName)
{
    // A negative quantity would pass the check against the remainder and raise it.
    if (quantity <= 0) throw Refused(QStringLiteral("请输入取出数量！"));
    db::Transaction t(c);
    db::DataSet row(&c, "select * from [商品寄存] where [编号]=:bh");
    row.setParam("bh", depositKey);
    row.open();
    if (row.isEmpty()) throw Refused(QStringLiteral("该寄存商品已被删除！"));
    const qint64 left = row.asInt("剩余数量");
    if (left <= 0) throw Refused(QStringLiteral("该寄存商品已全部取出！"));
    if (quantity > left) throw Refused(QStringLiteral("取出数量不能大于剩余数量！"));
    // Stores the remainder after this withdrawal: 3 taken from 10 records 7, the same figure the
    // deposit row gets below. The deposit key goes into 原编号, by which DeleteDeposit finds the
    // withdrawals.
    c.exec("insert into [商品取出]([取出时间],[寄存单号],[卡号],[客人姓名],[联系电话],[商品名称],[取出数量],[剩余数量],"
           "[单位],[寄存时间],[操作员],[备注],[原编号]) "
           "values(:qcsj,:jcdh,:kh,:krxm,:lxdh,:spmc,:qcsl,:sysl,:dw,:jcsj,:czy,:bz,:ybh)",
           {{"qcsj", text::dateTimeText(text::now())}, {"jcdh", row.asString("寄存单号")},
            {"kh", row.asString("卡号")}, {"krxm", row.asString("客人姓名")}, {"lxdh", row.asString("联系电话")},
            {"spmc", row.asString("商品名称")}, {"qcsl", quantity}, {"sysl", left - quantity},
            {"dw", row.asString("单位")}, {"jcsj", row.asString("寄存时间")}, {"czy", operatorName},
            {"bz", note}, {"ybh", depositKey}});
    c.exec("update [商品寄存] set [剩余数量]=:sysl where [编号]=:bh", {{"sysl", left - quantity}, {"bh", depositKey}});
    t.commit();
}

void DeleteDeposit(db::Connection& c, qint64 depositKey)
{
    db::Transaction t(c);
    // Matched by row key, not by ticket number, so other items of the same ticket keep their
    // withdrawals.
    c.exec("delete from [商品取出] where [原编号]=:ybh", {{"ybh", depositKey}});
    c.exec("delete from [商品寄存] where [编号]=:ybh", {{"ybh", depositKey}});
    t.commit();
}

} // namespace stock
