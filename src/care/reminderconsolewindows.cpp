#include "care/reminderconsolewindows.h"
#include "care/hytx.h"
#include "core/registry.h"
#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QPointer>

void createReminderConsoleForms()
{
    auto* dialog = new TzjtxForm;
    registry::addForm("TzjtxForm", dialog);
    auto* w = new ThytxForm(dialog);
    registry::addForm("ThytxForm", w);
    QPointer<ThytxForm> form(w);
    registry::setOpener("ThytxForm", [form] {
        if (!form) return;
        try {
            form->prepare();
        } catch (const db::Error& e) {
            ui::showError(e.text());
            return;
        }
        ui::showModal(form);
    });
}
