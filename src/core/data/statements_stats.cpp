// The fixed statements of statistics and reports. Every period query
// takes :time1 and :time2 ("yyyy-mm-dd hh:nn:ss", both included); money
// sums are rounded to cents where they are made.
#include "core/data/datamodule.h"

namespace {
// The bills of a period joined with their member.
const char* BillJoin = " from [会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] "
                       "and [消费日期]>=:time1 and [消费日期]<=:time2 ";
// The parentheses are needed because and binds tighter than or. Without them every 套餐消费 line would
// pass whatever its bill, date or held state.
const char* ServiceKinds = " and ([消费类型]='护理消费' or [消费类型]='套餐消费') ";
// Joins the parts in the order given and puts nothing between them, so each part must bring its
// own blanks. A column list ending in a bracket works before BillJoin only because BillJoin starts
// with a blank.
QString s(std::initializer_list<const char*> parts)
{
    QString r;
    for (const char* p : parts) r += QString::fromUtf8(p);
    return r;
}
}

// Builds the statistics SQL from shared pieces, so that a total and its filtered variant cannot
// drift apart. The order of pieces is fixed: columns, tables and joins, further conditions, then
// grouping and sorting. A change to a shared piece reaches every statement that uses it.
void TdorvexDMForm::bindStatsStatements()
{
    // --- shift history ---
    bind(ADOQ_jblscx, "ADOQ_jblscx",
         "select * from [交班信息] where [开始时间]>=:time1 and [开始时间]<=:time2 order by [开始时间]");

    // --- member consumption statistics ---
    const char* billColumns =
        "select [会员消费].[消费单号],[会员消费].[会员卡号],[会员信息].[会员姓名],[会员信息].[联系电话],"
        "[会员消费].[消费日期],[会员消费].[优惠前],[会员消费].[优惠金额],[会员消费].[应收金额],[会员消费].[签单金额],"
        "[会员消费].[实收金额],[会员消费].[现金],[会员消费].[储值卡],[会员消费].[支付宝],[会员消费].[微信],"
        "[会员消费].[信用卡],[会员消费].[代金券],[会员消费].[欠款金额],[会员消费].[签单人],[会员消费].[所得积分],"
        "[会员消费].[操作员],[会员消费].[消费备注]";
    // BillJoin already holds the where clause, so what follows it must begin with and. 挂单=0 keeps
    // to posted bills; held ones are listed by ADOQ_hygzdj.
    bind(ADOQ_hyxfdj, "ADOQ_hyxfdj", s({billColumns, BillJoin, "and [挂单]=0 order by [会员消费].[消费日期]"}));
    bind(ADOQ_xfmxxfdh, "ADOQ_xfmxxfdh", "select * from [消费明细] where [消费单号]=:xfdh order by [项目编号]");
    // BillJoin does not fit here, since its from clause lacks 消费明细; the join and period are
    // written out in full and must be kept in step with it.
    bind(ADOQ_hyxfmx, "ADOQ_hyxfmx",
         s({"select [消费明细].[消费类型],[消费明细].[项目编号],[消费明细].[项目名称],[会员消费].[会员卡号],"
            "[会员信息].[会员姓名],[消费明细].[消费单号],[消费明细].[单价],[消费明细].[数量],[消费明细].[总额] as [金额],"
            "[消费明细].[积分] as [所得积分],[消费明细].[员工] as [服务员工编号] "
            "from [消费明细],[会员消费],[会员信息] where [消费明细].[消费单号]=[会员消费].[消费单号] "
            "and [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 "
            "and [挂单]=0 order by [消费明细].[消费单号],[消费明细].[项目编号]"}));
    // The counterpart for held bills; here 实收金额 is delivered under the heading 挂账金额.
    bind(ADOQ_hygzdj, "ADOQ_hygzdj",
         s({"select [会员消费].[消费单号],[会员消费].[会员卡号],[会员信息].[会员姓名],[会员信息].[联系电话],"
            "[会员消费].[实收金额] as [挂账金额],[会员消费].[消费日期],[会员消费].[应收金额],[会员消费].[签单金额],"
            "[会员消费].[现金],[会员消费].[储值卡],[会员消费].[支付宝],[会员消费].[微信],[会员消费].[信用卡],"
            "[会员消费].[代金券],[会员消费].[所得积分],[会员消费].[操作员],[会员消费].[消费备注]",
            BillJoin, "and [挂单]<>0 order by [会员消费].[消费日期]"}));
    bind(ADOQ_hygzmx, "ADOQ_hygzmx", "select * from [消费明细] where [消费单号]=:xfdh order by [项目编号]");
    // No period applies: the table is read whole, as it was last filled.
    bind(ADODS_hyzjxf, "ADODS_hyzjxf", "select * from [会员最近消费]");
    // count(*) counts joined rows, which equals the number of bills as long as a card number
    // matches one member row. Two bills of 120.50 and 79.50 give 200.00 and a count of 2.
    const char* rankColumns =
        "select [会员消费].[会员卡号],[会员信息].[会员姓名],[会员信息].[会员类型],[会员信息].[性别],"
        "[会员信息].[联系电话],[会员信息].[积分] as [会员积分],round(sum([会员消费].[应收金额]),2) as [消费金额],"
        "count(*) as [消费次数]";
    // Every selected column that is not a sum or count must be named here, or the database refuses
    // the statement. The member columns are the same on each bill of a card, so they do not split
    // its group.
    const char* rankGroup =
        " group by [会员消费].[会员卡号],[会员信息].[会员姓名],[会员信息].[会员类型],[会员信息].[性别],"
        "[会员信息].[联系电话],[会员信息].[积分] order by [会员消费].[会员卡号]";
    bind(ADOQ_hyxfph, "ADOQ_hyxfph", s({rankColumns, BillJoin, "and [挂单]=0", rankGroup}));
    // The member-type condition must stand before the group by, so bills of other types are
    // dropped before anything is summed.
    bind(ADOQ_hyxfphX, "ADOQ_hyxfphX", s({rankColumns, BillJoin, "and [挂单]=0 and [会员信息].[会员类型]=:hylx", rankGroup}));

    // --- consumption analysis ---
    const char* serviceSummary =
        "select [消费明细].[项目编号] as [护理编号],[消费明细].[项目名称] as [护理名称],[服务项目].[所属类别] as [护理类别],"
        "[服务项目].[单价],sum([消费明细].[数量]) as [销售数量],round(sum([消费明细].[总额]),2) as [销售金额]";
    // The leading comma extends the table list inside lines(); the condition below must go with
    // it, or every line would be paired with every service.
    const char* serviceJoin = ",[服务项目]";
    const char* serviceOn = " and [消费明细].[项目编号]=[服务项目].[项目编号] ";
    const char* serviceSummaryGroup =
        " group by [消费明细].[项目编号],[消费明细].[项目名称],[服务项目].[所属类别],[服务项目].[单价] "
        "order by [消费明细].[项目编号]";
    // The lines of the posted bills of a period, with the further tables
    // and join conditions of each statement.
    auto lines = [](const char* extraTables, const char* extraOn) {
        // Extra tables must start with a comma and extra conditions with and, because both are set
        // into a running clause. Either may be added to later: the returned text ends inside the
        // where clause, so callers can append more conditions.
        return QStringLiteral(" from [消费明细],[会员消费]") + QString::fromUtf8(extraTables)
               + QStringLiteral(" where [消费明细].[消费单号]=[会员消费].[消费单号] and [消费日期]>=:time1 "
                                "and [消费日期]<=:time2 and [挂单]=0 ")
               + QString::fromUtf8(extraOn);
    };
    // Groups form over number, name, category and current list price. If an item was renamed
    // between bills, its lines give one row per name: two sales under the old name and one under
    // the new show as quantities 2 and 1.
    bind(ADOQ_hlxfhz, "ADOQ_hlxfhz",
         QString::fromUtf8(serviceSummary) + lines(serviceJoin, serviceOn) + ServiceKinds + serviceSummaryGroup);
    // The bound kind takes the place of ServiceKinds, so exactly one kind is counted per run.
    bind(ADOQ_hlxfhzX, "ADOQ_hlxfhzX",
         QString::fromUtf8(serviceSummary) + lines(serviceJoin, serviceOn) + " and [消费类型]=:xflx" + serviceSummaryGroup);
    // Single lines without sums; the member table is added only to show the name behind each card
    // number.
    bind(ADOQ_hlxfmx, "ADOQ_hlxfmx",
         QStringLiteral("select [消费明细].[消费类型],[消费明细].[项目编号],[消费明细].[项目名称],"
                        "[服务项目].[所属类别] as [项目类别],[消费明细].[消费单号],[会员消费].[消费日期] as [消费时间],"
                        "[会员消费].[会员卡号],[会员信息].[会员姓名],[消费明细].[单价],[消费明细].[数量] as [数量/次数],"
                        "[消费明细].[总额] as [金额]")
             + lines(",[服务项目],[会员信息]", " and [消费明细].[项目编号]=[服务项目].[项目编号] "
                                              "and [会员消费].[会员卡号]=[会员信息].[会员卡号] ")
             + ServiceKinds + " order by [消费明细].[消费单号],[消费明细].[项目编号]");
    // The chart statements sum money and times per item name, with no number or price, so each
    // name gives one point.
    const char* serviceChart = "select [消费明细].[项目名称],round(sum([消费明细].[总额]),2) as [消费金额],"
                               "sum([消费明细].[数量]) as [消费次数]";
    // No sort order follows, so the order of the points is up to the database.
    const char* byName = " group by [消费明细].[项目名称]";
    bind(ADOQ_hlxffx, "ADOQ_hlxffx", QString::fromUtf8(serviceChart) + lines(serviceJoin, serviceOn) + ServiceKinds + byName);
    bind(ADOQ_hlxffxlx, "ADOQ_hlxffxlx",
         QString::fromUtf8(serviceChart) + lines(serviceJoin, serviceOn) + " and [消费类型]=:xflx" + byName);
    bind(ADOQ_hlxffxlb, "ADOQ_hlxffxlb",
         QString::fromUtf8(serviceChart) + lines(serviceJoin, serviceOn) + ServiceKinds
             + " and [服务项目].[所属类别]=:sslb" + byName);
    // Both filters apply together; the three statements above cover no filter, kind alone and
    // category alone, so a caller picks by which filters are set and binds only those parameters.
    bind(ADOQ_hlxffxlxlb, "ADOQ_hlxffxlxlb",
         QString::fromUtf8(serviceChart) + lines(serviceJoin, serviceOn)
             + " and [消费类型]=:xflx and [服务项目].[所属类别]=:sslb" + byName);
    // 项目编号 in 消费明细 holds service and product numbers alike. Without the test on the kind, a
    // service line whose number equals a product's would be counted as a product sale.
    const char* productOn = " and [消费明细].[项目编号]=[产品信息].[产品编号] and [消费类型]='产品消费' ";
    // Profit is the line total less quantity times cost. Three pieces sold for 150 at a cost of 30
    // give 150 - 90 = 60. The cost is the one now in 产品信息, so changing it also changes the profit
    // shown for past periods. Rounding comes after the sum, so cents are not lost line by line.
    const char* profit = "round(sum([消费明细].[总额]-[消费明细].[数量]*[产品信息].[成本价]),2) as [利润]";
    bind(ADOQ_cpxfhz, "ADOQ_cpxfhz",
         QStringLiteral("select [消费明细].[项目编号] as [产品编号],[消费明细].[项目名称] as [产品名称],"
                        "[产品信息].[类别] as [产品类别],[产品信息].[成本价],sum([消费明细].[数量]) as [销售数量],"
                        "round(sum([消费明细].[总额]),2) as [销售金额],") + profit
             + lines(",[产品信息]", productOn)
             + " group by [消费明细].[项目编号],[消费明细].[项目名称],[产品信息].[类别],[产品信息].[成本价] "
               "order by [消费明细].[项目编号]");
    // The member join is appended after lines(), which works because the text is still inside the
    // where clause at that point.
    bind(ADOQ_cpxfmx, "ADOQ_cpxfmx",
         QStringLiteral("select [消费明细].[项目编号] as [产品编号],[消费明细].[项目名称] as [产品名称],"
                        "[产品信息].[类别] as [产品类别],[消费明细].[消费单号],[会员消费].[消费日期] as [消费时间],"
                        "[会员消费].[会员卡号],[会员信息].[会员姓名],[消费明细].[单价],[消费明细].[数量],"
                        "[消费明细].[总额] as [金额]")
             + lines(",[产品信息],[会员信息]", productOn) + " and [会员消费].[会员卡号]=[会员信息].[会员卡号]"
             + " order by [消费明细].[消费单号],[消费明细].[项目编号]");
    const QString productChart = QStringLiteral("select [消费明细].[项目名称],sum([消费明细].[数量]) as [消费数量],"
                                                "round(sum([消费明细].[总额]),2) as [消费金额],") + profit;
    bind(ADOQ_cpxffx, "ADOQ_cpxffx", productChart + lines(",[产品信息]", productOn) + byName);
    // The category is the product's current one, so moving a product to another category moves its
    // past sales too.
    bind(ADOQ_cpxffxlb, "ADOQ_cpxffxlb",
         productChart + lines(",[产品信息]", productOn) + " and [产品信息].[类别]=:lb" + byName);

    // --- member payment statistics ---
    const char* payList =
        "select [会员交费].[会员卡号],[会员信息].[会员姓名],[会员交费].[交费日期],[会员交费].[交费类型],"
        "[会员交费].[应付金额],[会员交费].[实付金额],[会员交费].[赠送金额],[会员交费].[优惠金额],[会员交费].[实际到账],"
        "[会员交费].[欠款金额],[会员交费].[现金],[会员交费].[储值卡],[会员交费].[支付宝],[会员交费].[微信],"
        "[会员交费].[信用卡],[会员交费].[代金券],[会员交费].[经办员工],[会员交费].[操作员],[会员交费].[备注] "
        "from [会员交费],[会员信息] where [会员交费].[会员卡号]=[会员信息].[会员卡号] "
        "and [交费日期]>=:time1 and [交费日期]<=:time2 order by [会员交费].[交费日期] DESC";
    // Both datasets take the same text, so a changed column or filter reaches the two of them;
    // each still needs its own period values.
    bind(ADOQ_hyjftj, "ADOQ_hyjftj", payList);
    bind(ADOQ_hyjfmx, "ADOQ_hyjfmx", payList);
    // Sums 应付金额, the amount due, and not what was actually paid. The text ends in a blank and
    // stays open for a further condition or the grouping.
    const char* renewals =
        "select [会员信息].[会员姓名],round(sum([会员交费].[应付金额]),2) as [交费金额] from [会员交费],[会员信息] "
        "where [会员交费].[会员卡号]=[会员信息].[会员卡号] and [交费类型]='套餐续费' "
        "and [交费日期]>=:time1 and [交费日期]<=:time2 ";
    bind(ADOQ_tcxftj, "ADOQ_tcxftj", s({renewals, "group by [会员信息].[会员姓名]"}));
    bind(ADOQ_tcxftjS, "ADOQ_tcxftjS",
         s({renewals, "and [会员信息].[会员类型]=:hylx group by [会员信息].[会员姓名]"}));

    // --- commission and points ---
    const char* commissionSum =
        "select [提成明细].[员工编号],[员工信息].[员工姓名],[员工信息].[员工类型],round(sum([提成明细].[业绩]),2) as [业绩],"
        "round(sum([提成明细].[提成金额]),2) as [提成金额] from [提成明细],[员工信息] "
        "where [提成明细].[员工编号]=[员工信息].[员工编号] and [日期]>=:time1 and [日期]<=:time2 ";
    const char* commissionGroup =
        " group by [提成明细].[员工编号],[员工信息].[员工姓名],[员工信息].[员工类型] order by [提成明细].[员工编号]";
    bind(ADOQ_ygtchz, "ADOQ_ygtchz", s({commissionSum, commissionGroup}));
    // :tclx limits the lines before they are summed, so 业绩 and 提成金额 cover that one commission
    // type.
    bind(ADOQ_ygtchzX, "ADOQ_ygtchzX", s({commissionSum, "and [提成明细].[提成类型]=:tclx", commissionGroup}));
    // 次数/数量 is a single column name; without its brackets the slash would mean a division.
    bind(ADOQ_ygtcmx, "ADOQ_ygtcmx",
         "select [提成明细].[员工编号],[员工信息].[员工姓名],[提成明细].[日期],[提成明细].[提成类型],"
         "[提成明细].[项目编号],[提成明细].[项目名称],[提成明细].[业绩],[提成明细].[次数/数量],[提成明细].[提成方式],"
         "[提成明细].[点单方式],[提成明细].[提成金额],[提成明细].[操作员],[提成明细].[说明] "
         "from [提成明细],[员工信息] where [提成明细].[员工编号]=[员工信息].[员工编号] "
         "and [日期]>=:time1 and [日期]<=:time2 order by [提成明细].[日期]");
    // Only entries of the type 积分兑换 count as redemptions, and their 积分减少 is the number of points
    // redeemed.
    bind(ADOQ_jfdhtj, "ADOQ_jfdhtj",
         "select [会员积分管理].[会员卡号],[会员信息].[会员姓名],[会员信息].[会员类型],[会员积分管理].[变动日期] as [日期],"
         "[会员积分管理].[积分减少] as [兑换积分],[会员积分管理].[剩余积分],[会员积分管理].[操作员],"
         "[会员积分管理].[备注] from [会员积分管理],[会员信息] where [会员积分管理].[会员卡号]=[会员信息].[会员卡号] "
         "and [变动类型]='积分兑换' and [变动日期]>=:time1 and [变动日期]<=:time2 order by [会员积分管理].[变动日期]");
}
