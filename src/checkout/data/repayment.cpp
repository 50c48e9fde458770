/*
 * Settles debts in whole cents, turning them back into amounts only for the SQL parameters and the
 * results. Both postings open a transaction, read what is owed, refuse an amount that does not fit
 * and only then write; a return before the commit leaves the transaction uncommitted. For stored
 * value, the balance from balanceOf must be read inside that transaction and checked before
 * spendStoredValue gets it. Results reach the caller only after the commit.
 */
#include "checkout/data/repayment.h"
#include "core/data/ledgers.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <QVector>

namespace checkout {
namespace {
struct Balance {
    bool exists = false;
    qint64 cents = 0;
};

// A missing member row and a NULL balance both give exists false with 0 cents, and the postings
// then refuse stored value.
Balance balanceOf(db::Connection& c, const QString& cardNo)
{
    const QVariant v =
        c.scalar("select [卡内余额] from [会员信息] where [会员卡号]=:hykh", {{"hykh", cardNo}});
    return {!v.isNull(), v.isNull() ? 0 : toCents(v.toDouble())};
}

// Takes the amount off the card and logs it; the caller checked the balance.
void spendStoredValue(db::Connection& c, const QString& cardNo, qint64 balance, qint64 amount, const QString& note)
{
    // Writes an absolute balance, so the one passed in must have been read in the same
    // transaction. With a balance of 5000 and an amount of 1200 the card is left with 38.00, and
    // the log row shows 12.00 taken from 50.00.
    c.exec("update [会员信息] set [卡内余额]=:knye where [会员卡号]=:hykh",
           {{"knye", fromCents(balance - amount)}, {"hykh", cardNo}});
    ledgers::BalanceChange row;
    row.cardNo = cardNo;
    row.kind = ledgers::StoredValuePayment;
    row.taken = fromCents(amount);
    row.balanceBefore = fromCents(balance);
    row.note = note;
    ledgers::addBalanceChange(c, row);
}
} // namespace

Purse memberPurse(db::Connection& c, const QString& cardNo)
{
    db::DataSet q(&c, "select [会员姓名],[卡内余额],[累计交费],[会员密码] from [会员信息] where [会员卡号]=:hykh");
    q.setParam("hykh", cardNo);
    q.open();
    Purse p;
    if (q.isEmpty()) return p;
    p.exists = true;
    p.name = q.asString("会员姓名");
    p.balance = q.asFloat("卡内余额");
    p.totalPaid = q.asFloat("累计交费");
    p.password = q.asString("会员密码");
    return p;
}

DebtFault postRepayment(db::Connection& c, const Repayment& r, RepaymentResult* out)
{
    const qint64 amount = toCents(r.amount);
    if (amount <= 0) return DebtFault::NoAmount;
    db::Transaction t(c);
    db::DataSet bill(&c, "select [欠款金额] from [会员消费] where [消费单号]=:xfdh and [会员卡号]=:hykh and [挂单]=0");
    bill.setParam("xfdh", r.billNo);
    bill.setParam("hykh", r.cardNo);
    bill.open();
    // A bill that is missing, belongs to another card or is still held counts as a debt of 0 and
    // ends as NoDebt.
    const qint64 debt = bill.isEmpty() ? 0 : toCents(bill.asFloat("欠款金额"));
    if (debt <= 0) return DebtFault::NoDebt;
    if (amount > debt) return DebtFault::AboveDebt;

    RepaymentResult res;
    const Balance b = balanceOf(c, r.cardNo);
    res.balanceBefore = res.balanceAfter = fromCents(b.cents);
    if (r.means == Means::StoredValue) {
        if (!b.exists || amount > b.cents) return DebtFault::StoredValueShort;
        spendStoredValue(c, r.cardNo, b.cents, amount, QStringLiteral("所还消费单号：") + r.billNo);
        res.balanceAfter = fromCents(b.cents - amount);
    }
    // The column name comes from the fixed list of means, never from input.
    const QString column = meansName(r.means);
    // The payment is added to columns that may already hold earlier payments, while the debt is
    // overwritten with the difference in cents: 50.00 repaid with 20.00 becomes 30.00.
    c.exec(QStringLiteral("update [会员消费] set [") + column + QStringLiteral("]=round([") + column +
               QStringLiteral("]+:je,2),[实收金额]=round([实收金额]+:je,2),[欠款金额]=:qkje where [消费单号]=:xfdh"),
           {{"je", fromCents(amount)}, {"qkje", fromCents(debt - amount)}, {"xfdh", r.billNo}});
    t.commit();
    res.debtBefore = fromCents(debt);
    res.debtAfter = fromCents(debt - amount);
    if (out) *out = res;
    return DebtFault::None;
}

PaymentDebt paymentDebt(db::Connection& c, const QString& cardNo)
{
    // Negative debts are summed too, whereas postCollection leaves them out of its own total.
    db::DataSet q(&c, "select sum([欠款金额]) as [qk],sum([优惠金额]) as [yh] from [会员交费] where [会员卡号]=:hykh");
    q.setParam("hykh", cardNo);
    q.open();
    return {text::roundCents(q.asFloat("qk")), text::roundCents(q.asFloat("yh"))};
}

DebtFault postCollection(db::Connection& c, const Collection& r, CollectionResult* out)
{
    qint64 S = toCents(r.amount);
    qint64 D = toCents(r.discount);
    if (D < 0) return DebtFault::NegativeDiscount;
    if (S <= 0) return DebtFault::NoAmount;

    db::Transaction t(c);
    struct Row {
        qint64 rowid, A, P, Y, Q;
    };
    // Collected first so that the whole debt is known, and the amount checked against it, before a
    // row is written.
    QVector<Row> rows;
    qint64 owed = 0;
    db::DataSet q(&c, "select rowid as [行],[应付金额],[实付金额],[优惠金额],[欠款金额] from [会员交费] "
                      "where [会员卡号]=:hykh and [欠款金额]<>0 order by [交费日期],rowid");
    q.setParam("hykh", r.cardNo);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const Row row{q.asInt("行"), toCents(q.asFloat("应付金额")), toCents(q.asFloat("实付金额")),
                      toCents(q.asFloat("优惠金额")), toCents(q.asFloat("欠款金额"))};
        // A row that owes less than nothing would pay money out of the
        // collection; it is left for the operator to look at.
        if (row.Q <= 0) continue;
        rows.append(row);
        owed += row.Q;
    }
    if (owed <= 0) return DebtFault::NoDebt;
    // As S is above 0, this also keeps D below the total owed, so the walk uses up D before S can
    // reach 0.
    if (S + D > owed) return DebtFault::AboveDebt;

