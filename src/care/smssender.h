// The sender that every automatic notice goes through, installed in the
// seam as services::entries().sendSms.
#pragma once
#include "core/services.h"

#include <QString>

namespace care {

// SendSmsAndCheck. Logged out: "短信账户没有登录！". A text with
// characters GBK cannot carry is not sent. Otherwise the text with
// "【" + signature + "】" goes to the number while the waiting window
// shows; a success lowers the count by one and, unless quiet, says
// "短信发送成功！"; a refusal is said unless quiet; a request that got no
// usable answer is always said (NoAnswer), so a loop of quiet sends can
// stop there. The caller goes on with its own steps in every case.
services::SmsResult SendSmsAndCheck(const QString& mobile, const QString& text, bool quiet);

} // namespace care
