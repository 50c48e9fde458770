/*
 * Builds the printed side of the statistics: the fixed ticket of nineteen figures and the general
 * list report. The ticket's constructor lays out named slots once, and Prepare then only fills
 * their texts, so it can be called again with new figures. Both walk TicketRows in the same order,
 * and that order ties a caption to its slot number and its figure. listReport instead makes a new
 * report on each call from a data set and column descriptions.
 */
#include "stats/statsreports.h"
#include "platform/db/db.h"

using report::Item;

namespace {
// The figure captions, in the rows the ticket prints them.
const char* const TicketRows[][4] = {
    {"现金交费：", "支付宝交费：", "微信交费：", nullptr},
    {"信用卡交费：", "代金券交费：", "交费合计：", nullptr},
    {"现金消费：", "储值卡消费：", "支付宝消费：", "微信消费："},
    {"信用卡消费：", "代金券消费：", "消费合计：", nullptr},
    {"现金合计：", "储值卡合计：", "支付宝合计：", "微信合计："},
    {"信用卡合计：", "代金券合计：", nullptr, nullptr},
};
}

TjbtjreportForm::TjbtjreportForm()
{
    report::Report& r = QuickRep1;
    r.setPageSize(QPageSize::A4);
    const double w = r.contentWidth();
    auto& title = r.band(report::BandType::Title);
    title.add(Item::slot("Title", 0, 0, w, 12)).aligned(Qt::AlignCenter).sized(16).bolded();
    title.add(Item::slot("Operator", 0, 14, w / 2, 7));
    title.add(Item::slot("Period", w / 2, 14, w / 2, 7)).aligned(Qt::AlignRight | Qt::AlignVCenter);
    title.add(Item::line(0, 22, w, 22, 0.3));
    double y = 25;
    // Runs on across the rows, giving Figure1 to Figure19; empty cells take no number.
    int n = 0;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4 && TicketRows[row][col]; ++col)
            title.add(Item::slot(QStringLiteral("Figure%1").arg(++n), col * w / 4, y, w / 4, 7));
        // A row takes 9 and a rule 3 more: the rows start at 25, 34, 46, 55, 67 and 76, with rules
        // at 43 and 64.
        y += 9;
        if (row == 1 || row == 3) {
            title.add(Item::line(0, y, w, y, 0.3));
            y += 3;
        }
    }
    // After the last row y is 85, so the band becomes 87 high.
    title.height = y + 2;
}

// Returns the member report itself, so the next call overwrites the texts of the one returned
// before.
report::Report& TjbtjreportForm::Prepare(const QString& title, const QString& operatorLine,
                                         const QString& periodLine, const QStringList& figures)
{
    QuickRep1.setText("Title", title);
    QuickRep1.setText("Operator", operatorLine);
    QuickRep1.setText("Period", periodLine);
    int n = 0;
    for (const auto& row : TicketRows)
        for (const char* caption : row)
            if (caption) {
                // Slot names count from 1 and the list from 0: 消费合计 is Figure13 and takes
                // figures.value(12). A missing figure leaves the caption alone.
                QuickRep1.setText(QStringLiteral("Figure%1").arg(n + 1), QString::fromUtf8(caption) + figures.value(n));
                ++n;
            }
    return QuickRep1;
}

namespace stats {

report::Report listReport(const QString& title, const db::DataSet* ds, const QVector<report::Column>& columns,
                          const QString& periodLine, const QString& printLine)
{
    report::ListOptions o;
    // These names create the slots that the setText calls below fill, so both places must agree.
    o.titleSlots = {QStringLiteral("Period"), QStringLiteral("Printed")};
    o.fontSize = 9;
    report::Report r = report::Report::makeList(title, ds, columns, o);
    r.setText("Period", periodLine);
    r.setText("Printed", printLine);
    // The print line sits at the right edge.
    for (Item& item : r.band(report::BandType::Title).items)
        if (item.name == QStringLiteral("Printed")) item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // A null or closed data set counts as 0 records.
    r.setText("Summary", QStringLiteral("记录数：") + QString::number(ds && ds->isOpen() ? ds->recordCount() : 0));
    return r;
}

report::Column textColumn(const QString& field, double width, const QString& title)
{
    // Without a title the field name serves as the heading.
    return {title.isEmpty() ? field : title, field, width, Qt::AlignLeft, report::Format::Text, false};
}
report::Column moneyColumn(const QString& field, bool summed, double width, const QString& title)
{
    return {title.isEmpty() ? field : title, field, width, Qt::AlignRight, report::Format::Money, summed};
}
report::Column countColumn(const QString& field, bool summed, double width, const QString& title)
{
    return {title.isEmpty() ? field : title, field, width, Qt::AlignRight, report::Format::Number, summed};
}

} // namespace stats
