/*
 * Creates the top-up, refund and password windows once and connects them to the rest of the
 * program. Top-up opens from the front desk or for a given card, and refund for a given card. The
 * password window is reached through a service entry that returns a yes or no.
 */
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
    // The member list's "充值" and "退款" for the member of its current row
    // (rights are the list's own checks).
    registry::setMemberOpener("ThyczForm.list", [t](const QString& card) {
        if (t) registry::showPrepared(t, [&] { return t->PrepareFromList(card); });
    });
    QPointer<ThytkForm> r(refund);
    registry::setMemberOpener("ThytkForm", [r](const QString& card) {
        if (r) registry::showPrepared(r, [&] { return r->PrepareFromList(card); });
    });
    QPointer<ThymmForm> p(password);
    // Gives false once the window is gone, so a caller sees the password as not confirmed.
    services::entries().checkCardPassword = [p](const QString& cardNo) { return p && checkCardPassword(p, cardNo); };
}
}
