/*
 * Builds the appointment dialog, popup and console, registers them, and sets the console's opener,
 * which runs prepare() through showPrepared; its QPointer turns null if the console is deleted.
 */
#include "care/appointmentwindows.h"
#include "care/hyyy.h"
#include "care/hyyys.h"
#include "core/registry.h"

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
        registry::showPrepared(form, [&] {
            form->prepare();
            return true;
        });
    });
}
