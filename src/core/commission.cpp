/*
 * Reads commission rules, converts between rate and amount, finds the share for a top-up and
 * writes earnings to 提成明细. The order kind index ties it together: it selects the same position in
 * a rule's percent and amount arrays that readRule filled. Rates in a rule are percentages, so
 * 12.5 means 12.5 percent.
 */
#include "core/commission.h"
#include "core/datamodule.h"
#include "core/session.h"
#include "platform/text/text.h"

#include <cmath>

namespace commission {

int orderKindIndex(const QString& orderKind)
{
    if (orderKind == QStringLiteral("轮单")) return 0;
    if (orderKind == QStringLiteral("点单")) return 1;
    if (orderKind == QStringLiteral("其它")) return 2;
    return -1;
}

// Uses the shared query ADOQ_xstcsz and closes it on both ways out. No matching row gives nullopt,
// which callers must tell apart from a rule with zero figures.
std::optional<Rule> readRule(const QString& kind, const QString& number, const QString& employeeType)
{
    auto& q = dorvexDMForm->ADOQ_xstcsz;
    q.close();
    q.setParam("lb", kind);
    q.setParam("bh", number);
    q.setParam("yglx", employeeType);
    q.open();
    if (q.isEmpty()) {
        q.close();
        return std::nullopt;
    }
    Rule r;
    r.method = q.asString("提成方式");
    static const char* const pct[3] = {"轮单提成比例(%)", "点单提成比例(%)", "其它提成比例(%)"};
    static const char* const amt[3] = {"轮单提成金额", "点单提成金额", "其它提成金额"};
    for (int i = 0; i < 3; ++i) {
        r.percent[i] = q.asFloat(QString::fromUtf8(pct[i]));
        r.amount[i] = q.asFloat(QString::fromUtf8(amt[i]));
    }
    q.close();
    return r;
}

// 12.5 percent of a unit price of 80 pays 10, rounded to cents, while a fixed amount is returned
// as stored. An unknown order kind or method pays 0.
double perUnit(const Rule& rule, const QString& orderKind, double unitPrice)
{
    const int i = orderKindIndex(orderKind);
    if (i < 0) return 0;
    if (rule.method == ByPercent) return text::roundCents(unitPrice * rule.percent[i] / 100.0);
    if (rule.method == ByAmount) return rule.amount[i];
    return 0;
}

double amountForPercent(double percent, double price)
{
    if (price == 0) return 0;
    return text::roundCents(price * percent / 100.0);
}

double percentForAmount(double amount, double price)
{
    // Guards the division below; an item without a price has no meaningful rate.
    if (price == 0) return 0;
    return text::roundCents(amount / price * 100.0);
}

// An unknown name yields an Earner whose number and type were never filled in. If several
// employees share the name, the first row returned is used.
Earner earnerByName(const QString& name)
{
    db::DataSet q(&dorvexDMForm->mainADOC, QStringLiteral("select * from [员工信息] where [员工姓名]=:ygxm"));
    q.setParam("ygxm", name);
    q.open();
    Earner e;
    if (!q.isEmpty()) {
        e.number = q.asString("员工编号");
        e.type = q.asString("员工类型");
    }
    return e;
}

TopUpShare topUpCommission(double x)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    db::DataSet settingsRow(&c, QStringLiteral("select * from [充值提成设置]"));
    settingsRow.open();
    if (settingsRow.isEmpty()) return {};
    const qint64 scheme = settingsRow.asInt("充值方案");
    TopUpShare share;
    if (scheme == 1) {
        // Table order: the brackets are never sorted.
        db::DataSet brackets(&c, QStringLiteral("select * from [储值卡充值提成设置]"));
        brackets.open();
        for (brackets.first(); !brackets.eof(); brackets.next()) {
            // Both ends are inclusive and the first match wins: with brackets 100 to 500 and 500
            // to 1000, a top-up of 500 takes whichever is read first.
            if (brackets.asFloat("起始金额") <= x && x <= brackets.asFloat("结束金额")) {
                const double rate = brackets.asFloat("提成比率");
                share.amount = text::roundCents(x * rate);
                // Bracket rates are fractions, unlike the percentage of scheme 2: 0.05 on 1000
                // pays 50 and is shown as 5.
                share.shownRate = rate * 100;
                break;
            }
        }
    } else if (scheme == 2) {
        const double percent = settingsRow.asFloat("充值提成");
        share.amount = text::roundCents(x * percent / 100.0);
        share.shownRate = percent;
    }
    return share;
}

void addEarning(db::Connection& c, const Earning& r)
{
    // Turns a null string into an empty one before it is bound.
    auto textOf = [](const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); };
    auto number = [](double x) {
        // NaN or infinity throws while the parameters are being built, so no row is inserted.
        if (!std::isfinite(x)) throw db::Error(QStringLiteral("金额无效"));
        return QVariant(x);
    };
    // An invalid time becomes the present one, and an empty operator name becomes the current
    // operator.
    c.exec(QStringLiteral("insert into [提成明细] ([员工编号],[日期],[提成类型],[项目编号],[项目名称],[业绩],"
                          "[次数/数量],[提成方式],[点单方式],[提成金额],[操作员],[说明]) "
                          "values(:ygbh,:rq,:tclx,:xmbh,:xmmc,:yj,:cs,:tcfs,:ddfs,:tcje,:czy,:sm)"),
           {{"ygbh", textOf(r.employeeNo)},
            {"rq", text::dateTimeText(r.when.isValid() ? r.when : text::now())},
            {"tclx", textOf(r.kind)},
            {"xmbh", textOf(r.itemNo)},
            {"xmmc", textOf(r.itemName)},
            {"yj", number(r.turnover)},
            {"cs", number(r.quantity)},
            {"tcfs", textOf(r.method)},
            {"ddfs", textOf(r.orderKind)},
            {"tcje", number(r.amount)},
            {"czy", textOf(r.operatorName.isEmpty() ? session::CurrentOperator() : r.operatorName)},
            {"sm", textOf(r.note)}});
}

} // namespace commission
