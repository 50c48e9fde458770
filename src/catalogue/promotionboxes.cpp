/*
 * Checks a discount rate or amount typed in a box. On bad input a check shows a notice, returns
 * the focus to the box and gives false, so the caller can simply stop.
 */
#include "catalogue/promotionboxes.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

#include <QLineEdit>

namespace catalogue {

bool checkRateBox(QLineEdit* box)
{
    // The upper bound is included: 1 passes, 1.01 does not.
    if (ui::rateOk(box) && ui::boxNumber(box) <= 1) return true;
    ui::showNotice(QStringLiteral("优惠折扣必须是0到1之间的数字！"));
    box->setFocus();
    return false;
}

bool checkAmountBox(QLineEdit* box, double limit, const QString& note)
{
    // Compared in cents, as the amounts are kept.
    if (ui::moneyOk(box) && text::roundCents(ui::boxNumber(box)) <= text::roundCents(limit)) return true;
    ui::showNotice(QStringLiteral("优惠金额必须是0到%1元之间的数字%2！").arg(text::formatNumber(limit), note));
    box->setFocus();
    return false;
}

} // namespace catalogue
