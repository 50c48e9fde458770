/*
 * Renews a member's package items or takes them back for a refund. Each job starts by copying the
 * member's items into its own basket table, which is then edited and finally posted. Posting works
 * in one transaction: it writes the ledger rows, updates the member's figures and replaces the
 * member's package rows with those worked out from the basket. The basket lines name no card, so
 * the card posted must be the one the basket was started for. Refusals are returned as fault codes
 * before the first write.
 */
#include "checkout/data/renewal.h"
#include "checkout/data/posting.h"
#include "core/data/commission.h"
#include "core/data/ledgers.h"
#include "core/data/settings.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <cmath>

namespace checkout {
namespace {
// The figures stay 0 for an unknown card, so callers test exists before using them.
struct Member {
    bool exists = false;
    double balance = 0, total = 0, remainder = 0;
    qint64 points = 0;
};

Member memberFigures(db::Connection& c, const QString& cardNo)
{
    db::DataSet q(&c, "select [卡内余额],[累计交费],[余额累计],[积分] from [会员信息] where [会员卡号]=:hykh");
    q.setParam("hykh", cardNo);
    q.open();
    Member m;
    if (q.isEmpty()) return m;
    m.exists = true;
    m.balance = q.asFloat("卡内余额");
    m.total = q.asFloat("累计交费");
    m.remainder = q.asFloat("余额累计");
    m.points = q.asInt("积分");
    return m;
}

// Fills a basket from the member's package items, by item code.
int startBasket(db::Connection& c, const QString& table, const QString& insert, const QString& cardNo)
{
    // The table name is joined into the text because SQL cannot bind an identifier as a parameter.
    // The caller's insert ends with its select list, and the shared source and card filter are
    // appended below. The inner join leaves out package items whose code is not in 服务项目.
    c.exec(QStringLiteral("delete from [") + table + QStringLiteral("]"));
    return c.exec(insert + QStringLiteral(
                      " from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh "
                      "order by [会员套餐].[项目编号]"),
                  {{"hykh", cardNo}});
}
} // namespace

QString memberPackageName(db::Connection& c, const QString& cardNo)
{
    return c.scalar("select [套餐名称] from [会员信息],[套餐信息] where [会员信息].[套餐编号]=[套餐信息].[套餐编号] "
                    "and [会员卡号]=:hykh",
                    {{"hykh", cardNo}}).toString();
}

int startRenewalBasket(db::Connection& c, const QString& cardNo)
{
    // Clearing and refilling share one transaction, so the old lines are not lost without the new
    // ones in place.
    db::Transaction t(c);
    // Lines start with 0 uses bought and 0 to pay, and the plain unit price stands in both price
    // columns. A line left as it is therefore posts with its uses unchanged.
    const int n = startBasket(
        c, QStringLiteral("临时套餐续费"),
        QStringLiteral("insert into [临时套餐续费]([项目编号],[项目名称],[所属类别],[剩余次数],[原价],[本次(次)],[优惠价],"
                       "[周期],[合计],[实收],[备注]) select [会员套餐].[项目编号],[项目名称],[所属类别],[剩余次数],[单价],0,"
                       "[单价],[周期(天)],0,0,[会员套餐].[备注]"),
        cardNo);
    t.commit();
    return n;
}

int startReturnBasket(db::Connection& c, const QString& cardNo)
{
    db::Transaction t(c);
    // Returned uses start at 0, so an unedited line with uses left keeps them all when the return
    // is posted.
    const int n = startBasket(
        c, QStringLiteral("临时退套餐"),
        QStringLiteral("insert into [临时退套餐]([项目编号],[项目名称],[所属类别],[本次所退次数],[剩余次数],[原价],[优惠价],"
                       "[周期],[合计],[备注]) select [会员套餐].[项目编号],[项目名称],[所属类别],0,[剩余次数],[单价],[单价],"
                       "[周期(天)],0,[会员套餐].[备注]"),
        cardNo);
    t.commit();
    return n;
}

AddedPackage addPackageToRenewal(db::Connection& c, const QString& packageNo)
{
    AddedPackage a;
    db::DataSet p(&c, "select * from [套餐信息] where [套餐编号]=:tcbh");
    p.setParam("tcbh", packageNo);
    p.open();
    // An unknown package leaves before the transaction starts, with the basket untouched.
    if (p.isEmpty()) return a;
    a.found = true;
    a.packageNo = p.asString("套餐编号");
    a.packageName = p.asString("套餐名称");
    a.price = p.asFloat("售价");
    // This sums the package's own definition lines, not the basket, and is handed back beside the
    // selling price. A package without lines gives a NULL sum, which converts to 0.
    a.linesTotal = text::roundCents(
        c.scalar("select sum([合计]) from [套餐明细] where [套餐编号]=:tcbh", {{"tcbh", packageNo}}).toDouble());

    db::Transaction t(c);
    db::DataSet lines(&c, "select [套餐明细].[项目编号],[项目名称],[所属类别],[原价],[服务次数],[优惠价],[周期],"
                          "[套餐明细].[备注] from [套餐明细],[服务项目] where [套餐明细].[项目编号]=[服务项目].[项目编号] "
                          "and [套餐编号]=:tcbh order by [套餐明细].[项目编号]");
    lines.setParam("tcbh", packageNo);
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString item = lines.asString("项目编号");
        const qint64 n = lines.asInt("服务次数");
        // Looked up afresh for each package line, so an item the package lists twice finds the
        // line just inserted and adds to it. The rowid makes the update hit exactly the line read.
        db::DataSet line(&c, "select rowid as [行],[本次(次)],[实收],[优惠价] from [临时套餐续费] where [项目编号]=:xmbh");
        line.setParam("xmbh", item);
        line.open();
        if (!line.isEmpty()) {
            // The basket line keeps its own unit price.
            const qint64 u = line.asInt("本次(次)");
            // The total is worked out anew, while the amount to pay just grows by the added uses,
            // which keeps a reduction already made. With 2 uses at 50 and 80 to pay, adding 5 uses
            // gives 7 uses, a total of 350 and 330 to pay.
            const double w = line.asFloat("优惠价");
            c.exec("update [临时套餐续费] set [本次(次)]=:bc,[合计]=:hj,[实收]=:ss where rowid=:id",
                   {{"bc", u + n}, {"hj", text::roundCents(double(u + n) * w)},
                    {"ss", text::roundCents(line.asFloat("实收") + double(n) * w)}, {"id", line.asInt("行")}});
        } else {
            // An item not yet in the basket starts with 0 uses left and takes the package's own
            // price, so 10 uses at 38 give 380 as both total and amount to pay.
            const double v = lines.asFloat("优惠价");
            const double total = text::roundCents(double(n) * v);
            c.exec("insert into [临时套餐续费]([项目编号],[项目名称],[所属类别],[剩余次数],[原价],[本次(次)],[优惠价],"
                   "[周期],[合计],[实收],[备注]) values(:xmbh,:xmmc,:sslb,0,:yj,:bc,:yhj,:zq,:hj,:ss,:bz)",
                   {{"xmbh", item}, {"xmmc", lines.asString("项目名称")}, {"sslb", lines.asString("所属类别")},
                    {"yj", lines.asFloat("原价")}, {"bc", n}, {"yhj", v}, {"zq", lines.asInt("周期")},
                    {"hj", total}, {"ss", total}, {"bz", lines.asString("备注")}});
        }
    }
    t.commit();
    return a;
}

