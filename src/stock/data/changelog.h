// The stock change log: the scratch table 库存变动明细 rebuilt from the
// saved notes of a period, one row per note line.
#pragma once
#include <QString>

namespace db { class Connection; }

namespace stock {
// Empties 库存变动明细 and fills it with the note lines saved from `from`
// 00:00:00 to `to` 23:59:59 ("yyyy-mm-dd" texts), by date and product
// code: what came in, what went out, the stock before. One transaction.
void RebuildStockChangeLog(db::Connection& c, const QString& from, const QString& to);
}
