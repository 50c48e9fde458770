/*
 * Keeps the fixed descriptions of the picker's groups and reads or rewrites the option table
 * behind each. A caller gets a group from optionGroup and passes it to readOptions or
 * writeOptions, which put its table name into the SQL text, since a table name cannot be a
 * parameter.
 */
#include "members/data/healthoptions.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"

namespace members {

namespace {
// The position must match groupNo, as optionGroup indexes by groupNo - 1. From group 2 on,
// firstPlace runs through without gaps: 15 places from 1 put group 3 at 16, and its 10 places put
// group 4 at 26. Changing a maxOptionCount therefore shifts the groups after it.
const OptionGroup Groups[OptionGroupCount] = {
    {1, QStringLiteral("体质类型"), QStringLiteral("体质类型："), QStringLiteral("皮肤之类型"), 7, 3, true, 1},
    {2, QStringLiteral("身体观察"), QStringLiteral("身体观察："), QStringLiteral("皮肤之观察"), 15, 5, false, 1},
    {3, QStringLiteral("医生诊断情况"), QStringLiteral("医生诊断情况："), QStringLiteral("皮肤之面疮"), 10, 5, false, 16},
    {4, QStringLiteral("颈椎腰椎情况"), QStringLiteral("颈椎腰椎情况："), QStringLiteral("皮肤之皱纹"), 8, 7, false, 26},
    {5, QStringLiteral("血压血脂情况"), QStringLiteral("血压血脂情况："), QStringLiteral("皮肤之毛孔"), 4, 7, false, 34},
    {6, QStringLiteral("其它情况"), QStringLiteral("其它情况："), QStringLiteral("皮肤之过敏"), 8, 7, false, 38},
};
}

const OptionGroup* optionGroup(int groupNo)
{
    if (groupNo < 1 || groupNo > OptionGroupCount) return nullptr;
    return &Groups[groupNo - 1];
}

QStringList readOptions(const OptionGroup& group)
{
    // Read without an order by: the table order is the option order.
    db::DataSet& list = dorvexDMForm->ADODS_list;
    list.close();
    list.setSql(QStringLiteral("select [名称] from [%1]").arg(group.table));
    list.open();
    QStringList names;
    for (list.first(); !list.eof(); list.next()) names << list.asString(QStringLiteral("名称"));
    list.close();
    return names;
}

void writeOptions(const OptionGroup& group, const QStringList& names)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    db::Transaction t(c);
    c.exec(QStringLiteral("delete from [%1]").arg(group.table));
    const QString insert = QStringLiteral("insert into [%1] ([名称]) values(:mc)").arg(group.table);
    // readOptions does not sort, so the order of these inserts is what gives the options their
    // order.
    for (const QString& name : names) c.exec(insert, {{QStringLiteral("mc"), name}});
    t.commit();
}

} // namespace members
