// Points per item: the working list [临时积分设置] of the points window
// and the save of one item's own points. Widget-free; every routine throws
// db::Error.
#pragma once
#include <QtGlobal>

namespace db { class DataSet; }

namespace catalogue {
// Empties the working list [临时积分设置] and fills it with every service,
// then every product, that is not disabled, each in code order. The list
// data set is left closed.
void RebuildPointsList();

// Gives the item of the list's current row its own points: the item table
// ([服务项目] for "服务项目", [产品信息] otherwise) and the list row are
// written together; on a failure both stay unchanged.
void SaveItemPoints(db::DataSet& list, bool enabled, qint64 points);

// The widest points value the edit takes, so that quantity x points
// stays far from overflowing wherever a sale multiplies it.
inline constexpr int MaxPointsDigits = 9;
}
