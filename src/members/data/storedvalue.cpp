/*
 * Posts top-ups and refunds of stored value. Both read the member's figures, write a payment row
 * and a balance change, then store the new balance and total paid; a top-up with an employee also
 * adds a commission row. StoredValueResult carries the figures from the read to the write and out
 * to the caller, who gets them after the commit.
 */
#include "members/data/storedvalue.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/data/session.h"
#include "platform/text/text.h"

namespace members {
namespace {
// The balance and the total paid of the member row; false when there is
// none.
bool readMember(db::Connection& c, const QString& cardNo, StoredValueResult& r)
{
    // The read happens inside the caller's transaction, and its figures are the base for what
    // writeMember stores.
    db::DataSet q(&c, QStringLiteral("select [卡内余额],[累计交费] from [会员信息] where [会员卡号]=:hykh"));
    q.setParam("hykh", cardNo);
    q.open();
    if (q.isEmpty()) return false;
    r.balanceBefore = q.asFloat("卡内余额");
    r.totalBefore = q.asFloat("累计交费");
    return true;
}

void writeMember(db::Connection& c, const QString& cardNo, const StoredValueResult& r)
{
    c.exec(QStringLiteral("update [会员信息] set [卡内余额]=:knye,[累计交费]=:ljjf where [会员卡号]=:hykh"),
           {{"knye", r.balanceAfter}, {"ljjf", r.totalAfter}, {"hykh", cardNo}});
}
} // namespace

StoredValueFault postTopUp(const TopUp& t, StoredValueResult* out)
{
    // The negated form also refuses NaN, for which every comparison is false.
    if (!(t.paid > 0)) return StoredValueFault::NoAmount;
    db::Connection& c = dorvexDMForm->mainADOC;
    db::Transaction tx(c);
    StoredValueResult r;
    if (!readMember(c, t.cardNo, r)) return StoredValueFault::NoMember;
    // The whole payment goes to one means, and a text that matches neither Alipay nor WeChat
    // counts as cash.
    if (t.means == AlipayMeans) r.alipay = t.paid;
    else if (t.means == WechatMeans) r.wechat = t.paid;
    else r.cash = t.paid;

    ledgers::Payment pay;
    pay.cardNo = t.cardNo;
    pay.kind = ledgers::StoredValuePayment;
    pay.due = t.paid;
    pay.paid = t.paid;
    // Paying 500 for 600 of stored value gives a bonus of 100. Rounding to cents removes the
    // residue that subtracting doubles can leave.
    pay.bonus = text::roundCents(t.stored - t.paid);
    pay.credited = t.stored;
    pay.cash = r.cash;
    pay.alipay = r.alipay;
    pay.wechat = r.wechat;
    pay.employee = t.employee;
    pay.note = t.note;
    ledgers::addPayment(c, pay);

    ledgers::BalanceChange change;
    change.cardNo = t.cardNo;
    change.kind = ledgers::StoredValuePayment;
    change.added = t.stored;
    change.balanceBefore = r.balanceBefore;
    change.note = t.note;
    ledgers::addBalanceChange(c, change);

    // The balance grows by the stored value, the total by the money paid. With 50 on the card and
    // 1000 paid so far, paying 500 for 600 gives 650 and 1500.
    r.balanceAfter = text::roundCents(r.balanceBefore + t.stored);
    r.totalAfter = text::roundCents(r.totalBefore + t.paid);
    writeMember(c, t.cardNo, r);

    // The commission is worked out on the money paid, so the bonus earns the employee nothing. Its
    // row belongs to the same transaction as the top-up.
    if (!t.employee.isEmpty()) {
        // The employee earns a row even when the brackets give nothing.
        const commission::TopUpShare share = commission::topUpCommission(t.paid);
        commission::Earning e;
        e.employeeNo = commission::earnerByName(t.employee).number;
        e.kind = QStringLiteral("储值卡充值提成");
        e.itemNo = QStringLiteral("无");
        e.itemName = QStringLiteral("储值卡充值");
        e.turnover = t.paid;
        e.quantity = 1;
        e.method = QStringLiteral("按充值金额的") + text::formatMoney(share.shownRate) + QStringLiteral("%提成");
        e.amount = share.amount;
        e.note = QStringLiteral("客人：") + t.name + QStringLiteral("(") + t.cardNo + QStringLiteral(")");
        commission::addEarning(c, e);
    }
    tx.commit();
    if (out) *out = r;
    return StoredValueFault::None;
}

StoredValueFault postRefund(const Refund& f, StoredValueResult* out)
{
    if (!(f.withdrawn > 0)) return StoredValueFault::NoAmount;
    // Zero is allowed: stored value can be withdrawn with no money paid back.
    if (!(f.paidBack >= 0)) return StoredValueFault::NegativeCash;
    db::Connection& c = dorvexDMForm->mainADOC;
    db::Transaction tx(c);
    StoredValueResult r;
    if (!readMember(c, f.cardNo, r)) return StoredValueFault::NoMember;
    // A refund is booked as negative cash, and the other means stay at 0.
    r.cash = -f.paidBack;

    ledgers::Payment pay;
    pay.cardNo = f.cardNo;
    pay.kind = ledgers::StoredValueRefund;
    // Signs are reversed against a top-up. Withdrawing 300 and paying back 250 gives due -300,
    // paid -250 and a bonus of -50, the part of the value not returned in money.
    pay.due = -f.withdrawn;
    pay.paid = -f.paidBack;
    pay.bonus = text::roundCents(f.paidBack - f.withdrawn);
    pay.credited = -f.paidBack;
    pay.cash = -f.paidBack;
    pay.employee = f.employee;
    pay.note = f.note;
    ledgers::addPayment(c, pay);

    ledgers::BalanceChange change;
    change.cardNo = f.cardNo;
    change.kind = ledgers::StoredValueRefund;
    change.taken = f.withdrawn;
    change.balanceBefore = r.balanceBefore;
    change.note = f.note;
    ledgers::addBalanceChange(c, change);

    // The balance may go below 0: a refund may pay back more than is left.
    r.balanceAfter = text::roundCents(r.balanceBefore - f.withdrawn);
    // The total paid drops by the money handed back, not by the value withdrawn.
    r.totalAfter = text::roundCents(r.totalBefore - f.paidBack);
    writeMember(c, f.cardNo, r);
    tx.commit();
    if (out) *out = r;
    return StoredValueFault::None;
}

QString topUpNoticeText(const TopUp& t, const QString& operatorName)
{
    // The bonus is worked out as in postTopUp, so the notice and the payment row show the same
    // figure.
    return QStringLiteral("尊敬的会员") + t.name + QStringLiteral("(卡号") + t.cardNo + QStringLiteral(")充值成功！收银员")
           + operatorName + QStringLiteral(",交费金额") + text::formatNumber(t.paid) + QStringLiteral(",赠送金额")
           + text::formatNumber(text::roundCents(t.stored - t.paid)) + QStringLiteral(",实际充值")
           + text::formatNumber(t.stored);
}

} // namespace members
