/*
 * Moves a sale between the three basket tables and a bill whose 挂单 is set. A hold copies the
 * basket lines into 消费明细 and adds a header without payments. A resume rebuilds the basket from
 * those lines plus the current item, product and member records, and a delete removes lines and
 * header. The writes of an operation share one transaction on the caller's connection. The key in
 * 原编号 makes the round trip, so lineKey still leads to a line's staff rows in 临时员工提成2, which this
 * code leaves where they are.
 */
#include "checkout/data/heldbills.h"
#include "checkout/data/posting.h"
#include "core/data/docnumber.h"
#include "core/data/session.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

namespace checkout {
namespace {
// Payments, debt and points are fixed at 0 and 挂单 at 1: a held bill has taken no money and earned
// nothing yet.
const QString InsertBill = QStringLiteral(
    "insert into [会员消费] ([消费单号],[会员卡号],[消费日期],[优惠前],[优惠金额],[应收金额],[签单金额],[实收金额],"
    "[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[欠款金额],[签单人],[所得积分],[操作员],[消费备注],[挂单])"
    " values(:xfdh,:hykh,:xfrq,:yhq,:yhje,:ysje,:qdje,:ssje,0,0,0,0,0,0,0,:qdr,0,:czy,:xfbz,1)");

// These must equal the 消费类型 that insertServiceBillLine and insertProductBillLine write, or a
// resume finds no lines.
const QString ServiceLineType = QStringLiteral("护理消费");
const QString ProductLineType = QStringLiteral("产品消费");

double sumOf(db::Connection& c, const QString& billNo, const QString& kind, const char* column)
{
    // A column name cannot be bound as a parameter, so it is joined into the text and must be a
    // fixed name from the code. A bill without lines of the kind gives a null sum, which reads as
    // 0.
    return c.scalar(QStringLiteral("select sum([") + QString::fromUtf8(column) +
                        QStringLiteral("]) from [消费明细] where [消费单号]=:xfdh and [消费类型]=:xflx"),
                    {{"xfdh", billNo}, {"xflx", kind}}).toDouble();
}
} // namespace

HoldFault holdBill(db::Connection& c, const HoldRequest& r, QString* billNo)
{
    const QString remark = text::trimmed(r.remark);
    if (remark.isEmpty()) return HoldFault::NoRemark;
    // Package lines with 0 uses are just the member's listed items, so they do not make a basket
    // worth holding. Both refusals come before a number is issued, so a refused hold uses none up.
    const qint64 lines =
        c.scalar("select count(*) from [临时消费服务]").toLongLong() +
        c.scalar("select count(*) from [临时消费产品]").toLongLong() +
        c.scalar("select count(*) from [临时消费套餐] where [本次消费次数]<>0").toLongLong();
    if (lines == 0) return HoldFault::Empty;

    db::Transaction t(c);
    const QString no = docnumber::IssueDocumentNumber(c, "XF");
    const QString op = session::CurrentOperator();
    double before = 0;

    db::DataSet s(&c, "select * from [临时消费服务] order by [编号]");
    s.open();
    for (s.first(); !s.eof(); s.next()) {
        insertServiceBillLine(c, no, s);
        // 优惠前 sums list price times count: 2 services at 100 and 1 product at 50 give 250, and
        // with 220 due 优惠金额 becomes 30. Package lines add nothing, as they are billed at price 0.
        before += s.asFloat("原价") * double(s.asInt("次数"));
    }
    db::DataSet p(&c, "select * from [临时消费产品] order by [编号]");
    p.open();
    for (p.first(); !p.eof(); p.next()) {
        insertProductBillLine(c, no, p);
        before += p.asFloat("原价") * double(p.asInt("数量"));
    }
    db::DataSet k(&c, "select * from [临时消费套餐] where [本次消费次数]<>0 order by [编号]");
    k.open();
    for (k.first(); !k.eof(); k.next())
        insertPackageBillLine(c, no, k);

    before = text::roundCents(before);
    c.exec(InsertBill, {{"xfdh", no}, {"hykh", r.cardNo}, {"xfrq", text::dateTimeText(text::now())},
                        {"yhq", before}, {"yhje", text::roundCents(before - r.amountDue)}, {"ysje", r.amountDue},
                        {"qdje", r.signOff}, {"ssje", r.toCollect}, {"qdr", op}, {"czy", op}, {"xfbz", remark}});
    t.commit();
    if (billNo) *billNo = no;
    return HoldFault::None;
}

bool isHeld(db::Connection& c, const QString& billNo)
{
    return c.scalar("select count(*) from [会员消费] where [消费单号]=:xfdh and [挂单]<>0", {{"xfdh", billNo}})
               .toLongLong() > 0;
}

std::optional<ResumedBill> resumeHeldBill(db::Connection& c, const QString& billNo)
{
    db::DataSet bill(&c, "select * from [会员消费] where [消费单号]=:xfdh and [挂单]<>0");
    bill.setParam("xfdh", billNo);
    bill.open();
    if (bill.isEmpty()) return std::nullopt;
    ResumedBill r;
    r.billNo = billNo;
    r.cardNo = bill.asString("会员卡号");
    r.amountDue = bill.asFloat("应收金额");
    r.signOff = bill.asFloat("签单金额");
    r.remark = bill.asString("消费备注");

    db::DataSet m(&c, "select * from [会员信息] where [会员卡号]=:hykh");
    m.setParam("hykh", r.cardNo);
    m.open();
    // Both empty returns come before the baskets are emptied, so the sale in progress survives a
    // failed resume.
    if (m.isEmpty()) return std::nullopt;
    r.memberName = m.asString("会员姓名");
    r.memberType = m.asString("会员类型");
    r.consumed = m.asFloat("已消费金额");
    r.points = m.asInt("积分");
    r.balance = m.asFloat("卡内余额");
    r.packageName = QStringLiteral("无");
    const QString package = m.asString("套餐编号");
    if (!package.isEmpty() && package != QStringLiteral("无")) {
        const QVariant name =
            c.scalar("select [套餐名称] from [套餐信息] where [套餐编号]=:tcbh", {{"tcbh", package}});
        if (!name.isNull()) r.packageName = name.toString();
    }
    // Package lines are left out of the totals because they are stored with 总额 0.
    r.serviceTotal = text::roundCents(sumOf(c, billNo, ServiceLineType, "总额"));
    r.productTotal = text::roundCents(sumOf(c, billNo, ProductLineType, "总额"));

    db::Transaction t(c);
    c.exec("delete from [临时消费服务]");
    c.exec("delete from [临时消费产品]");
    c.exec("delete from [临时消费套餐]");

    db::DataSet lines(&c, "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]=:xflx order by [项目编号]");
    lines.setParam("xfdh", billNo);
    lines.setParam("xflx", ServiceLineType);
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) {
        db::DataSet item(&c, "select * from [服务项目] where [项目编号]=:xmbh");
        item.setParam("xmbh", lines.asString("项目编号"));
        item.open();
        const qint64 minutes = item.asInt("服务时间(分钟)");
        // 积分 takes the held line's points for the whole line, while 单位积分 takes the item record's
        // 积分, the points of one unit. The two records use the same column name for different
        // things.
        c.exec("insert into [临时消费服务]([项目编号],[项目名称],[原价],[折扣],[优惠价],[次数],[合计],[积分],[床位],"
               "[促销方案],[服务时间],[启用积分],[单位积分],[员工],[几天后回访],[几天护理一次],[原编号],[底价]) "
               "values(:xmbh,:xmmc,:yj,:zk,:yhj,:cs,:hj,:jf,:cw,:cxfa,:fwsj,:qyjf,:dwjf,:yg,:jthf,:jthl,:ybh,:dj)",
               {{"xmbh", lines.asString("项目编号")}, {"xmmc", lines.asString("项目名称")},
                {"yj", lines.asFloat("原价")}, {"zk", lines.asFloat("折扣")}, {"yhj", lines.asFloat("单价")},
                {"cs", lines.asInt("数量")}, {"hj", lines.asFloat("总额")}, {"jf", lines.asInt("积分")},
                {"cw", lines.asString("床位")}, {"cxfa", lines.asString("促销方案")},
                {"fwsj", minutes != 0 ? QStringLiteral("本次服务需要") + QString::number(minutes) + QStringLiteral("分钟")
                                      : QString("")},
                {"qyjf", item.asBool("启用积分")}, {"dwjf", item.asInt("积分")}, {"yg", lines.asString("员工")},
                {"jthf", item.asInt("几天后回访")}, {"jthl", item.asInt("几天护理一次")},
                {"ybh", lines.asInt("原编号")}, {"dj", item.asFloat("底价")}});
    }
    // The query is reused for the products: it is closed, given the other 消费类型 and opened again,
    // while the bill number stays bound.
    lines.close();
    lines.setParam("xflx", ProductLineType);
    lines.open();
    for (lines.first(); !lines.eof(); lines.next()) {
        db::DataSet product(&c, "select * from [产品信息] where [产品编号]=:cpbh");
        product.setParam("cpbh", lines.asString("项目编号"));
        product.open();
        c.exec("insert into [临时消费产品]([产品编号],[产品名称],[原价],[折扣],[优惠价],[数量],[合计],[积分],[套装],"
               "[促销方案],[启用积分],[单位积分],[员工],[库存数量],[原编号],[底价]) "
               "values(:cpbh,:cpmc,:yj,:zk,:yhj,:sl,:hj,:jf,:tz,:cxfa,:qyjf,:dwjf,:yg,:kcsl,:ybh,:dj)",
               {{"cpbh", lines.asString("项目编号")}, {"cpmc", lines.asString("项目名称")},
                {"yj", lines.asFloat("原价")}, {"zk", lines.asFloat("折扣")}, {"yhj", lines.asFloat("单价")},
                {"sl", lines.asInt("数量")}, {"hj", lines.asFloat("总额")}, {"jf", lines.asInt("积分")},
                {"tz", product.asBool("套装组合")}, {"cxfa", lines.asString("促销方案")},
                {"qyjf", product.asBool("启用积分")}, {"dwjf", product.asInt("积分")}, {"yg", lines.asString("员工")},
                {"kcsl", product.asFloat("库存数量")}, {"ybh", lines.asInt("原编号")}, {"dj", product.asFloat("底价")}});
    }

