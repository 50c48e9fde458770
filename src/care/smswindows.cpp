#include "care/smswindows.h"
#include "care/fsdx.h"
#include "care/gjcx.h"
#include "care/smsgateway.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/db/db.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QPointer>

void createSmsForms()
{
    auto* advanced = new TgjcxForm;
    registry::addForm("TgjcxForm", advanced);
    auto* w = new TfsdxForm(advanced);
    registry::addForm("TfsdxForm", w);
    // The window may be destroyed before the hooks are replaced.
    QPointer<TfsdxForm> form(w);
    registry::setOpener("TfsdxForm", [form] {
        if (!form) return;
        try {
            form->prepare();
        } catch (const db::Error& e) {
            ui::messageBox(e.text(), ui::MB_ERROR);
            return;
        }
        ui::showModal(form);
    });
    services::entries().sendSms = &care::SendSmsAndCheck;
}
