/*
 * Wires the program's named data sets to one database connection. The constructor passes each
 * through bind, which gives it a name, a parent, the connection and its SQL, but opens none of
 * them. The connection has to be opened by openDatabase before a set can read from it;
 * closeDatabase finds the sets through their parent and closes them ahead of the connection. The
 * global pointer holds the first instance and is cleared when that instance goes.
 */
#include "core/datamodule.h"
#include "core/paths.h"

TdorvexDMForm* dorvexDMForm = nullptr;

// The SQL literals become QString as UTF-8, which Qt assumes for plain literals, so this source
// must stay UTF-8 or the Chinese table and column names no longer match the database.
void TdorvexDMForm::bind(db::DataSet& ds, const char* name, const QString& sql)
{
    ds.setObjectName(QString::fromLatin1(name));
    // closeDatabase searches the children of this object; a set bound without the parent would be
    // missed there.
    ds.setParent(this);
    ds.setConnection(&mainADOC);
    ds.setSql(sql);
}

TdorvexDMForm::TdorvexDMForm(QObject* parent) : QObject(parent)
{
    setObjectName("dorvexDMForm");
    // These two get no statement here, so a text has to be set on them before there is anything to
    // open.
    bind(ADOQ_change, "ADOQ_change", {});
    bind(ADODS_list, "ADODS_list", {});
    bind(ADODS_gzqx, "ADODS_gzqx", "select * from [操作权限集合表]");
    // A name after a colon is a parameter to be filled before opening; here :czry picks one
    // operator.
    bind(ADOQ_findsamery, "ADOQ_findsamery", "select * from [操作人员] where [操作人员]=:czry");
    // Leaves out the operator 超级用户; under SQL rules <> also drops a row whose name is null.
    bind(ADODS_gzry, "ADODS_gzry", "select * from [操作人员] where [操作人员]<>'超级用户'");
    bind(ADOQ_czqx, "ADOQ_czqx",
         "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry");
    ADOQ_czqx.setBatchMode(true);
    // Needs both parameters: operator and function name together select the right, and an empty
    // result means none is stored.
    bind(ADOQ_findgzqx, "ADOQ_findgzqx",
         "select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc");
    bind(ADODS_dqsj, "ADODS_dqsj", "select * from [当前时间]");
    bind(ADODS_txsz, "ADODS_txsz", "select * from [提醒设置]");
    bind(ADODS_dxsz, "ADODS_dxsz", "select * from [短信设置]");
    // --- settings ---
    bind(ADODS_xtcs, "ADODS_xtcs", "select * from [系统参数]");
    bind(ADODS_jfsz, "ADODS_jfsz", "select * from [积分设置]");
    // --- points per item ---
    bind(ADODS_tmpjfsz, "ADODS_tmpjfsz", "select * from [临时积分设置]");
    bind(ADODS_listfwxm, "ADODS_listfwxm", "select * from [服务项目] order by [项目编号]");
    bind(ADODS_listcpxx, "ADODS_listcpxx", "select * from [产品信息] order by [产品编号]");
    // Only rows with 禁用 equal to 0 pass, so a disabled member, or one whose flag is null, is not
    // listed.
    bind(ADODS_xfhy, "ADODS_xfhy",
         "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 order by [会员卡号]");
    bind(ADOQ_hykhxx, "ADOQ_hykhxx", "select * from [会员信息] where [会员卡号]=:hykh");
    bind(ADOQ_hyzp, "ADOQ_hyzp", "select * from [会员照片] where [会员卡号]=:hykh order by [序号]");
    // --- member dialog ---
    bind(ADOQ_hytcxx, "ADOQ_hytcxx",
         "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] "
         "from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh "
         "order by [会员套餐].[项目编号]");
    bind(ADOQ_hyhljh, "ADOQ_hyhljh", "select * from [会员护理计划] where [会员卡号]=:hykh");
    bind(ADODS_tmphljh, "ADODS_tmphljh", "select * from [临时护理计划]");
    bind(ADOQ_tcmcxx, "ADOQ_tcmcxx", "select * from [套餐信息] where [套餐名称]=:tcmc");
    bind(ADODS_hyxx, "ADODS_hyxx", "select * from [会员信息] order by [会员卡号]");
    // Both ends of the range count. With :time2 at midnight of the 31st, a member whose 办理时间 is
    // 10:00 that day falls outside, so the end needs its time of day. Code reading this set must
    // ask for the new column names, such as 意向订金 for 卡内余额.
    bind(ADOQ_yxhy, "ADOQ_yxhy",
         "select [会员卡号] as [编号],[会员姓名],[性别],[会员生日],[联系电话],[会员顾问] as [跟踪顾问],"
         "[卡内余额] as [意向订金],[备注] from [会员信息] where [会员类型]='意向会员' and [办理时间]>=:time1 "
         "and [办理时间]<=:time2 order by [会员卡号]");
    // --- member console ---
    bind(ADOQ_mainhyxf, "ADOQ_mainhyxf",
         "select [消费日期],[消费单号],[应收金额],[实收金额],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],"
         "[签单金额],[欠款金额],[所得积分],[操作员],[消费备注] as [备注] from [会员消费] "
         "where [会员卡号]=:hykh and [挂单]=0 order by [消费日期] DESC");
    // Keyed by bill number, which ADOQ_mainhyxf returns as 消费单号, while the other sets of this
    // group take the card number.
    bind(ADOQ_mainxfmx, "ADOQ_mainxfmx",
         "select [消费类型],[项目名称] as [名称],[单价],[数量] as [数量/次数],[总额] as [金额],[积分],"
         "[员工] as [服务员工] from [消费明细] where [消费单号]=:xfdh");
    bind(ADOQ_mainhyjf, "ADOQ_mainhyjf", "select * from [会员交费] where [会员卡号]=:hykh order by [交费日期] DESC");
    // Same statement as ADOQ_hytcxx, but a separate set, so the two can stand on different cards.
    // The inner join drops a package line whose service number is missing from 服务项目.
    bind(ADOQ_maintcmx, "ADOQ_maintcmx",
         "select [会员套餐].[项目编号],[项目名称],[服务时间(分钟)],[剩余次数],[周期(天)],[会员套餐].[备注] "
         "from [会员套餐],[服务项目] where [会员套餐].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh "
         "order by [会员套餐].[项目编号]");
    bind(ADOQ_mainjfgl, "ADOQ_mainjfgl", "select * from [会员积分管理] where [会员卡号]=:hykh order by [变动日期] DESC");
    bind(ADOQ_mainyebd, "ADOQ_mainyebd", "select * from [会员余额变动] where [会员卡号]=:hykh order by [变动日期] DESC");
    // --- catalogue items ---
    bind(ADODS_fwxm, "ADODS_fwxm", "select * from [服务项目] order by [项目编号]");
    bind(ADOQ_xmbhxx, "ADOQ_xmbhxx", "select * from [服务项目] where [项目编号]=:xmbh");
    // The five lists from here to ADODS_hlxm have no order by, so the SQL promises no row order.
    bind(ADODS_fwlb, "ADODS_fwlb", "select * from [服务类别]");
    bind(ADODS_cplb, "ADODS_cplb", "select * from [产品类别]");
    bind(ADODS_dw, "ADODS_dw", "select * from [单位]");
    bind(ADODS_yglx, "ADODS_yglx", "select * from [员工类型]");
    bind(ADODS_hlxm, "ADODS_hlxm", "select * from [护理项目]");
    bind(ADODS_ygxx, "ADODS_ygxx", "select * from [员工信息] order by [员工编号]");
    bind(ADOQ_ygbhxx, "ADOQ_ygbhxx", "select * from [员工信息] where [员工编号]=:ygbh");
    bind(ADODS_cwxx, "ADODS_cwxx", "select * from [床位信息] order by [座号]");
    bind(ADOQ_zhxx, "ADOQ_zhxx", "select * from [床位信息] where [座号]=:zh");
    // --- card types ---
    bind(ADODS_hykxx, "ADODS_hykxx", "select * from [会员卡信息]");
    bind(ADOQ_hykmcxx, "ADOQ_hykmcxx", "select * from [会员卡信息] where [会员卡名称]=:hykmc");
    // --- packages ---
    bind(ADODS_tcxx, "ADODS_tcxx", "select * from [套餐信息] order by [套餐编号]");
    bind(ADOQ_tcbhxx, "ADOQ_tcbhxx", "select * from [套餐信息] where [套餐编号]=:tcbh");
    // 项目编号 and 备注 exist in both tables and must carry their table name, or the statement is
    // ambiguous. A line without a matching service is lost in the join.
    bind(ADOQ_tcbhmx, "ADOQ_tcbhmx",
         "select [套餐明细].[项目编号],[项目名称],[所属类别],[原价],[服务次数],[优惠价],[合计],[周期],"
         "[套餐明细].[备注] from [套餐明细],[服务项目] where [套餐明细].[项目编号]=[服务项目].[项目编号] "
         "and [套餐编号]=:tcbh order by [套餐明细].[项目编号]");
    bind(ADODS_tmptcmx, "ADODS_tmptcmx", "select * from [临时套餐明细]");
    // --- package lines ---
    bind(ADODS_fwxmxz, "ADODS_fwxmxz",
         "select [项目编号],[项目名称],[所属类别],[单价],[服务时间(分钟)],[几天护理一次] as [周期(天)],"
         "[启用积分],[积分],[几天后回访],[底价] from [服务项目] where [禁用]=0 order by [项目编号]");
    bind(ADODS_tmptcxf, "ADODS_tmptcxf", "select * from [临时套餐续费]");
    bind(ADODS_tmpttc, "ADODS_tmpttc", "select * from [临时退套餐]");
    // --- care reminders ---
    bind(ADODS_tmpsrtx, "ADODS_tmpsrtx", "select * from [临时生日提醒]");
    bind(ADODS_tmpdqtx, "ADODS_tmpdqtx", "select * from [临时到期提醒]");
    bind(ADODS_tmphftx, "ADODS_tmphftx", "select * from [临时回访提醒]");
    bind(ADODS_tmphltx, "ADODS_tmphltx", "select * from [临时护理提醒]");
    bind(ADODS_tmpzdytx, "ADODS_tmpzdytx", "select * from [临时自定义提醒]");
    bind(ADODS_listhyxx, "ADODS_listhyxx", "select * from [会员信息] order by [会员卡号]");
    // Both joins must match, so a follow-up whose member or service row is gone does not appear.
    // The range runs over 标准回访日期 and includes both ends.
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
    // The range tests 哪天做的, the day of the service; ADOQ_hfxx below tests 回访日期 instead.
    bind(ADOQ_hyxfhf, "ADOQ_hyxfhf",
         "select [会员回访].[编号],[会员回访].[会员卡号],[会员姓名],[联系电话],[项目名称] as [服务项目],[哪天做的],"
         "[回访日期],[回访描述],[回访员工] from [会员回访],[会员信息],[服务项目] "
         "where [会员回访].[会员卡号]=[会员信息].[会员卡号] and [会员回访].[项目编号]=[服务项目].[项目编号] "
         "and [哪天做的]>=:time1 and [哪天做的]<=:time2 order by [哪天做的]");
    bind(ADOQ_hfxx, "ADOQ_hfxx",
         "select [回访信息].[编号],[回访信息].[会员卡号],[会员姓名],[联系电话],[回访日期],[回访描述],[回访员工] "
         "from [回访信息],[会员信息] where [回访信息].[会员卡号]=[会员信息].[会员卡号] "
         "and [回访日期]>=:time1 and [回访日期]<=:time2 order by [回访日期]");
    // Joins the employee as well as the service, so an appointment whose technician number matches
    // no employee is left out.
    bind(ADOQ_hyyyxx, "ADOQ_hyyyxx",
         "select [预约信息].[编号],[预约时间],[项目名称] as [预约项目],[员工姓名] as [预约技师],[预约床位],[预约说明],"
         "[预约信息].[备注] from [预约信息],[员工信息],[服务项目] where [预约信息].[技师编号]=[员工信息].[员工编号] "
         "and [预约信息].[项目编号]=[服务项目].[项目编号] and [会员卡号]=:hykh order by [预约时间]");
    bind(ADOQ_hyyybhxx, "ADOQ_hyyybhxx", "select * from [预约信息] where [编号]=:bh");
    // Finds appointments lying wholly inside the span given. For 09:00 to 12:00, one from 10:00 to
    // 11:00 is returned, while one from 11:30 to 12:30 is not, since its end passes :jssj.
    bind(ADOQ_jsyyxx, "ADOQ_jsyyxx",
         "select * from [预约信息] where [预约日期]=:yyrq and [开始时间]>=:kssj and [结束时间]<=:jssj "
         "and [技师编号]=:jsbh order by [开始时间]");
    bind(ADOQ_cwyyxx, "ADOQ_cwyyxx",
         "select * from [预约信息] where [预约日期]=:yyrq and [开始时间]>=:kssj and [结束时间]<=:jssj "
         "and [预约床位]=:yycw order by [开始时间]");
    // Ranges over 预约日期1, a different column from the 预约日期 matched in the two statements above.
    bind(ADOQ_yytx, "ADOQ_yytx",
         "select [预约信息].[编号],[预约信息].[会员卡号] as [卡号],[会员姓名] as [姓名],[联系电话] as [电话],"
         "[员工姓名] as [技师],[预约床位] as [床位],[预约时间] from [预约信息],[会员信息],[员工信息] "
         "where [预约信息].[会员卡号]=[会员信息].[会员卡号] and [预约信息].[技师编号]=[员工信息].[员工编号] "
         "and [预约日期1]>=:time1 and [预约日期1]<=:time2 order by [预约信息].[会员卡号]");
    bind(ADODS_tmpyyjs, "ADODS_tmpyyjs", "select * from [临时预约技师]");
    bind(ADODS_tmpyycw, "ADODS_tmpyycw", "select * from [临时预约床位]");
    bind(ADODS_listygxx, "ADODS_listygxx", "select * from [员工信息] order by [员工编号]");
    bind(ADODS_listcwxx, "ADODS_listcwxx", "select * from [床位信息] order by [座号]");
    bind(ADODS_xzfwxm, "ADODS_xzfwxm",
         "select [项目编号],[项目名称],[服务时间(分钟)],[几天护理一次] as [周期(天)],[备注] from [服务项目] "
         "where [禁用]=0 order by [项目编号]");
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
    // --- SMS ---
    // The walk-in card "00000" is no member: it gets no text.
    bind(ADODS_dxhy, "ADODS_dxhy",
         "select [会员卡号],[会员姓名],[会员类型],[会员生日] as [生日],[已消费金额] as [累计消费],[卡内余额],"
         "[积分] as [会员积分],[联系电话] from [会员信息] where [禁用]=0 and [会员卡号]<>'00000' order by [会员卡号]");
    bind(ADODS_dxhylx, "ADODS_dxhylx", "select [会员卡名称] from [会员卡信息] order by [编号]");
    // --- checkout ---
    bind(ADODS_tmpxffw, "ADODS_tmpxffw", "select * from [临时消费服务]");
    bind(ADODS_tmpxfcp, "ADODS_tmpxfcp", "select * from [临时消费产品]");
    bind(ADODS_tmpxftc, "ADODS_tmpxftc", "select * from [临时消费套餐]");
    // Stock is selected but not tested, so a product with 库存数量 0 is still returned.
    bind(ADODS_xscpxz, "ADODS_xscpxz",
         "select [产品编号],[产品名称],[单位],[规格],[售价],[库存数量],[套装组合],[启用积分],[积分],[底价] "
         "from [产品信息] where [禁用]=0 order by [产品编号]");
    bind(ADOQ_cxsz, "ADOQ_cxsz", "select * from [促销设置] where [类别]=:lb and [编号]=:bh and [会员类型]=:hylx");
    bind(ADODS_tmpygtc1, "ADODS_tmpygtc1", "select * from [临时员工提成1]");
    bind(ADOQ_tmpygtcxx, "ADOQ_tmpygtcxx",
         "select * from [临时员工提成2] where [类别]=:lb and [编号]=:bh order by [员工编号]");
    bind(ADODS_tmpxstc3, "ADODS_tmpxstc3", "select * from [临时销售提成3] order by [序号]");
    // The employee columns are renamed to technician ones, but the type is not tested: each
    // enabled employee is listed.
    bind(ADODS_xzjs, "ADODS_xzjs",
         "select [员工编号] as [技师编号],[员工姓名] as [技师姓名],[员工类型] as [技师类型] from [员工信息] "
         "where [禁用]=0 order by [员工编号]");
    bind(ADOQ_cptmxx, "ADOQ_cptmxx", "select * from [产品信息] where [条码]=:tm");
    bind(ADODS_tmpjzd, "ADODS_tmpjzd", "select * from [临时结账单]");
    bind(ADOQ_xfmxdhlx, "ADOQ_xfmxdhlx",
         "select * from [消费明细] where [消费单号]=:xfdh and [消费类型]=:xflx order by [项目编号]");
    bind(ADOQ_hytckhbhxx, "ADOQ_hytckhbhxx", "select * from [会员套餐] where [会员卡号]=:hykh and [项目编号]=:xmbh");
    // The first instance claims the pointer; a later one leaves it alone.
    if (!dorvexDMForm) dorvexDMForm = this;
}

TdorvexDMForm::~TdorvexDMForm()
{
    // Tested because a second instance may be destroyed while the pointer still names the first.
    if (dorvexDMForm == this) dorvexDMForm = nullptr;
}

void TdorvexDMForm::openDatabase()
{
    // Closed first, so a call on an open database starts afresh. The password is read before open
    // runs; if its file cannot be opened, db::Error leaves here with the connection already
    // closed.
    mainADOC.close();
    mainADOC.open(paths::databaseFile(), paths::readDatabasePassword());
}

void TdorvexDMForm::closeDatabase()
{
    // The sets are closed while their connection is still there.
    for (db::DataSet* ds : findChildren<db::DataSet*>()) ds->close();
    mainADOC.close();
}
