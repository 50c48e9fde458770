#include "care/reminderwindows.h"
#include "care/mrtx.h"
#include "care/data/reminders.h"
#include "core/registry.h"
#include "platform/db/db.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QPointer>

namespace {

using care::Kind;

bool anyRows()
{
    for (Kind k : {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomDueToday}) {
        const db::DataSet& list = care::listOf(k);
        if (list.isOpen() && !list.isEmpty()) return true;
    }
    return false;
}

// The toolbar: always builds and always shows, on the birthday tab.
void openFromToolbar(TmrtxForm* w)
{
    if (!ui::guarded([w] {
            const settings::ReminderLeads days = settings::readReminderLeads();
            care::RebuildAllReminderLists(days);
            w->prepareFromToolbar(days.daily);
        }))
        return;
    ui::showModal(w);
}

// The sign-in (only called with 每日提醒 on): nothing when every list is
// empty, else the first list with rows.
void showAtSignIn(TmrtxForm* w)
{
    // On a database error the front desk stays usable; the reminders are only missed.
    bool any = false;
    if (!ui::guarded([&] {
            care::RebuildAllReminderLists(settings::readReminderLeads());
            any = anyRows();
            if (any) w->prepareAtSignIn();
        }))
        return;
    if (any) ui::showModal(w);
}

} // namespace

void createReminderForms()
{
    auto* w = new TmrtxForm;
    registry::addForm("TmrtxForm", w);
    // The window may be destroyed before the hooks are replaced.
    QPointer<TmrtxForm> form(w);
    registry::setOpener("TmrtxForm", [form] {
        if (form) openFromToolbar(form);
    });
}

void showDailyReminders()
{
    if (auto* w = registry::form<TmrtxForm>("TmrtxForm")) showAtSignIn(w);
}
