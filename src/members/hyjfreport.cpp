/*
 * Lays out the one-page payment receipt, fills it and opens it in a preview. The constructor
 * places named text slots in four blocks of the title band, and Fill then writes caption and
 * figure into them by those names, so the names have to agree in both places. The same form serves
 * one receipt after another, so a slot that Fill skipped would go on showing the previous
 * receipt's text.
 */
#include "members/hyjfreport.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"

using report::Item;
using report::pxToMm;

namespace {
// Rows of the slots (mm from the top of the title band) and the columns
// of the old layout (pixels).
constexpr double RowHeight = 6;
constexpr double Block1 = 18, Block2 = 32, Block3 = 53, Block4 = 74;
constexpr double LineGap = 8;   // the second line of a block
const double Columns[] = {0, 180, 360, 540};
}

ThyjfreportForm::ThyjfreportForm()
{
    QuickRep1.setPageSize(QPageSize::A4);
    QuickRep1.setMargins(10, 10, 10, 10);
    const double width = QuickRep1.contentWidth();
    report::Band& band = QuickRep1.band(report::BandType::Title);
    // The last block has a single row, so the band is 74 + 6 + 4 = 84 mm high.
    band.height = Block4 + RowHeight + 4;

    band.add(Item::label(0, 0, width, 12, QStringLiteral("会员交费单据")))
        .aligned(Qt::AlignHCenter | Qt::AlignVCenter)
        .withFont(QStringLiteral("华文中宋"), 18, true);
    // Each rule lies 3 mm above its block; the first is at 15 mm and so clears the title, which is
    // 12 mm high.
    for (double y : {Block1 - 3, Block2 - 3, Block3 - 3, Block4 - 3}) band.add(Item::line(0, y, width, y, 0.3));

    // A slot runs to the next column, or to the column given as its end.
    auto slot = [&](const char* name, int column, double y, double leftPx = -1, int endColumn = -1) {
        // A negative leftPx stands for the column's own start. QRLabel21 passes 480 and so begins
        // before its column at 540, which gives the print time more room.
        const double left = pxToMm(leftPx >= 0 ? leftPx : Columns[column]);
        // For column 3 the end becomes 4, past the last entry of Columns, and the slot then runs
        // to the full content width.
        const int end = endColumn >= 0 ? endColumn : column + 1;
        const double right = end <= 3 ? pxToMm(Columns[end]) : width;
        band.add(Item::slot(QString::fromLatin1(name), left, y, right - left, RowHeight))
            .withFont(QStringLiteral("宋体"), 10.5);
    };
    slot("QRLabel2", 0, Block1);
    slot("QRLabel3", 1, Block1);
    slot("QRLabel4", 2, Block1);
    slot("QRLabel5", 3, Block1);
    slot("QRLabel6", 0, Block2);
    slot("QRLabel7", 1, Block2);
    slot("QRLabel8", 2, Block2);
    slot("QRLabel9", 3, Block2);
    // End column 3 stretches the note from 0 to 540 px, right up to where QRLabel11 begins.
    slot("QRLabel10", 0, Block2 + LineGap, -1, 3);
    slot("QRLabel11", 3, Block2 + LineGap);
    slot("QRLabel12", 0, Block3);
    slot("QRLabel13", 1, Block3);
    slot("QRLabel14", 2, Block3);
    slot("QRLabel15", 3, Block3);
    slot("QRLabel17", 1, Block3 + LineGap);
    slot("QRLabel18", 2, Block3 + LineGap);
    slot("QRLabel19", 3, Block3 + LineGap);
    slot("QRLabel20", 0, Block4, -1, 2);
    slot("QRLabel21", 3, Block4, 480);
    // The one slot with a fixed text: it is set here once, and Fill leaves it alone.
    QuickRep1.setText(QStringLiteral("QRLabel6"), QStringLiteral("储值卡交费情况"));
}

// Change, debt and discount are printed as zero, since PaymentReceipt has no fields for them.
void ThyjfreportForm::Fill(const PaymentReceipt& r)
{
    auto set = [this](const char* slot, const QString& text) { QuickRep1.setText(QString::fromLatin1(slot), text); };
    auto yuan = [](double x) { return text::moneyYuan(x); };
    set("QRLabel2", QStringLiteral("会员卡号：") + r.cardNo);
    set("QRLabel3", QStringLiteral("会员姓名：") + r.name);
    set("QRLabel4", QStringLiteral("会员类型：") + r.cardType);
    set("QRLabel5", QStringLiteral("卡内余额：") + yuan(r.balance));
    set("QRLabel7", QStringLiteral("交费金额：") + yuan(r.paid));
    set("QRLabel8", QStringLiteral("赠送金额：") + yuan(r.bonus));
    set("QRLabel9", QStringLiteral("实际存入：") + yuan(r.stored));
    set("QRLabel10", QStringLiteral("备注：") + r.note);
    set("QRLabel11", QStringLiteral("经办员工：") + r.employee);
    set("QRLabel12", QStringLiteral("合计金额：") + yuan(r.total));
    set("QRLabel13", QStringLiteral("现金付款：") + yuan(r.cash));
    set("QRLabel14", QStringLiteral("支付宝付款：") + yuan(r.alipay));
    set("QRLabel15", QStringLiteral("微信付款：") + yuan(r.wechat));
    set("QRLabel17", QStringLiteral("找零金额：") + yuan(0));
    set("QRLabel18", QStringLiteral("欠款金额：") + yuan(0));
    set("QRLabel19", QStringLiteral("优惠金额：") + yuan(0));
    set("QRLabel20", QStringLiteral("操作员：") + r.operatorName);
    set("QRLabel21", QStringLiteral("打印时间：") + text::dateTimeText(r.printed));
}

void ThyjfreportForm::QuickRep1Preview()
{
    report::ShowReportPreview(QuickRep1);
}

namespace members {
ThyjfreportForm& paymentReceiptForm()
{
    // The static lives until the program ends, so the returned reference stays valid, and each
    // call hands out the same form.
    static ThyjfreportForm form;
    return form;
}

void previewPaymentReceipt(const PaymentReceipt& r)
{
    ThyjfreportForm& form = paymentReceiptForm();
    form.Fill(r);
    form.QuickRep1Preview();
}
}
