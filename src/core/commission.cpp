#include "core/commission.h"
#include "core/datamodule.h"
#include "platform/text/money.h"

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
    if (price == 0) return 0;
    return text::roundCents(amount / price * 100.0);
}

} // namespace commission
