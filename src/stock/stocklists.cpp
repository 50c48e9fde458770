/*
 * Supplies the combo box fills, row filters and grid setup that the stock windows share.
 * productList itself opens nothing: it returns a Setup of control pointers and callbacks for the
 * list window to use later, so those controls must outlive it. Its category condition depends on
 * fillCategoryFilter having put AllCategories at index 0.
 */
#include "stock/stocklists.h"
#include "core/data/datamodule.h"
#include "platform/text/clock.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <optional>

namespace stock {
namespace {
void fillFrom(QComboBox* box, db::DataSet& ds, const QString& field, const QString& first)
{
    // Clearing, filling and selecting would otherwise trigger the windows' change handlers, which
    // filter lists that may not be ready.
    const QSignalBlocker quiet(box);
    QStringList names;
    if (!first.isEmpty()) names << first;
    // Closed first so that open reads the table again and new names are picked up.
    ds.close();
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) names << ds.asString(field);
    ds.close();
    // Refilled only when the list changed: a refill makes the window lay
    // itself out again.
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    if (shown != names) {
        box->clear();
        box->addItems(names);
    }
    // Done even without a refill, so an earlier choice is always reset; an empty box gets -1.
    box->setCurrentIndex(box->count() ? 0 : -1);
}
}

void fillCategoryFilter(QComboBox* box)
{
    fillFrom(box, dorvexDMForm->ADODS_cplb, QStringLiteral("类别名称"), AllCategories);
}
void fillProductCategories(QComboBox* box)
{
    fillFrom(box, dorvexDMForm->ADODS_cplb, QStringLiteral("类别名称"), {});
}
void fillUnits(QComboBox* box) { fillFrom(box, dorvexDMForm->ADODS_dw, QStringLiteral("单位名称"), {}); }

// The position found on the first row is kept and shared by copies, so one filter must not serve
// two datasets. A field that is not found rejects every row. The whole text has to match: "abc"
// equals "ABC" but not "abcd".
db::RowFilter fieldIs(const QString& field, const QString& value)
{
    auto at = std::make_shared<std::optional<int>>();
    return [field, value, at](const db::DataSet& ds, const db::Row& row) {
        if (!*at) *at = ds.fieldIndex(field);
        const int i = **at;
        return i >= 0 && db::asText(row[i]).compare(value, Qt::CaseInsensitive) == 0;
    };
}

namespace {
void layoutProductGrid(ui::DataGrid* grid, bool withPurchasePrice)
{
    const int H = ui::Hidden;
    // Widths go by field name here, so the order of the query's columns does not matter.
    ui::LayoutGridColumns(grid, QList<QPair<QString, int>>{
        {"编号", H}, {"产品编号", 70}, {"产品名称", 90}, {"类别", 70}, {"条码", 90}, {"单位", 40}, {"规格", 70},
        {"进价", withPurchasePrice ? 50 : H}, {"售价", 50}, {"成本价", 60}, {"底价", H}, {"库存数量", 60},
        {"库存总价", 60}, {"禁用", 40}, {"套装组合", 60}, {"备注", 200}, {"启用积分", H}, {"积分", H}});
}
}

listwindow::Setup productList(ui::DataGrid* grid, QComboBox* category, QCheckBox* showDisabled, QLineEdit* name,
                              bool withPurchasePrice)
{
    listwindow::Setup setup;
    setup.list = []() -> db::DataSet& { return dorvexDMForm->ADODS_cpxx; };
    setup.grid = grid;
    setup.layout = [grid, withPurchasePrice] { layoutProductGrid(grid, withPurchasePrice); };
    setup.flagField = QStringLiteral("禁用");
    setup.showDisabled = showDisabled;
    setup.nameBox = name;
    setup.nameFields = {QStringLiteral("产品名称")};
    setup.condition = [category] {
        // Evaluated at each call, so it follows the current choice. Index 0 (AllCategories) and -1
        // (empty box) both mean no condition.
        return category->currentIndex() > 0 ? fieldIs(QStringLiteral("类别"), category->currentText())
                                            : db::RowFilter();
    };
    return setup;
}

QString printTimeText()
{
    return QStringLiteral("打印时间：") + text::now().toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QStringLiteral("    ");
}

} // namespace stock
