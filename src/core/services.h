// The one seam between subsystems: the few calls that must cross from one
// subsystem to another's window or routine. Each entry is filled by its
// owning subsystem when it creates its windows; a caller checks nothing
// beyond the entry being set (a test after creating every window checks
// that all of them are).
#pragma once
#include <QString>
#include <functional>

namespace services {

// What the SMS sender did, so the caller can finish its own steps.
enum class SmsResult {
    NotLoggedIn,   // "短信账户没有登录！" was shown; checkout, top-up and appointment close their window
    Sent,          // "操作成功": the remaining count was lowered by one
    Failed,        // any other reply, or no reply; its text was shown unless quiet
};

struct Entries {
    // Customer care: SendSmsAndCheck(mobile, text). Appends the signature,
    // posts, and reports; quiet (the birthday loop) shows no message box
    // per member.
    std::function<SmsResult(const QString& mobile, const QString& text, bool quiet)> sendSms;

    // Members: the card-password prompt before a stored-value payment.
    // True when the member has no card password or the typed one matches.
    std::function<bool(const QString& cardNo)> checkCardPassword;
};

Entries& entries();

} // namespace services
