/*
 * Writes the rows that accompany a new member's card and hands back the opening points and carried
 * remainder for the member row. issueCard runs the steps in order: package uses, stored-value
 * payment with its balance change, package payment, then points. Commission on either sale goes
 * through bookShare, which asks saleShare for method, amount and text and writes the ledger row.
 * No transaction is opened here, so undoing earlier rows after a db::Error is up to the caller.
 */
#include "members/data/cardissue.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/data/settings.h"
#include "platform/text/text.h"

#include <cmath>

namespace members {
namespace {

// The uses of the package's lines; a line whose service no longer exists
// grants nothing (the lines are read joined with the services).
void grantPackageUses(db::Connection& c, const MemberRecord& m)
{
    if (m.packageCode == NoPackage) return;
    db::DataSet& lines = dorvexDMForm->ADOQ_tcbhmx;
    lines.close();
    lines.setParam("tcbh", m.packageCode);
    lines.open();
    struct Use { QString item; qint64 count; qint64 cycle; QString note; };
    // The lines are copied into memory and the shared data set is closed before the first insert,
    // so no insert runs while the reading is still open.
    QVector<Use> uses;
    for (lines.first(); !lines.eof(); lines.next())
        uses.push_back({lines.asString("项目编号"), lines.asInt("服务次数"), lines.asInt("周期"), lines.asString("备注")});
    lines.close();
    for (const Use& u : uses)
        c.exec(QStringLiteral("insert into [会员套餐] ([会员卡号],[项目编号],[剩余次数],[周期(天)],[备注]) "
                              "values(:hykh,:xmbh,:sycs,:zq,:bz)"),
               {{"hykh", m.cardNo}, {"xmbh", u.item}, {"sycs", u.count}, {"zq", u.cycle}, {"bz", u.note}});
}

// The card type's key as the rules name it: decimal text, "0" when the
// type has no row.
QString cardTypeNumber(db::Connection& c, const QString& cardType)
{
    const QVariant key =
        c.scalar(QStringLiteral("select [编号] from [会员卡信息] where [会员卡名称]=:hykmc"), {{"hykmc", cardType}});
    return QString::number(key.isNull() ? 0 : key.toLongLong());
}

void bookShare(db::Connection& c, const commission::Earner& adviser, const QString& kind, const QString& itemNo,
               const QString& itemName, double base, const MemberRecord& m)
{
    // The ledger and the rules use different texts for the same sale. Any kind other than 会员卡销售提成
    // falls to the 套餐 rules, so a third kind would need its own case here.
    const QString ruleKind = kind == QStringLiteral("会员卡销售提成") ? QStringLiteral("会员卡") : QStringLiteral("套餐");
    const SaleShare share = saleShare(ruleKind, itemNo, adviser.type, base, m.name, m.cardNo);
    // No row is written for a zero share, whether no rule was found or the rule came to nothing.
    if (share.amount == 0) return;
    commission::Earning e;
    e.employeeNo = adviser.number;
    e.kind = kind;
    e.itemNo = itemNo;
    e.itemName = itemName;
    e.turnover = base;
    e.quantity = 1;
    e.method = share.method;
    e.amount = share.amount;
    e.note = share.note;
    commission::addEarning(c, e);
}
} // namespace

PackagePoints packagePoints(const settings::PointsRules& rules, double price, const QString& birthday,
                            const QDate& today)
{
    PackagePoints p;
    if (!rules.enabled || rules.topUpStep == 0 || price == 0) return p;
    p.earned = true;
    // With a step of 100, 10 points a step and a price of 1050, steps is 10, points 100 and the
    // remainder 50. Doubling later makes the points 200 but leaves the 50 as it is.
    const double steps = std::trunc(price / rules.topUpStep);
    p.points = qint64(steps) * rules.topUpPoints;
    if (rules.carryRemainder) p.remainder = price - steps * rules.topUpStep;
    // A member without a birthday holds "00-00", which matches no real day.
    if (rules.birthdayDouble && birthday == today.toString(QStringLiteral("MM-dd"))) {
        p.doubled = true;
    } else if (rules.periodDouble) {
        // Compared as the stored texts are: a date not stored is the empty
        // text, which every day follows and none precedes.
        const QString day = text::dateText(today);
        const QString from = rules.periodFrom.isValid() ? text::dateText(rules.periodFrom) : QString();
        const QString to = rules.periodTo.isValid() ? text::dateText(rules.periodTo) : QString();
        // Both end days count. A missing start leaves only the end as a limit, while a missing end
        // turns the period doubling off.
        p.doubled = day >= from && day <= to;
    }
    if (p.doubled) p.points *= 2;
    return p;
}

SaleShare saleShare(const QString& kind, const QString& itemNo, const QString& employeeType, double base,
                    const QString& memberName, const QString& cardNo)
{
    SaleShare s;
    // Without a rule the share keeps this method, amount 0 and an empty note, which bookShare
    // takes as nothing to write.
    s.method = commission::NoCommission;
    const std::optional<commission::Rule> rule = commission::readRule(kind, itemNo, employeeType);
    if (!rule) return s;
    s.method = rule->method;
    s.amount = commission::perUnit(*rule, QStringLiteral("轮单"), base);
    const QString guest = QStringLiteral("  客人：") + memberName + QStringLiteral("(") + cardNo + QStringLiteral(")");
    // The percentage text quotes the rule's first rate, the fixed-amount text the amount just
    // computed; any other method leaves the note empty.
    if (s.method == commission::ByPercent)
        s.note = employeeType + s.method + QStringLiteral("，提成比例：") + text::formatNumber(rule->percent[0])
                 + QStringLiteral("%") + guest;
    else if (s.method == commission::ByAmount)
        s.note = employeeType + s.method + QStringLiteral("，提成金额：") + text::formatNumber(s.amount)
                 + QStringLiteral("元") + guest;
    return s;
}

CardIssueResult issueCard(db::Connection& c, const MemberRecord& m)
{
    grantPackageUses(c, m);

    // Looked up once for both sales. An empty name gives a default Earner, which the adviser
    // checks below keep out of the commission ledger.
    const commission::Earner adviser =
        m.adviser.isEmpty() ? commission::Earner{} : commission::earnerByName(m.adviser);
    const double stored = m.storedValue;
    const double paid = m.paid;
    if (stored != 0) {
        ledgers::Payment pay;
        pay.cardNo = m.cardNo;
        pay.kind = ledgers::StoredValuePayment;
        pay.due = stored;
        pay.paid = paid;
        // The bonus is what is credited beyond the cash: 1200 stored for 1000 paid gives 200. The
        // balance change below still adds the full 1200, while the commission is reckoned on the
        // 1000.
        pay.bonus = text::roundCents(stored - paid);
        pay.credited = stored;
        pay.cash = paid;
        pay.note = CardIssueNote;
        ledgers::addPayment(c, pay);

        ledgers::BalanceChange change;
        change.cardNo = m.cardNo;
        change.kind = ledgers::StoredValuePayment;
        change.added = stored;
        change.note = CardIssueNote;
        ledgers::addBalanceChange(c, change);

        if (!m.adviser.isEmpty())
            bookShare(c, adviser, QStringLiteral("会员卡销售提成"), cardTypeNumber(c, m.cardType), m.cardType, paid, m);
    }

    const double price = m.packagePrice;
    if (price != 0) {
        ledgers::Payment pay;
        pay.cardNo = m.cardNo;
        pay.kind = ledgers::PackageRenewal;
        pay.due = price;
        pay.paid = price;
        pay.cash = price;
        pay.note = CardIssueNote;
        ledgers::addPayment(c, pay);
        // A package name without a package row has no number and earns no
        // commission, though its price is paid.
        if (!m.adviser.isEmpty() && m.packageCode != NoPackage)
            bookShare(c, adviser, QStringLiteral("套餐销售提成"), m.packageCode, m.packageName, price, m);
    }

    CardIssueResult r;
    // Only the package price is passed, so the payment for the stored value earns no points here.
    // With a price of 0 nothing is earned and the result keeps its zeros.
    const PackagePoints points = packagePoints(settings::readPointsRules(), price, m.birthday, text::today());
    if (points.earned) {
        ledgers::PointsChange row;
        row.cardNo = m.cardNo;
        row.kind = ledgers::RenewalPoints;
        row.added = points.points;
        // A new member has no earlier points, so what remains equals what was added.
        row.remaining = points.points;
        row.note = points.doubled ? DoubledPointsNote : QString();
        ledgers::addPointsChange(c, row);
        r.points = points.points;
        r.carried = points.remainder;
    }
    return r;
}

} // namespace members
