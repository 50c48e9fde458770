#include "care/reminderwindows.h"
#include "care/mrtx.h"
#include "care/data/reminders.h"
#include "core/registry.h"
#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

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
    try {
        const settings::ReminderLeads days = settings::readReminderLeads();
        care::RebuildAllReminderLists(days);
        w->LayoutGrids();
        w->CheckBox1->setChecked(days.daily);
    } catch (const db::Error& e) {
        ui::messageBox(e.text(), ui::MB_ERROR);
        return;
    }
    w->PageControl1->setCurrentIndex(0);
    w->BitBtn1->setVisible(true);
    ui::showModal(w);
}

// The sign-in (only called with 每日提醒 on): nothing when every list is
// empty, else the first list with rows.
void showAtSignIn(TmrtxForm* w)
{
    try {
        care::RebuildAllReminderLists(settings::readReminderLeads());
        if (!anyRows()) return;
        w->LayoutGrids();
    } catch (const db::Error& e) {
        // The front desk stays usable; the reminders are only missed.
        ui::messageBox(e.text(), ui::MB_ERROR);
        return;
    }
    w->PageControl1->setCurrentIndex(w->FirstPageWithRows());
    w->BitBtn1->setVisible(!care::listOf(Kind::Birthday).isEmpty());
    w->CheckBox1->setChecked(true);
    ui::showModal(w);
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
