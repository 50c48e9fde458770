/*
 * Creates the package-line dialog once and fills the shared service entries that open it. The
 * totals travel in through the prepare call and come back from the dialog's fields after OK.
 */
#include "checkout/packagelinewindows.h"
#include "checkout/tcxftjxm.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/ui/modal.h"

#include <QPointer>

namespace checkout {
namespace {
// Totals are written only after confirmation, so a false result leaves them as passed.
bool confirmed(TtcxftjxmForm* dialog, services::PackageTotals& totals)
{
    ui::showModal(dialog);
    if (!dialog->Confirmed) return false;
    totals.itemCount = dialog->ItemCount;
    totals.totalValue = dialog->TotalValue;
    return true;
}
}

void createPackageLineForms()
{
    if (registry::form("TtcxftjxmForm")) return;
    auto* dialog = new TtcxftjxmForm;
    registry::addForm("TtcxftjxmForm", dialog);

    QPointer<TtcxftjxmForm> d(dialog);
    // A reference is needed: the entries set below must land in the shared object, not in a copy.
    services::Entries& e = services::entries();
    e.addPackageLine = [d](services::PackageTotals& totals) {
        if (!d) return false;
        d->PreparePackageAdd(totals.itemCount, totals.totalValue);
        return confirmed(d, totals);
    };
    e.changePackageLine = [d](services::PackageTotals& totals) {
        if (!d || !d->PreparePackageChange(totals.itemCount, totals.totalValue)) return false;
        return confirmed(d, totals);
    };
}
}
