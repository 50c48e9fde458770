/*
 * Turns the three basket tables into a posted bill in one transaction. PostSale reads the member,
 * repeats the checks and settles the bill number, then walks services, products and package lines,
 * writing bill lines, commissions, stock and package balances while it sums the amounts that earn
 * points. From those sums come the points, then the bill header, and last the member's record with
 * its ledger rows. The refusals raised here all come before the first write. The functions that
 * insert bill lines also serve the hold, so held and posted lines have one shape.
 */
#include "checkout/data/posting.h"
#include "checkout/data/basket.h"
#include "checkout/data/means.h"
#include "core/data/commission.h"
#include "core/data/docnumber.h"
#include "core/data/ledgers.h"
#include "core/data/session.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <QMap>
#include <cmath>

namespace checkout {
namespace {
using Params = QHash<QString, QVariant>;

const QString InsertLine = QStringLiteral(
    "insert into [消费明细] ([消费单号],[消费类型],[项目编号],[项目名称],[原价],[折扣],[单价],[数量],[总额],[床位],"
    "[积分],[员工],[原编号],[促销方案]) values(:xfdh,:xflx,:xmbh,:xmmc,:yj,:zk,:dj,:sl,:ze,:cw,:jf,:yg,:ybh,:cxfa)");
const QString InsertFollowUp = QStringLiteral(
    "insert into [会员回访] ([会员卡号],[项目编号],[哪天做的],[回访日期],[回访描述],[回访员工],[标准回访日期]) "
    "values(:hykh,:xmbh,:ntzd,:hfrq,:hfms,:hfyg,:bzrq)");
const QString InsertNursing = QStringLiteral(
    "insert into [会员护理] ([会员卡号],[项目编号],[哪天做的],[标准护理日期]) values(:hykh,:xmbh,:ntzd,:bzrq)");
const QString InsertBill = QStringLiteral(
    "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[优惠前],[优惠金额],[应收金额],[签单金额],[实收金额],"
    "[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[欠款金额],[签单人],[所得积分],[操作员],[消费备注],[挂单])"
    " values(:xfdh,:hykh,:xfrq,:yhq,:yhje,:ysje,:qdje,:ssje,:xj,:czk,:zfb,:wx,:xyk,:djq,:qkje,:qdr,:sdjf,:czy,:xfbz,:gd)");

// The 类别 under which a line's staff rows are kept in 临时员工提成2. It differs from the 消费类型 on the bill
// line, such as 护理消费 for a service, so the two must not be swapped.
const QString& ServiceSale = ServiceKind;
const QString& ProductSale = ProductKind;
const QString& PackageSale = PackageKind;

// Carries what stays the same through one posting. PostSale fills it by position, so the order of
// the members matters, and the connection and bill it refers to must outlive it. The time is read
// once, so header, follow-ups and commissions show the same moment.
struct Posting {
    db::Connection& c;
    const SaleBill& bill;
    QString billNo;
    QString now;
    QDate today;
    QString op;

