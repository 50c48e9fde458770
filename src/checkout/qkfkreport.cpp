/*
 * Lays out the debt receipt once in the constructor; Prepare then only replaces the texts of its
 * nine slots.
 */
#include "checkout/qkfkreport.h"

using report::Item;

TqkfkreportForm::TqkfkreportForm()
{
    report::Report& r = QuickRep1;
    r.setPageSize(QPageSize::A4);
    const double w = r.contentWidth();
    auto& title = r.band(report::BandType::Title);
    title.add(Item::label(0, 0, w, 12, QStringLiteral("欠款还款单")).aligned(Qt::AlignCenter).sized(18).bolded());
    double y = 16;
    int slot = 1;
    // The slot number runs on across the groups, giving 1 to 9. The rules fall at 16, 48 and 89,
    // and y ends at 112, so the band is 116 high.
    for (int group : {3, 4, 2}) {
        title.add(Item::line(0, y, w, y, 0.4));
        y += 3;
        for (int i = 0; i < group; ++i, ++slot, y += 9)
            title.add(Item::slot(QStringLiteral("QRLabel%1").arg(slot), 10, y, w - 20, 8).sized(12));
        y += 2;
    }
    title.height = y + 4;
}

report::Report& TqkfkreportForm::Prepare(const QStringList& lines)
{
    // value() yields an empty string past the end, so a short list blanks the remaining slots.
    for (int i = 0; i < 9; ++i) QuickRep1.setText(QStringLiteral("QRLabel%1").arg(i + 1), lines.value(i));
    return QuickRep1;
}