RenewalFault postRenewal(db::Connection& c, const Renewal& r, RenewalResult* out)
{
    // Amounts are compared as whole cents, so a binary fraction cannot turn an exact payment into
    // a shortfall.
    const qint64 due = toCents(r.due);
    const qint64 tendered = toCents(r.tendered);
    if (due < 0) return RenewalFault::NegativeDue;
    if (tendered < 0) return RenewalFault::NegativePaid;
    RenewalResult res;
    // What counts as paid is capped at the amount due. With 300 due, 500 tendered gives 300 paid
    // and 200 change; 250 tendered gives 250 paid, change of -50, and 50 booked as discount or
    // debt.
    const qint64 paid = qMin(tendered, due);
    res.paid = fromCents(paid);
    res.change = fromCents(tendered - due);
    if (paid < due) {
        if (r.shortfall == Shortfall::Discount) res.discount = fromCents(due - paid);
        else res.debt = fromCents(due - paid);
    }
    const settings::PointsRules rules = settings::readPointsRules();

    db::Transaction t(c);
    const Member m = memberFigures(c, r.cardNo);
    if (!m.exists) return RenewalFault::NoMember;
    double balance = m.balance;
    double stored = 0;
    if (r.means == Means::StoredValue) {
        // The balance must cover the part paid, not the whole amount due, so a balance of 100 can
        // pay 100 towards 300. It is read inside the transaction, and the check comes before the
        // first ledger row.
        if (toCents(m.balance) < paid) return RenewalFault::StoredValueShort;
        ledgers::BalanceChange row;
        row.cardNo = r.cardNo;
        row.kind = ledgers::StoredValueSpent;
        row.taken = res.paid;
        row.balanceBefore = m.balance;
        row.note = QStringLiteral("为套餐续费");
        ledgers::addBalanceChange(c, row);
        balance = text::roundCents(m.balance - res.paid);
        stored = res.paid;
    }
    res.balanceAfter = balance;
    // The running total grows by the full amount due, including a part given as discount or left
    // as debt.
    res.totalAfter = text::roundCents(m.total + r.due);

    ledgers::Payment pay;
    pay.cardNo = r.cardNo;
    pay.kind = ledgers::PackageRenewal;
    pay.due = fromCents(due);
    pay.paid = res.paid;
    pay.discount = res.discount;
    pay.debt = res.debt;
    // A renewal has a single means of payment, so the whole paid amount goes into one column.
    switch (r.means) {
    case Means::Cash: pay.cash = res.paid; break;
    case Means::CreditCard: pay.creditCard = res.paid; break;
    case Means::Voucher: pay.voucher = res.paid; break;
    case Means::StoredValue: pay.storedValue = stored; break;
    case Means::Alipay: pay.alipay = res.paid; break;
    case Means::WeChat: pay.wechat = res.paid; break;
    }
    pay.employee = r.employee;
    ledgers::addPayment(c, pay);

    // Points on what was paid, with the remainder carried when switched on.
    double remainder = rules.carryRemainder ? m.remainder : 0;
    res.pointsAfter = m.points;
    // A step of 0 would divide by zero, so it counts as no points.
    if (rules.enabled && rules.topUpStep != 0 && paid != 0) {
        const double base = res.paid + remainder;
        // The small addend keeps a quotient that falls just under a whole number from losing a
        // step: 0.3 / 0.1 comes out slightly below 3. With a step of 10, 258 paid and 4 carried,
        // the base is 262, which gives 26 steps and leaves 2.
        const qint64 n = qint64(std::floor(base / rules.topUpStep + 1e-9));
        res.points = n * rules.topUpPoints;
        remainder = text::roundCents(base - double(n) * rules.topUpStep);
        res.doubled = pointsDoubled(rules, r.birthday, text::today());
        // Doubling touches the points alone; the remainder was settled from the steps before it.
        if (res.doubled) res.points *= 2;
        res.pointsAfter = m.points + res.points;
        ledgers::PointsChange row;
        row.cardNo = r.cardNo;
        row.kind = ledgers::RenewalPoints;
        row.added = res.points;
        row.remaining = res.pointsAfter;
        if (res.doubled) row.note = QStringLiteral("会员生日或指定日期双倍积分");
        ledgers::addPointsChange(c, row);
    } else {
        // Without points being worked out, the carried remainder goes back as it was read.
        remainder = m.remainder;
    }
    // All three are absolute figures built on the values read above; a balance or point count the
    // sale did not change is written back as it was.
    c.exec("update [会员信息] set [卡内余额]=:knye,[累计交费]=:ljjf,[积分]=:jf where [会员卡号]=:hykh",
           {{"knye", res.balanceAfter}, {"ljjf", res.totalAfter}, {"jf", res.pointsAfter}, {"hykh", r.cardNo}});
    if (rules.carryRemainder)
        c.exec("update [会员信息] set [余额累计]=:yelj where [会员卡号]=:hykh", {{"yelj", remainder}, {"hykh", r.cardNo}});

    // The delete has to come before the insert, or it would remove the new rows too. Items outside
    // the basket keep their rows. The new count is built from the basket, so 3 left and 10 bought
    // give 13, and the basket must still match the member's uses when it is posted.
    c.exec("delete from [会员套餐] where [会员卡号]=:hykh and [项目编号] in (select [项目编号] from [临时套餐续费])",
           {{"hykh", r.cardNo}});
    c.exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) "
           "select :hykh,[项目编号],[剩余次数]+[本次(次)],[周期],[备注] from [临时套餐续费] order by rowid",
           {{"hykh", r.cardNo}});

    const settings::CommissionScheme scheme = settings::readCommissionScheme();
    // Stored value earns commission when the scheme allows it; cash, card and voucher earn
    // regardless, and Alipay and WeChat do not.
    const bool earns = r.means == Means::Cash || r.means == Means::CreditCard || r.means == Means::Voucher ||
                       (r.means == Means::StoredValue && scheme.renewalOnStoredValue);
    if (!r.employee.isEmpty() && earns) {
        // Commission and turnover are based on the amount due, not on what was paid.
        const commission::TopUpShare share = commission::renewalCommission(r.due);
        commission::Earning e;
        e.employeeNo = commission::earnerByName(r.employee).number;
        e.kind = QStringLiteral("套餐续费提成");
        e.itemNo = QStringLiteral("无");
        e.itemName = QStringLiteral("套餐续费");
        e.turnover = fromCents(due);
        e.quantity = 1;
        e.method = QStringLiteral("按充值金额的") + text::formatMoney(share.shownRate) + QStringLiteral("%提成");
        e.amount = share.amount;
        e.note = QStringLiteral("客人：") + r.memberName + QStringLiteral("(") + r.cardNo + QStringLiteral(")");
        commission::addEarning(c, e);
        res.commission = share.amount;
        res.commissionRow = true;
    }
    t.commit();
    // Filled after the commit, so a refused renewal leaves the caller's result untouched; the
    // pointer may be null.
    if (out) *out = res;
    return RenewalFault::None;
}

