/*
 * Builds three promotion dialogs from the innermost outwards, because each constructor takes the
 * dialog it works with, and registers an opener that prepares the console before showing it.
 */
#include "catalogue/promotionwindows.h"
#include "catalogue/cxfagl.h"
#include "catalogue/szfa.h"
#include "catalogue/xgyh.h"
#include "core/registry.h"

namespace catalogue {

void createPromotionForms()
{
    // The console is registered last, so finding it means all three exist.
    if (registry::form("TcxfaglForm")) return;
    auto* rowEditor = new TxgyhForm;
    registry::addForm(QStringLiteral("TxgyhForm"), rowEditor);
    auto* editor = new TszfaForm(rowEditor);
    registry::addForm(QStringLiteral("TszfaForm"), editor);
    auto* console = new TcxfaglForm(editor);
    registry::addForm(QStringLiteral("TcxfaglForm"), console);
    registry::setOpener(QStringLiteral("TcxfaglForm"), [console] {
        registry::showPrepared(console, [console] {
            console->PrepareOpening();
            return true;
        });
    });
}

}
