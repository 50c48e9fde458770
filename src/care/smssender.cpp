/*
 * Sends one text and reports the outcome as an SmsResult. The login state is checked first, then
 * the finished text, and only then does TzzfsdxForm::ask carry the request line to the gateway and
 * wait for the reply.
 */
#include "care/smssender.h"
#include "care/data/smsgateway.h"
#include "care/zzfsdx.h"
#include "core/data/smsstate.h"
#include "platform/ui/msgbox.h"

namespace care {

services::SmsResult SendSmsAndCheck(const QString& mobile, const QString& text, bool quiet)
{
    SmsState& s = smsState();
    // Only a login the gateway accepted sends; a state never filled counts as logged out.
    if (s.SmsStatus != QStringLiteral("已登录")) {
        // Said even when quiet is set, unlike the refusals below.
        ui::messageBox(QStringLiteral("短信账户没有登录！"), ui::MB_EXCLAMATION);
        return services::SmsResult::NotLoggedIn;
    }
    // Joined before the check, so a bad character in the signature stops the send as well.
    const QString content = text + QStringLiteral("【") + s.SmsSignature + QStringLiteral("】");
    const QString bad = unsendable(content);
    if (!bad.isEmpty()) {
        if (!quiet)
            ui::messageBox(QStringLiteral("短信内容中有不能发送的字符[") + bad + QStringLiteral("]，短信没有发送！"),
                           ui::MB_EXCLAMATION);
        return services::SmsResult::Failed;
    }
    const Reply r = TzzfsdxForm::ask(sendLine(s.SmsAccount, s.SmsPassword, mobile, content));
    if (r.succeeded()) {
        lowerBalance();
        if (!quiet) ui::messageBox(QStringLiteral("短信发送成功！"), ui::MB_EXCLAMATION);
        return services::SmsResult::Sent;
    }
    if (r.kind == Reply::Kind::Answered) {
        if (!quiet) ui::messageBox(r.failureText(), ui::MB_EXCLAMATION);
        return services::SmsResult::Failed;
    }
    ui::messageBox(r.failureText(), ui::MB_ERROR);
    return services::SmsResult::NoAnswer;
}

} // namespace care
