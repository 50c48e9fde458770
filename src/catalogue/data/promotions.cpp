/*
 * Works out discounted prices and keeps an item's promotion as one stored row per card type.
 * RebuildPromotionRows loads an item's rules into 临时促销设置1, readTypePromotions lifts such rows into
 * memory, and FillPromotionCopy puts rows into 临时促销设置2. SavePromotion turns a scheme into new rows
 * of 促销设置, while CancelPromotion changes the existing ones in place. Work on a whole kind goes
 * through forEachPromotable, which closes and filters a shared list, so it must not run while
 * other code is walking that list.
 */
#include "catalogue/data/promotions.h"
#include "catalogue/data/commissionrules.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"

#include <functional>

namespace catalogue {
namespace {

// Where a kind's items come from.
struct Catalogue {
    // Borrowed from the data module, not owned; the three texts below are UTF-8 column names and
    // are converted where they are used.
    db::DataSet* list;
    const char* number;
    const char* name;
    const char* price;
};

Catalogue catalogueOf(const QString& kind)
{
    TdorvexDMForm* dm = dorvexDMForm;
    if (kind == ServiceKind) return {&dm->ADODS_listfwxm, "项目编号", "项目名称", "单价"};
    if (kind == ProductKind) return {&dm->ADODS_listcpxx, "产品编号", "产品名称", "售价"};
    if (kind == PackageKind) return {&dm->ADODS_listtcxx, "套餐编号", "套餐名称", "售价"};
    // An unknown kind stops here, before a list has been closed or filtered, so there is nothing
    // to restore.
    throw db::Error(QStringLiteral("未知的促销类别：") + kind);
}

// Visits the enabled items of a kind that have a price, in list order, as
// (code, name, price). The lists are shared with other windows, so they
// are left closed and unfiltered.
void forEachPromotable(const QString& kind,
                       const std::function<void(const QString&, const QString&, double)>& visit)
{
    const Catalogue c = catalogueOf(kind);
    const QString priceField = QString::fromUtf8(c.price);
    db::DataSet& list = *c.list;
    list.close();
    // The field name is captured by value because the list keeps the filter after this statement.
    // The two columns are treated differently when missing: without 禁用 the row may still pass,
    // without the price column it is rejected.
    list.setFilter([priceField](const db::DataSet& d, const db::Row& row) {
        const int off = d.fieldIndex(QStringLiteral("禁用"));
        if (off >= 0 && row.value(off).toLongLong() != 0) return false;
        const int p = d.fieldIndex(priceField);
        return p >= 0 && row.value(p).toDouble() != 0;
    });
    list.setFiltered(true);
    auto restore = [&list] {
        list.close();
        list.setFiltered(false);
        list.setFilter({});
    };
    try {
        list.open();
        for (list.first(); !list.eof(); list.next())
            visit(list.asString(QString::fromUtf8(c.number)), list.asString(QString::fromUtf8(c.name)),
                  list.asFloat(priceField));
    } catch (...) {
        // The visitor may throw too, for example on a failed insert, so the shared list is put
        // back in order before the error travels on.
        restore();
        throw;
    }
    restore();
}

const QString InsertPromotion = QStringLiteral(
    "insert into [促销设置] ([类别],[编号],[名称],[会员类型],[单价],[优惠方式],[优惠折扣],[优惠金额],[最终售价],[日期],"
    "[促销时间],[促销方案],[启用促销],[促销日期起],[促销日期止],[促销形式],[优惠形式],[优惠值])"
    " values(:lb,:bh,:mc,:hylx,:dj,:yhfs,:yhzk,:yhje,:zzsj,:rq,:cxsj,:cxfa,:qycx,:qsrq,:zzrq,:cxxs,:yhxs,:yhz)");

// The rows of one item: one per working-copy row.
void insertItemRows(db::Connection& conn, const QString& kind, const QString& number, const QString& name,
                    double price, const PromotionScheme& s, const QString& savedAt, bool repriceRows)
{
    // Only form 2 uses the rows' own discounts; any other number is treated as one discount for
    // all members.
    const bool uniform = s.form != 2;
    // Worked out once, since price and value are the same for every card type of the item. A price
    // of 200 with rate 0.85 pays 170 and takes 30 off; with an amount of 15 it pays 185. Form 2
    // does not use the result.
    const PromotionPrice all = s.valueKind == 1 ? byAmount(price, s.value) : byRate(price, s.value);
    // The stored description quotes valueText, the value as typed, while the calculation uses the
    // number in s.value; the caller must keep the two in step.
    const QString description =
        !uniform ? QStringLiteral("指定会员享有优惠")
        : s.valueKind == 1 ? QStringLiteral("所有会员享有优惠  优惠方式：按固定金额优惠；优惠金额：") + s.valueText
                           : QStringLiteral("所有会员享有优惠  优惠方式：按折扣优惠；优惠折扣：") + s.valueText;
    // The working copy decides which card types get a row, even when all share one discount; an
    // empty copy writes no rows.
    for (const TypePromotion& t : s.perType) {
        // Under form 2 a row for a single item is stored as it stands, since it was made for that
        // item's price. For a whole kind only its method, rate and amount carry over: a row of
        // rate 0.8 made at 100 becomes 160 on an item of 200, and one of 15 off becomes 185.
        const PromotionPrice p =
            uniform ? all
            : repriceRows ? repriced(t.promotion.method, price, t.promotion.rate, t.promotion.off)
                          : t.promotion;
        conn.exec(InsertPromotion,
                  {{"lb", kind}, {"bh", number}, {"mc", name}, {"hylx", t.cardType}, {"dj", price},
                   {"yhfs", uniform ? (s.valueKind == 1 ? ByAmount : ByRate) : p.method},
                   {"yhzk", p.rate}, {"yhje", p.off}, {"zzsj", p.finalPrice}, {"rq", savedAt},
                   {"cxsj", s.from + QStringLiteral(" 至 ") + s.to}, {"cxfa", description}, {"qycx", 1},
                   {"qsrq", s.from}, {"zzrq", s.to}, {"cxxs", uniform ? 1 : 2}, {"yhxs", s.valueKind},
                   {"yhz", s.value}});
    }
}

// Updates the rows of all card types at once and adds none, so an item without a promotion stays
// without one. Besides the switch, the discount itself is neutralised: rate 1, nothing off and the
// given price as the final price.
void switchOff(db::Connection& conn, const QString& kind, const QString& number, double price)
{
    conn.exec(QStringLiteral("update [促销设置] set [启用促销]=0,[促销形式]=1,[优惠形式]=0,[优惠值]=1,[优惠方式]=:yhfs,"
                             "[优惠折扣]=1,[优惠金额]=0,[最终售价]=:zzsj where [类别]=:lb and [编号]=:bh"),
              {{"yhfs", NoDiscount}, {"zzsj", price}, {"lb", kind}, {"bh", number}});
}

} // namespace

PromotionPrice noDiscount(double price)
{
    // The struct's defaults already mean no discount, with rate 1 and nothing off, so only the
    // final price has to be set.
    PromotionPrice p;
    p.finalPrice = price;
    return p;
}

PromotionPrice byRate(double price, double rate)
{
    PromotionPrice p;
    p.method = ByRate;
    p.rate = rate;
    // Both figures are rounded separately from the exact product, not one derived from the other.
    // A price of 99.99 at 0.85 takes 15.00 off (from 14.9985) and pays 84.99 (from 84.9915).
    p.off = text::roundCents(price * (1 - rate));
    p.finalPrice = text::roundCents(price * rate);
    return p;
}

PromotionPrice byAmount(double price, double amount)
{
    PromotionPrice p;
    p.method = ByAmount;
    // A price of 0 would divide by zero, so its rate is set to 0. The rate is rounded, so the
    // final price must come from the amount: 10 off 30 gives rate 0.67 and pays 20, whereas 30 x
    // 0.67 would be 20.10.
    p.rate = price != 0 ? text::roundCents((price - amount) / price) : 0;
    p.off = amount;
    p.finalPrice = price - amount;
    return p;
}

PromotionPrice repriced(const QString& method, double price, double rate, double amount)
{
    if (method == NoDiscount) return noDiscount(price);
    if (method == ByRate) return byRate(price, rate);
    return byAmount(price, amount);
}

void RebuildPromotionRows(const QString& kind, const QString& number, double defaultPrice)
{
    TdorvexDMForm* dm = dorvexDMForm;
    db::DataSet& list = dm->ADODS_tmpcxsz1;
    list.close();
    db::Connection& conn = dm->mainADOC;
    {
        // The enclosing block ends this transaction before the list is opened again, so the list
        // reads the committed rows.
        db::Transaction t(conn);
        conn.exec(QStringLiteral("delete from [临时促销设置1]"));
        db::DataSet& types = dm->ADODS_listhyk;
        db::DataSet& rule = dm->ADOQ_cxsz;
        types.close();
        types.open();
        // Numbers the rows from 0 in the order of the card types and goes into the first column of
        // the working table.
        int counter = 0;
        for (types.first(); !types.eof(); types.next(), ++counter) {
            const QString type = types.asString("会员卡名称");
            // Starts as no discount at the default price, which stands unless a stored rule is
            // found below.
            TypePromotion row{type, defaultPrice, noDiscount(defaultPrice)};
            rule.close();
            rule.setParam("lb", kind);
            rule.setParam("bh", number);
            rule.setParam("hylx", type);
            rule.open();
            if (!rule.isEmpty()) {
                // The stored price wins over defaultPrice: a rule saved at 80 is shown at 80 even
                // when the caller passes 100. If several rules match, the first one counts.
                row.price = rule.asFloat("单价");
                row.promotion.method = rule.asString("优惠方式");
                row.promotion.rate = rule.asFloat("优惠折扣");
                row.promotion.off = rule.asFloat("优惠金额");
                row.promotion.finalPrice = rule.asFloat("最终售价");
            }
            rule.close();
            conn.exec(QStringLiteral("insert into [临时促销设置1] values(:xh,:hylx,:dj,:yhfs,:yhzk,:yhje,:zzsj)"),
                      {{"xh", counter}, {"hylx", row.cardType}, {"dj", row.price},
                       {"yhfs", row.promotion.method}, {"yhzk", row.promotion.rate},
                       {"yhje", row.promotion.off}, {"zzsj", row.promotion.finalPrice}});
        }
        types.close();
        t.commit();
    }
    list.open();
    list.first();
}

QVector<TypePromotion> readTypePromotions(db::DataSet& list)
{
    QVector<TypePromotion> out;
    if (!list.isOpen()) return out;
    // The walk moves the cursor of a list that a window may be showing, so its position is noted
    // here and put back afterwards unless it is negative.
    const int keep = list.recNo();
    for (list.first(); !list.eof(); list.next()) {
        TypePromotion t;
        t.cardType = list.asString("会员类型");
        t.price = list.asFloat("单价");
        t.promotion.method = list.asString("优惠方式");
        t.promotion.rate = list.asFloat("优惠折扣");
        t.promotion.off = list.asFloat("优惠金额");
        t.promotion.finalPrice = list.asFloat("最终售价");
        out.push_back(t);
    }
    if (keep >= 0) list.setRecNo(keep);
    return out;
}

void FillPromotionCopy(const QVector<TypePromotion>& rows)
{
    TdorvexDMForm* dm = dorvexDMForm;
    dm->ADODS_tmpcxsz2.close();
    db::Transaction t(dm->mainADOC);
    dm->mainADOC.exec(QStringLiteral("delete from [临时促销设置2]"));
    // Rows are numbered afresh from 0 by their place in the vector, whatever numbers they had in
    // the list they were read from.
    int counter = 0;
    for (const TypePromotion& r : rows) {
        dm->mainADOC.exec(QStringLiteral("insert into [临时促销设置2] values(:xh,:hylx,:dj,:yhfs,:yhzk,:yhje,:zzsj)"),
                          {{"xh", counter++}, {"hylx", r.cardType}, {"dj", r.price},
                           {"yhfs", r.promotion.method}, {"yhzk", r.promotion.rate},
                           {"yhje", r.promotion.off}, {"zzsj", r.promotion.finalPrice}});
    }
    t.commit();
}

std::optional<StoredScheme> ReadStoredScheme(const QString& kind, const QString& number)
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    // This query object gets its text on each call, so no statement left in it from an earlier use
    // matters.
    q.setSql(QStringLiteral("select * from [促销设置] where [类别]=:lb and [编号]=:bh"));
    q.setParam("lb", kind);
    q.setParam("bh", number);
    q.open();
    std::optional<StoredScheme> s;
    // One row is enough: insertItemRows and switchOff give these six columns the same values in
    // all rows of an item, and only the discount columns differ by card type.
    if (!q.isEmpty()) {
        s.emplace();
        s->enabled = q.asBool("启用促销");
        s->from = q.asString("促销日期起");
        s->to = q.asString("促销日期止");
        s->form = int(q.asInt("促销形式"));
        s->valueKind = int(q.asInt("优惠形式"));
        s->value = q.asFloat("优惠值");
    }
    q.close();
    return s;
}

