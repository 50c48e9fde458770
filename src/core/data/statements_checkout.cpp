// The fixed statements of consumption and checkout.
#include "core/data/datamodule.h"

// Gives the datasets for the checkout, held bills, debts and package renewal or return their SQL.
// The pick lists leave out disabled entries, the 临时 tables are read whole, and the look-ups by
// bill, card or item need their parameters first.
void TdorvexDMForm::bindCheckoutStatements()
{
    // --- package lines ---
    bind(ADODS_fwxmxz, "ADODS_fwxmxz",
         "select [项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[几天护理一次] as [周期(天)],"
         "[启用积分],[积分],[几天后回访],[底价] from [服务项目] where [禁用]=0 order by [项目编号]");
    bind(ADODS_tmptcxf, "ADODS_tmptcxf", "select * from [临时套餐续费]");
    bind(ADODS_tmpttc, "ADODS_tmpttc", "select * from [临时退套餐]");
    // --- checkout ---
    bind(ADODS_tmpxffw, "ADODS_tmpxffw", "select * from [临时消费服务]");
    bind(ADODS_tmpxfcp, "ADODS_tmpxfcp", "select * from [临时消费产品]");
    bind(ADODS_tmpxftc, "ADODS_tmpxftc", "select * from [临时消费套餐]");
    bind(ADODS_xscpxz, "ADODS_xscpxz",
         "select [产品编号],[产品名称],[单位],[规格],[售价],[库存数量],[套装组合],[启用积分],[积分],[底价] "
         "from [产品信息] where [禁用]=0 order by [产品编号]");
    // Promotions are looked up for one item and one member type; the statement has no date test,
    // so rows of every 日期 come back.
    bind(ADOQ_cxsz, "ADOQ_cxsz", "select * from [促销设置] where [类别]=:lb and [编号]=:bh and [会员类型]=:hylx");
    bind(ADODS_tmpygtc1, "ADODS_tmpygtc1", "select * from [临时员工提成1]");
    bind(ADOQ_tmpygtcxx, "ADOQ_tmpygtcxx",
         "select * from [临时员工提成2] where [类别]=:lb and [编号]=:bh order by [员工编号]");
    bind(ADODS_tmpxstc3, "ADODS_tmpxstc3", "select * from [临时销售提成3] order by [序号]");
    bind(ADODS_xzjs, "ADODS_xzjs",
         "select [员工编号] as [技师编号],[员工姓名] as [技师姓名],[员工类型] as [技师类型] from [员工信息] "
         "where [禁用]=0 order by [员工编号]");
    bind(ADOQ_cptmxx, "ADOQ_cptmxx", "select * from [产品信息] where [条码]=:tm");
    bind(ADODS_tmpjzd, "ADODS_tmpjzd", "select * from [临时结账单]");
    // Narrowing by kind matters because one bill mixes services, products and packages in 消费明细.
    bind(ADOQ_xfmxdhlx, "ADOQ_xfmxdhlx",
         "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]=:xflx order by [项目编号]");
    bind(ADOQ_hytckhbhxx, "ADOQ_hytckhbhxx", "select * from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh");
    // --- held bills, debts, renewal and return ---
    bind(ADOQ_gd, "ADOQ_gd",
         "select [消费单号] as [账单号],[消费日期] as [挂账时间],[会员消费].[会员卡号],[会员姓名],[应收金额] as [消费金额],"
         "[操作员],[消费备注] as [备注],[签单金额] from [会员消费],[会员信息] "
         "where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [会员消费].[会员卡号]=:hykh and [挂单]<>0 "
         "order by [消费日期] DESC");
    bind(ADOQ_gdmx, "ADOQ_gdmx",
         "select [项目名称] as [消费项目],[消费类型] as [项目类型],[数量] as [数量/次数],[单价],[总额] as [金额] "
         "from [消费明细] where [消费单号]=:xfdh");
    // The kind is fixed in the text, so the same item sold singly on this bill is not returned.
    bind(ADOQ_xfmxtcxx, "ADOQ_xfmxtcxx",
         "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]='套餐消费' and [项目编号]=:xmbh");
    // Only payments with an amount still owing appear, the oldest first; a row leaves the list
    // once its 欠款金额 reaches 0.
    bind(ADOQ_hyhk, "ADOQ_hyhk",
         "select * from [会员交费] where [会员卡号]=:hykh and [欠款金额]<>0 order by [交费日期]");
    bind(ADODS_xztc, "ADODS_xztc", "select * from [套餐信息] where [禁用]=0 order by [套餐编号]");
    bind(ADOQ_listhytcxx, "ADOQ_listhytcxx",
         "select [会员套餐].[项目编号],[项目名称],[所属类别],[剩余次数],[周期(天)],[单价],[会员套餐].[备注] "
         "from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh "
         "order by [会员套餐].[项目编号]");
}
