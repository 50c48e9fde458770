#include "checkout/xfdjreport.h"
#include "core/services.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"

using report::Item;

namespace {
const QString InsertRow = QStringLiteral(
    "insert into [临时结账单]([编号],[项目名称],[员工],[单价],[次数],[合计],[剩余次数]) values(:bh,:xmmc,:yg,:dj,:cs,:hj,:sycs)");

// Receipt cells are texts; numbers go in as the grid would show them.
QString num(const QVariant& v) { return ui::cellText(v); }
}

TxfdjreportForm::TxfdjreportForm()
{
    report::Report& r = QuickRep1;
    r.setPageSize(QPageSize::A4);
    const double w = r.contentWidth();
    auto& title = r.band(report::BandType::Title);
    title.height = 30;
    title.add(Item::label(0, 0, w, 10, QStringLiteral("会员消费单据")).aligned(Qt::AlignCenter).sized(16).bolded());
    const double third = w / 3;
    title.add(Item::slot("QRLabel2", 0, 12, third, 7));
    title.add(Item::slot("QRLabel3", third, 12, third, 7));
    title.add(Item::slot("QRLabel4", 2 * third, 12, third, 7));
    title.add(Item::slot("QRLabel5", 0, 20, third, 7));
    title.add(Item::slot("QRLabel6", third, 20, third, 7));
    title.add(Item::slot("QRLabel7", 2 * third, 20, third, 7));

    struct Col { const char* caption; const char* field; double width; };
    const Col cols[] = {{"项目名称", "项目名称", 0.30}, {"技师编号", "员工", 0.20}, {"单价", "单价", 0.125},
                        {"次数", "次数", 0.125}, {"合计", "合计", 0.125}, {"剩余次数", "剩余次数", 0.125}};
    auto& head = r.band(report::BandType::ColumnHeader);
    auto& detail = r.band(report::BandType::Detail);
    head.height = 8;
    detail.height = 7;
    double x = 0;
    for (const Col& c : cols) {
        const double cw = w * c.width;
        head.add(Item::frame(x, 0, cw, 8));
        head.add(Item::label(x, 0, cw, 8, QString::fromUtf8(c.caption)).aligned(Qt::AlignCenter).bolded());
        detail.add(Item::frame(x, 0, cw, 7));
        detail.add(Item::dataField(QString::fromUtf8(c.field), x + 1, 0, cw - 2, 7, report::Format::Text).clipped());
        x += cw;
    }
    auto& summary = r.band(report::BandType::Summary);
    summary.height = 46;
    summary.add(Item::frame(0, 2, w, 42));
    const char* left[] = {"QRLabel8", "QRLabel9", "QRLabel10", "QRLabel11", "QRLabel13"};
    const char* right[] = {"QRLabel12", "QRLabel23", "QRLabel24", "QRLabel14", "QRLabel15"};
    for (int i = 0; i < 5; ++i) {
        summary.add(Item::slot(left[i], 3, 4 + i * 7.5, w / 2 - 4, 7));
        summary.add(Item::slot(right[i], w / 2, 4 + i * 7.5, w / 2 - 3, 7));
    }
    summary.add(Item::slot("QRLabel16", 3, 38, w - 6, 6).aligned(Qt::AlignRight | Qt::AlignVCenter));
}

void TxfdjreportForm::fillFromBasket(db::Connection& c)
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
    db::DataSet k(&c, "select * from [临时消费套餐] where [本次消费次数]<>0 order by [编号]");
    k.open();
    for (k.first(); !k.eof(); k.next())
        c.exec(InsertRow, {{"bh", k.asInt("编号")}, {"xmmc", k.asString("项目名称")}, {"yg", k.asString("员工")},
                           {"dj", QString("")}, {"cs", num(k.value("本次消费次数"))}, {"hj", QString("")},
                           {"sycs", QString::number(k.asInt("卡内剩余次数") - k.asInt("本次消费次数"))}});
}

void TxfdjreportForm::fillFromBill(db::Connection& c, const QString& billNo, const QString& cardNo)
{
    c.exec("delete from [临时结账单]");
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

report::Report& TxfdjreportForm::Prepare(const QHash<QString, QString>& captions)
{
    auto& rows = dorvexDMForm->ADODS_tmpjzd;
    rows.close();
    rows.open();
    QuickRep1.setDataSet(&rows);
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) QuickRep1.setText(it.key(), it.value());
    return QuickRep1;
}

namespace checkout {
void ReprintSelectedBill()
{
    if (!dorvexDMForm) return;
    const QString card = services::currentCard();
    auto& bills = dorvexDMForm->ADOQ_mainhyxf;
    if (card.isEmpty() || !ui::hasRows(bills)) return;
    if (!ui::confirm(QStringLiteral("确定要补打消费单吗？"))) return;
    try {
        db::Connection& c = dorvexDMForm->mainADOC;
        const QString billNo = bills.asString("消费单号");
        db::DataSet bill(&c, "select * from [会员消费] where [消费单号]=:xfdh");
        bill.setParam("xfdh", billNo);
        bill.open();
        TxfdjreportForm::fillFromBill(c, billNo, card);
        auto money = [&](const char* f) { return text::moneyYuan(bill.asFloat(QString::fromUtf8(f))); };
        static TxfdjreportForm form;
        report::Report& r = form.Prepare({
            {"QRLabel2", QStringLiteral("消费单号：") + billNo},
            {"QRLabel3", QStringLiteral("会员卡号：") + card},
            {"QRLabel4", QStringLiteral("会员姓名：") + services::consoleLabel("Label12")},
            {"QRLabel5", QStringLiteral("会员类型：") + services::consoleLabel("Label13")},
            {"QRLabel6", QStringLiteral("累计消费：") + console::consumptionTotalAmount(services::consoleLabel("Label20"))},
            {"QRLabel7", QStringLiteral("卡内余额：") + services::consoleLabel("Label16")},
            {"QRLabel8", QStringLiteral("本次消费：") + money("实收金额")},
            {"QRLabel9", QStringLiteral("现金付款：") + money("现金")},
            {"QRLabel10", QStringLiteral("储值卡付款：") + money("储值卡")},
            {"QRLabel11", QStringLiteral("支付宝付款：") + money("支付宝")},
            {"QRLabel12", QStringLiteral("微信付款：") + money("微信")},
            {"QRLabel23", QStringLiteral("信用卡付款：") + money("信用卡")},
            {"QRLabel24", QStringLiteral("代金券付款：") + money("代金券")},
            {"QRLabel13", QStringLiteral("本次积分：") + QString::number(bill.asInt("所得积分")) + QStringLiteral("分")},
            {"QRLabel14", QStringLiteral("备注：") + bill.asString("消费备注")},
            {"QRLabel15", QStringLiteral("操作员：") + session::CurrentOperator()},
            {"QRLabel16", QStringLiteral("打印时间：") + text::dateTimeText(text::now())},
        });
        report::ShowReportPreview(r);
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}
}
