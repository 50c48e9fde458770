/*
 * Turns each row struct into one named-parameter insert, passing its texts, moments and amounts
 * through small converters that settle the defaults before the database sees them. The converters
 * run while the parameter list is being built, so an amount that is refused stops the posting
 * before its insert is executed. Reading goes the other way in one place only, where a member's
 * debt is summed from the payments and the bills.
 */
#include "core/data/ledgers.h"
#include "core/data/session.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <cmath>

namespace ledgers {
namespace {
// Columns and placeholders are paired by position, and placeholders with the keys in addPayment by
// name. A new column therefore has to be added in three places: the column list, the values list
// and the parameter list.
const QString InsertPayment = QStringLiteral(
    "insert into [会员交费] ([会员卡号],[交费日期],[交费类型],[应付金额],[实付金额],[赠送金额],[优惠金额],"
    "[实际到账],[欠款金额],[现金],[信用卡],[代金券],[储值卡],[经办员工],[操作员],[备注],[支付宝],[微信]) "
    "values(:hykh,:jfrq,:jflx,:yfje,:sfje,:zsje,:yhje,:sjdz,:qkje,:xj,:xyk,:djq,:czk,:jbyg,:czy,:bz,:zfb,:wx)");
const QString InsertBalanceChange = QStringLiteral(
    "insert into [会员余额变动] ([会员卡号],[变动日期],[变动类型],[项目名称],[余额增加],[余额减少],[次数增加],"
    "[次数减少],[当时卡内余额],[当时剩余次数],[操作员],[备注]) "
    "values(:hykh,:bdrq,:bdlx,:xmmc,:yezj,:yejs,:cszj,:csjs,:knye,:sycs,:czy,:bz)");
const QString InsertPointsChange = QStringLiteral(
    "insert into [会员积分管理] ([会员卡号],[变动日期],[变动类型],[积分增加],[积分减少],[剩余积分],[操作员],[备注]) "
    "values(:hykh,:bdrq,:bdlx,:jfzj,:jfjs,:syjf,:czy,:bz)");

// A null text would be stored as Null; the ledgers hold '' instead.
QVariant textOf(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// The clock is read separately for each row left without a moment. Rows of one posting that must
// carry the same moment need it set by the caller.
QVariant momentOf(const QDateTime& when)
{
    return text::dateTimeText(when.isValid() ? when : text::now());
}

// The fallback is read when the row is written, not when the struct is filled. With nobody signed
// in the row gets an empty text, still not a Null.
QVariant operatorOf(const QString& name)
{
    return textOf(name.isEmpty() ? session::CurrentOperator() : name);
}

// SQLite stores a NaN as Null, and an infinite amount is a fault of the
// caller's arithmetic: neither may reach a ledger.
QVariant money(double x)
{
    if (!std::isfinite(x)) throw db::Error(QStringLiteral("金额无效"));
    return x;
}
}

void addPayment(db::Connection& c, const Payment& r)
{
    c.exec(InsertPayment, {{"hykh", textOf(r.cardNo)},
                           {"jfrq", momentOf(r.when)},
                           {"jflx", textOf(r.kind)},
                           {"yfje", money(r.due)},
                           {"sfje", money(r.paid)},
                           {"zsje", money(r.bonus)},
                           {"yhje", money(r.discount)},
                           {"sjdz", money(r.credited)},
                           {"qkje", money(r.debt)},
                           {"xj", money(r.cash)},
                           {"xyk", money(r.creditCard)},
                           {"djq", money(r.voucher)},
                           {"czk", money(r.storedValue)},
                           {"jbyg", textOf(r.employee)},
                           {"czy", operatorOf(r.operatorName)},
                           {"bz", textOf(r.note)},
                           {"zfb", money(r.alipay)},
                           {"wx", money(r.wechat)}});
}

// Only the money goes through the finite check; the use counts are integers and cannot hold a NaN.
// The balance and the uses recorded are those before the change: adding 20 to a card holding 100
// stores 100 in 当时卡内余额, so callers must take the figure before they update the card.
void addBalanceChange(db::Connection& c, const BalanceChange& r)
{
    c.exec(InsertBalanceChange, {{"hykh", textOf(r.cardNo)},
                                 {"bdrq", momentOf(r.when)},
                                 {"bdlx", textOf(r.kind)},
                                 {"xmmc", textOf(r.itemName)},
                                 {"yezj", money(r.added)},
                                 {"yejs", money(r.taken)},
                                 {"cszj", r.usesAdded},
                                 {"csjs", r.usesTaken},
                                 {"knye", money(r.balanceBefore)},
                                 {"sycs", r.usesBefore},
                                 {"czy", operatorOf(r.operatorName)},
                                 {"bz", textOf(r.note)}});
}

// Unlike the balance ledger, this one records the state after the change: adding 20 points to 100
// stores 120. The caller works out the remainder; nothing here checks it against added and taken.
void addPointsChange(db::Connection& c, const PointsChange& r)
{
    c.exec(InsertPointsChange, {{"hykh", textOf(r.cardNo)},
                                {"bdrq", momentOf(r.when)},
                                {"bdlx", textOf(r.kind)},
                                {"jfzj", r.added},
                                {"jfjs", r.taken},
                                {"syjf", r.remaining},
                                {"czy", operatorOf(r.operatorName)},
                                {"bz", textOf(r.note)}});
}

double memberDebt(db::Connection& c, const QString& cardNo)
{
    const QHash<QString, QVariant> p{{"hykh", cardNo}};
    const double payments = c.scalar("select sum([欠款金额]) from [会员交费] where [会员卡号]=:hykh", p).toDouble();
    const double bills = c.scalar("select sum([欠款金额]) from [会员消费] where [会员卡号]=:hykh", p).toDouble();
    return payments + bills;
}

} // namespace ledgers
