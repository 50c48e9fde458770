/*
 * Builds the held-bills dialog, registers it and gives its opener Prepare through a pointer that
 * notices the dialog's deletion.
 */
#include "checkout/heldbillwindows.h"
#include "checkout/gd.h"
#include "core/registry.h"

#include <QPointer>

namespace checkout {
void createHeldBillForms()
{
    auto* held = new TgdForm;
    registry::addForm("TgdForm", held);
    QPointer<TgdForm> g(held);
    registry::setOpener("TgdForm", [g] { registry::showPrepared(g, [&] { return g->Prepare(); }); });
}
}
