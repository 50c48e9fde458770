// What the product and stock windows share: the category filter, the
// product list's filter and columns, and the texts of printed lists.
#pragma once
#include "core/listwindow.h"
#include "platform/db/db.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace ui { class DataGrid; }

namespace stock {

inline const QString AllCategories = QStringLiteral("所有类别");
inline const QString AllTypes = QStringLiteral("所有类型");

// "所有类别" and then every category of 产品类别 in table order, the first
// selected; no change signal is sent.
void fillCategoryFilter(QComboBox* box);
// Every 类别名称 of 产品类别 (or 单位名称 of 单位), the first selected.
void fillProductCategories(QComboBox* box);
void fillUnits(QComboBox* box);

// The product list (ADODS_cpxx) in the grid, as the list windows show
// theirs: the category chosen unless "所有类别" (the box's first item), the
// name contained (taken literally), enabled products unless showDisabled
// is ticked. The stock list leaves out the purchase price column.
listwindow::Setup productList(ui::DataGrid* grid, QComboBox* category, QCheckBox* showDisabled, QLineEdit* name,
                              bool withPurchasePrice);

// A row whose text field equals the value, letters in any case.
db::RowFilter fieldIs(const QString& field, const QString& value);

// "打印时间：" + now as "yyyy-mm-dd hh:nn" + four blanks.
QString printTimeText();

} // namespace stock
