/*
 * Lays out the printed service list once in the constructor; Prepare then binds it to a data set
 * and fills in the count, so it has to run before each print.
 */
#include "catalogue/fwxmszreport.h"
#include "platform/db/db.h"

using report::Column;
using report::Format;

TfwxmszreportForm::TfwxmszreportForm()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The heading comes first, then the field name: 服务时间(分) is a shorter heading for the field
    // 服务时间(分钟).
    const QVector<Column> columns = {
        {QStringLiteral("项目编号"), QStringLiteral("项目编号"), 18},
        {QStringLiteral("项目名称"), QStringLiteral("项目名称"), 34},
        {QStringLiteral("所属类别"), QStringLiteral("所属类别"), 20},
        {QStringLiteral("单价"), QStringLiteral("单价"), 18, right, Format::Money},
        {QStringLiteral("服务时间(分)"), QStringLiteral("服务时间(分钟)"), 22, right, Format::Integer},
        {QStringLiteral("几天后回访"), QStringLiteral("几天后回访"), 20, right, Format::Integer},
        {QStringLiteral("几天护理一次"), QStringLiteral("几天护理一次"), 23, right, Format::Integer},
        {QStringLiteral("备注"), QStringLiteral("备注"), 0},
    };
    QuickRep1 = report::Report::makeList(QStringLiteral("服务项目列表"), nullptr, columns);
    // Long names, categories and remarks wrap onto more lines instead of
    // being cut off.
    const QStringList wrapped = {QStringLiteral("项目名称"), QStringLiteral("所属类别"), QStringLiteral("备注")};
    // The items are changed in place, and only data fields are touched; other kinds of item keep
    // their settings.
    for (report::Item& item : QuickRep1.band(report::BandType::Detail).items)
        if (item.kind == report::Item::Kind::Field && wrapped.contains(item.field)) {
            item.clip = false;
            item.wrap = true;
        }
}

report::Report& TfwxmszreportForm::Prepare(const db::DataSet* list)
{
    QuickRep1.setDataSet(list);
    // A null list counts as 0 records; with 12 records the label reads 记录数：12. The returned report
    // is the member itself, so a later call changes it for anyone still holding the reference.
    QuickRep1.setText(QStringLiteral("Summary"),
                      QStringLiteral("记录数：") + QString::number(list ? list->recordCount() : 0));
    return QuickRep1;
}
