/*
 * Creates the advanced filter before the SMS window that takes it, registers both, lets the opener
 * call prepare() before each showing, and makes SendSmsAndCheck the sender behind
 * services::entries().
 */
#include "care/smswindows.h"
#include "care/fsdx.h"
#include "care/gjcx.h"
#include "care/smssender.h"
#include "core/registry.h"
#include "core/services.h"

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
        registry::showPrepared(form, [&] {
            form->prepare();
            return true;
        });
    });
    services::entries().sendSms = &care::SendSmsAndCheck;
}
