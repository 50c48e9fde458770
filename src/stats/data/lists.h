#pragma once
#include <QStringList>

namespace db { class Connection; }

namespace stats {

// The names the statistics windows offer in their choice lists, in table
// order. Throw db::Error.
QStringList operatorNames(db::Connection& c);         // 操作人员, the super user included
QStringList cardTypeNames(db::Connection& c);         // 会员卡信息, without the prospects' 意向会员
QStringList serviceCategoryNames(db::Connection& c);  // 服务类别
QStringList productCategoryNames(db::Connection& c);  // 产品类别

} // namespace stats
