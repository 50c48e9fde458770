// The single-row settings tables, read and written whole. Every window
// and routine goes through these readers and writers; each user reads its
// row when it needs it, so a saved change applies at the next use.
#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace settings {

struct SystemParams {           // 系统参数
    bool serviceNumbering = false;  int serviceWidth = 3;
    bool productNumbering = false;  int productWidth = 3;
    bool packageNumbering = false;  int packageWidth = 3;
    bool memberNumbering = false;   int memberWidth = 3;
    bool truncateDue = false;       // 应收取整
    bool roundDue = false;          // 应收四舍五入
    bool kitKeepsStock = false;     // 套装计算库存
    bool allowNegativeStock = false;
};

struct PointsRules {            // 积分设置
    bool enabled = false;
    double serviceStep = 0;  qint64 servicePoints = 0;
    double productStep = 0;  qint64 productPoints = 0;
    double topUpStep = 0;    qint64 topUpPoints = 0;
    bool carryRemainder = false;
    bool birthdayDouble = false;
    bool periodDouble = false;
    QDate periodFrom, periodTo;   // invalid when not stored
};

struct ReminderLeads {          // 提醒设置
    qint64 birthdayDays = 0, expiryDays = 0, followUpDays = 0, nursingDays = 0;
    qint64 appointmentMinutes = 0;
    bool daily = false;
};

// Reading gives the defaults when the row is missing; a missing table
// throws db::Error.
SystemParams readSystemParams();
PointsRules readPointsRules();
ReminderLeads readReminderLeads();

// Each returns the number of rows written: 0 means the delivered row is
// gone and nothing was saved. Throws db::Error.
int writeSystemParams(const SystemParams& p);
int writePointsRules(const PointsRules& p);
int writeReminderLeads(const ReminderLeads& r);
// Only the switch 每日提醒 of 提醒设置 (the reminder window's tick box).
int writeDailyReminder(bool on);

struct SmsSwitches {            // 短信设置
    bool onConsumption = false;     // 消费短信
    bool onTopUp = false;           // 充值短信
    bool onAppointment = false;     // 预约短信
};

struct UserInfo {               // 用户信息: the parlour's own name and address
    QString name;                   // 用户名称
    QString phone;                  // 联系电话
    QString email;                  // 电子邮箱
    QString website;                // 公司网址
    QString address;                // 联系地址
};

SmsSwitches readSmsSwitches();
UserInfo readUserInfo();
int writeSmsSwitches(const SmsSwitches& s);
// 用户信息 is put back when its row has gone missing, rather than lose the
// details typed; so it returns 0 only when neither write took.
int writeUserInfo(const UserInfo& u);

struct CommissionScheme {       // 充值提成设置
    // 1 brackets, 2 flat percentages; kept as stored, so a row holding
    // any other value is seen as it is (it pays nothing until saved).
    qint64 scheme = 1;              // 充值方案
    double topUpPercent = 0;        // 充值提成: 5 means 5%
    double renewalPercent = 0;      // 套餐提成
    bool renewalOnStoredValue = false;  // 套餐储值提成
};

CommissionScheme readCommissionScheme();
int writeCommissionScheme(const CommissionScheme& s);

} // namespace settings
