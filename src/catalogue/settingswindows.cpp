#include "catalogue/settingswindows.h"
#include "catalogue/qtsz.h"
#include "core/registry.h"

void createSettingsForms()
{
    auto* w = new TqtszForm;
    registry::addForm("TqtszForm", w);
    // A settings table that cannot be read leaves nothing to edit.
    registry::setOpener("TqtszForm", [w] {
        registry::showPrepared(w, [w] {
            w->LoadSettings();
            return true;
        });
    });
}
