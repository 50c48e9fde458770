#include "catalogue/packagewindows.h"
#include "catalogue/tcsz.h"
#include "catalogue/tcxx.h"
#include "core/registry.h"
#include "platform/ui/modal.h"

#include <QPointer>

namespace catalogue {
void createPackageForms()
{
    if (registry::form("TtcszForm")) return;
    auto* dialog = new TtcxxForm;
    auto* list = new TtcszForm(dialog);
    registry::addForm("TtcxxForm", dialog);
    registry::addForm("TtcszForm", list);

    QPointer<TtcszForm> w(list);
    registry::setOpener("TtcszForm", [w] {
        if (!w) return;
        w->FormShow();
        ui::showModal(w);
    });
}
}
