#include "catalogue/pointswindows.h"
#include "catalogue/jfspsz.h"
#include "core/registry.h"
#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

namespace catalogue {

void createPointsForms()
{
    auto* w = new TjfspszForm;
    registry::addForm(QStringLiteral("TjfspszForm"), w);
    // Opened from a window whose own rights check has passed; it has none
    // of its own.
    registry::setOpener(QStringLiteral("TjfspszForm"), [w] {
        try {
            w->PrepareOpening();
        } catch (const db::Error& e) {
            ui::messageBox(e.text(), ui::MB_ERROR);
            return;
        }
        ui::showModal(w);
    });
}

}
