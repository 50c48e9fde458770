// What the sign-in and the shift change read and write, without windows.
#pragma once
#include "platform/db/db.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace signin {

// Every operator's name, in the order of their numbers.
QStringList operatorNames(db::Connection& c);

// The shift of the operator signing in starts now: 当前时间 moves to now.
void startShift(db::Connection& c, const QDateTime& now);

// What the outgoing operator hands over at a shift change.
struct ShiftHandover {
    QString start;          // "yyyy-mm-dd hh:nn:ss"
    QString end;
    double cash = 0;
    double storedValue = 0;
    double alipay = 0;
    double wechat = 0;
    double creditCard = 0;
    double voucher = 0;
};

// Writes the outgoing operator's row into 交班信息 and starts the new
// shift at now, in one transaction (a part of the caller's when it has
// one). Throws db::Error.
void recordShiftChange(db::Connection& c, const ShiftHandover& h, const QString& outgoingOperator,
                       const QDateTime& now);

} // namespace signin
