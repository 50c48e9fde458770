/*
 * Lays out a printed list once, in the constructor, and refills the same report object for each
 * print. Prepare binds the data set, writes the period, the print time and the count into labels
 * found by name, and returns a reference to the member, so the form must outlive its use. The
 * label names set up in the constructor are the ones Prepare writes to, so both places change
 * together.
 */
#include "catalogue/cxfareport.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

using report::Column;

TcxfareportForm::TcxfareportForm()
{
    report::ListOptions o;
    o.titleSlots = {QStringLiteral("QRLabel2"), QStringLiteral("QRLabel3")};
    const QVector<Column> columns = {
        {QStringLiteral("日期"), QStringLiteral("日期"), 35},
        {QStringLiteral("编号"), QStringLiteral("编号"), 18},
        {QStringLiteral("名称"), QStringLiteral("名称"), 26},
        {QStringLiteral("促销时间"), QStringLiteral("促销时间"), 48},
        {QStringLiteral("促销方案"), QStringLiteral("促销方案"), 0},
    };
    QuickRep1 = report::Report::makeList(QStringLiteral("促销方案查询"), nullptr, columns, o);
    // The print time goes to the right edge, while the period label keeps its default alignment.
    for (report::Item& item : QuickRep1.band(report::BandType::Title).items)
        if (item.name == QStringLiteral("QRLabel3")) item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Names and descriptions wrap onto more lines instead of being cut off.
    for (report::Item& item : QuickRep1.band(report::BandType::Detail).items)
        if (item.kind == report::Item::Kind::Field
            && (item.field == QStringLiteral("名称") || item.field == QStringLiteral("促销方案"))) {
            item.clip = false;
            item.wrap = true;
        }
}

report::Report& TcxfareportForm::Prepare(const db::DataSet* list, const QString& from, const QString& to)
{
    QuickRep1.setDataSet(list);
    QuickRep1.setText(QStringLiteral("QRLabel2"), QStringLiteral("统计时间：") + from + QStringLiteral(" 至 ") + to);
    QuickRep1.setText(QStringLiteral("QRLabel3"), QStringLiteral("打印时间：") +
                                                     text::now().toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                                                     QStringLiteral("    "));
    // A null list prints a count of 0. The count is taken here, so later changes to the list do
    // not reach the label.
    QuickRep1.setText(QStringLiteral("Summary"),
                      QStringLiteral("记录数：") + QString::number(list ? list->recordCount() : 0));
    return QuickRep1;
}
