/*
 * Defines the printed lists of the stock windows. Each constructor builds its report once from a
 * title and columns (heading, field name, width), with nullptr for the dataset. Prepare then sets
 * the caller's dataset, fills the texts and returns a reference to the member QuickRep1, so the
 * same layout serves every printing. That reference is valid only as long as the report object
 * lives.
 */
#include "stock/stockreports.h"
#include "platform/db/db.h"
#include "platform/text/clock.h"
#include "stock/stocklists.h"

using report::Column;
using report::Format;

namespace {
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// A null dataset counts as 0 records, giving "记录数：0"; 12 records give "记录数：12".
QString countText(const db::DataSet* ds)
{
    return QStringLiteral("记录数：") + QString::number(ds ? ds->recordCount() : 0);
}
QString periodText(const QString& from, const QString& to)
{
    return QStringLiteral("查询日期：") + from + QStringLiteral(" 至 ") + to;
}
// The names listed here must be the same strings that Prepare passes to setText. "Summary" is not
// among them, although each Prepare sets it.
report::ListOptions withSlots(const QStringList& names)
{
    report::ListOptions o;
    o.titleSlots = names;
    return o;
}
// A column is totalled only when sum is passed as true. Unit prices leave it out, since adding
// them up across products means nothing; amounts ask for it.
Column money(const QString& title, const QString& field, double w, bool sum = false)
{
    return {title, field, w, Right, Format::Money, sum};
}
Column number(const QString& title, const QString& field, double w, bool sum = false)
{
    return {title, field, w, Right, Format::Number, sum};
}
}

// Built without title slots, so Prepare has only the summary to fill. Stock quantity and stock
// value are totalled, the sale price is not.
TcpxxreportForm::TcpxxreportForm()
{
    QuickRep1 = report::Report::makeList(
        QStringLiteral("产品基本信息"), nullptr,
        {{"产品编号", "产品编号", 20}, {"产品名称", "产品名称", 0}, {"类别", "类别", 18}, {"条码", "条码", 24},
         {"单位", "单位", 10}, {"规格", "规格", 16}, money("售价", "售价", 16), number("库存数量", "库存数量", 18, true),
         money("库存总价", "库存总价", 20, true)});
}

report::Report& TcpxxreportForm::Prepare(const db::DataSet* list)
{
    QuickRep1.setDataSet(list);
    QuickRep1.setText(QStringLiteral("Summary"), countText(list));
    return QuickRep1;
}

TkcbdmxreportForm::TkcbdmxreportForm()
{
    QuickRep1 = report::Report::makeList(
        QStringLiteral("库存变动明细"), nullptr,
        {{"日期", "日期", 38, Qt::AlignLeft, Format::DateTime}, {"产品编号", "产品编号", 18}, {"产品名称", "产品名称", 0},
         {"单位", "单位", 10}, {"规格", "规格", 14}, {"变动说明", "变动说明", 18},
         number("增加库存", "增加库存", 16, true), number("减少库存", "减少库存", 16, true),
         number("当前库存", "变动前库存", 16, true)},
        withSlots({"Period", "PrintTime"}));
}

report::Report& TkcbdmxreportForm::Prepare(const db::DataSet* log, const QString& from, const QString& to)
{
    QuickRep1.setDataSet(log);
    // The period is printed as the caller passes it; it is not worked out from the rows.
    QuickRep1.setText("Period", periodText(from, to));
    QuickRep1.setText("PrintTime", stock::printTimeText());
    QuickRep1.setText("Summary", countText(log));
    return QuickRep1;
}

// side becomes part of the title, the headings and the field names alike: In reads 入库单号 and 入库类型,
// Out reads 出库单号 and 出库类型. The dataset passed to Prepare must therefore be of the same kind as the
// report.
TrkhzdjreportForm::TrkhzdjreportForm(stock::NoteKind kind)
{
    const QString side = kind == stock::NoteKind::In ? QStringLiteral("入库") : QStringLiteral("出库");
    QuickRep1 = report::Report::makeList(
        side + QStringLiteral("单据"), nullptr,
        {{side + "单号", side + "单号", 32}, {"日期", "日期", 36, Qt::AlignLeft, Format::DateTime},
         money("应付金额", "应付金额", 20, true), money("实付金额", "实付金额", 20, true),
         {side + "类型", side + "类型", 20}, {"操作员", "操作员", 18}, {"备    注", "备注", 0}},
        withSlots({"Period", "PrintTime"}));
}

report::Report& TrkhzdjreportForm::Prepare(const db::DataSet* notes, const QString& from, const QString& to)
{
    QuickRep1.setDataSet(notes);
    QuickRep1.setText("Period", periodText(from, to));
    QuickRep1.setText("PrintTime", stock::printTimeText());
    QuickRep1.setText("Summary", countText(notes));
    return QuickRep1;
}

