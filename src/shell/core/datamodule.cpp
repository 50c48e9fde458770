/*
 * Ties each named data set to the one connection and its statement, and opens and closes that
 * connection. The constructor only prepares: openDatabase() must run before a data set is opened.
 * Sets whose statement has a parameter such as :czry also need it set first.
 */
#include "shell/core/datamodule.h"
#include "shell/core/paths.h"

TdorvexDMForm* dorvexDMForm = nullptr;

// The parent set here is what lets closeDatabase() find the data sets with findChildren; one that
// skips bind() would be missed there.
void TdorvexDMForm::bind(db::DataSet& ds, const char* name, const QString& sql)
{
    ds.setObjectName(QString::fromLatin1(name));
    ds.setParent(this);
    ds.setConnection(&mainADOC);
    ds.setSql(sql);
}

TdorvexDMForm::TdorvexDMForm(QObject* parent) : QObject(parent)
{
    setObjectName("dorvexDMForm");
    bind(ADOQ_change, "ADOQ_change", {});
    bind(ADODS_list, "ADODS_list", {});
    bind(ADODS_gzqx, "ADODS_gzqx", "select * from [操作权限集合表]");
    bind(ADOQ_findsamery, "ADOQ_findsamery", "select * from [操作人员] where [操作人员]=:czry");
    // The account 超级用户 is left out, so a window listing this set neither shows it nor offers it
    // for deletion.
    bind(ADODS_gzry, "ADODS_gzry", "select * from [操作人员] where [操作人员]<>'超级用户'");
    bind(ADOQ_czqx, "ADOQ_czqx",
         "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry");
    ADOQ_czqx.setBatchMode(true);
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
    bind(ADODS_xfhy, "ADODS_xfhy",
         "select [会员卡号],[会员姓名],[性别],[会员生日],[会员类型],[联系电话],[备注] from [会员信息] where [禁用]=0 order by [会员卡号]");
    // Unlike ADODS_xfhy, this look-up does not filter on 禁用, so it also finds a disabled member's
    // card.
    bind(ADOQ_hykhxx, "ADOQ_hykhxx", "select * from [会员信息] where [会员卡号]=:hykh");
    bind(ADOQ_hyzp, "ADOQ_hyzp", "select * from [会员照片] where [会员卡号]=:hykh order by [序号]");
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
    // The first instance becomes the global one; a later instance leaves it alone, and the
    // destructor clears the pointer only for its owner.
    if (!dorvexDMForm) dorvexDMForm = this;
}

TdorvexDMForm::~TdorvexDMForm()
{
    if (dorvexDMForm == this) dorvexDMForm = nullptr;
}

void TdorvexDMForm::openDatabase()
{
    // Closing first lets this be called again on an open connection. If reading the password or
    // opening then throws, the earlier connection is already gone.
    mainADOC.close();
    mainADOC.open(paths::databaseFile(), paths::readDatabasePassword());
}

void TdorvexDMForm::closeDatabase()
{
    // The data sets go first, so none is still open on the connection when it closes.
    for (db::DataSet* ds : findChildren<db::DataSet*>()) ds->close();
    mainADOC.close();
}
