// Goods customers leave with the parlour: the ticket being entered
// (scratch table 临时寄存商品), its save, take-outs and deletes. Deposits
// touch no stock figure.
#pragma once
#include <QString>
#include <QtGlobal>

namespace db { class Connection; }

namespace stock {

// The validity stored for an item without one.
inline const QString NoValidity = QStringLiteral("无");

void ClearDepositItems(db::Connection& c);
// Appends an item; validity is "yyyy-mm-dd" or NoValidity.
void AddDepositItem(db::Connection& c, const QString& name, const QString& unit, qint64 quantity,
                    const QString& validity);

struct DepositTicket {
    QString cardNo, name, phone, note;   // trimmed by the caller
    QString operatorName;
};

// Saves every item of the ticket as a row of 商品寄存 under one fresh "JC"
// number, in one transaction; returns the number. Throws Refused for an
// empty card box or a ticket without items.
QString SaveDeposit(db::Connection& c, const DepositTicket& t);

// Takes quantity of the deposit row out: a row of 商品取出 and the lower
// remaining quantity, in one transaction that reads the row afresh, so
// goods are never handed out twice. Throws Refused when the row is gone,
// fully taken out, or holds less than asked.
void TakeOutDeposit(db::Connection& c, qint64 depositKey, qint64 quantity, const QString& note,
                    const QString& operatorName);

// Deletes one deposit row with its take-outs.
void DeleteDeposit(db::Connection& c, qint64 depositKey);

} // namespace stock
