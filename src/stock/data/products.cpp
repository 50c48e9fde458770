/*
 * Stores products and the parts of kits, and guards their deletion. While a kit is edited its
 * parts live in a scratch table: LoadKitParts fills it from the saved kit, AddKitPart extends it,
 * and SaveProduct writes it back with the product. Saving and deleting each run in one
 * transaction, so a product and its part list change together.
 */
#include "stock/data/products.h"
#include "platform/db/db.h"
#include "platform/text/money.h"
#include "stock/data/refusal.h"

namespace stock {

double partValue(double salePrice, double quantity) { return text::roundCents(salePrice * quantity); }

QString kitSummary(const KitTotals& t)
{
    return QStringLiteral("  由 ") + text::formatNumber(t.quantity) + QStringLiteral(" 件产品组成套装，总价值 ") +
           text::formatNumber(t.value) + QStringLiteral(" 元");
}

void ClearKitParts(db::Connection& c) { c.exec("delete from [临时套装产品]"); }

// Replaces the scratch parts with those of the saved kit and returns their totals, which the
// caller then keeps up to date itself.
KitTotals LoadKitParts(db::Connection& c, const QString& kitCode)
{
    db::Transaction t(c);
    ClearKitParts(c);
    c.exec("insert into [临时套装产品]([产品编号],[产品名称],[数量],[价值]) "
           "select [产品编号],[产品名称],[数量],[价值] from [套装产品] where [套装编号]=:tzbh order by [产品编号]",
           {{"tzbh", kitCode}});
    db::DataSet sums(&c, "select sum([数量]),sum([价值]) from [套装产品] where [套装编号]=:tzbh");
    sums.setParam("tzbh", kitCode);
    sums.open();
    KitTotals totals{sums.value(0).toDouble(), sums.value(1).toDouble()};
    t.commit();
    return totals;
}

bool AddKitPart(db::Connection& c, const QString& code, const QString& name, double quantity, double salePrice)
{
    // A product can be in the list once; for a second pick the caller gets false and the table
    // stays as it was.
    if (c.scalar("select count(*) from [临时套装产品] where [产品编号]=:cpbh", {{"cpbh", code}}).toLongLong() > 0)
        return false;
    c.exec("insert into [临时套装产品]([产品编号],[产品名称],[数量],[价值]) values(:cpbh,:cpmc,:sl,:jz)",
           {{"cpbh", code}, {"cpmc", name}, {"sl", quantity}, {"jz", partValue(salePrice, quantity)}});
    return true;
}

bool ProductExists(db::Connection& c, const QString& code)
{
    return c.scalar("select count(*) from [产品信息] where [产品编号]=:cpbh", {{"cpbh", code}}).toLongLong() > 0;
}

void SaveProduct(db::Connection& c, const ProductRecord& r, bool adding)
{
    db::Transaction t(c);
    const QHash<QString, QVariant> p{{"cpbh", r.code},         {"cpmc", r.name},       {"lb", r.category},
                                     {"tm", r.barcode},        {"dw", r.unit},         {"gg", r.packSize},
                                     {"jj", r.purchasePrice},  {"sj", r.salePrice},    {"dj", r.floorPrice},
                                     {"tzzh", r.kit},          {"bz", r.note}};
    if (adding) {
        if (ProductExists(c, r.code)) throw Refused(QStringLiteral("重复的产品编号！"));
        // The purchase price is bound twice, as it also serves as the first cost price; stock
        // quantity and value start at 0.
        c.exec("insert into [产品信息]([产品编号],[产品名称],[类别],[条码],[单位],[规格],[进价],[售价],[成本价],[底价],"
               "[库存数量],[库存总价],[禁用],[套装组合],[备注],[启用积分],[积分]) "
               "values(:cpbh,:cpmc,:lb,:tm,:dw,:gg,:jj,:sj,:jj,:dj,0,0,0,:tzzh,:bz,0,0)",
               p);
    } else {
        // Leaves stock quantity, stock value and cost price alone, since SaveStockNote maintains
        // them.
        c.exec("update [产品信息] set [产品名称]=:cpmc,[类别]=:lb,[条码]=:tm,[单位]=:dw,[规格]=:gg,[进价]=:jj,"
               "[售价]=:sj,[底价]=:dj,[套装组合]=:tzzh,[备注]=:bz where [产品编号]=:cpbh",
               p);
    }
    // The part list is replaced as a whole. Without this delete, saving a kit again would double
    // its parts; it also drops the parts of a product that is no longer a kit.
    c.exec("delete from [套装产品] where [套装编号]=:cpbh", {{"cpbh", r.code}});
    if (r.kit)
        c.exec("insert into [套装产品]([套装编号],[产品编号],[产品名称],[数量],[价值]) "
               "select :cpbh,[产品编号],[产品名称],[数量],[价值] from [临时套装产品] order by rowid",
               {{"cpbh", r.code}});
    t.commit();
}

// Returns the first reason against deletion, or an empty text when none of the three applies.
QString ProductInUse(db::Connection& c, const QString& code)
{
    const QHash<QString, QVariant> p{{"cpbh", code}};
    if (c.scalar("select count(*) from [套装产品] where [产品编号]=:cpbh and [套装编号]<>:cpbh", p).toLongLong() > 0)
        return QStringLiteral("该产品是套装组合产品的组成部分，不能删除，可以将其禁用！");
    // Deposit rows hold no product code, so they are matched by name, and only those with goods
    // left count.
    if (c.scalar("select count(*) from [商品寄存],[产品信息] where [产品信息].[产品编号]=:cpbh "
                 "and [商品寄存].[商品名称]=[产品信息].[产品名称] and [商品寄存].[剩余数量]>0",
                 p).toLongLong() > 0)
        return QStringLiteral("该产品还有顾客寄存的商品未取出，不能删除，可以将其禁用！");
    if (c.scalar("select count(*) from [单据明细] where [产品编号]=:cpbh", p).toLongLong() > 0)
        return QStringLiteral("该产品已有入库或出库单据，不能删除，可以将其禁用！");
    return {};
}

void DeleteProduct(db::Connection& c, const QString& code)
{
    db::Transaction t(c);
    // Checked inside the transaction that deletes, so the check and the two deletes belong
    // together.
    const QString why = ProductInUse(c, code);
    if (!why.isEmpty()) throw Refused(why);
    c.exec("delete from [套装产品] where [套装编号]=:cpbh", {{"cpbh", code}});
    c.exec("delete from [产品信息] where [产品编号]=:cpbh", {{"cpbh", code}});
    t.commit();
}

} // namespace stock
