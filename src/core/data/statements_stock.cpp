// The fixed statements of products, stock and deposits.
#include "core/data/datamodule.h"

// Gives the product, stock note and deposit datasets their SQL. A stock note is split over two
// tables: 单据汇总 holds its head and 单据明细 its lines, joined by 单据号. Incoming and outgoing notes share
// these tables and are told apart by 业务类型, so a query without that test returns both.
void TdorvexDMForm::bindStockStatements()
{
    // --- products ---
    bind(ADODS_cpxx, "ADODS_cpxx", "select * from [产品信息] order by [产品编号]");
    bind(ADOQ_cpbhxx, "ADOQ_cpbhxx", "select * from [产品信息] where [产品编号]=:cpbh");
    bind(ADOQ_tzcpxx, "ADOQ_tzcpxx", "select * from [套装产品] where [套装编号]=:tzbh order by [产品编号]");
    // Leaves out the product whose number is bound, so a kit is not offered as a part of itself.
    // Disabled products and other kits are still offered.
    bind(ADOQ_tzzhcp, "ADOQ_tzzhcp",
         "select [产品编号],[产品名称],[类别],[条码],[单位],[规格],[进价],[售价],[备注] from [产品信息] "
         "where [产品编号]<>:cpbh order by [产品编号]");
    bind(ADODS_tmptzcp, "ADODS_tmptzcp", "select * from [临时套装产品]");
    // --- stock notes ---
    bind(ADODS_tmphd, "ADODS_tmphd", "select * from [临时货单]");
    bind(ADODS_tmpxzhd, "ADODS_tmpxzhd", "select * from [临时新增货单]");
    // Kits are left out as well as disabled products, so only single products can be picked for a
    // stock note.
    bind(ADODS_cpjckxx, "ADODS_cpjckxx",
         "select [产品编号],[产品名称],[进价],[单位],[规格],[库存数量] as [库存] from [产品信息] "
         "where [套装组合]=0 and [禁用]=0 order by [产品编号]");
    // --- change log ---
    bind(ADOQ_djhzmx, "ADOQ_djhzmx",
         "select [日期],[出入类型],[业务类型],[产品编号],[产品名称],[单位],[规格],[数量],[变动前库存],"
         "[单据明细].[备注] from [单据汇总],[单据明细] where [单据汇总].[单据号]=[单据明细].[单据号] "
         "and [日期]>=:time1 and [日期]<=:time2 order by [日期],[产品编号]");
    bind(ADODS_kcbdmx, "ADODS_kcbdmx", "select * from [库存变动明细]");
    // --- note queries ---
    bind(ADOQ_rkdjhz, "ADOQ_rkdjhz",
         "select [单据号] as [入库单号],[日期],[应付金额],[实付金额],[出入类型] as [入库类型],[操作员],[备注] "
         "from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 and [业务类型]='产品入库' order by [日期]");
    bind(ADOQ_ckdjhz, "ADOQ_ckdjhz",
         "select [单据号] as [出库单号],[日期],[应付金额],[实付金额],[出入类型] as [出库类型],[操作员],[备注] "
         "from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 and [业务类型]='产品出库' order by [日期]");
    // Needs no test on the direction, since the note number alone selects the lines.
    bind(ADOQ_djmxdjh, "ADOQ_djmxdjh", "select * from [单据明细] where [单据号]=:djh order by [产品编号]");
    bind(ADOQ_rkhzmx, "ADOQ_rkhzmx",
         "select [日期] as [入库日期],[单据明细].[单据号],[产品编号],[产品名称],[单位],[出入类型] as [入库类型],"
         "[单价] as [入库单价],[数量] as [入库数量],[金额],[单据明细].[备注] from [单据汇总],[单据明细] "
         "where [单据汇总].[单据号]=[单据明细].[单据号] and [业务类型]='产品入库' "
         "and [日期]>=:time1 and [日期]<=:time2 order by [日期],[产品编号]");
    // Mirrors ADOQ_rkhzmx with the other 业务类型 and its own headings; a column added to one is
    // usually wanted in both.
    bind(ADOQ_ckhzmx, "ADOQ_ckhzmx",
         "select [日期] as [出库日期],[单据明细].[单据号],[产品编号],[产品名称],[单位],[出入类型] as [出库类型],"
         "[单价] as [出库单价],[数量] as [出库数量],[金额],[单据明细].[备注] from [单据汇总],[单据明细] "
         "where [单据汇总].[单据号]=[单据明细].[单据号] and [业务类型]='产品出库' "
         "and [日期]>=:time1 and [日期]<=:time2 order by [日期],[产品编号]");
    // --- deposits ---
    bind(ADODS_spjc, "ADODS_spjc", "select * from [商品寄存] order by [寄存单号]");
    bind(ADODS_spqc, "ADODS_spqc", "select * from [商品取出] order by [取出时间]");
    bind(ADODS_jcsp, "ADODS_jcsp",
         "select [产品编号],[产品名称],[单位] from [产品信息] where [禁用]=0 order by [产品编号]");
    // Disabled members cannot be picked for a deposit, though ADODS_spjc still lists deposits
    // without looking at the member.
    bind(ADODS_jchy, "ADODS_jchy",
         "select [会员卡号],[会员姓名],[性别],[联系电话] from [会员信息] where [禁用]=0 order by [会员卡号]");
    bind(ADODS_tmpjcsp, "ADODS_tmpjcsp", "select * from [临时寄存商品]");
}
