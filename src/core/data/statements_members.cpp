// The fixed statements of members and cards.
#include "core/data/datamodule.h"

// Gives the member, nursing plan and card-type datasets their SQL. Whole lists run as they stand,
// while look-ups by card number, package name or card name need their parameter first.
void TdorvexDMForm::bindMemberStatements()
{
    // --- member dialog ---
    bind(ADOQ_hytcxx, "ADOQ_hytcxx",
         "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] "
         "from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh "
         "order by [会员套餐].[项目编号]");
    bind(ADOQ_hyhljh, "ADOQ_hyhljh", "select * from [会员护理计划] where [会员卡号]=:hykh");
    bind(ADODS_tmphljh, "ADODS_tmphljh", "select * from [临时护理计划]");
    bind(ADOQ_tcmcxx, "ADOQ_tcmcxx", "select * from [套餐信息] where [套餐名称]=:tcmc");
    bind(ADODS_hyxx, "ADODS_hyxx", "select * from [会员信息] order by [会员卡号]");
    // Prospects live in 会员信息 like other members and are told apart only by the type 意向会员; their
    // 卡内余额 is delivered as 意向订金.
    bind(ADOQ_yxhy, "ADOQ_yxhy",
         "select [会员卡号] as [编号],[会员姓名],[性别],[会员生日],[联系电话],[会员顾问] as [跟踪顾问],"
         "[卡内余额] as [意向订金],[备注] from [会员信息] where [会员类型]='意向会员' and [办理时间]>=:time1 "
         "and [办理时间]<=:time2 order by [会员卡号]");
    // --- card types ---
    bind(ADODS_hykxx, "ADODS_hykxx", "select * from [会员卡信息]");
    bind(ADOQ_hykmcxx, "ADOQ_hykmcxx", "select * from [会员卡信息] where [会员卡名称]=:hykmc");
}