std::optional<double> LowestPromotablePrice(const QString& kind)
{
    std::optional<double> lowest;
    // Starting from an empty optional needs no artificial maximum and lets "no item" be told from
    // a price. Prices 120, 80 and 95 give 80.
    forEachPromotable(kind, [&](const QString&, const QString&, double price) {
        if (!lowest || price < *lowest) lowest = price;
    });
    return lowest;
}

void SavePromotion(const RuleItem& item, const PromotionScheme& scheme, bool allOfKind)
{
    const QString savedAt = text::dateTimeText(text::now());
    db::Connection& conn = dorvexDMForm->mainADOC;
    db::Transaction t(conn);
    if (!allOfKind) {
        conn.exec(QStringLiteral("delete from [促销设置] where [类别]=:lb and [编号]=:bh"),
                  {{"lb", item.kind}, {"bh", item.number}});
        // The last argument keeps form 2 rows as the editor worked them out, so they must have
        // been priced for this very item.
        insertItemRows(conn, item.kind, item.number, item.name, item.price, scheme, savedAt, false);
    } else {
        conn.exec(QStringLiteral("delete from [促销设置] where [类别]=:lb"), {{"lb", item.kind}});
        // Here only the kind is taken from item; number, name and price come from the list for
        // each item visited.
        forEachPromotable(item.kind, [&](const QString& number, const QString& name, double price) {
            insertItemRows(conn, item.kind, number, name, price, scheme, savedAt, true);
        });
    }
    t.commit();
}

void CancelPromotion(const RuleItem& item, bool allOfKind)
{
    db::Connection& conn = dorvexDMForm->mainADOC;
    db::Transaction t(conn);
    if (!allOfKind) {
        // The passed price becomes the final price in the stored rows, so it must be the item's
        // full price and not a discounted one.
        switchOff(conn, item.kind, item.number, item.price);
    } else {
        // Each item goes back to its own price in the list. Items the walk leaves out, disabled or
        // priced 0, keep their rows as they are.
        forEachPromotable(item.kind, [&](const QString& number, const QString&, double price) {
            switchOff(conn, item.kind, number, price);
        });
    }
    t.commit();
}

} // namespace catalogue
