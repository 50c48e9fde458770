/*
 * Creates the dialogs used for renewing and returning packages, registers them by name so that
 * other dialogs can fetch them, and installs the openers that prepare a dialog before it is shown.
 */
#include "checkout/renewalwindows.h"
#include "checkout/cecl.h"
#include "checkout/fk.h"
#include "checkout/packagelinewindows.h"
#include "checkout/tcxf.h"
#include "checkout/tcxfxztc.h"
#include "checkout/tkfs.h"
#include "checkout/ttc.h"
#include "core/registry.h"

#include <QPointer>

namespace checkout {
void createRenewalForms()
{
    // The item dialog of the baskets.
    createPackageLineForms();
    auto* renewal = new TtcxfForm;
    auto* giveBack = new TttcForm;
    registry::addForm("TtcxfForm", renewal);
    registry::addForm("TtcxfxztcForm", new TtcxfxztcForm);
    registry::addForm("TfkForm", new TfkForm);
    registry::addForm("TceclForm", new TceclForm);
    registry::addForm("TttcForm", giveBack);
    registry::addForm("TtkfsForm", new TtkfsForm);

    // A QPointer becomes null once its dialog is deleted, so the stored openers do not keep a
    // dangling address.
    QPointer<TtcxfForm> r(renewal);
    registry::setOpener("TtcxfForm", [r] { registry::showPrepared(r, [&] { return r->PrepareFromFrontDesk(); }); });
    // An empty card number is ignored, so the basket is not touched.
    registry::setMemberOpener("TtcxfForm.list", [r](const QString& card) {
        if (!card.isEmpty()) registry::showPrepared(r, [&] { return r->PrepareFromList(card); });
    });
    QPointer<TttcForm> t(giveBack);
    registry::setMemberOpener("TttcForm", [t](const QString& card) {
        if (!card.isEmpty()) registry::showPrepared(t, [&] { return t->Prepare(card); });
    });
}
}
