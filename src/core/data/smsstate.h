// The SMS login state of the front desk. It lives for the whole run of
// the program: the front-desk window fills it when it is created, the
// SMS window changes it (login, switches, signature) and every sent
// message lowers the remaining count.
#pragma once
#include <QString>

struct SmsState {
    QString SmsStatus;        // "未登录" or "已登录"
    QString SmsAccount;
    QString SmsPassword;
    QString SmsBalance;       // remaining message count, a whole number as text
    QString SmsGatewayUrl;
    QString SmsSignature;
    // Copies of the switches of 短信设置.
    bool SmsOnConsumption = false;
    bool SmsOnTopUp = false;
    bool SmsOnAppointment = false;
};

inline SmsState& smsState()
{
    static SmsState s;
    return s;
}
