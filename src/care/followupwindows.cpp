#include "care/followupwindows.h"
#include "care/hyhf.h"
#include "core/registry.h"
#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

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
