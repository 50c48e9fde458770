/*
 * Holds the sale's database work: it prices items, fills the three temporary baskets, turns their
 * rows into line structures and writes settled lines back. A service or product line is usually
 * appended provisionally, settled through saveServiceLine or saveProductLine, and removed by a
 * discard function or deleteLine. Two numbers run through the code: the row id addresses the
 * basket row, the key from lineKey addresses the line's staff in 临时员工提成2. Staff passes through the
 * shared working table 临时员工提成1, so one line's staff can be edited at a time.
 */
#include "checkout/data/basket.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"

#include <algorithm>

namespace checkout {
namespace {
db::Connection& conn() { return dorvexDMForm->mainADOC; }
// The promotions of a customer without a card type are kept under this key.
const QString NoCardType = QStringLiteral("XXXYYYZZZ");
}

// The promotion does not add to the card discount but replaces it. At a list price of 100, a card
// rate of 0.9 gives 90; a promotion of 30 off then gives 70 with rate 0.7, not 60.
ItemPrice priceItem(const QString& kind, const QString& number, double listPrice, const QString& cardType,
                    const QDate& today)
{
    ItemPrice out;
    // Both an empty type and "无" skip the card discount, but only the empty one is swapped for the
    // special key in the promotion lookup below.
    if (!cardType.isEmpty() && cardType != QStringLiteral("无")) {
        auto& card = dorvexDMForm->ADOQ_hykmcxx;
        card.close();
        card.setParam("hykmc", cardType);
        card.open();
        if (!card.isEmpty())
            out.rate = card.asFloat(kind == ServiceKind ? QStringLiteral("服务折扣") : QStringLiteral("产品折扣"));
        card.close();
    }
    out.price = text::roundCents(listPrice * out.rate);

    auto& promo = dorvexDMForm->ADOQ_cxsz;
    // Closed first in case an earlier run ended before its own close; the query must run again
    // with the new parameters.
    promo.close();
    promo.setParam("lb", kind);
    promo.setParam("bh", number);
    promo.setParam("hylx", cardType.isEmpty() ? NoCardType : cardType);
    promo.open();
    if (!promo.isEmpty()) {
        const QString day = text::dateText(today);
        // The first ten characters are the date without a time of day, so a promotion still holds
        // on its last day.
        const QString from = promo.asString("促销日期起").left(10);
        const QString to = promo.asString("促销日期止").left(10);
        if (promo.asBool("启用促销") && from <= day && to >= day) {
            const QString how = promo.asString("优惠方式");
            const double rate = promo.asFloat("优惠折扣");
            const double off = promo.asFloat("优惠金额");
            out.promotion = cardType + how + QStringLiteral("  折扣：") + text::formatNumber(rate) +
                            QStringLiteral("折  优惠金额：") + text::formatNumber(off) + QStringLiteral("元");
            out.rate = rate;
            if (how == QStringLiteral("按折扣优惠")) {
                out.price = text::roundCents(listPrice * rate);
            } else if (how == QStringLiteral("按固定金额优惠")) {
                out.price = text::roundCents(listPrice - off);
                // Rounded to two decimals, so the rate is a figure to show beside the price and
                // can't always reproduce it. The test avoids dividing by a list price of 0.
                if (listPrice != 0) out.rate = text::roundCents(out.price / listPrice);
            }
        }
    }
    promo.close();
    // Neither a promotion nor a discount may make the price negative.
    if (out.price < 0) {
        // Runs after both stages, so it covers the card price as well as the promotion price.
        out.price = 0;
        if (listPrice != 0) out.rate = 0;
    }
    return out;
}

double amountDue(double grandTotal, bool truncate, bool round)
{
    double d = grandTotal;
    // Truncation wins when both switches are set: 59.80 becomes 59, while rounding alone gives 60.
    if (truncate) d = text::truncYuan(grandTotal);
    else if (round) d = text::roundYuan(grandTotal);
    // Formatting and reading back drops digits beyond the cents, so the sum used equals the sum
    // shown.
    return text::toDouble(text::formatMoney(d));
}

qint64 lineKey(const db::DataSet& row)
{
    const qint64 held = row.asInt("原编号");
    // A row with id 3 and held number 17 has key 17; with held number 0 its key is 3.
    return held != 0 ? held : row.asInt("编号");
}

// Emptying the baskets and listing the package items share one transaction, so they take effect
// together at the commit. The three datasets stay closed afterwards.
int startBasket(const QString& cardNo)
{
    TdorvexDMForm& dm = *dorvexDMForm;
    for (db::DataSet* ds : {&dm.ADODS_tmpxffw, &dm.ADODS_tmpxfcp, &dm.ADODS_tmpxftc}) ds->close();
    db::Transaction t(conn());
    conn().exec("delete from [临时消费服务]");
    conn().exec("delete from [临时消费产品]");
    conn().exec("delete from [临时消费套餐]");
    auto& items = dm.ADOQ_hytcxx;
    items.close();
    items.setParam("hykh", cardNo);
    items.open();
    int n = 0;
    for (items.first(); !items.eof(); items.next()) {
        const QString no = items.asString("项目编号");
        db::DataSet service(&conn(), "select [单价],[服务时间(分钟)] from [服务项目] where [项目编号]=:xmbh");
        service.setParam("xmbh", no);
        service.open();
        // The uses of this sale start at 0; savePackageUse sets them later.
        conn().exec("insert into [临时消费套餐]([项目编号],[项目名称],[卡内剩余次数],[本次消费次数],[床位],[服务时间],"
                    "[单价],[员工],[原编号]) values(:xmbh,:xmmc,:sycs,0,'',:fwsj,:dj,'',0)",
                    {{"xmbh", no},
                     {"xmmc", items.asString("项目名称")},
                     {"sycs", items.asInt("剩余次数")},
                     {"fwsj", service.isEmpty() ? 0 : service.asInt("服务时间(分钟)")},
                     {"dj", service.isEmpty() ? 0.0 : service.asFloat("单价")}});
        ++n;
    }
    items.close();
    t.commit();
    return n;
}

// A placeholder line: one parameter fills both list price and price, and count, total and points
// wait at 0 until saveServiceLine.
qint64 appendServiceLine(const db::DataSet& s)
{
    conn().exec("insert into [临时消费服务]([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[积分],[床位],"
                "[促销方案],[服务时间],[启用积分],[单位积分],[员工],[几天后回访],[几天护理一次],[原编号],[底价]) "
                "values(:xmbh,:xmmc,:yj,1,:yj,0,0,0,'','','',:qyjf,:dwjf,'',:hf,:hl,0,:dj)",
                {{"xmbh", s.asString("项目编号")},
                 {"xmmc", s.asString("项目名称")},
                 {"yj", s.asFloat("单价")},
                 {"qyjf", s.asBool("启用积分")},
                 {"dwjf", s.asInt("积分")},
                 {"hf", s.asInt("几天后回访")},
                 {"hl", s.asInt("周期(天)")},
                 {"dj", s.asFloat("底价")}});
    return conn().lastInsertId();
}

namespace {
// Serves both kinds of product line. Quantity 0 yields a placeholder with total and points 0,
// quantity 1 a finished line whose total is the unit price. The unit points are stored too, as
// saveLine needs them when the quantity changes.
qint64 insertProduct(const db::DataSet& p, double rate, double price, int qty, const QString& promotion)
{
    conn().exec("insert into [临时消费产品]([产品编号],[产品名称],[原价],[折扣],[优惠价],[数量],[合计],[积分],[套装],"
                "[促销方案],[启用积分],[单位积分],[员工],[库存数量],[原编号],[底价]) "
                "values(:cpbh,:cpmc,:yj,:zk,:yhj,:sl,:hj,:jf,:tz,:cxfa,:qyjf,:dwjf,'',:kcsl,0,:dj)",
                {{"cpbh", p.asString("产品编号")},
                 {"cpmc", p.asString("产品名称")},
                 {"yj", p.asFloat("售价")},
                 {"zk", rate},
                 {"yhj", price},
                 {"sl", qty},
                 {"hj", text::roundCents(price * qty)},
                 {"jf", p.asInt("积分") * qty},
                 {"tz", p.asBool("套装组合")},
                 {"cxfa", promotion},
                 {"qyjf", p.asBool("启用积分")},
                 {"dwjf", p.asInt("积分")},
                 {"kcsl", p.asFloat("库存数量")},
                 {"dj", p.asFloat("底价")}});
    return conn().lastInsertId();
}
}

qint64 appendProductLine(const db::DataSet& p)
{
    return insertProduct(p, 1, p.asFloat("售价"), 0, QString(""));
}

qint64 appendPricedProductLine(const db::DataSet& p, const ItemPrice& price)
{
    return insertProduct(p, price.rate, price.price, 1, price.promotion);
}

// Runs before a line's staff is edited. It replaces the whole working table, so changes not yet
// saved for another line are lost.
void loadWorkingStaff(const QString& kind, qint64 key)
{
    auto& list = dorvexDMForm->ADODS_tmpygtc1;
    list.close();
    conn().exec("delete from [临时员工提成1]");
    if (key != 0)
        conn().exec("insert into [临时员工提成1] select [员工编号],[员工姓名],[员工类型],[提成方式],[点单方式],"
                    "[提成比例(%)],[提成金额] from [临时员工提成2] where [类别]=:lb and [编号]=:bh order by [员工编号]",
                    {{"lb", kind}, {"bh", key}});
    list.open();
}

// Needs the caller's transaction, because it deletes the saved rows before it inserts the new
// ones. An empty working list therefore clears the line's staff and returns an empty text.
QString saveWorkingStaff(const QString& kind, qint64 key)
{
    deleteLineStaff(kind, key);
    // A separate dataset reads the table, so the cursor of the one opened by loadWorkingStaff
    // doesn't move. Reading by rowid keeps the order of the working list in the staff text.
    db::DataSet list(&conn(), "select * from [临时员工提成1] order by rowid");
    list.open();
    QString staffText;
    for (list.first(); !list.eof(); list.next()) {
        // Kind and key come first, then the employee's columns; without a column list the order
        // has to match the table.
        conn().exec("insert into [临时员工提成2] values(:lb,:bh,:ygbh,:ygxm,:yglx,:tcfs,:ddfs,:tcbl,:tcje)",
                    {{"lb", kind},
                     {"bh", key},
                     {"ygbh", list.asString("员工编号")},
                     {"ygxm", list.asString("员工姓名")},
                     {"yglx", list.asString("员工类型")},
                     {"tcfs", list.asString("提成方式")},
                     {"ddfs", list.asString("点单方式")},
                     {"tcbl", list.asFloat("提成比例(%)")},
                     {"tcje", list.asFloat("提成金额")}});
        staffText += list.asString("员工编号") + ' ';
    }
    return staffText;
}

void deleteLineStaff(const QString& kind, qint64 key)
{
    // Filtering by key alone could hit a line of another basket with the same number.
    conn().exec("delete from [临时员工提成2] where [类别]=:lb and [编号]=:bh", {{"lb", kind}, {"bh", key}});
}

bool hasCommissionPlan(const QString& kind, const QString& number)
{
    // One row with one amount other than 0 is enough, and null amounts don't match.
    return conn().scalar("select count(*) from [销售提成设置] where [类别]=:lb and [编号]=:bh and "
                         "([轮单提成金额]<>0 or [点单提成金额]<>0 or [其它提成金额]<>0)",
                         {{"lb", kind}, {"bh", number}}).toLongLong() > 0;
}

} // namespace checkout

