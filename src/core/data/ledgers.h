// The three member ledgers: payments (会员交费), changes of stored value
// and package uses (会员余额变动) and changes of points (会员积分管理).
// Every posting of every subsystem appends its rows through these three
// routines, so each table has one insert with its full column list and
// no row ever holds a Null: unused amounts are 0, unused texts empty.
// The routines run on the caller's connection and inside the caller's
// transaction; they never commit on their own.
#pragma once
#include <QDateTime>
#include <QString>

namespace db { class Connection; }

namespace ledgers {

// 交费类型 of 会员交费.
inline const QString StoredValuePayment = QStringLiteral("储值卡交费");
inline const QString PackageRenewal = QStringLiteral("套餐续费");
inline const QString StoredValueRefund = QStringLiteral("储值卡退费");
inline const QString PackageReturn = QStringLiteral("套餐退费");
// 变动类型 of 会员余额变动 (besides 储值卡交费, 储值卡退费 and 套餐退费).
inline const QString StoredValueSpent = QStringLiteral("储值消费");
inline const QString PackageUse = QStringLiteral("套餐消费");
// 变动类型 of 会员积分管理.
inline const QString ConsumptionPoints = QStringLiteral("消费积分");
inline const QString RenewalPoints = QStringLiteral("套餐续费积分");
inline const QString PointsRedemption = QStringLiteral("积分兑换");
inline const QString RedemptionUndone = QStringLiteral("删除积分兑换记录");

// When a row's moment is left invalid it is the clock's now; when its
// operator is left empty it is the current operator.

// One row of 会员交费. Money given back carries negative amounts.
struct Payment {
    QString cardNo;        // 会员卡号
    QDateTime when;        // 交费日期
    QString kind;          // 交费类型
    double due = 0;        // 应付金额
    double paid = 0;       // 实付金额
    double bonus = 0;      // 赠送金额
    double discount = 0;   // 优惠金额
    double credited = 0;   // 实际到账
    double debt = 0;       // 欠款金额
    double cash = 0;       // 现金
    double creditCard = 0; // 信用卡
    double voucher = 0;    // 代金券
    double storedValue = 0;// 储值卡
    QString employee;      // 经办员工
    QString operatorName;  // 操作员
    double alipay = 0;     // 支付宝
    double wechat = 0;     // 微信
    QString note;          // 备注
};

// One row of 会员余额变动. Amounts are never negative: the column gives
// the direction.
struct BalanceChange {
    QString cardNo;            // 会员卡号
    QDateTime when;            // 变动日期
    QString kind;              // 变动类型
    QString itemName;          // 项目名称 (package-use rows)
    double added = 0;          // 余额增加
    double taken = 0;          // 余额减少
    qint64 usesAdded = 0;      // 次数增加
    qint64 usesTaken = 0;      // 次数减少
    double balanceBefore = 0;  // 当时卡内余额
    qint64 usesBefore = 0;     // 当时剩余次数
    QString operatorName;      // 操作员
    QString note;              // 备注
};

// One row of 会员积分管理.
struct PointsChange {
    QString cardNo;        // 会员卡号
    QDateTime when;        // 变动日期
    QString kind;          // 变动类型
    qint64 added = 0;      // 积分增加
    qint64 taken = 0;      // 积分减少
    qint64 remaining = 0;  // 剩余积分 (after the change)
    QString operatorName;  // 操作员
    QString note;          // 备注
};

// Each appends one row. Throws db::Error, also for an amount that is not
// a finite number (it would be stored as Null).
void addPayment(db::Connection& c, const Payment& row);
void addBalanceChange(db::Connection& c, const BalanceChange& row);
void addPointsChange(db::Connection& c, const PointsChange& row);

// The member's debt as the front desk's notice counts it: the sum of
// 欠款金额 over the member's 会员交费 rows plus that over its bills in
// 会员消费; an empty sum counts 0.
double memberDebt(db::Connection& c, const QString& cardNo);

} // namespace ledgers
