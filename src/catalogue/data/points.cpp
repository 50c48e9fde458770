/*
 * Fills the working list of the points window from the two item tables and writes an edited row
 * back to the table it came from. RebuildPointsList runs copyItems for services and then for
 * products, marking each row with a type text; SaveItemPoints compares that same text to choose
 * the table, and the code to find the item. The two constants below therefore tie both directions
 * together, and each direction writes in one transaction.
 */
#include "catalogue/data/points.h"
#include "core/data/datamodule.h"

namespace catalogue {
namespace {
const QString ServiceType = QStringLiteral("服务项目");
const QString ProductType = QStringLiteral("产品");

// Without a 禁用 column, or with a row too short to hold it, the item counts as enabled; otherwise a
// value that reads as 0 is needed.
bool notDisabled(const db::DataSet& d, const db::Row& row)
{
    const int i = d.fieldIndex(QStringLiteral("禁用"));
    return i < 0 || i >= row.size() || row[i].toLongLong() == 0;
}

// Copies the items of one source (services or products) that are not
// disabled into the working list, in the source's code order.
void copyItems(db::DataSet& source, const QString& type, const QString& codeField,
               const QString& nameField, const QString& priceField)
{
    db::Connection& conn = dorvexDMForm->mainADOC;
    // The filter is set while the source is closed, so the rows opened below already leave out
    // disabled items.
    source.close();
    source.setFilter(notDisabled);
    source.setFiltered(true);
    source.open();
    for (source.first(); !source.eof(); source.next()) {
        conn.exec("insert into [临时积分设置] ([类型],[编号],[名称],[单价],[每消费一件可以积多少分],[启用],[备注]) "
                  "values(:lx,:bh,:mc,:dj,:jf,:qy,:bz)",
                  {{"lx", type},
                   {"bh", source.asString(codeField)},
                   {"mc", source.asString(nameField)},
                   {"dj", source.asFloat(priceField)},
                   {"jf", source.asInt(QStringLiteral("积分"))},
                   {"qy", source.asBool(QStringLiteral("启用积分"))},
                   {"bz", source.asString(QStringLiteral("备注"))}});
    }
    source.close();
    // The source lists are shared with other windows; leave them unfiltered.
    source.setFiltered(false);
    source.setFilter({});
}
} // namespace

void RebuildPointsList()
{
    TdorvexDMForm* dm = dorvexDMForm;
    // Closed before its table is emptied, so the data set does not go on showing deleted rows; the
    // caller opens it again to see the new ones.
    dm->ADODS_tmpjfsz.close();
    db::Transaction t(dm->mainADOC);
    dm->mainADOC.exec("delete from [临时积分设置]");
    copyItems(dm->ADODS_listfwxm, ServiceType, QStringLiteral("项目编号"), QStringLiteral("项目名称"),
              QStringLiteral("单价"));
    copyItems(dm->ADODS_listcpxx, ProductType, QStringLiteral("产品编号"), QStringLiteral("产品名称"),
              QStringLiteral("售价"));
    t.commit();
}

void SaveItemPoints(db::DataSet& list, bool enabled, qint64 points)
{
    db::Connection& conn = dorvexDMForm->mainADOC;
    const QString code = list.asString(QStringLiteral("编号"));
    const bool service = list.asString(QStringLiteral("类型")) == ServiceType;
    db::Transaction t(conn);
    if (service)
        conn.exec("update [服务项目] set [启用积分]=:qyjf,[积分]=:jf where [项目编号]=:bh",
                  {{"qyjf", enabled}, {"jf", points}, {"bh", code}});
    else
        conn.exec("update [产品信息] set [启用积分]=:qyjf,[积分]=:jf where [产品编号]=:bh",
                  {{"qyjf", enabled}, {"jf", points}, {"bh", code}});
    // The list row is posted before the commit, so a failing post also keeps the item table's
    // update from being committed.
    list.edit();
    list.setValue(QStringLiteral("启用"), enabled);
    list.setValue(QStringLiteral("每消费一件可以积多少分"), points);
    try {
        list.post();
    } catch (...) {
        // Ends the edit so the row does not stay half changed; the rethrow then leaves before the
        // commit.
        list.cancel();
        throw;
    }
    t.commit();
}
} // namespace catalogue
