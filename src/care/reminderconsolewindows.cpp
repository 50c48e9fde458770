/*
 * Creates the dialog first and hands it to the console, registers both, and installs an opener
 * that prepares the console before each showing.
 */
#include "care/reminderconsolewindows.h"
#include "care/hytx.h"
#include "core/registry.h"

#include <QPointer>

void createReminderConsoleForms()
{
    auto* dialog = new TzjtxForm;
    registry::addForm("TzjtxForm", dialog);
    auto* w = new ThytxForm(dialog);
    registry::addForm("ThytxForm", w);
    QPointer<ThytxForm> form(w);
    registry::setOpener("ThytxForm", [form] {
        registry::showPrepared(form, [&] {
            form->prepare();
            return true;
        });
    });
}
