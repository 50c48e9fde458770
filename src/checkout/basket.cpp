/*
 * Prices items and keeps the lines of the temporary sale tables. startBasket empties the three
 * baskets, the append functions add service and product lines and return their ids, and lineKey
 * gives the key under which a line's staff is filed. That staff is edited in the working table
 * 临时员工提成1, which loadWorkingStaff fills and saveWorkingStaff copies back to 临时员工提成2. The functions
 * share the data module's connection and datasets, so the datasets are closed before they get new
 * parameters.
 */
#include "checkout/basket.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"

#include <algorithm>

namespace checkout {
namespace {
db::Connection& conn() { return dorvexDMForm->mainADOC; }
}

ItemPrice priceItem(const QString& kind, const QString& number, double listPrice, const QString& cardType,
                    const QDate& today)
{
    ItemPrice out;
    if (!cardType.isEmpty() && cardType != QStringLiteral("无")) {
        auto& card = dorvexDMForm->ADOQ_hykmcxx;
        card.close();
        card.setParam("hykmc", cardType);
        card.open();
        // An unknown card type leaves the rate at its default of 1, the full price.
        if (!card.isEmpty())
            out.rate = card.asFloat(kind == ServiceKind ? QStringLiteral("服务折扣") : QStringLiteral("产品折扣"));
        card.close();
    }
    out.price = text::roundCents(listPrice * out.rate);

    auto& promo = dorvexDMForm->ADOQ_cxsz;
    promo.close();
    promo.setParam("lb", kind);
    promo.setParam("bh", number);
    promo.setParam("hylx", cardType.isEmpty() ? ui::NoMatchKey : cardType);
    promo.open();
    if (!promo.isEmpty()) {
        const QString day = text::dateText(today);
        const QString from = promo.asString("促销日期起").left(10);
        const QString to = promo.asString("促销日期止").left(10);
        // The dates are compared as text, which needs the same year-month-day layout on both
        // sides. Both end days count as part of the promotion.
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
                // The rate is worked back from the price and rounded to two decimals: 30 less 10
                // is 20, and 20 / 30 is kept as 0.67. Multiplying it by the list price gives 20.1,
                // so the price is the figure to charge. A list price of 0 can't be divided by.
                if (listPrice != 0) out.rate = text::roundCents(out.price / listPrice);
            }
        }
    }
    promo.close();
    // Neither a promotion nor a discount may make the price negative.
    if (out.price < 0) {
        // For example, 30 off a list price of 20 gives -10, which becomes price 0 and rate 0.
        out.price = 0;
        if (listPrice != 0) out.rate = 0;
    }
    return out;
}

double amountDue(double grandTotal, bool truncate, bool round)
{
    // A total of 128.50 becomes 128 with truncate, 129 with round alone and stays 128.50 with
    // neither.
    double d = grandTotal;
    if (truncate) d = text::truncYuan(grandTotal);
    else if (round) d = text::roundYuan(grandTotal);
    return text::toDouble(text::formatMoney(d));
}

qint64 lineKey(const db::DataSet& row)
{
    // New lines are written with 0 here, which marks them as not coming from a held bill.
    const qint64 held = row.asInt("原编号");
    return held != 0 ? held : row.asInt("编号");
}

int startBasket(const QString& cardNo)
{
    TdorvexDMForm& dm = *dorvexDMForm;
    // Closed before their tables are emptied and left closed, so the caller opens them again to
    // see the new lines.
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
        // Price and minutes come from the service itself, not from the package row; a service no
        // longer on file gives 0 for both.
        db::DataSet service(&conn(), "select [单价],[服务时间(分钟)] from [服务项目] where [项目编号]=:xmbh");
        service.setParam("xmbh", no);
        service.open();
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

// The line starts with rate 1, the list price as its price, and count, total and points at 0.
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
    // Read straight after the insert, because another insert on this connection would change it.
    return conn().lastInsertId();
}

namespace {
// Total and points follow from the quantity: price 12.50, quantity 2 and 5 points a unit give
// 25.00 and 10. Quantity 0 makes both 0, which is what a provisional line needs.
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

void loadWorkingStaff(const QString& kind, qint64 key)
{
    // The dataset is closed while its table is refilled, then opened on the new rows.
    auto& list = dorvexDMForm->ADODS_tmpygtc1;
    list.close();
    conn().exec("delete from [临时员工提成1]");
    // Key 0 stands for a line without saved staff and leaves the working list empty.
    if (key != 0)
        conn().exec("insert into [临时员工提成1] select [员工编号],[员工姓名],[员工类型],[提成方式],[点单方式],"
                    "[提成比例(%)],[提成金额] from [临时员工提成2] where [类别]=:lb and [编号]=:bh order by [员工编号]",
                    {{"lb", kind}, {"bh", key}});
    list.open();
}

QString saveWorkingStaff(const QString& kind, qint64 key)
{
    // The old rows go first, so saving a line twice doesn't double its staff.
    deleteLineStaff(kind, key);
    db::DataSet list(&conn(), "select * from [临时员工提成1] order by rowid");
    list.open();
    QString staffText;
    for (list.first(); !list.eof(); list.next()) {
        // The values have no column list, so their order must match the table's columns.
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
        // Employees 01 and 07 give "01 07 ", with the closing blank kept.
        staffText += list.asString("员工编号") + ' ';
    }
    return staffText;
}

void deleteLineStaff(const QString& kind, qint64 key)
{
    // The kind is needed beside the key, since the baskets are separate tables and their ids can
    // coincide.
    conn().exec("delete from [临时员工提成2] where [类别]=:lb and [编号]=:bh", {{"lb", kind}, {"bh", key}});
}

bool hasCommissionPlan(const QString& kind, const QString& number)
{
    // A row whose three amounts are 0 or null doesn't count as a plan.
    return conn().scalar("select count(*) from [销售提成设置] where [类别]=:lb and [编号]=:bh and "
                         "([轮单提成金额]<>0 or [点单提成金额]<>0 or [其它提成金额]<>0)",
                         {{"lb", kind}, {"bh", number}}).toLongLong() > 0;
}

} // namespace checkout
