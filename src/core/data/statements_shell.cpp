// The fixed statements of the front desk: operators and rights, the shift
// start, the settings rows it reads, the member look-up and the console's
// history grids.
#include "core/data/datamodule.h"

// Gives the datasets for operators and rights, the settings rows and the member console their SQL.
// The console grids all hang on one card number, except the bill lines, which need the 消费单号 of a
// bill.
void TdorvexDMForm::bindShellStatements()
{
    bind(ADODS_gzqx, "ADODS_gzqx", "select * from [操作权限集合表]");
    bind(ADOQ_findsamery, "ADOQ_findsamery", "select * from [操作人员] where [操作人员]=:czry");
    // 超级用户 is kept out of this list, but ADOQ_findsamery above still finds it, so a new operator
    // of that name is seen as a duplicate.
    bind(ADODS_gzry, "ADODS_gzry", "select * from [操作人员] where [操作人员]<>'超级用户'");
    bind(ADOQ_czqx, "ADOQ_czqx",
         "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry");
    ADOQ_czqx.setBatchMode(true);
    // Reads one right of one operator; when no row is stored for the pair the result is empty,
    // which differs from a stored refusal.
    bind(ADOQ_findgzqx, "ADOQ_findgzqx",
         "select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc");
    bind(ADODS_dqsj, "ADODS_dqsj", "select * from [当前时间]");
    bind(ADODS_txsz, "ADODS_txsz", "select * from [提醒设置]");
    bind(ADODS_dxsz, "ADODS_dxsz", "select * from [短信设置]");
    bind(ADODS_xfhy, "ADODS_xfhy",
         "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 order by [会员卡号]");
    bind(ADOQ_hykhxx, "ADOQ_hykhxx", "select * from [会员信息] where [会员卡号]=:hykh");
    bind(ADOQ_hyzp, "ADOQ_hyzp", "select * from [会员照片] where [会员卡号]=:hykh order by [序号]");
    // --- member console ---
    bind(ADOQ_mainhyxf, "ADOQ_mainhyxf",
         "select [消费日期],[消费单号],[应收金额],[实收金额],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],"
         "[签单金额],[欠款金额],[所得积分],[操作员],[消费备注] as [备注] from [会员消费] "
         "where [会员卡号]=:hykh and [挂单]=0 order by [消费日期] DESC");
    bind(ADOQ_mainxfmx, "ADOQ_mainxfmx",
         "select [消费类型],[项目名称] as [名称],[单价],[数量] as [数量/次数],[总额] as [金额],[积分],"
         "[员工] as [服务员工] from [消费明细] where [消费单号]=:xfdh");
    bind(ADOQ_mainhyjf, "ADOQ_mainhyjf", "select * from [会员交费] where [会员卡号]=:hykh order by [交费日期] DESC");
    // The service time comes from the service, but 剩余次数 belongs to the member's own package row.
    bind(ADOQ_maintcmx, "ADOQ_maintcmx",
         "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] "
         "from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh "
         "order by [会员套餐].[项目编号]");
    bind(ADOQ_mainjfgl, "ADOQ_mainjfgl", "select * from [会员积分管理] where [会员卡号]=:hykh order by [变动日期] DESC");
    bind(ADOQ_mainyebd, "ADOQ_mainyebd", "select * from [会员余额变动] where [会员卡号]=:hykh order by [变动日期] DESC");
}
