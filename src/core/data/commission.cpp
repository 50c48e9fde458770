/*
 * Works out what an employee earns and writes it to the ledger. Item commission goes from a stored
 * Rule to perUnit, where the order kind picks one of three percent and amount pairs. Top-ups and
 * renewals read the settings in force, fetch brackets when the scheme uses them, and meet in
 * schemeShare. Percentages are on a scale of 100, while bracket rates are fractions, so the two
 * must not be mixed.
 */
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "core/data/settings.h"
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

std::optional<Rule> readRule(const QString& kind, const QString& number, const QString& employeeType)
{
    auto& q = dorvexDMForm->ADOQ_xstcsz;
    // This data set is shared through the data module. The figures are copied into the Rule before
    // it is closed, and both ways out close it.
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

double perUnit(const Rule& rule, const QString& orderKind, double unitPrice)
{
    const int i = orderKindIndex(orderKind);
    // An unknown kind gives -1, which would index in front of the arrays below.
    if (i < 0) return 0;
    // At 15 percent a unit price of 88.00 pays 13.20. The stored amount is ignored here, since it
    // was worked out on the list price and not on the price charged.
    if (rule.method == ByPercent) return text::roundCents(unitPrice * rule.percent[i] / 100.0);
    if (rule.method == ByAmount) return rule.amount[i];
    // NoCommission and any unknown method text end here.
    return 0;
}

double amountForPercent(double percent, double price)
{
    if (price == 0) return 0;
    return text::roundCents(price * percent / 100.0);
}

double percentForAmount(double amount, double price)
{
    // Guards the division. Otherwise an amount of 30 on a price of 200 gives 15.
    if (price == 0) return 0;
    return text::roundCents(amount / price * 100.0);
}

QString methodAt(int position)
{
    switch (position) {
    case 1: return ByPercent;
    case 2: return ByAmount;
    default: return NoCommission;
    }
}

int methodPosition(const QString& method)
{
    if (method == NoCommission) return 0;
    if (method == ByPercent) return 1;
    return 2;
}

Rule ruleFor(const QString& method, const double given[3], double price)
{
    Rule r;
    r.method = method;
    if (method == NoCommission) return r;
    // With a fixed amount of 30 on a price of 200, the pair is stored as amount 30 and percent 15.
    // Any method other than the two named ones is treated as a fixed amount.
    for (int i = 0; i < 3; ++i) {
        if (method == ByPercent) {
            r.percent[i] = given[i];
            r.amount[i] = amountForPercent(given[i], price);
        } else {
            r.amount[i] = given[i];
            r.percent[i] = percentForAmount(given[i], price);
        }
    }
    return r;
}

Rule repriced(const Rule& rule, double price)
{
    // Starting from the derived side would add up rounding: an amount of 10 on a price of 300
    // gives 3.33 percent, and that gives back only 9.99.
    return ruleFor(rule.method, rule.method == ByPercent ? rule.percent : rule.amount, price);
}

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

QVector<Bracket> readBrackets(BracketKind kind)
{
    // A data set of its own: the console's bracket grids keep their rows
    // and cursor while a dialog or a posting reads the table.
    db::DataSet q(&dorvexDMForm->mainADOC, kind == BracketKind::TopUp
                                               ? QStringLiteral("select * from [储值卡充值提成设置]")
                                               : QStringLiteral("select * from [套餐续费提成设置]"));
    q.open();
    QVector<Bracket> out;
    for (q.first(); !q.eof(); q.next())
        out.push_back({q.asInt("编号"), q.asFloat("起始金额"), q.asFloat("结束金额"), q.asFloat("提成比率")});
    return out;
}

int overlappingBracket(const QVector<Bracket>& brackets, double from, double to, qint64 skipId)
{
    for (int i = 0; i < brackets.size(); ++i) {
        const Bracket& b = brackets[i];
        // A bracket compared with its own stored row would overlap itself.
        if (b.id == skipId) continue;
        // Both ends count, so 100 to 200 collides with 200 to 300, while 100 to 199.99 does not.
        if (b.from <= to && b.to >= from) return i;
    }
    return -1;
}

TopUpShare schemeShare(qint64 scheme, double flatPercent, const QVector<Bracket>& brackets, double amount)
{
    TopUpShare share;
    if (scheme == 1) {
        // The search stops at the first match, so the order of the brackets matters if they
        // overlap. An amount of 500 in a bracket with rate 0.05 pays 25.00 and shows 5.
        for (const Bracket& b : brackets) {
            if (b.from <= amount && amount <= b.to) {
                share.amount = text::roundCents(amount * b.rate);
                share.shownRate = b.rate * 100;
                break;
            }
        }
    } else if (scheme == 2) {
        share.amount = text::roundCents(amount * flatPercent / 100.0);
        share.shownRate = flatPercent;
    }
    return share;
}

QStringList activeEmployeeNames()
{
    db::DataSet q(&dorvexDMForm->mainADOC, QStringLiteral("select [员工姓名] from [员工信息] where [禁用]=0"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.asString("员工姓名");
    return names;
}

TopUpShare topUpCommission(double amountPaid)
{
    const settings::CommissionScheme s = settings::readCommissionScheme();
    // The bracket table is read under scheme 1 only; schemeShare does not look at brackets under
    // the others.
    const QVector<Bracket> b = s.scheme == 1 ? readBrackets(BracketKind::TopUp) : QVector<Bracket>{};
    return schemeShare(s.scheme, s.topUpPercent, b, amountPaid);
}

TopUpShare renewalCommission(double amountDue)
{
    const settings::CommissionScheme s = settings::readCommissionScheme();
    const QVector<Bracket> b = s.scheme == 1 ? readBrackets(BracketKind::Renewal) : QVector<Bracket>{};
    return schemeShare(s.scheme, s.renewalPercent, b, amountDue);
}

void addEarning(db::Connection& c, const Earning& r)
{
    // A default-built QString is null, which Qt keeps apart from empty, so it is replaced by an
    // empty text.
    auto textOf = [](const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); };
    auto number = [](double x) {
        // Not-a-number and infinity throw while the parameters are being built, before the insert
        // runs, so no row is written.
        if (!std::isfinite(x)) throw db::Error(QStringLiteral("金额无效"));
        return QVariant(x);
    };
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
