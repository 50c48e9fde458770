/*
 * Lays out the sale receipt and reprints it for the bill selected at the front desk. The
 * constructor places named slots and data fields once; Prepare then attaches the receipt lines and
 * fills the slots by name. ReprintSelectedBill reads the bill's figures, has its lines written,
 * and passes the captions to Prepare before it opens the preview.
 */
#include "checkout/xfdjreport.h"
#include "checkout/data/receipt.h"
#include "core/services.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/guard.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"

using report::Item;

// The slot names must match the keys given to Prepare, because they are the only link between a
// caption and its place on the page.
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
    // Each entry holds the heading, the field printed under it and the share of the page width.
    // The shares add up to 1, so the table fills the width exactly; a new column has to take its
    // share from the others. The 技师编号 heading stands over the field 员工.
    const Col cols[] = {{"项目名称", "项目名称", 0.30}, {"技师编号", "员工", 0.20}, {"单价", "单价", 0.125},
                        {"次数", "次数", 0.125}, {"合计", "合计", 0.125}, {"剩余次数", "剩余次数", 0.125}};
    auto& head = r.band(report::BandType::ColumnHeader);
    auto& detail = r.band(report::BandType::Detail);
    head.height = 8;
    detail.height = 7;
    double x = 0;
    // x carries the left edge from column to column, keeping heading and detail cells aligned. On
    // a width of 200 the columns measure 60, 40 and four times 25.
    for (const Col& c : cols) {
        const double cw = w * c.width;
        head.add(Item::frame(x, 0, cw, 8));
        head.add(Item::label(x, 0, cw, 8, QString::fromUtf8(c.caption)).aligned(Qt::AlignCenter).bolded());
        detail.add(Item::frame(x, 0, cw, 7));
        // The text is inset by 1 on each side and clipped, so a long name cannot run over the
        // frame into the next cell.
        detail.add(Item::dataField(QString::fromUtf8(c.field), x + 1, 0, cw - 2, 7, report::Format::Text).clipped());
        x += cw;
    }
    auto& summary = r.band(report::BandType::Summary);
    summary.height = 52;
    summary.add(Item::frame(0, 2, w, 48));
    const char* left[] = {"QRLabel8", "QRLabel9", "QRLabel10", "QRLabel11", "QRLabel13"};
    const char* right[] = {"QRLabel12", "QRLabel23", "QRLabel24", "QRLabel14", "QRLabel15"};
    // left[i] and right[i] share a row. The tops are 4, 11.5, 19, 26.5 and 34, so the last row
    // ends at 41; the box runs from 2 to 50.
    for (int i = 0; i < 5; ++i) {
        summary.add(Item::slot(left[i], 3, 4 + i * 7.5, w / 2 - 4, 7));
        summary.add(Item::slot(right[i], w / 2, 4 + i * 7.5, w / 2 - 3, 7));
    }
    // Below the last row and clear of the box's bottom rule.
    summary.add(Item::slot("QRLabel16", 3, 41.5, w - 6, 6).aligned(Qt::AlignRight | Qt::AlignVCenter));
}

// The returned reference points into this object, so the form must outlive the preview that uses
// it.
report::Report& TxfdjreportForm::Prepare(const QHash<QString, QString>& captions)
{
    auto& rows = dorvexDMForm->ADODS_tmpjzd;
    // Closed and reopened so that the report sees lines written since the set was last read.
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
    // Without a current card or a bill row it ends silently, before the confirmation is asked.
    if (card.isEmpty() || !ui::hasRows(bills)) return;
    if (!ui::confirm(QStringLiteral("确定要补打消费单吗？"))) return;
    ui::guarded([&] {
        db::Connection& c = dorvexDMForm->mainADOC;
        const QString billNo = bills.asString("消费单号");
        const checkout::BillFigures bill = checkout::readBillFigures(c, billNo);
        // Must come before form.Prepare, which reopens the line set for printing.
        checkout::fillReceiptFromBill(c, billNo, card);
        auto money = [](double x) { return text::moneyYuan(x); };
        // Built at the first reprint and reused afterwards, so the bands are laid out once and the
        // reference taken below remains valid.
        static TxfdjreportForm form;
        // The payments, points and remark come from the stored bill. Member name, type, total
        // consumption and balance are taken from the front desk labels, so they show the present
        // state, not that at the time of the sale; the operator and print time are likewise those
        // of the reprint.
        report::Report& r = form.Prepare({
            {"QRLabel2", QStringLiteral("消费单号：") + billNo},
            {"QRLabel3", QStringLiteral("会员卡号：") + card},
            {"QRLabel4", QStringLiteral("会员姓名：") + services::consoleLabel("Label12")},
            {"QRLabel5", QStringLiteral("会员类型：") + services::consoleLabel("Label13")},
            {"QRLabel6", QStringLiteral("累计消费：") + console::consumptionTotalAmount(services::consoleLabel("Label20"))},
            {"QRLabel7", QStringLiteral("卡内余额：") + services::consoleLabel("Label16")},
            {"QRLabel8", QStringLiteral("本次消费：") + money(bill.collected)},
            {"QRLabel9", QStringLiteral("现金付款：") + money(bill.cash)},
            {"QRLabel10", QStringLiteral("储值卡付款：") + money(bill.storedValue)},
            {"QRLabel11", QStringLiteral("支付宝付款：") + money(bill.alipay)},
            {"QRLabel12", QStringLiteral("微信付款：") + money(bill.wechat)},
            {"QRLabel23", QStringLiteral("信用卡付款：") + money(bill.creditCard)},
            {"QRLabel24", QStringLiteral("代金券付款：") + money(bill.voucher)},
            {"QRLabel13", QStringLiteral("本次积分：") + QString::number(bill.points) + QStringLiteral("分")},
            {"QRLabel14", QStringLiteral("备注：") + bill.remark},
            {"QRLabel15", QStringLiteral("操作员：") + session::CurrentOperator()},
            {"QRLabel16", QStringLiteral("打印时间：") + text::dateTimeText(text::now())},
        });
        report::ShowReportPreview(r);
    });
}
}
