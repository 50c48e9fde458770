/*
 * Lays out four member printouts and fills them on request. Each constructor fixes the layout
 * without any data; Prepare then sets the title texts and the data or note, and returns the form's
 * own report by reference. The three list reports share fillList, while the note report draws its
 * own title band. The slot names in TitleSlots tie the layouts to fillTitle, so a renamed slot
 * must change in both places.
 */
#include "members/memberreports.h"
#include "platform/db/db.h"

using report::Column;
using report::Format;
using report::Item;

namespace {
// The order matters for the note report, which places these slots from left to right.
const QStringList TitleSlots{QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3"), QStringLiteral("QRLabel4")};
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// leftRight is the margin on both sides; top and bottom stay at 10.
report::ListOptions options(double leftRight)
{
    report::ListOptions o;
    o.margins = QMarginsF(leftRight, 10, leftRight, 10);
    o.titleSlots = TitleSlots;
    return o;
}

// Right-aligned figure column. It also serves counts such as 次数增加, not just sums. Heading and
// field name are separate arguments, so a heading can change without touching the query.
Column money(const char* title, const char* field, double width)
{
    return {QString::fromUtf8(title), QString::fromUtf8(field), width, Right, Format::Auto, true};
}

void fillTitle(report::Report& r, const members::ReportMember& m)
{
    r.setText(QStringLiteral("QRLabel2"), QStringLiteral("会员卡号：") + m.cardNo);
    r.setText(QStringLiteral("QRLabel3"), QStringLiteral("会员姓名：") + m.name);
    r.setText(QStringLiteral("QRLabel4"), QStringLiteral("打印日期：") + m.printed);
}

// The list is read from ds, which stays the caller's. A null or closed data set is accepted and
// gives "记录数：0". The count is taken now, so Prepare has to run again after the list changes.
void fillList(report::Report& r, const members::ReportMember& m, const db::DataSet* ds)
{
    fillTitle(r, m);
    r.setDataSet(ds);
    r.setText(QStringLiteral("Summary"),
              QStringLiteral("记录数：") + QString::number(ds && ds->isOpen() ? ds->recordCount() : 0));
}
} // namespace

ThyjfhzreportForm::ThyjfhzreportForm()
{
    // The widths add up to 37 + 21 + 8 × 17 = 194. An A4 page of 210 with side margins of 7.5
    // leaves 195, while the margins of 10 used by the other lists would leave only 190. Widening a
    // column therefore means narrowing another.
    const QVector<Column> columns = {
        {QStringLiteral("交费日期"), QStringLiteral("交费日期"), 37, Qt::AlignLeft | Qt::AlignVCenter, Format::DateTime},
        {QStringLiteral("交费类型"), QStringLiteral("交费类型"), 21},
        money("应付金额", "应付金额", 17), money("实付金额", "实付金额", 17), money("优惠金额", "优惠金额", 17),
        money("实际到帐", "实际到账", 17), money("欠款金额", "欠款金额", 17), money("现金", "现金", 17),
        money("信用卡", "信用卡", 17), money("储值卡", "储值卡", 17),
    };
    QuickRep1 = report::Report::makeList(QStringLiteral("会员交费记录"), nullptr, columns, options(7.5));
}

// The returned reference points into this object and is good only while the form exists.
report::Report& ThyjfhzreportForm::Prepare(const members::ReportMember& m, const db::DataSet* payments)
{
    fillList(QuickRep1, m, payments);
    return QuickRep1;
}

ThytcmxreportForm::ThytcmxreportForm()
{
    // The fixed widths take 28 + 50 + 24 + 24 = 126 of the 190 between the margins. The last
    // heading is spaced out for looks, so its field name is given without the spaces.
    const QVector<Column> columns = {
        {QStringLiteral("项目编号"), QStringLiteral("项目编号"), 28},
        {QStringLiteral("项目名称"), QStringLiteral("项目名称"), 50},
        {QStringLiteral("剩余次数"), QStringLiteral("剩余次数"), 24, Right},
        {QStringLiteral("周期(天)"), QStringLiteral("周期(天)"), 24, Right},
        {QStringLiteral("备    注"), QStringLiteral("备注"), 0},
    };
    QuickRep1 = report::Report::makeList(QStringLiteral("会员套餐明细"), nullptr, columns, options(10));
}

report::Report& ThytcmxreportForm::Prepare(const members::ReportMember& m, const db::DataSet* packages)
{
    fillList(QuickRep1, m, packages);
    return QuickRep1;
}

ThyyebdreportForm::ThyyebdreportForm()
{
    // The fixed widths take 37 + 20 + 4 × 16 + 2 × 22 = 165 of the 190 between the margins, which
    // leaves 25 beside them for the operator.
    const QVector<Column> columns = {
        {QStringLiteral("变动日期"), QStringLiteral("变动日期"), 37, Qt::AlignLeft | Qt::AlignVCenter, Format::DateTime},
        {QStringLiteral("变动类型"), QStringLiteral("变动类型"), 20},
        money("余额增加", "余额增加", 16), money("余额减少", "余额减少", 16), money("次数增加", "次数增加", 16),
        money("次数减少", "次数减少", 16), money("当时卡内余额", "当时卡内余额", 22),
        money("当时剩余次数", "当时剩余次数", 22),
        {QStringLiteral("操作员"), QStringLiteral("操作员"), 0},
    };
    QuickRep1 = report::Report::makeList(QStringLiteral("会员消费余额变动"), nullptr, columns, options(10));
}

report::Report& ThyyebdreportForm::Prepare(const members::ReportMember& m, const db::DataSet* changes)
{
    fillList(QuickRep1, m, changes);
    return QuickRep1;
}

ThybztxreportForm::ThybztxreportForm()
{
    // Page size and margins must be set before contentWidth is read, since the positions below are
    // derived from it. 148.5 is half the 297 mm height of A4.
    QuickRep1.setPageSizeMm(210, 148.5);
    QuickRep1.setMargins(10, 10, 10, 10);
    const double width = QuickRep1.contentWidth();
    report::Band& band = QuickRep1.band(report::BandType::Title);
    band.add(Item::label(0, 0, width, 10, QStringLiteral("会员备注与提醒"))).aligned(Qt::AlignHCenter).sized(16).bolded();
    // With a content width of 190 each slot is about 63.3 wide, and the three start at 0, 63.3 and
    // 126.7.
    const double third = width / 3;
    for (int i = 0; i < TitleSlots.size(); ++i) band.add(Item::slot(TitleSlots[i], i * third, 12, third, 6)).sized(10);
    band.add(Item::line(0, 19, width, 19));
    band.add(Item::label(0, 21, 14, 6, QStringLiteral("备注："))).sized(10);
    // Starts at 14, right after the label, and takes the remaining width: 190 - 14 = 176. The row
    // ends at 21 + 6 = 27, just inside the band height of 28.
    band.add(Item::slot(QStringLiteral("QRLabel5"), 14, 21, width - 14, 6)).sized(10).wrapped();
    band.height = 28;
}

// Needs no data set; the note is passed in as text, and an empty one replaces the note of an
// earlier call.
report::Report& ThybztxreportForm::Prepare(const members::ReportMember& m, const QString& note)
{
    fillTitle(QuickRep1, m);
    QuickRep1.setText(QStringLiteral("QRLabel5"), note);
    return QuickRep1;
}
