/*
 * Lays out the printed package list once in the constructor; Prepare then binds it to a data set
 * and fills in the row count before each preview.
 */
#include "catalogue/tcxxreport.h"
#include "platform/db/db.h"

using report::Column;
using report::Format;

TtcxxreportForm::TtcxxreportForm()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each entry gives the heading first and the field name second; the two differ only for 备注,
    // whose heading is spaced out.
    const QVector<Column> columns = {
        {QStringLiteral("套餐编号"), QStringLiteral("套餐编号"), 18},
        {QStringLiteral("套餐名称"), QStringLiteral("套餐名称"), 34},
        {QStringLiteral("售价"), QStringLiteral("售价"), 18, right, Format::Money},
        {QStringLiteral("有效期(天)"), QStringLiteral("有效期(天)"), 20, right, Format::Integer},
        {QStringLiteral("所包含的服务项目"), QStringLiteral("所包含的服务项目"), 0},
        {QStringLiteral("备        注"), QStringLiteral("备注"), 40},
    };
    QuickRep1 = report::Report::makeList(QStringLiteral("套餐信息"), nullptr, columns);
    // Long texts wrap onto more lines instead of being cut off.
    for (report::Item& item : QuickRep1.band(report::BandType::Detail).items)
        if (item.kind == report::Item::Kind::Field
            && (item.field == QStringLiteral("套餐名称") || item.field == QStringLiteral("所包含的服务项目")
                || item.field == QStringLiteral("备注"))) {
            item.clip = false;
            item.wrap = true;
        }
}

// A null list gives a count of 0. The result refers to QuickRep1 itself, so a later call changes
// it.
report::Report& TtcxxreportForm::Prepare(const db::DataSet* list)
{
    QuickRep1.setDataSet(list);
    QuickRep1.setText(QStringLiteral("Summary"),
                      QStringLiteral("记录数：") + QString::number(list ? list->recordCount() : 0));
    return QuickRep1;
}
