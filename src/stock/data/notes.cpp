/*
 * Books stock notes and keeps each product's quantity, value and average cost in step with them.
 * Picked lines move from one scratch table to the note's own through AddPickedLinesToNote, and
 * SaveStockNote turns the collected lines into a numbered note. The kind of note decides its
 * number prefix, its counter table and whether stock rises or falls.
 */
#include "stock/data/notes.h"
#include "core/data/docnumber.h"
#include "platform/db/db.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/money.h"
#include "stock/data/refusal.h"

#include <cmath>
#include <vector>

namespace stock {

QString notePrefix(NoteKind k) { return k == NoteKind::In ? QStringLiteral("RK") : QStringLiteral("CK"); }
QString businessType(NoteKind k)
{
    return k == NoteKind::In ? QStringLiteral("产品入库") : QStringLiteral("产品出库");
}
QString counterTable(NoteKind k) { return k == NoteKind::In ? QStringLiteral("入库单号") : QStringLiteral("出库单号"); }

double lineAmount(double price, double quantity) { return text::roundCents(price * quantity); }

bool isZeroQuantity(double q) { return std::fabs(q) < 1e-9; }

double averageCost(double value, double quantity, double oldCost)
{
    if (isZeroQuantity(quantity)) return oldCost;
    // Rounded like the cents, halves to even, after the same guard
    // against binary noise (10/3 x 1000 is judged at nine decimals).
    const double scaled = value / quantity * 1000.0;
    const double guarded = std::round(scaled * 1e6) / 1e6;
    // In the default rounding mode a half goes to the even neighbour: value 10 over quantity 4000
    // gives 2.5, which becomes 2 and a cost of 0.002.
    return std::nearbyint(guarded) / 1000.0;
}

void ClearNoteLines(db::Connection& c) { c.exec("delete from [临时货单]"); }
void ClearPickedLines(db::Connection& c) { c.exec("delete from [临时新增货单]"); }

// Count, sum and copy share one transaction. The picked lines stay in their own table, so they
// must be cleared with ClearPickedLines before the next pick or they would be added again.
double AddPickedLinesToNote(db::Connection& c)
{
    db::Transaction t(c);
    const qint64 n = c.scalar("select count(*) from [临时货单]").toLongLong();
    const double added = c.scalar("select coalesce(sum([金额]),0) from [临时新增货单]").toDouble();
    // With three lines already in the note, picked numbers 1 and 2 become 4 and 5.
    c.exec("insert into [临时货单]([序号],[产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注]) "
           "select [序号]+:n,[产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注] "
           "from [临时新增货单] order by rowid",
           {{"n", n}});
    t.commit();
    return added;
}

namespace {
struct Line {
    QString code, name, unit, packSize, note;
    double price = 0, quantity = 0, amount = 0;
};

// Reads all lines into memory in the order they were entered, which is also the order they are
// booked in.
std::vector<Line> noteLines(db::Connection& c)
{
    db::DataSet q(&c, "select [产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注] from [临时货单] order by rowid");
    q.open();
    std::vector<Line> lines;
    for (q.first(); !q.eof(); q.next())
        lines.push_back({q.asString("产品编号"), q.asString("产品名称"), q.asString("单位"), q.asString("规格"),
                         q.asString("备注"), q.asFloat("单价"), q.asFloat("数量"), q.asFloat("金额")});
    return lines;
}
}

QString SaveStockNote(db::Connection& c, const NoteHeader& h)
{
    const std::vector<Line> lines = noteLines(c);
    // The checks on the lines alone run before the transaction, so a refusal here uses up no
    // number.
    if (lines.empty()) throw Refused(QStringLiteral("单据中没有业务发生不能保存！"));
    for (const Line& l : lines)
        if (isZeroQuantity(l.quantity))
            throw Refused(QStringLiteral("产品“") + l.name + QStringLiteral("”的数量为0，不能保存！"));

    db::Transaction t(c);
    const QString number = docnumber::IssueDocumentNumber(c, notePrefix(h.kind));
    const QDateTime now = text::now();
    // The counter row carries the start of the day, while the header below keeps the full time.
    c.exec("insert into [" + counterTable(h.kind) + "]([日期],[单据号]) values(:rq,:djh)",
           {{"rq", text::dayStart(now.date())}, {"djh", number}});
    c.exec("insert into [单据汇总]([单据号],[日期],[应付金额],[实付金额],[出入类型],[业务类型],[操作员],[备注]) "
           "values(:djh,:rq,:yfje,:sfje,:crlx,:ywlx,:czy,:bz)",
           {{"djh", number}, {"rq", text::dateTimeText(now)}, {"yfje", text::roundCents(h.amount)},
            {"sfje", text::roundCents(h.amount)}, {"crlx", h.type}, {"ywlx", businessType(h.kind)},
            {"czy", h.operatorName}, {"bz", h.note}});
    const double sign = h.kind == NoteKind::In ? 1.0 : -1.0;
    db::DataSet product(&c, "select [库存数量],[库存总价],[成本价] from [产品信息] where [产品编号]=:cpbh");
    for (const Line& l : lines) {
        product.close();
        product.setParam("cpbh", l.code);
        product.open();
        if (product.isEmpty())
            throw Refused(QStringLiteral("产品编号为“") + l.code + QStringLiteral("”的产品已不存在，不能保存！"));
        const double q = product.asFloat("库存数量");
        // Stock of 10 worth 50 plus an incoming line of 5 for 40 gives 15 worth 90, so an average
        // cost of 6.
        double q2 = q + sign * l.quantity;
        // Removes a decimal remainder, so stock that is used up is stored as exactly 0.
        if (isZeroQuantity(q2)) q2 = 0;
        const double v2 = text::roundCents(product.asFloat("库存总价") + sign * l.amount);
        const double cost = averageCost(v2, q2, product.asFloat("成本价"));
        // The last column keeps the stock before this line, which RebuildStockChangeLog later
        // reads.
        c.exec("insert into [单据明细]([单据号],[产品编号],[产品名称],[单位],[规格],[单价],[数量],[金额],[备注],[变动前库存]) "
               "values(:djh,:cpbh,:cpmc,:dw,:gg,:dj,:sl,:je,:bz,:bdkc)",
               {{"djh", number}, {"cpbh", l.code}, {"cpmc", l.name}, {"dw", l.unit}, {"gg", l.packSize},
                {"dj", l.price}, {"sl", l.quantity}, {"je", l.amount}, {"bz", l.note}, {"bdkc", q}});
        c.exec("update [产品信息] set [库存数量]=:kcsl,[库存总价]=:kczj,[成本价]=:cbj where [产品编号]=:cpbh",
               {{"kcsl", q2}, {"kczj", v2}, {"cbj", cost}, {"cpbh", l.code}});
    }
    // Inside the transaction, so a failed save keeps the entered lines for another try.
    ClearNoteLines(c);
    t.commit();
    return number;
}

} // namespace stock