ReturnFault postReturn(db::Connection& c, const PackageReturn& r)
{
    const qint64 refund = toCents(r.refund);
    if (refund < 0) return ReturnFault::NegativeRefund;
    db::Transaction t(c);
    // Money can go back only against at least one returned use. A refund of 0 passes without any.
    const qint64 returned = c.scalar("select sum([本次所退次数]) from [临时退套餐]").toLongLong();
    if (refund > 0 && returned <= 0) return ReturnFault::NothingReturned;
    const Member m = memberFigures(c, r.cardNo);
    if (!m.exists) return ReturnFault::NoMember;
    const double R = fromCents(refund);

    // A refund to stored value raises the balance and leaves the running total alone; a cash
    // refund lowers the total instead. With a refund of 80, a balance of 100 becomes 180, or a
    // total of 1000 becomes 920.
    if (r.toStoredValue) {
        ledgers::BalanceChange row;
        row.cardNo = r.cardNo;
        row.kind = ledgers::PackageReturn;
        row.added = R;
        row.balanceBefore = m.balance;
        row.note = QStringLiteral("套餐退费转为储值");
        ledgers::addBalanceChange(c, row);
        c.exec("update [会员信息] set [卡内余额]=:knye where [会员卡号]=:hykh",
               {{"knye", text::roundCents(m.balance + R)}, {"hykh", r.cardNo}});
    } else {
        c.exec("update [会员信息] set [累计交费]=:ljjf where [会员卡号]=:hykh",
               {{"ljjf", text::roundCents(m.total - R)}, {"hykh", r.cardNo}});
    }

    ledgers::Payment pay;
    pay.cardNo = r.cardNo;
    pay.kind = ledgers::PackageReturn;
    // The refund is booked as a negative payment, in the stored value or the cash column to match
    // the branch taken above.
    pay.due = -R;
    pay.paid = -R;
    if (r.toStoredValue) pay.storedValue = -R;
    else pay.cash = -R;
    pay.employee = r.employee;
    pay.note = text::trimmed(r.remark);
    ledgers::addPayment(c, pay);

    // The old rows go first, since the loop below inserts what remains under the same item codes.
    c.exec("delete from [会员套餐] where [会员卡号]=:hykh and [项目编号] in (select [项目编号] from [临时退套餐])",
           {{"hykh", r.cardNo}});
    db::DataSet lines(&c, "select * from [临时退套餐] order by rowid");
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) {
        const qint64 left = lines.asInt("剩余次数");
        const qint64 back = lines.asInt("本次所退次数");
        // Returning 2 of 5 uses writes a row with 3; returning all 5 writes none, so the item
        // leaves the member's package.
        if (left != back)
            c.exec("insert into [会员套餐]([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) "
                   "values(:hykh,:xmbh,:sycs,:zq,:bz)",
                   {{"hykh", r.cardNo}, {"xmbh", lines.asString("项目编号")}, {"sycs", left - back},
                    {"zq", lines.asInt("周期")}, {"bz", lines.asString("备注")}});
        // The money was recorded once above; these ledger rows record the uses, one for each item
        // that gave some back.
        if (back != 0) {
            ledgers::BalanceChange row;
            row.cardNo = r.cardNo;
            row.kind = ledgers::PackageReturn;
            row.itemName = lines.asString("项目名称");
            row.usesTaken = back;
            row.usesBefore = left;
            row.note = QStringLiteral("套餐退费");
            ledgers::addBalanceChange(c, row);
        }
    }
    t.commit();
    return ReturnFault::None;
}

} // namespace checkout