// Date, type, unit price and quantity carry the prefix of the kind, while 单据号, the product fields
// and 金额 are named alike for both. Quantity and amount are totalled, the unit price is not.
TrkhzmxreportForm::TrkhzmxreportForm(stock::NoteKind kind)
{
    const QString side = kind == stock::NoteKind::In ? QStringLiteral("入库") : QStringLiteral("出库");
    QuickRep1 = report::Report::makeList(
        side + QStringLiteral("单明细查询表"), nullptr,
        {{side + "日期", side + "日期", 34, Qt::AlignLeft, Format::DateTime}, {"单据号", "单据号", 30},
         {"产品编号", "产品编号", 18}, {"产品名称", "产品名称", 0}, {"单位", "单位", 10}, {side + "类型", side + "类型", 18},
         money(side + "单价", side + "单价", 16), number(side + "数量", side + "数量", 16, true),
         money("金额", "金额", 18, true)},
        withSlots({"Period", "PrintTime"}));
}

// TrkcxForm passes the lines of the whole period here, not those of the note clicked.
report::Report& TrkhzmxreportForm::Prepare(const db::DataSet* lines, const QString& from, const QString& to)
{
    QuickRep1.setDataSet(lines);
    QuickRep1.setText("Period", periodText(from, to));
    QuickRep1.setText("PrintTime", stock::printTimeText());
    QuickRep1.setText("Summary", countText(lines));
    return QuickRep1;
}

// The first heading differs from its field: 寄存商品 is read from 产品名称.
TtjjcreportForm::TtjjcreportForm()
{
    QuickRep1 = report::Report::makeList(
        QStringLiteral("寄存商品单"), nullptr,
        {{"寄存商品", "产品名称", 0}, {"单位", "单位", 24}, number("寄存数量", "寄存数量", 30, true), {"有效期", "有效期", 36}},
        withSlots({"Header", "Time"}));
}

report::Report& TtjjcreportForm::Prepare(const db::DataSet* items, const QString& number, const QString& card,
                                         const QString& name, const QString& phone)
{
    QuickRep1.setDataSet(items);
    // Everything goes into one text: number 7, card 15 and name X give "单号：7  卡号：15  客人：X  " and
    // then the phone. An empty card still leaves its label in place.
    QuickRep1.setText("Header", QStringLiteral("单号：") + number + QStringLiteral("  卡号：") + card +
                                    QStringLiteral("  客人：") + name + QStringLiteral("  ") + phone);
    // The moment of this call, to the second, not a time read from the items.
    QuickRep1.setText("Time", QStringLiteral("时间：") + text::now().toString("yyyy-MM-dd hh:mm:ss") + QStringLiteral("  "));
    QuickRep1.setText("Summary", countText(items));
    return QuickRep1;
}

// Neither quantity is totalled here, unlike 寄存数量 on the deposit slip.
TspjcreportForm::TspjcreportForm()
{
    QuickRep1 = report::Report::makeList(
        QStringLiteral("商品寄存记录"), nullptr,
        {{"寄存单号", "寄存单号", 30}, {"卡号", "卡号", 14}, {"客人姓名", "客人姓名", 16}, {"联系电话", "联系电话", 22},
         {"商品名称", "商品名称", 0}, number("数量", "数量", 10), number("剩余数量", "剩余数量", 16), {"有效期", "有效期", 20},
         {"寄存时间", "寄存时间", 34, Qt::AlignLeft, Format::DateTime}},
        withSlots({"PrintTime"}));
}

report::Report& TspjcreportForm::Prepare(const db::DataSet* deposits)
{
    QuickRep1.setDataSet(deposits);
    // Written out here because stock::printTimeText stops at the minute and adds trailing blanks,
    // whereas this text shows seconds.
    QuickRep1.setText("PrintTime", QStringLiteral("打印时间：") + text::now().toString("yyyy-MM-dd hh:mm:ss"));
    QuickRep1.setText("Summary", countText(deposits));
    return QuickRep1;
}

// Differs from the deposit list in showing the quantity taken and the time of taking out next to
// the time of deposit.
TspqcreportForm::TspqcreportForm()
{
    QuickRep1 = report::Report::makeList(
        QStringLiteral("商品取出记录"), nullptr,
        {{"寄存单号", "寄存单号", 30}, {"卡号", "卡号", 14}, {"客人姓名", "客人姓名", 16}, {"联系电话", "联系电话", 22},
         {"商品名称", "商品名称", 0}, number("取出数量", "取出数量", 16), number("剩余数量", "剩余数量", 16),
         {"寄存时间", "寄存时间", 34, Qt::AlignLeft, Format::DateTime},
         {"取出时间", "取出时间", 34, Qt::AlignLeft, Format::DateTime}},
        report::ListOptions{QPageLayout::Portrait, {10, 10, 10, 10}, {"PrintTime"}});
}

// Has to be called again for each printing: the time and the record count are plain texts made
// here and do not follow later changes.
report::Report& TspqcreportForm::Prepare(const db::DataSet* takeOuts)
{
    QuickRep1.setDataSet(takeOuts);
    QuickRep1.setText("PrintTime", QStringLiteral("打印时间：") + text::now().toString("yyyy-MM-dd hh:mm:ss"));
    QuickRep1.setText("Summary", countText(takeOuts));
    return QuickRep1;
}
