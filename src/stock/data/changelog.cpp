#include "stock/data/changelog.h"
#include "platform/db/db.h"

namespace stock {
void RebuildStockChangeLog(db::Connection& c, const QString& from, const QString& to)
{
    db::Transaction t(c);
    c.exec("delete from [库存变动明细]");
    // One statement over the joined lines: row by row inserts of a year
    // of notes would hold the window for seconds.
    c.exec("insert into [库存变动明细]([日期],[产品编号],[产品名称],[单位],[规格],[变动说明],[业务类型],"
           "[增加库存],[减少库存],[变动前库存],[备注]) "
           "select [日期],[产品编号],[产品名称],[单位],[规格],[出入类型],[业务类型],"
           "case when [业务类型]='产品入库' then [数量] else 0 end,"
           "case when [业务类型]='产品入库' then 0 else [数量] end,"
           "[变动前库存],[单据明细].[备注] from [单据汇总],[单据明细] "
           "where [单据汇总].[单据号]=[单据明细].[单据号] and [日期]>=:time1 and [日期]<=:time2 "
           "order by [日期],[产品编号]",
           {{"time1", from + " 00:00:00"}, {"time2", to + " 23:59:59"}});
    t.commit();
}
}
