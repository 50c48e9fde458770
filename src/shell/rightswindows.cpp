/*
 * Builds the three rights windows once at start-up and registers each under its class name. Two of
 * them also get openers, which prepare the window before showing it modally; TgzrysingleForm is
 * registered without one here.
 */
#include "shell/rightswindows.h"
#include "shell/changemm.h"
#include "shell/czsz.h"
#include "shell/gzrysingle.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/ui/modal.h"

void createRightsForms()
{
    auto* czsz = new TczszForm;
    auto* gzrysingle = new TgzrysingleForm;
    auto* changemm = new TchangemmForm;
    registry::addForm("TczszForm", czsz);
    registry::addForm("TgzrysingleForm", gzrysingle);
    registry::addForm("TchangemmForm", changemm);

    registry::setOpener("TczszForm", [czsz] {
        czsz->FormShow();
        ui::showModal(czsz);
        // However the window went away, the held ticks are written.
        czsz->FormClose();
    });
    registry::setOpener("TchangemmForm", [changemm] {
        // The operator is read at each opening, not at creation, because the window outlives a
        // change of operator.
        changemm->prepare();
        changemm->OperatorName = session::CurrentOperator();
        ui::showModal(changemm);
    });
}
