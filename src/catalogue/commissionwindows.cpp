/*
 * Creates the commission windows from the inside out: the row editor goes into the rule editor,
 * which goes with the bracket dialog into the console. The opener runs PrepareOpening before each
 * showing.
 */
#include "catalogue/commissionwindows.h"
#include "catalogue/cztc.h"
#include "catalogue/sztc.h"
#include "catalogue/tccl.h"
#include "catalogue/xgtc.h"
#include "core/registry.h"

namespace catalogue {

void createCommissionForms()
{
    // The console is registered last, so finding it means the others were created too.
    if (registry::form("TtcclForm")) return;
    auto* rowEditor = new TxgtcForm;
    registry::addForm(QStringLiteral("TxgtcForm"), rowEditor);
    auto* ruleEditor = new TsztcForm(rowEditor);
    registry::addForm(QStringLiteral("TsztcForm"), ruleEditor);
    auto* bracketDialog = new TcztcForm;
    registry::addForm(QStringLiteral("TcztcForm"), bracketDialog);
    auto* console = new TtcclForm(ruleEditor, bracketDialog);
    registry::addForm(QStringLiteral("TtcclForm"), console);
    registry::setOpener(QStringLiteral("TtcclForm"), [console] {
        registry::showPrepared(console, [console] {
            console->PrepareOpening();
            return true;
        });
    });
}

}
