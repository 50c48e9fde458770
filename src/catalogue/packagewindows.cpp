/*
 * Creates the package list and its dialog once, registers both and sets the list's opener.
 */
#include "catalogue/packagewindows.h"
#include "catalogue/tcsz.h"
#include "catalogue/tcxx.h"
#include "core/registry.h"

#include <QPointer>

namespace catalogue {
void createPackageForms()
{
    if (registry::form("TtcszForm")) return;
    auto* dialog = new TtcxxForm;
    // The list takes the dialog in its constructor, so the dialog is created first.
    auto* list = new TtcszForm(dialog);
    registry::addForm("TtcxxForm", dialog);
    registry::addForm("TtcszForm", list);

    QPointer<TtcszForm> w(list);
    registry::setOpener("TtcszForm", [w] {
        if (!w) return;
        registry::showPrepared(w, [w] {
            w->FormShow();
            return true;
        });
    });
}
}
