#include "checkout/debtwindows.h"
#include "checkout/fk1.h"
#include "checkout/hk.h"
#include "checkout/sk.h"
#include "checkout/skfk.h"
#include "core/registry.h"

#include <QPointer>

namespace checkout {
void createDebtForms()
{
    auto* repay = new ThkForm;
    auto* collect = new TskForm;
    registry::addForm("ThkForm", repay);
    registry::addForm("Tfk1Form", new Tfk1Form);
    registry::addForm("TskForm", collect);
    registry::addForm("TskfkForm", new TskfkForm);

    QPointer<ThkForm> h(repay);
    registry::setOpener("ThkForm", [h] { registry::showPrepared(h, [&] { return h->Prepare(); }); });
    // The statistics window opens the collection for the card of its
    // selected row and queries its list again afterwards.
    QPointer<TskForm> s(collect);
    registry::setMemberOpener("TskForm", [s](const QString& card) {
        if (!card.isEmpty()) registry::showPrepared(s, [&] { return s->Prepare(card); });
    });
}
}