namespace checkout {

namespace {
// The columns both priced baskets share; the item and count columns are
// named apart in each table.
void readPricedLine(PricedLine& l, const db::DataSet& b, const char* itemNo, const char* itemName,
                    const char* count)
{
    // The row id and the key are equal for a new line but can differ for one taken from a held
    // bill, so both are kept.
    l.rowId = b.asInt("编号");
    l.key = lineKey(b);
    l.itemNo = b.asString(itemNo);
    l.itemName = b.asString(itemName);
    l.promotion = b.asString("促销方案");
    l.listPrice = b.asFloat("原价");
    l.rate = b.asFloat("折扣");
    l.price = b.asFloat("优惠价");
    l.total = b.asFloat("合计");
    l.floorPrice = b.asFloat("底价");
    l.count = b.asInt(count);
}
} // namespace

ServiceLine serviceLineOf(const db::DataSet& b)
{
    ServiceLine l;
    readPricedLine(l, b, "项目编号", "项目名称", "次数");
    l.serviceTime = b.asString("服务时间");
    l.bed = b.asString("床位");
    return l;
}

ProductLine productLineOf(const db::DataSet& b)
{
    ProductLine l;
    readPricedLine(l, b, "产品编号", "产品名称", "数量");
    l.stockQty = b.asFloat("库存数量");
    return l;
}

PackageUseLine packageUseLineOf(const db::DataSet& b)
{
    PackageUseLine l;
    l.rowId = b.asInt("编号");
    l.key = lineKey(b);
    l.itemNo = b.asString("项目编号");
    l.itemName = b.asString("项目名称");
    l.unitPrice = b.asFloat("单价");
    // The dataset returns 64-bit integers, narrowed here to the structure's int.
    l.remaining = int(b.asInt("卡内剩余次数"));
    l.uses = int(b.asInt("本次消费次数"));
    // A number here, whereas serviceLineOf reads the column of the same name in its own table as
    // text.
    l.minutes = b.asInt("服务时间");
    l.bed = b.asString("床位");
    return l;
}

namespace {
// The one write of a settled service or product line; the columns that
// only services carry are set for services alone.
void saveLine(const QString& kind, const LineSettlement& s)
{
    const bool service = kind == ServiceKind;
    const QString table = service ? QStringLiteral("临时消费服务") : QStringLiteral("临时消费产品");
    const QString countColumn = service ? QStringLiteral("次数") : QStringLiteral("数量");
    // Staff rows and basket row change in one transaction, so the staff text in the line matches
    // the rows behind it.
    db::Transaction t(conn());
    // Comes before the update, because the returned text is written to the line's staff column.
    const QString staff = saveWorkingStaff(kind, s.key);
    // Points per unit come from the basket row, where they were stored when the line was appended.
    // With 5 points a unit and a count of 3 the line earns 15.
    const qint64 unitPoints =
        conn().scalar("select [单位积分] from [" + table + "] where [编号]=:bh", {{"bh", s.rowId}}).toLongLong();
    QHash<QString, QVariant> values{{"zk", s.rate},
                                    {"yhj", s.price},
                                    {"cs", s.count},
                                    {"hj", s.total},
                                    {"jf", unitPoints * s.count},
                                    {"cxfa", s.promotion.isEmpty() ? QStringLiteral("无") : s.promotion},
                                    {"yg", staff},
                                    {"bh", s.rowId}};
    // Table and column names can't be bound as parameters, so they are joined into the text; they
    // come from the fixed literals above, while the values are bound.
    QString set = "[折扣]=:zk,[优惠价]=:yhj,[" + countColumn + "]=:cs,[合计]=:hj,[积分]=:jf,";
    if (service) {
        set += "[床位]=:cw,[促销方案]=:cxfa,[服务时间]=:fwsj,";
        // Bound only for services, as the product statement has no placeholders for them.
        values.insert("cw", s.bed);
        values.insert("fwsj", s.serviceTime);
    } else {
        set += "[促销方案]=:cxfa,";
    }
    conn().exec("update [" + table + "] set " + set + "[员工]=:yg where [编号]=:bh", values);
    t.commit();
}
}

void saveServiceLine(const LineSettlement& s) { saveLine(ServiceKind, s); }
void saveProductLine(const LineSettlement& s) { saveLine(ProductKind, s); }

// Writes uses, bed and staff but no price, total or points. The staff is filed under the key, the
// basket row is found by its id, so the two must not be swapped.
void savePackageUse(qint64 rowId, qint64 key, int uses, const QString& bed)
{
    db::Transaction t(conn());
    const QString staff = saveWorkingStaff(PackageKind, key);
    conn().exec("update [临时消费套餐] set [本次消费次数]=:cs,[床位]=:cw,[员工]=:yg where [编号]=:bh",
                {{"cs", uses}, {"cw", bed}, {"yg", staff}, {"bh", rowId}});
    t.commit();
}

// Removes the basket row alone; a line that already has saved staff goes through deleteLine
// instead.
void discardServiceLine(qint64 rowId)
{
    conn().exec("delete from [临时消费服务] where [编号]=:bh", {{"bh", rowId}});
}

void discardProductLine(qint64 rowId)
{
    conn().exec("delete from [临时消费产品] where [编号]=:bh", {{"bh", rowId}});
}

// Takes the staff rows along, so they can't be left behind and turn up under a later line with the
// same key.
void deleteLine(const QString& kind, qint64 rowId, qint64 key)
{
    db::Transaction t(conn());
    deleteLineStaff(kind, key);
    // Every kind other than services is treated as a product, so a package line must not be passed
    // here.
    if (kind == ServiceKind) discardServiceLine(rowId);
    else discardProductLine(rowId);
    t.commit();
}

double productQtyInBasket(const QString& productNo, qint64 exceptRowId)
{
    // The line being edited is left out so that its own quantity isn't counted twice: with rows of
    // 2 and 3, leaving out the first gives 3. With no other row the sum is null and becomes 0.
    return conn().scalar("select sum([数量]) from [临时消费产品] where [产品编号]=:cpbh and [编号]<>:bh",
                         {{"cpbh", productNo}, {"bh", exceptRowId}}).toDouble();
}

QStringList bedNumbers()
{
    db::DataSet beds(&conn(), "select [座号] from [床位信息] order by [座号]");
    beds.open();
    QStringList out;
    for (beds.first(); !beds.eof(); beds.next()) out << beds.asString("座号");
    return out;
}

// Two lookups in a row: the card number leads to the member's package number, and that to the
// name. The result is empty when the member is not found, has no package or has one that is not on
// file.
QString packageNameOf(const QString& cardNo)
{
    TdorvexDMForm& dm = *dorvexDMForm;
    auto& member = dm.ADOQ_hykhxx;
    member.close();
    member.setParam("hykh", cardNo);
    member.open();
    const QString package = member.isEmpty() ? QString() : member.asString("套餐编号");
    member.close();
    if (package.isEmpty() || package == QStringLiteral("无")) return {};
    auto& p = dm.ADOQ_tcbhxx;
    p.close();
    p.setParam("tcbh", package);
    p.open();
    const QString name = p.isEmpty() ? QString() : p.asString("套餐名称");
    p.close();
    return name;
}

double signOffLimit(const QString& operatorName)
{
    return conn().scalar("select [签单额度] from [操作人员] where [操作人员]=:czry", {{"czry", operatorName}}).toDouble();
}

// Builds the commission table for one item, with a row for each employee type, numbered from 0 in
// the order of the type ids. The unit price is repeated in each row.
void rebuildStaffRules(const QString& kind, const QString& itemNo, double unitPrice)
{
    auto& rules = dorvexDMForm->ADODS_tmpxstc3;
    // Closed during the rebuild and opened after the commit, so it shows the finished set. An
    // exception in between leaves it closed.
    rules.close();
    db::Transaction t(conn());
    conn().exec("delete from [临时销售提成3]");
    db::DataSet types(&conn(), "select [类型名称] from [员工类型] order by [编号]");
    types.open();
    int n = 0;
    for (types.first(); !types.eof(); types.next(), ++n) {
        const auto rule = commission::readRule(kind, itemNo, types.asString("类型名称"));
        // A type without a rule gets a default one, so it still has its row.
        const commission::Rule r = rule.value_or(commission::Rule{});
        // Percent and amount alternate for the three order kinds, and the statement names no
        // columns, so this sequence must follow the table.
        conn().exec("insert into [临时销售提成3] values(:n,:lx,:fs,:dj,:a,:b,:c,:d,:e,:f)",
                    {{"n", n}, {"lx", types.asString("类型名称")}, {"fs", r.method}, {"dj", unitPrice},
                     {"a", r.percent[0]}, {"b", r.amount[0]}, {"c", r.percent[1]}, {"d", r.amount[1]},
                     {"e", r.percent[2]}, {"f", r.amount[2]}});
    }
    t.commit();
    rules.open();
}

} // namespace checkout
