/*
 * Builds the card-type dialog and the list on top of it once; the opener holds the list through a
 * QPointer, so after the list is destroyed it returns without showing anything.
 */
#include "members/cardtypewindows.h"
#include "members/hyksz.h"
#include "members/hykxx.h"
#include "core/registry.h"

#include <QPointer>

namespace members {
void createCardTypeForms()
{
    if (registry::form("ThykszForm")) return;
    auto* dialog = new ThykxxForm;
    auto* list = new ThykszForm(dialog);
    registry::addForm("ThykxxForm", dialog);
    registry::addForm("ThykszForm", list);

    QPointer<ThykszForm> w(list);
    registry::setOpener("ThykszForm", [w] {
        if (!w) return;
        registry::showPrepared(w, [w] {
            w->FormShow();
            return true;
        });
    });
}
}