    // The commission rows of one line, from its staff rows.
    void commission(const QString& kind, qint64 key, const QString& type, const QString& itemNo,
                    const QString& itemName, double turnover, qint64 count, double unitPrice)
    {
        db::DataSet staff(&c, "select * from [临时员工提成2] where [类别]=:lb and [编号]=:bh order by [员工编号]");
        staff.setParam("lb", kind);
        staff.setParam("bh", key);
        staff.open();
        for (staff.first(); !staff.eof(); staff.next()) {
            const QString method = staff.asString("提成方式");
            const QString orderKind = staff.asString("点单方式");
            const QString guest = QStringLiteral("  客人：") + bill.memberName + "(" + bill.cardNo + ")";
            // A row whose 提成方式 is neither of the two below still produces an earning, with amount
            // 0 and an empty note.
            double perUnit = 0;
            QString note;
            if (method == commission::ByPercent) {
                // A percentage pays on the price actually charged, whatever the
                // line's price was when the employee was attached.
                perUnit = commission::amountForPercent(staff.asFloat("提成比例(%)"), unitPrice);
                note = staff.asString("员工类型") + method + QStringLiteral("，提成比例：") +
                       text::formatNumber(staff.asFloat("提成比例(%)")) + "%" + guest;
            } else if (method == commission::ByAmount) {
                perUnit = staff.asFloat("提成金额");
                note = staff.asString("员工类型") + method + QStringLiteral("，提成金额：") +
                       text::formatNumber(perUnit) + QStringLiteral("元") + guest;
            }
            commission::Earning e;
            e.employeeNo = staff.asString("员工编号");
            e.when = text::parseDateTime(now);
            e.kind = type;
            e.itemNo = itemNo;
            e.itemName = itemName;
            // Each employee is credited with the line's whole turnover; it is not shared out among
            // them. The amount is per unit times count: 5 yuan on 3 units pays 15.
            e.turnover = text::roundCents(turnover);
            e.quantity = double(count);
            e.method = method;
            e.orderKind = orderKind;
            e.amount = text::roundCents(perUnit * double(count));
            e.operatorName = op;
            e.note = note;
            commission::addEarning(c, e);
        }
    }
};

// Products name their number and name columns differently from services, hence the two field
// arguments; staff text and key are read from the row itself. Storing lineKey in 原编号 keeps the tie
// to the staff rows when a held bill is resumed.
void insertLine(db::Connection& c, const QString& billNo, const QString& kind, const db::DataSet& q,
                const QString& noField, const QString& nameField, double listPrice, double rate, double price,
                qint64 count, double total, const QString& bed, qint64 points, const QString& promotion)
{
    c.exec(InsertLine, {{"xfdh", billNo},
                        {"xflx", kind},
                        {"xmbh", q.asString(noField)},
                        {"xmmc", q.asString(nameField)},
                        {"yj", listPrice},
                        {"zk", rate},
                        {"dj", price},
                        {"sl", count},
                        {"ze", total},
                        {"cw", bed},
                        {"jf", points},
                        {"yg", q.asString("员工")},
                        {"ybh", lineKey(q)},
                        {"cxfa", promotion}});
}

double stockOf(db::Connection& c, const QString& productNo)
{
    return c.scalar("select [库存数量] from [产品信息] where [产品编号]=:cpbh", {{"cpbh", productNo}}).toDouble();
}

// Writes the absolute quantity, so the caller must have read stockOf in the same transaction; a
// figure from an earlier read would undo changes made since.
void setStock(db::Connection& c, const QString& productNo, double qty)
{
    c.exec("update [产品信息] set [库存数量]=:kcsl where [产品编号]=:cpbh", {{"kcsl", qty}, {"cpbh", productNo}});
}

// What a product line takes from stock: the kit's parts unless a kit
// keeps a stock of its own; product number -> quantity.
void stockNeeds(db::Connection& c, const db::DataSet& line, bool kitKeepsStock, QMap<QString, double>& needs)
{
    // Quantities are added to needs, so several lines can share one map: two kits holding 3 of a
    // part plus a line of 1 of that part need 7. A part that is a kit itself is not split further.
    const double qty = double(line.asInt("数量"));
    if (line.asBool("套装") && !kitKeepsStock) {
        db::DataSet parts(&c, "select * from [套装产品] where [套装编号]=:tzbh order by [产品编号]");
        parts.setParam("tzbh", line.asString("产品编号"));
        parts.open();
        for (parts.first(); !parts.eof(); parts.next())
            needs[parts.asString("产品编号")] += qty * parts.asFloat("数量");
    } else {
        needs[line.asString("产品编号")] += qty;
    }
}

qint64 usesLeft(db::Connection& c, const QString& cardNo, const QString& itemNo)
{
    return c.scalar("select [剩余次数] from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh",
                    {{"hykh", cardNo}, {"xmbh", itemNo}}).toLongLong();
}

QString productName(db::Connection& c, const QString& productNo)
{
    const QString name =
        c.scalar("select [产品名称] from [产品信息] where [产品编号]=:cpbh", {{"cpbh", productNo}}).toString();
    return name.isEmpty() ? productNo : name;
}

// What may have changed since the lines were made is checked again here,
// inside the transaction, before anything is written.
void checkAgain(db::Connection& c, const SaleBill& bill, const MemberBefore& m, bool allowNegativeStock,
                bool kitKeepsStock)
{
    // Compared in cents, so that binary fractions cannot make a balance of 9.90 fall short of a
    // payment of 9.90.
    if (bill.paid.storedValue < 0 || toCents(bill.paid.storedValue) > toCents(m.balance))
        throw PostingRefused(QStringLiteral("储值卡余额不足，请及时充值或选择其它付款方式！"));
    if (bill.cardNo == WalkInCard && toCents(bill.paid.storedValue) != 0)
        throw PostingRefused(QStringLiteral("散客不能使用储值卡付款！"));
    if (toCents(bill.signOff) > toCents(bill.amountDue) || toCents(bill.toCollect) < 0)
        throw PostingRefused(QStringLiteral("签单金额不能超过应收金额，请重新签单！"));

    db::DataSet packages(&c, "select * from [临时消费套餐] where [本次消费次数]<>0 order by [编号]");
    packages.open();
    for (packages.first(); !packages.eof(); packages.next()) {
        const qint64 uses = packages.asInt("本次消费次数");
        // Nothing has been deducted yet, so usesLeft still gives the balance before the sale.
        // Using exactly what is left passes: 3 of 3 is allowed, 4 is refused.
        if (uses < 0 || uses > usesLeft(c, bill.cardNo, packages.asString("项目编号")))
            throw PostingRefused(QStringLiteral("套餐项目“") + packages.asString("项目名称") +
                                 QStringLiteral("”剩余次数不足，不能消费！"));
    }

    // The rest concerns stock alone, so a check that must hold whatever the stock setting belongs
    // above this return.
    if (allowNegativeStock) return;
    QMap<QString, double> needs;
    db::DataSet products(&c, "select * from [临时消费产品] order by [编号]");
    products.open();
    // The needs of all product lines are summed first: with 5 in stock, two lines of 3 would pass
    // one by one but together need 6 and are refused.
    for (products.first(); !products.eof(); products.next()) stockNeeds(c, products, kitKeepsStock, needs);
    // The small margin lets 3 times 0.1, a hair over 0.3 in binary, pass a stock of 0.3. Needs of
    // 0 or less are not tested, as they take nothing out.
    for (auto it = needs.cbegin(); it != needs.cend(); ++it)
        if (it.value() > 0 && it.value() > stockOf(c, it.key()) + 1e-9)
            throw PostingRefused(QStringLiteral("产品“") + productName(c, it.key()) + QStringLiteral("”库存不足！"));
}
} // namespace

MemberBefore readMember(db::Connection& c, const QString& cardNo)
{
    MemberBefore m;
    db::DataSet q(&c, "select * from [会员信息] where [会员卡号]=:hykh");
    q.setParam("hykh", cardNo);
    q.open();
    if (q.isEmpty()) return m;
    m.exists = true;
    m.balance = q.asFloat("卡内余额");
    m.consumed = q.asFloat("已消费金额");
    m.points = q.asInt("积分");
    if (!q.asString("会员生日").isEmpty()) m.birthday = q.asString("会员生日");
    m.remainder = q.asFloat("余额累计");
    m.password = q.asString("会员密码");
    return m;
}

void insertServiceBillLine(db::Connection& c, const QString& billNo, const db::DataSet& s)
{
    insertLine(c, billNo, QStringLiteral("护理消费"), s, "项目编号", "项目名称", s.asFloat("原价"), s.asFloat("折扣"),
               s.asFloat("优惠价"), s.asInt("次数"), s.asFloat("合计"), s.asString("床位"), s.asInt("积分"),
               s.asString("促销方案"));
}

void insertProductBillLine(db::Connection& c, const QString& billNo, const db::DataSet& p)
{
    insertLine(c, billNo, QStringLiteral("产品消费"), p, "产品编号", "产品名称", p.asFloat("原价"), p.asFloat("折扣"),
               p.asFloat("优惠价"), p.asInt("数量"), p.asFloat("合计"), QString(""), p.asInt("积分"),
               p.asString("促销方案"));
}

void insertPackageBillLine(db::Connection& c, const QString& billNo, const db::DataSet& k)
{
    // List price, price, total and points are 0 because the line is settled in uses, not money;
    // the count carries the uses. PostSale takes the value for commissions from the basket row's
    // 单价 instead.
    insertLine(c, billNo, QStringLiteral("套餐消费"), k, "项目编号", "项目名称", 0, 1, 0, k.asInt("本次消费次数"), 0,
               k.asString("床位"), 0, QStringLiteral("无"));
}

bool pointsDoubled(const settings::PointsRules& rules, const QString& birthday, const QDate& today)
{
    // The birthday is compared as MM-dd text, so 03-08 matches on 8 March of any year, while a
    // date stored with its year does not match.
    if (rules.birthdayDouble && birthday == today.toString("MM-dd")) return true;
    return rules.periodDouble && rules.periodFrom.isValid() && rules.periodTo.isValid() &&
           rules.periodFrom <= today && today <= rules.periodTo;
}

Points computePoints(const settings::PointsRules& rules, const PointSums& sums, const QString& cardNo,
                     const QString& birthday, double remainder, const QDate& today)
{
    Points p;
    p.remainder = remainder;
    if (!rules.enabled) return p;
    p.points = sums.linePoints;
    // The walk-in card stops here: it keeps the points of lines with their own points setting, but
    // gets none for amounts and no doubling, and its remainder passes through unchanged.
    if (cardNo == WalkInCard) return p;

    // Steps of an amount; a hair above the exact quotient so that 0.3 / 0.1
    // counts 3 steps, not 2.
    auto steps = [](double amount, double step) { return qint64(std::floor(amount / step + 1e-9)); };
    // r is the money not yet turned into points. With carrying on, a remainder of 5 and steps of
    // 10, services of 38 make 43: 4 steps, 3 left. Products of 18 then make 21: 2 steps, 1 left
    // for the next sale. Without carrying, the same sale gives 3 steps and 1 step, and the rest is
    // dropped.
    double r = rules.carryRemainder ? remainder : 0;
    // A step of 0 skips the block, which also avoids a division by zero. When the block is
    // skipped, r goes on to the products as it was.
    if (sums.serviceBase != 0 && rules.serviceStep != 0) {
        const qint64 k = steps(sums.serviceBase + r, rules.serviceStep);
        p.points += k * rules.servicePoints;
        r = text::roundCents(sums.serviceBase + r - double(k) * rules.serviceStep);
    }
    if (!rules.carryRemainder) r = 0;
    if (sums.productBase != 0 && rules.productStep != 0) {
        const qint64 k = steps(sums.productBase + r, rules.productStep);
        p.points += k * rules.productPoints;
        r = text::roundCents(sums.productBase + r - double(k) * rules.productStep);
    }
    if (rules.carryRemainder) p.remainder = r;

    // Doubling covers the line points too. It comes after the remainder is settled, so leftover
    // money is not doubled.
    p.doubled = pointsDoubled(rules, birthday, today);
    if (p.doubled) p.points *= 2;
    return p;
}

PostedSale PostSale(db::Connection& c, const SaleBill& bill)
{
    // A sale that neither charges nor uses a package is refused with an empty text, before a
    // transaction is opened or a number issued.
    if (bill.grandTotal == 0 && bill.packageUseCount == 0) throw PostingRefused(QString());
    const settings::SystemParams sys = settings::readSystemParams();
    const settings::PointsRules rules = settings::readPointsRules();

    db::Transaction t(c);
    PostedSale out;
    out.before = readMember(c, bill.cardNo);
    checkAgain(c, bill, out.before, sys.allowNegativeStock, sys.kitKeepsStock);

    Posting p{c, bill, {}, text::dateTimeText(text::now()), text::today(), session::CurrentOperator()};
    if (bill.isNewBill || bill.heldBillNo.isEmpty()) {
        p.billNo = docnumber::IssueDocumentNumber(c, "XF");
    } else {
        // A resumed bill keeps its number: the old lines and header go first, and the basket and
        // payment are written anew under it. Deletes and inserts share the transaction, so the
        // held bill is not lost if the posting fails.
        p.billNo = bill.heldBillNo;
        c.exec("delete from [消费明细] where [消费单号]=:xfdh", {{"xfdh", p.billNo}});
        c.exec("delete from [会员消费] where [消费单号]=:xfdh", {{"xfdh", p.billNo}});
    }

    double before = 0;   // 优惠前
    PointSums sums;
    const Params card{{"hykh", bill.cardNo}};

    db::DataSet services(&c, "select * from [临时消费服务] order by [编号]");
    services.open();
    for (services.first(); !services.eof(); services.next()) {
        const qint64 count = services.asInt("次数");
        const double total = services.asFloat("合计");
        insertServiceBillLine(c, p.billNo, services);
        p.commission(ServiceSale, lineKey(services), QStringLiteral("项目服务提成"), services.asString("项目编号"),
                     services.asString("项目名称"), total, count, services.asFloat("优惠价"));
        // 0 days means no follow-up. Otherwise the due day counts from today: 7 on 1 March gives 8
        // March, with 回访日期 left null.
        const qint64 followUp = services.asInt("几天后回访");
        if (followUp != 0)
            c.exec(InsertFollowUp, {{"hykh", bill.cardNo},
                                    {"xmbh", services.asString("项目编号")},
                                    {"ntzd", p.now},
                                    {"hfrq", QVariant()},
                                    {"hfms", QString("")},
                                    {"hfyg", QString("")},
                                    {"bzrq", text::dateText(p.today.addDays(followUp))}});
        const qint64 nursing = services.asInt("几天护理一次");
        if (nursing != 0)
            c.exec(InsertNursing, {{"hykh", bill.cardNo},
                                   {"xmbh", services.asString("项目编号")},
                                   {"ntzd", p.now},
                                   {"bzrq", text::dateText(p.today.addDays(nursing))}});
        before += services.asFloat("原价") * double(count);
        // A line earns points in one way: its own points if 启用积分 is set, otherwise its total joins
        // the amount counted in steps. Adding both would reward it twice.
        if (services.asBool("启用积分")) sums.linePoints += services.asInt("积分");
        else sums.serviceBase += total;
    }

    db::DataSet products(&c, "select * from [临时消费产品] order by [编号]");
    products.open();
    for (products.first(); !products.eof(); products.next()) {
        const qint64 qty = products.asInt("数量");
        const double total = products.asFloat("合计");
        insertProductBillLine(c, p.billNo, products);
        p.commission(ProductSale, lineKey(products), QStringLiteral("产品销售提成"), products.asString("产品编号"),
                     products.asString("产品名称"), total, qty, products.asFloat("优惠价"));
        // A fresh map for this line, with stock read again for each product, so two lines of one
        // product add up: 10 in stock less 3, then less 2, leaves 5. With negative stock allowed
        // the result may fall below 0.
        QMap<QString, double> needs;
        stockNeeds(c, products, sys.kitKeepsStock, needs);
        for (auto it = needs.cbegin(); it != needs.cend(); ++it) setStock(c, it.key(), stockOf(c, it.key()) - it.value());
        before += products.asFloat("原价") * double(qty);
        if (products.asBool("启用积分")) sums.linePoints += products.asInt("积分");
        else sums.productBase += total;
    }

    db::DataSet packages(&c, "select * from [临时消费套餐] where [本次消费次数]<>0 order by [编号]");
    packages.open();
    for (packages.first(); !packages.eof(); packages.next()) {
        const qint64 uses = packages.asInt("本次消费次数");
        const double unit = packages.asFloat("单价");
        insertPackageBillLine(c, p.billNo, packages);
        // The bill line is priced 0, yet the staff earn on the package's unit price: 2 uses at 60
        // give a turnover of 120.
        p.commission(PackageSale, lineKey(packages), QStringLiteral("套餐服务提成"), packages.asString("项目编号"),
                     packages.asString("项目名称"), unit * double(uses), uses, unit);
        const QString item = packages.asString("项目编号");
        // Read inside the loop, so a deduction made by an earlier line is already counted, both in
        // the update and in usesBefore.
        const qint64 left = usesLeft(c, bill.cardNo, item);
        c.exec("update [会员套餐] set [剩余次数]=:sycs where [会员卡号]=:hykh and [项目编号]=:xmbh",
               {{"sycs", left - uses}, {"hykh", bill.cardNo}, {"xmbh", item}});
        ledgers::BalanceChange row;
        row.cardNo = bill.cardNo;
        row.kind = ledgers::PackageUse;
        row.itemName = packages.asString("项目名称");
        row.usesTaken = uses;
        row.usesBefore = left;
        row.note = QStringLiteral("消费单：") + p.billNo;
        ledgers::addBalanceChange(c, row);
    }

    // Must follow the loops that fill sums and precede the header, which stores the points.
    out.points = computePoints(rules, sums, bill.cardNo, out.before.birthday, out.before.remainder, p.today);
    before = text::roundCents(before);
    c.exec(InsertBill, {{"xfdh", p.billNo},
                        {"hykh", bill.cardNo},
                        {"xfrq", p.now},
                        {"yhq", before},
                        {"yhje", text::roundCents(before - bill.amountDue)},
                        {"ysje", bill.amountDue},
                        {"qdje", bill.signOff},
                        {"ssje", bill.toCollect},
                        {"xj", bill.paid.cash},
                        {"czk", bill.paid.storedValue},
                        {"zfb", bill.paid.alipay},
                        {"wx", bill.paid.wechat},
                        {"xyk", bill.paid.creditCard},
                        {"djq", bill.paid.voucher},
                        {"qkje", bill.paid.debt},
                        {"qdr", p.op},
                        {"sdjf", out.points.points},
                        {"czy", p.op},
                        {"xfbz", text::trimmed(bill.remark)},
                        {"gd", false}});

    const MemberBefore& m = out.before;
    // 已消费金额 grows by the grand total, not by the rounded amount due or the money collected.
    out.newConsumed = text::roundCents(m.consumed + bill.grandTotal);
    // For the walk-in card balance and points are returned as read, and just the consumed sum and
    // the time of the last sale are stored.
    if (bill.cardNo == WalkInCard) {
        out.newBalance = m.balance;
        out.newPoints = m.points;
        c.exec("update [会员信息] set [已消费金额]=:xfje,[最后一次消费时间]=:xfsj where [会员卡号]=:hykh",
               {{"xfje", out.newConsumed}, {"xfsj", p.now}, {"hykh", bill.cardNo}});
    } else {
        // Of the means of payment, stored value alone lowers the balance: 300 less 80 paid from
        // the card leaves 220, whatever was added in cash.
        out.newBalance = text::roundCents(m.balance - bill.paid.storedValue);
        out.newPoints = m.points + out.points.points;
        if (rules.enabled) {
            ledgers::PointsChange row;
            row.cardNo = bill.cardNo;
            row.kind = ledgers::ConsumptionPoints;
            row.added = out.points.points;
            row.remaining = out.newPoints;
            row.note = QStringLiteral("消费单：") + p.billNo;
            if (out.points.doubled) row.note += QStringLiteral("  会员生日或指定日期双倍积分");
            ledgers::addPointsChange(c, row);
        }
        c.exec("update [会员信息] set [卡内余额]=:knye,[已消费金额]=:xfje,[积分]=:jf,[最后一次消费时间]=:xfsj "
               "where [会员卡号]=:hykh",
               {{"knye", out.newBalance}, {"xfje", out.newConsumed}, {"jf", out.newPoints}, {"xfsj", p.now},
                {"hykh", bill.cardNo}});
        // Kept apart from the update above so that 余额累计 stays untouched while carrying is off.
        if (rules.carryRemainder)
            c.exec("update [会员信息] set [余额累计]=:yelj where [会员卡号]=:hykh",
                   {{"yelj", out.points.remainder}, {"hykh", bill.cardNo}});
        if (bill.paid.storedValue != 0) {
            ledgers::BalanceChange row;
            row.cardNo = bill.cardNo;
            row.kind = ledgers::StoredValueSpent;
            row.taken = bill.paid.storedValue;
            row.balanceBefore = m.balance;
            row.note = QStringLiteral("消费单：") + p.billNo;
            ledgers::addBalanceChange(c, row);
        }
    }
    // Read after the header is inserted and before the commit, so a query on this connection sees
    // the new bill.
    if (bill.cardNo != WalkInCard) out.newDebt = ledgers::memberDebt(c, bill.cardNo);
    t.commit();
    out.billNo = p.billNo;
    return out;
}

// Has to run after PostSale, as balance and points are those left after the sale. The amount is
// the grand total, and the debt is this bill's own, not the member's debt in newDebt.
QString saleNoticeText(const SaleBill& bill, const PostedSale& posted, const QString& operatorName)
{
    return QStringLiteral("尊敬的会员") + bill.memberName + QStringLiteral("(卡号") + bill.cardNo +
           QStringLiteral(")产生一笔消费.收银员") + operatorName + QStringLiteral(",消费金额") +
           text::formatNumber(bill.grandTotal) + QStringLiteral(",欠款") + text::formatNumber(bill.paid.debt) +
           QStringLiteral(",卡内余额") + text::formatNumber(posted.newBalance) + QStringLiteral(",总积分") +
           QString::number(posted.newPoints);
}

} // namespace checkout
