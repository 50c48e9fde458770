// The package-line dialog as the package window sees it. The dialog
// belongs to checkout (it also edits the renewal and return baskets); the
// catalogue's package window reaches it through these hooks, which
// checkout installs at start-up, so that neither includes the other.
#pragma once
#include "platform/text/money.h"

#include <QString>
#include <functional>

namespace packageline {

// The package window's running figures: the number of its lines and the
// sum of their 合计.
struct Totals {
    int itemCount = 0;
    double totalValue = 0;
};

// Each hook prepares the dialog, shows it modally and, when the operator
// confirmed, has written 临时套餐明细 (data set ADODS_tmptcmx) and
// adjusted the totals; it returns true then. On "取消" nothing changes
// and it returns false.
struct Hooks {
    // A new line: a service picked in the dialog; a service already in
    // the package merges into its line.
    std::function<bool(Totals&)> addLine;
    // The current line of ADODS_tmptcmx.
    std::function<bool(Totals&)> changeLine;
};

inline Hooks& hooks()
{
    static Hooks h;
    return h;
}
inline void install(Hooks h) { hooks() = std::move(h); }

// The text of the panel under the package's line grid.
inline QString panelText(const Totals& t)
{
    return QStringLiteral("  由 ") + QString::number(t.itemCount) + QStringLiteral(" 项服务组成套餐，总价值 ")
        + text::formatNumber(t.totalValue) + QStringLiteral(" 元");
}

} // namespace packageline
