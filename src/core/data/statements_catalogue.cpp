// The fixed statements of the catalogue and its rules.
#include "core/data/datamodule.h"

// Gives the datasets for settings, services, staff, beds, packages, commission and promotions
// their SQL. Catalogue tables are mostly bound twice over: once as a whole list and once as a
// look-up by number, whose parameter must be set before it runs. The whole lists carry no test on
// 禁用, so disabled entries stay visible in them.
void TdorvexDMForm::bindCatalogueStatements()
{
    // --- settings ---
    bind(ADODS_xtcs, "ADODS_xtcs", "select * from [系统参数]");
    bind(ADODS_jfsz, "ADODS_jfsz", "select * from [积分设置]");
    // --- points per item ---
    bind(ADODS_tmpjfsz, "ADODS_tmpjfsz", "select * from [临时积分设置]");
    bind(ADODS_listfwxm, "ADODS_listfwxm", "select * from [服务项目] order by [项目编号]");
    bind(ADODS_listcpxx, "ADODS_listcpxx", "select * from [产品信息] order by [产品编号]");
    // --- catalogue items ---
    bind(ADODS_fwxm, "ADODS_fwxm", "select * from [服务项目] order by [项目编号]");
    bind(ADOQ_xmbhxx, "ADOQ_xmbhxx", "select * from [服务项目] where [项目编号]=:xmbh");
    bind(ADODS_fwlb, "ADODS_fwlb", "select * from [服务类别]");
    bind(ADODS_cplb, "ADODS_cplb", "select * from [产品类别]");
    bind(ADODS_dw, "ADODS_dw", "select * from [单位]");
    bind(ADODS_yglx, "ADODS_yglx", "select * from [员工类型]");
    bind(ADODS_hlxm, "ADODS_hlxm", "select * from [护理项目]");
    bind(ADODS_ygxx, "ADODS_ygxx", "select * from [员工信息] order by [员工编号]");
    bind(ADOQ_ygbhxx, "ADOQ_ygbhxx", "select * from [员工信息] where [员工编号]=:ygbh");
    bind(ADODS_cwxx, "ADODS_cwxx", "select * from [床位信息] order by [座号]");
    bind(ADOQ_zhxx, "ADOQ_zhxx", "select * from [床位信息] where [座号]=:zh");
    // --- packages ---
    bind(ADODS_tcxx, "ADODS_tcxx", "select * from [套餐信息] order by [套餐编号]");
    bind(ADOQ_tcbhxx, "ADOQ_tcbhxx", "select * from [套餐信息] where [套餐编号]=:tcbh");
    // The lines keep only the item number, so the name, category and list price come from 服务项目.
    // 项目编号 and 备注 exist in both tables and must keep their table name, or the statement becomes
    // ambiguous.
    bind(ADOQ_tcbhmx, "ADOQ_tcbhmx",
         "select [套餐明细].[项目编号],[项目名称],[所属类别],[原价],[服务次数],[优惠价],[合计],[周期],"
         "[套餐明细].[备注] from [套餐明细],[服务项目] where [套餐明细].[项目编号]=[服务项目].[项目编号] "
         "and [套餐编号]=:tcbh order by [套餐明细].[项目编号]");
    bind(ADODS_tmptcmx, "ADODS_tmptcmx", "select * from [临时套餐明细]");
    // --- commission ---
    bind(ADOQ_xstcsz, "ADOQ_xstcsz",
         "select * from [销售提成设置] where [类别]=:lb and [编号]=:bh and [员工类型]=:yglx");
    bind(ADODS_tmptcxm, "ADODS_tmptcxm", "select * from [临时提成项目]");
    bind(ADODS_tmpxstc1, "ADODS_tmpxstc1", "select * from [临时销售提成1]");
    bind(ADODS_tmpxstc2, "ADODS_tmpxstc2", "select * from [临时销售提成2]");
    bind(ADODS_listhyk, "ADODS_listhyk", "select * from [会员卡信息]");
    bind(ADODS_listtcxx, "ADODS_listtcxx", "select * from [套餐信息] order by [套餐编号]");
    bind(ADODS_cztcsz, "ADODS_cztcsz", "select * from [充值提成设置]");
    bind(ADODS_czkcztcsz, "ADODS_czkcztcsz", "select * from [储值卡充值提成设置]");
    bind(ADODS_tcxftcsz, "ADODS_tcxftcsz", "select * from [套餐续费提成设置]");
    // --- promotions ---
    bind(ADODS_tmpcxsz1, "ADODS_tmpcxsz1", "select * from [临时促销设置1]");
    bind(ADODS_tmpcxsz2, "ADODS_tmpcxsz2", "select * from [临时促销设置2]");
    // 促销设置 also holds 类别 and 会员类型, as ADOQ_cxsz shows. Grouping by all the selected columns folds
    // rows that differ only elsewhere: one promotion stored for three member types is listed once,
    // not three times.
    bind(ADOQ_cxfacx, "ADOQ_cxfacx",
         "select [日期],[编号],[名称],[促销时间],[促销方案] from [促销设置] where [日期]>=:time1 and [日期]<=:time2 "
         "group by [日期],[编号],[名称],[促销时间],[促销方案] order by [日期]");
}
