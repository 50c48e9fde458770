#include "catalogue/settingswindows.h"
#include "catalogue/qtsz.h"
#include "core/registry.h"
#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

void createSettingsForms()
{
    auto* w = new TqtszForm;
    registry::addForm("TqtszForm", w);
    registry::setOpener("TqtszForm", [w] {
        try {
            w->LoadSettings();
        } catch (const db::Error& e) {
            // A settings table that cannot be read leaves nothing to edit.
            ui::messageBox(e.text(), ui::MB_ERROR);
            return;
        }
        ui::showModal(w);
    });
}
