/*
 * Creates the member dialog with its helper windows and registers the front desk's add and edit
 * openers. Adding goes straight to the dialog, while editing first checks that the current card
 * belongs to a member who may be edited.
 */
#include "members/memberwindows.h"
#include "members/hljh.h"
#include "members/data/cardtypes.h"
#include "members/hyxxs.h"
#include "members/photo.h"
#include "members/xzzp.h"
#include "members/data/membersave.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

#include <QPointer>

namespace members {
namespace {
// "修改会员" of the front desk on its current member.
void openEditFromFrontDesk(ThyxxsForm* w)
{
    const QString card = services::currentCard();
    if (card.isEmpty()) return;
    // The walk-in card is recognised by its number alone, so this is settled before the database
    // is read.
    if (card == WalkInCard) {
        ui::messageBox(QStringLiteral("不能对散客进行修改！"), ui::MB_EXCLAMATION);
        return;
    }
    // Two outcomes are kept apart: guarded gives false when the read failed, and found stays false
    // when the read worked but there is no such card.
    MemberSummary m;
    bool found = false;
    if (!ui::guarded([&] { found = readMemberSummary(card, &m); })) return;
    // A member deleted since the console loaded it: nothing to edit.
    if (!found) return;
    if (m.cardType == ProspectCardType) {
        ui::messageBox(QStringLiteral("不能对意向会员进行修改！"), ui::MB_EXCLAMATION);
        return;
    }
    registry::showPrepared(w, [&] { return w->PrepareEdit(card, 2); });
}
}

void createMemberForms()
{
    // The dialog is registered last, and its name stands for the whole set.
    if (registry::form("ThyxxsForm")) return;
    auto* plan = new ThljhForm;
    auto* editor = new TxzzpForm;
    // Not handed to the dialog: showEnlargedPhoto finds this window in the registry by the name
    // "TphotoForm", so the name must stay the same in both places.
    auto* photo = new TphotoForm;
    auto* dialog = new ThyxxsForm(plan, editor);
    registry::addForm("ThljhForm", plan);
    registry::addForm("TxzzpForm", editor);
    registry::addForm("TphotoForm", photo);
    registry::addForm("ThyxxsForm", dialog);

    QPointer<ThyxxsForm> w(dialog);
    registry::setOpener("ThyxxsForm.add", [w] {
        if (!w) return;
        registry::showPrepared(w, [&] {
            w->PrepareAdd(2);
            return true;
        });
    });
    registry::setOpener("ThyxxsForm.edit", [w] {
        if (w) openEditFromFrontDesk(w);
    });
}
}