    // The join starts from what the member holds now, so a held package line whose item has left
    // 会员套餐 or 服务项目 is not put back.
    db::DataSet items(&c,
                      "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[单价] from [会员套餐],[服务项目] "
                      "where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh "
                      "order by [会员套餐].[项目编号]");
    items.setParam("hykh", r.cardNo);
    items.open();
    for (items.first(); !items.eof(); items.next()) {
        db::DataSet held(&c, "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]='套餐消费' "
                             "and [项目编号]=:xmbh");
        held.setParam("xfdh", billNo);
        held.setParam("xmbh", items.asString("项目编号"));
        held.open();
        // An item without a held line is still listed, with 0 uses and 原编号 0, since it has no held
        // key.
        const qint64 uses = held.isEmpty() ? 0 : held.asInt("数量");
        c.exec("insert into [临时消费套餐]([项目编号],[项目名称],[卡内剩余次数],[本次消费次数],[床位],[服务时间],[单价],"
               "[员工],[原编号]) values(:xmbh,:xmmc,:sycs,:bccs,:cw,:fwsj,:dj,:yg,:ybh)",
               {{"xmbh", items.asString("项目编号")}, {"xmmc", items.asString("项目名称")},
                {"sycs", items.asInt("剩余次数")}, {"bccs", uses}, {"cw", held.asString("床位")},
                {"fwsj", items.asInt("服务时间(分钟)")}, {"dj", items.asFloat("单价")},
                {"yg", held.asString("员工")}, {"ybh", held.isEmpty() ? 0 : held.asInt("原编号")}});
        r.packageUses += int(uses);
        ++r.packageLines;
    }
    t.commit();
    return r;
}

bool deleteHeldBill(db::Connection& c, const QString& billNo)
{
    db::Transaction t(c);
    // The test must precede the first delete, which does not look at 挂单 and would strip a posted
    // bill of its lines.
    if (!isHeld(c, billNo)) return false;
    c.exec("delete from [消费明细] where [消费单号]=:xfdh", {{"xfdh", billNo}});
    c.exec("delete from [会员消费] where [消费单号]=:xfdh and [挂单]<>0", {{"xfdh", billNo}});
    t.commit();
    return true;
}

} // namespace checkout
