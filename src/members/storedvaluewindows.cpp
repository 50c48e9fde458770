#include "members/storedvaluewindows.h"
#include "members/hycz.h"
#include "members/hymm.h"
#include "members/hytk.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/ui/modal.h"

#include <QPointer>

namespace members {
void createStoredValueForms()
{
    if (registry::form("ThyczForm")) return;
    auto* topUp = new ThyczForm;
    auto* refund = new ThytkForm;
    auto* password = new ThymmForm;
    registry::addForm("ThyczForm", topUp);
    registry::addForm("ThytkForm", refund);
    registry::addForm("ThymmForm", password);

    QPointer<ThyczForm> t(topUp);
    registry::setOpener("ThyczForm", [t] {
        if (t) openTopUpFromFrontDesk(t);
    });
    // The member list's "充值" and "退款" on its current row (rights are the
    // list's own checks).
    registry::setOpener("ThyczForm.list", [t] {
        if (t && t->PrepareFromList()) ui::showModal(t);
    });
    QPointer<ThytkForm> r(refund);
    registry::setOpener("ThytkForm", [r] {
        if (r && r->PrepareFromList()) ui::showModal(r);
    });
    QPointer<ThymmForm> p(password);
    services::entries().checkCardPassword = [p](const QString& cardNo) { return p && checkCardPassword(p, cardNo); };
}
}
