/*
 * Builds the receipt table 临时结账单 either from the open sale basket or from the stored lines of a
 * posted bill, and reads a bill's payment figures back for a reprint. Both fills empty the table
 * first, then write services, products and package uses in that order through one shared insert,
 * so the two receipts have the same shape. They differ in where the uses left come from: worked
 * out from the basket, or read from the member's package rows.
 */
#include "checkout/data/receipt.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

namespace checkout {
namespace {
const QString InsertRow = QStringLiteral(
    "insert into [临时结账单]([编号],[项目名称],[员工],[单价],[次数],[合计],[剩余次数]) values(:bh,:xmmc,:yg,:dj,:cs,:hj,:sycs)");

// Receipt cells are texts; numbers go in as the grid would show them.
QString num(const QVariant& v)
{
    // Tested first, because a NULL number would otherwise convert to 0 and print as a figure
    // instead of an empty cell.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return text::formatNumber(v.toDouble());
    return v.toString();
}
}

void fillReceiptFromBasket(db::Connection& c)
{
    c.exec("delete from [临时结账单]");
    db::DataSet s(&c, "select * from [临时消费服务] order by [编号]");
    s.open();
    for (s.first(); !s.eof(); s.next())
        c.exec(InsertRow, {{"bh", s.asInt("编号")}, {"xmmc", s.asString("项目名称")}, {"yg", s.asString("员工")},
                           {"dj", num(s.value("优惠价"))}, {"cs", num(s.value("次数"))}, {"hj", num(s.value("合计"))},
                           {"sycs", QString("")}});
    db::DataSet p(&c, "select * from [临时消费产品] order by [编号]");
    p.open();
    for (p.first(); !p.eof(); p.next())
        c.exec(InsertRow, {{"bh", p.asInt("编号")}, {"xmmc", p.asString("产品名称")}, {"yg", p.asString("员工")},
                           {"dj", num(p.value("优惠价"))}, {"cs", num(p.value("数量"))}, {"hj", num(p.value("合计"))},
                           {"sycs", QString("")}});
    // Package items without a use in this sale stay off the receipt. The basket holds the count
    // before the sale, so the uses taken are subtracted here: 10 on the card and 2 taken print 8.
    db::DataSet k(&c, "select * from [临时消费套餐] where [本次消费次数]<>0 order by [编号]");
    k.open();
    for (k.first(); !k.eof(); k.next())
        c.exec(InsertRow, {{"bh", k.asInt("编号")}, {"xmmc", k.asString("项目名称")}, {"yg", k.asString("员工")},
                           {"dj", QString("")}, {"cs", num(k.value("本次消费次数"))}, {"hj", QString("")},
                           {"sycs", QString::number(k.asInt("卡内剩余次数") - k.asInt("本次消费次数"))}});
}

void fillReceiptFromBill(db::Connection& c, const QString& billNo, const QString& cardNo)
{
    c.exec("delete from [临时结账单]");
    // One shared query serves all three kinds, so it is closed before its parameters change and
    // again after each pass. A caller must not be walking the same query meanwhile.
    auto& lines = dorvexDMForm->ADOQ_xfmxdhlx;
    for (const char* kind : {"护理消费", "产品消费", "套餐消费"}) {
        const bool package = QString::fromUtf8(kind) == QStringLiteral("套餐消费");
        lines.close();
        lines.setParam("xfdh", billNo);
        lines.setParam("xflx", QString::fromUtf8(kind));
        lines.open();
        for (lines.first(); !lines.eof(); lines.next()) {
            QString left;
            if (package)
                left = QString::number(c.scalar("select [剩余次数] from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh",
                                                {{"hykh", cardNo}, {"xmbh", lines.asString("项目编号")}}).toLongLong());
            c.exec(InsertRow, {{"bh", lines.asInt("编号")}, {"xmmc", lines.asString("项目名称")},
                               {"yg", lines.asString("员工")},
                               {"dj", package ? QString("") : num(lines.value("单价"))},
                               {"cs", num(lines.value("数量"))},
                               {"hj", package ? QString("") : num(lines.value("总额"))}, {"sycs", left}});
        }
        lines.close();
    }
}

// The result has no found flag, so the bill number must name an existing 会员消费 row.
BillFigures readBillFigures(db::Connection& c, const QString& billNo)
{
    db::DataSet bill(&c, "select * from [会员消费] where [消费单号]=:xfdh");
    bill.setParam("xfdh", billNo);
    bill.open();
    BillFigures f;
    f.collected = bill.asFloat("实收金额");
    f.cash = bill.asFloat("现金");
    f.storedValue = bill.asFloat("储值卡");
    f.alipay = bill.asFloat("支付宝");
    f.wechat = bill.asFloat("微信");
    f.creditCard = bill.asFloat("信用卡");
    f.voucher = bill.asFloat("代金券");
    f.points = bill.asInt("所得积分");
    f.remark = bill.asString("消费备注");
    return f;
}

} // namespace checkout
