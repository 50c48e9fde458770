// The fixed statements of consumption and checkout.
#include "core/data/datamodule.h"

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
    bind(ADOQ_xfmxdhlx, "ADOQ_xfmxdhlx",
         "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]=:xflx order by [项目编号]");
    bind(ADOQ_hytckhbhxx, "ADOQ_hytckhbhxx", "select * from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh");
}
