/*
 * Reads name lists for choice boxes: each public function hands a fixed statement to one helper,
 * which collects the first column in query order. Duplicates stay, since no statement removes
 * them, and an empty table gives an empty list.
 */
#include "stats/data/lists.h"
#include "platform/db/db.h"

namespace stats {

namespace {
QStringList firstColumn(db::Connection& c, const QString& sql)
{
    db::DataSet q(&c, sql);
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << db::asText(q.value(0));
    return names;
}
}

QStringList operatorNames(db::Connection& c)
{
    return firstColumn(c, QStringLiteral("select [操作人员] from [操作人员] order by [编号]"));
}
QStringList cardTypeNames(db::Connection& c)
{
    return firstColumn(c, QStringLiteral("select [会员卡名称] from [会员卡信息] where [会员卡名称]<>'意向会员' order by [编号]"));
}
QStringList serviceCategoryNames(db::Connection& c)
{
    return firstColumn(c, QStringLiteral("select [类别名称] from [服务类别] order by rowid"));
}
QStringList productCategoryNames(db::Connection& c)
{
    return firstColumn(c, QStringLiteral("select [类别名称] from [产品类别] order by rowid"));
}

} // namespace stats
