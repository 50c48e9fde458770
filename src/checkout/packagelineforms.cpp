/*
 * Creates the package-line dialog once and installs the hooks that open it to add or change a
 * line. Each hook prepares the dialog with the caller's totals, shows it and writes new totals
 * back on confirmation.
 */
#include "checkout/packagelineforms.h"
#include "checkout/tcxftjxm.h"
#include "core/packageline.h"
#include "core/registry.h"
#include "platform/ui/modal.h"

#include <QPointer>

namespace checkout {
namespace {
// On cancel the totals keep the caller's values.
bool confirmed(TtcxftjxmForm* dialog, packageline::Totals& totals)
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
    packageline::Hooks hooks;
    hooks.addLine = [d](packageline::Totals& totals) {
        if (!d) return false;
        d->PreparePackageAdd(totals.itemCount, totals.totalValue);
        return confirmed(d, totals);
    };
    hooks.changeLine = [d](packageline::Totals& totals) {
        // A refused preparation ends here, before anything is shown.
        if (!d || !d->PreparePackageChange(totals.itemCount, totals.totalValue)) return false;
        return confirmed(d, totals);
    };
    packageline::install(std::move(hooks));
}
}
