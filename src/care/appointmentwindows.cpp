#include "care/appointmentwindows.h"
#include "care/hyyy.h"
#include "care/hyyys.h"
#include "core/registry.h"
#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QPointer>

void createAppointmentForms()
{
    auto* dialog = new ThyyysForm;
    registry::addForm("ThyyysForm", dialog);
    auto* popup = new TyytxForm;
    registry::addForm("TyytxForm", popup);
    auto* w = new ThyyyForm(dialog, popup);
    registry::addForm("ThyyyForm", w);
    QPointer<ThyyyForm> form(w);
    registry::setOpener("ThyyyForm", [form] {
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
