/*
 * Builds the two follow-up dialogs before the window that takes them, registers all three and sets
 * an opener that prepares the window before it is shown.
 */
#include "care/followupwindows.h"
#include "care/hyhf.h"
#include "core/registry.h"

#include <QPointer>

void createFollowUpForms()
{
    auto* record = new TxfhfForm;
    registry::addForm("TxfhfForm", record);
    auto* add = new TdyhfForm;
    registry::addForm("TdyhfForm", add);
    auto* w = new ThyhfForm(record, add);
    registry::addForm("ThyhfForm", w);
    QPointer<ThyhfForm> form(w);
    registry::setOpener("ThyhfForm", [form] {
        registry::showPrepared(form, [&] {
            form->prepare();
            return true;
        });
    });
}
