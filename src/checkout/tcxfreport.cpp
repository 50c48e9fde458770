/*
 * Lays out the renewal ticket once in the constructor and fills it per print in Prepare. A table
 * of columns drives header, detail and totals line together, so their cells line up; the texts
 * that change from ticket to ticket outside the table are named slots filled from the captions.
 */
#include "checkout/tcxfreport.h"

using report::Item;

TtcxfreportForm::TtcxfreportForm()
{
    report::Report& r = QuickRep1;
    r.setPageSize(QPageSize::A4);
    const double w = r.contentWidth();
    auto& title = r.band(report::BandType::Title);
    title.height = 22;
    title.add(Item::label(0, 0, w, 10, QStringLiteral("会员套餐续费单据")).aligned(Qt::AlignCenter).sized(16).bolded());
    const double third = w / 3;
    for (int i = 0; i < 3; ++i) title.add(Item::slot(QStringLiteral("QRLabel%1").arg(i + 1), i * third, 13, third, 7));

    struct Col {
        const char* caption;
        const char* field;
        double share;
        bool sum;
    };
    // The shares add up to 1.00, so the columns fill the content width exactly; a new column must
    // take its share from others. The caption may differ from the field, as 服务次数 prints 本次(次).
    const Col cols[] = {{"项目编号", "项目编号", 0.11, false}, {"项目名称", "项目名称", 0.16, false},
                        {"原价", "原价", 0.09, false},         {"服务次数", "本次(次)", 0.10, true},
                        {"优惠价", "优惠价", 0.09, false},     {"合计", "合计", 0.10, true},
                        {"剩余次数", "剩余次数", 0.10, true},   {"周期", "周期", 0.07, false},
                        {"备注", "备注", 0.18, false}};
    auto& head = r.band(report::BandType::ColumnHeader);
    auto& detail = r.band(report::BandType::Detail);
    auto& summary = r.band(report::BandType::Summary);
    head.height = 8;
    detail.height = 7;
    summary.height = 52;
    double x = 0;
    summary.add(Item::frame(0, 0, w, 7));
    // Ends before the first summed column, which starts at 0.36 of the width (0.11 + 0.16 + 0.09).
    summary.add(Item::label(1, 0, w * 0.26, 7, QStringLiteral("合计栏：")).bolded());
    for (const Col& c : cols) {
        const double cw = w * c.share;
        const QString field = QString::fromUtf8(c.field);
        head.add(Item::frame(x, 0, cw, 8));
        head.add(Item::label(x, 0, cw, 8, QString::fromUtf8(c.caption)).aligned(Qt::AlignCenter).bolded());
        detail.add(Item::frame(x, 0, cw, 7));
        // Inset by 1 on both sides to keep the text off the frame lines.
        detail.add(Item::dataField(field, x + 1, 0, cw - 2, 7).clipped());
        if (c.sum) summary.add(Item::sum(field, x + 1, 0, cw - 2, 7).clipped());
        x += cw;
    }
    // The payment: two columns of figures, the operator and the time.
    summary.add(Item::frame(0, 9, w, 41));
    const char* left[] = {"QRLabel4", "QRLabel5", "QRLabel6", "QRLabel7", "QRLabel8"};
    const char* right[] = {"QRLabel9", "QRLabel10", "QRLabel11", "QRLabel12", "QRLabel13"};
    // Rows are 6.5 apart: the fifth starts at 11 + 4 * 6.5 = 37 and ends at 43, where the bottom
    // row begins.
    for (int i = 0; i < 5; ++i) {
        summary.add(Item::slot(QString::fromLatin1(left[i]), 3, 11 + i * 6.5, w / 2 - 4, 6));
        summary.add(Item::slot(QString::fromLatin1(right[i]), w / 2, 11 + i * 6.5, w / 2 - 3, 6));
    }
    summary.add(Item::slot("QRLabel14", 3, 43, w / 3, 6));
    summary.add(Item::slot("QRLabel15", w / 3, 43, w / 3, 6));
    summary.add(Item::slot("QRLabel16", 2 * w / 3, 43, w / 3 - 3, 6).aligned(Qt::AlignRight | Qt::AlignVCenter));
}

report::Report& TtcxfreportForm::Prepare(const db::DataSet* basket, const QHash<QString, QString>& captions)
{
    QuickRep1.setDataSet(basket);
    // Only slots named in captions are set and none is cleared here, so a reused form needs the
    // full set each time.
    for (auto it = captions.cbegin(); it != captions.cend(); ++it) QuickRep1.setText(it.key(), it.value());
    return QuickRep1;
}
