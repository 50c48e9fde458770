/*
 * Lists the operators and records when shifts begin and end. recordShiftChange() calls
 * startShift() on the same connection, so the new start time falls within its transaction.
 */
#include "shell/data/signin.h"

namespace signin {

QStringList operatorNames(db::Connection& c)
{
    db::DataSet q(&c, QStringLiteral("select [操作人员] from [操作人员] order by [编号]"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.value(0).toString();
    return names;
}

void startShift(db::Connection& c, const QDateTime& now)
{
    // There is no where clause: each row of the table is set, and an empty table stays empty.
    c.exec(QStringLiteral("update [当前时间] set [当前时间]=:dqsj"), {{"dqsj", now}});
}

void recordShiftChange(db::Connection& c, const ShiftHandover& h, const QString& outgoingOperator,
                       const QDateTime& now)
{
    // Covers both writes, so that a handover row is not kept without the new shift's start;
    // commit() is reached only when both succeed.
    db::Transaction t(c);
    c.exec(QStringLiteral("insert into [交班信息] ([开始时间],[结束时间],[现金],[储值卡],[支付宝],[微信],[信用卡],"
                          "[代金券],[操作员]) values(:kssj,:jssj,:xj,:czk,:zfb,:wx,:xyk,:djq,:czy)"),
           {{"kssj", h.start},
            {"jssj", h.end},
            {"xj", h.cash},
            {"czk", h.storedValue},
            {"zfb", h.alipay},
            {"wx", h.wechat},
            {"xyk", h.creditCard},
            {"djq", h.voucher},
            {"czy", outgoingOperator}});
    startShift(c, now);
    t.commit();
}

} // namespace signin
