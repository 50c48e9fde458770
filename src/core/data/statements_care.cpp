// The fixed statements of customer care and SMS.
#include "core/data/datamodule.h"

// Gives the datasets for reminders, follow-ups, appointments and text messages their SQL. Each
// bind call hands over a dataset, its name as text and its statement, so the three must stay
// matched. Statements with :name markers need those values before they can run; the others run as
// they stand. Tables are joined by a comma list with equalities in the where clause, so a row
// without its partner row drops out of the result.
void TdorvexDMForm::bindCareStatements()
{
    // --- care reminders ---
    bind(ADODS_tmpsrtx, "ADODS_tmpsrtx", "select * from [临时生日提醒]");
    bind(ADODS_tmpdqtx, "ADODS_tmpdqtx", "select * from [临时到期提醒]");
    bind(ADODS_tmphftx, "ADODS_tmphftx", "select * from [临时回访提醒]");
    bind(ADODS_tmphltx, "ADODS_tmphltx", "select * from [临时护理提醒]");
    bind(ADODS_tmpzdytx, "ADODS_tmpzdytx", "select * from [临时自定义提醒]");
    // There is no test on 禁用 here, so disabled members come along, unlike in ADODS_txhy below.
    bind(ADODS_listhyxx, "ADODS_listhyxx", "select * from [会员信息] order by [会员卡号]");
    // The period is tested against 标准回访日期, the due date, with both ends included. ADOQ_hyxfhf
    // reads the same table by 哪天做的 instead, so the two can give different rows for one period.
    bind(ADOQ_listhyhf, "ADOQ_listhyhf",
         "select [会员回访].[编号],[会员回访].[会员卡号],[会员姓名],[联系电话],[标准回访日期],[项目名称] "
         "from [会员回访],[会员信息],[服务项目] where [会员回访].[会员卡号]=[会员信息].[会员卡号] "
         "and [会员回访].[项目编号]=[服务项目].[项目编号] and [标准回访日期]>=:time1 and [标准回访日期]<=:time2 "
         "order by [标准回访日期]");
    bind(ADOQ_listhyhl, "ADOQ_listhyhl",
         "select [会员护理].[编号],[会员护理].[会员卡号],[会员姓名],[联系电话],[标准护理日期],[项目名称] "
         "from [会员护理],[会员信息],[服务项目] where [会员护理].[会员卡号]=[会员信息].[会员卡号] "
         "and [会员护理].[项目编号]=[服务项目].[项目编号] and [标准护理日期]>=:time1 and [标准护理日期]<=:time2 "
         "order by [标准护理日期]");
    bind(ADODS_listsjtx, "ADODS_listsjtx",
         "select [事件提醒].[编号],[事件提醒].[会员卡号],[会员姓名],[联系电话],[提醒类型],[提醒时间],[提醒内容] "
         "from [事件提醒],[会员信息] where [事件提醒].[会员卡号]=[会员信息].[会员卡号] order by [事件提醒].[编号]");
    // --- care ---
    bind(ADODS_txhy, "ADODS_txhy",
         "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] "
         "where [禁用]=0 order by [会员卡号]");
    bind(ADOQ_hysjtx, "ADOQ_hysjtx", "select * from [事件提醒] where [会员卡号]=:hykh order by [编号] DESC");
    bind(ADOQ_hyxfhf, "ADOQ_hyxfhf",
         "select [会员回访].[编号],[会员回访].[会员卡号],[会员姓名],[联系电话],[项目名称] as [服务项目],[哪天做的],"
         "[回访日期],[回访描述],[回访员工] from [会员回访],[会员信息],[服务项目] "
         "where [会员回访].[会员卡号]=[会员信息].[会员卡号] and [会员回访].[项目编号]=[服务项目].[项目编号] "
         "and [哪天做的]>=:time1 and [哪天做的]<=:time2 order by [哪天做的]");
    bind(ADOQ_hfxx, "ADOQ_hfxx",
         "select [回访信息].[编号],[回访信息].[会员卡号],[会员姓名],[联系电话],[回访日期],[回访描述],[回访员工] "
         "from [回访信息],[会员信息] where [回访信息].[会员卡号]=[会员信息].[会员卡号] "
         "and [回访日期]>=:time1 and [回访日期]<=:time2 order by [回访日期]");
    // 会员卡号 stands without a table name, which works only while just one of the three joined tables
    // has such a column.
    bind(ADOQ_hyyyxx, "ADOQ_hyyyxx",
         "select [预约信息].[编号],[预约时间],[项目名称] as [预约项目],[员工姓名] as [预约技师],[预约床位],[预约说明],"
         "[预约信息].[备注] from [预约信息],[员工信息],[服务项目] where [预约信息].[技师编号]=[员工信息].[员工编号] "
         "and [预约信息].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh order by [预约时间]");
    bind(ADOQ_hyyybhxx, "ADOQ_hyyybhxx", "select * from [预约信息] where [编号]=:bh");
    // Only bookings lying wholly between :kssj and :jssj match. With 09:00 and 12:00, a booking
    // from 10:00 to 11:00 is returned and one from 11:30 to 12:30 is not.
    bind(ADOQ_jsyyxx, "ADOQ_jsyyxx",
         "select * from [预约信息] where [预约日期]=:yyrq and [开始时间]>=:kssj and [结束时间]<=:jssj "
         "and [技师编号]=:jsbh order by [开始时间]");
    bind(ADOQ_cwyyxx, "ADOQ_cwyyxx",
         "select * from [预约信息] where [预约日期]=:yyrq and [开始时间]>=:kssj and [结束时间]<=:jssj "
         "and [预约床位]=:yycw order by [开始时间]");
    // The period is tested on 预约日期1, while the technician and bed look-ups above match 预约日期 by
    // equality; a booking needs both columns filled to be found by all three.
    bind(ADOQ_yytx, "ADOQ_yytx",
         "select [预约信息].[编号],[预约信息].[会员卡号] as [卡号],[会员姓名] as [姓名],[联系电话] as [电话],"
         "[员工姓名] as [技师],[预约床位] as [床位],[预约时间] from [预约信息],[会员信息],[员工信息] "
         "where [预约信息].[会员卡号]=[会员信息].[会员卡号] and [预约信息].[技师编号]=[员工信息].[员工编号] "
         "and [预约日期1]>=:time1 and [预约日期1]<=:time2 order by [预约信息].[会员卡号]");
    bind(ADODS_tmpyyjs, "ADODS_tmpyyjs", "select * from [临时预约技师]");
    bind(ADODS_tmpyycw, "ADODS_tmpyycw", "select * from [临时预约床位]");
    bind(ADODS_listygxx, "ADODS_listygxx", "select * from [员工信息] order by [员工编号]");
    bind(ADODS_listcwxx, "ADODS_listcwxx", "select * from [床位信息] order by [座号]");
    // Names with parentheses, such as 服务时间(分钟), must stay in square brackets or they would be read
    // as an expression.
    bind(ADODS_xzfwxm, "ADODS_xzfwxm",
         "select [项目编号],[项目名称],[服务时间(分钟)],[几天护理一次] as [周期(天)],[备注] from [服务项目] "
         "where [禁用]=0 order by [项目编号]");
    // --- SMS ---
    // The walk-in card "00000" is no member: it gets no text.
    bind(ADODS_dxhy, "ADODS_dxhy",
         "select [会员卡号],[会员姓名],[会员类型],[会员生日] as [生日],[已消费金额] as [累计消费],[卡内余额],"
         "[积分] as [会员积分],[联系电话] from [会员信息] where [禁用]=0 and [会员卡号]<>'00000' order by [会员卡号]");
    // The rows follow 编号 although only the name is delivered, so the names appear in stored
    // card-type order and not alphabetically.
    bind(ADODS_dxhylx, "ADODS_dxhylx", "select [会员卡名称] from [会员卡信息] order by [编号]");
}
