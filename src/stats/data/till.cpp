/*
 * Adds up takings by means of payment from two tables, payments and bills, and handles the start
 * time of the running shift. One set of parameters and one condition builder serve both sums, so
 * the two halves of the figures cover the same period and operator. The shift functions read and
 * write a stored time that can serve as a bound for those sums.
 */
#include "stats/data/till.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

namespace stats {

namespace {
double cents(const QVariant& v) { return text::roundCents(v.toDouble()); }

// The two statements differ only in the end bound and the operator test;
// each shape is its own fixed text, so the connection keeps it prepared.
QString bounds(PeriodEnd end, bool byOperator, const char* dateColumn)
{
    // With Exclusive a row stamped exactly at the end is left out; if that time is also the next
    // period's start, >= picks the row up there, so it counts once.
    QString s = QStringLiteral(" where [%1]>=:time1 and [%1]%2:time2").arg(QString::fromUtf8(dateColumn),
                                                                        end == PeriodEnd::Exclusive ? "<" : "<=");
    if (byOperator) s += QStringLiteral(" and [操作员]=:czy");
    return s;
}
}

double TillFigures::payTotal() const
{
    // Adding rounded doubles can still leave a residue, as 0.1 + 0.2 gives 0.30000000000000004, so
    // the total is rounded again.
    return text::roundCents(payCash + payAlipay + payWeChat + payCreditCard + payVoucher);
}
double TillFigures::billTotal() const
{
    return text::roundCents(billCash + billStoredValue + billAlipay + billWeChat + billCreditCard + billVoucher);
}
double TillFigures::cash() const { return text::roundCents(payCash + billCash); }
double TillFigures::alipay() const { return text::roundCents(payAlipay + billAlipay); }
double TillFigures::weChat() const { return text::roundCents(payWeChat + billWeChat); }
double TillFigures::creditCard() const { return text::roundCents(payCreditCard + billCreditCard); }
double TillFigures::voucher() const { return text::roundCents(payVoucher + billVoucher); }

TillFigures tillFigures(db::Connection& c, const QString& from, const QString& to, const QString& operatorName,
                        PeriodEnd end)
{
    const bool byOperator = !operatorName.isEmpty();
    QHash<QString, QVariant> p{{"time1", from}, {"time2", to}};
    // The same flag adds :czy to the statement and its value here; the two must stay in step.
    if (byOperator) p.insert("czy", operatorName);
    TillFigures f;
    {
        db::DataSet pay(&c, QStringLiteral("select sum([现金]),sum([信用卡]),sum([代金券]),sum([支付宝]),sum([微信]) "
                                           "from [会员交费]") + bounds(end, byOperator, "交费日期"));
        for (auto it = p.cbegin(); it != p.cend(); ++it) pay.setParam(it.key(), it.value());
        pay.open();
        // Values are read by position in the select list, whose order differs from that of the
        // struct's fields.
        f.payCash = cents(pay.value(0));
        f.payCreditCard = cents(pay.value(1));
        f.payVoucher = cents(pay.value(2));
        f.payAlipay = cents(pay.value(3));
        f.payWeChat = cents(pay.value(4));
    }
    db::DataSet bill(&c, QStringLiteral("select sum([现金]),sum([储值卡]),sum([信用卡]),sum([代金券]),sum([支付宝]),"
                                        "sum([微信]) from [会员消费]") + bounds(end, byOperator, "消费日期"));
    for (auto it = p.cbegin(); it != p.cend(); ++it) bill.setParam(it.key(), it.value());
    bill.open();
    f.billCash = cents(bill.value(0));
    f.billStoredValue = cents(bill.value(1));
    f.billCreditCard = cents(bill.value(2));
    f.billVoucher = cents(bill.value(3));
    f.billAlipay = cents(bill.value(4));
    f.billWeChat = cents(bill.value(5));
    return f;
}

QString shiftStart(db::Connection& c)
{
    const QVariant v = c.scalar(QStringLiteral("select [当前时间] from [当前时间]"));
    // Parsing and writing the time again brings it into one format; an unreadable value ends up as
    // an empty string, like a missing one.
    const QDateTime t = text::parseDateTime(db::asText(v));
    return t.isValid() ? text::dateTimeText(t) : QString();
}

bool changeShift(db::Connection& c, const QString& handedOverEnd, const std::function<bool()>& signIn)
{
    db::Transaction t(c);
    if (!signIn()) return false;
    // This must run after signIn, which moves the shift start itself; the later update makes
    // handedOverEnd the value that stays.
    c.exec(QStringLiteral("update [当前时间] set [当前时间]=:dqsj"), {{"dqsj", handedOverEnd}});
    t.commit();
    return true;
}

} // namespace stats