    CollectionResult res;
    res.debtBefore = fromCents(owed);
    const Balance b = balanceOf(c, r.cardNo);
    res.balanceBefore = res.balanceAfter = fromCents(b.cents);
    if (r.means == Means::StoredValue) {
        if (!b.exists || S > b.cents) return DebtFault::StoredValueShort;
        spendStoredValue(c, r.cardNo, b.cents, S, QStringLiteral("欠款付款"));
        res.balanceAfter = fromCents(b.cents - S);
    }

    const QString column = meansName(r.means);
    // The means column gets only the money a row takes; a row cleared by discount alone adds 0
    // there.
    const QString update = QStringLiteral("update [会员交费] set [实付金额]=:sfje,[优惠金额]=:yhje,[欠款金额]=:qkje,[") +
                           column + QStringLiteral("]=round([") + column + QStringLiteral("]+:je,2) where rowid=:id");
    // Example: rows owing 30.00 and 50.00, D 40.00, S 20.00. The first is cleared by discount,
    // leaving D 10.00 and S untouched; the second gets 10.00 discount and 20.00 money and still
    // owes 20.00.
    for (const Row& row : rows) {
        qint64 discount = row.Y, paid = row.P, debt = row.Q, money = 0;
        // Relies on A = P + Y + Q, so that A - P is the old discount plus the whole debt. With
        // debt 0 the money step below takes nothing and works paid out as P again.
        if (D != 0 && D > row.Q) {
            discount = row.A - row.P;
            debt = 0;
            D -= row.Q;
        } else {
            if (D != 0) {
                discount = row.Y + D;
                debt = row.A - row.P - discount;
                D = 0;
            }
            // What the money settles of the row's debt left.
            const qint64 h = debt;
            if (S > h) {
                money = h;
                debt = 0;
                paid = row.A - discount;
                S -= h;
            } else {
                money = S;
                debt = h - S;
                paid = row.P + S;
                S = 0;
            }
        }
        c.exec(update, {{"sfje", fromCents(paid)}, {"yhje", fromCents(discount)}, {"qkje", fromCents(debt)},
                        {"je", fromCents(money)}, {"id", row.rowid}});
        ++res.rowsSettled;
        if (S == 0) break;
    }
    t.commit();
    if (out) *out = res;
    return DebtFault::None;
}

} // namespace checkout
