#include "catalogue/pointswindows.h"
#include "catalogue/jfspsz.h"
#include "core/registry.h"

namespace catalogue {

void createPointsForms()
{
    auto* w = new TjfspszForm;
    registry::addForm(QStringLiteral("TjfspszForm"), w);
    // Opened from a window whose own rights check has passed; it has none
    // of its own.
    registry::setOpener(QStringLiteral("TjfspszForm"), [w] {
        registry::showPrepared(w, [w] {
            w->PrepareOpening();
            return true;
        });
    });
}

}
