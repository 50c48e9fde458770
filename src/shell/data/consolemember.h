// What the front desk's member console reads and writes of a member,
// without windows.
#pragma once
#include "platform/db/db.h"
#include <QString>
#include <optional>

namespace console {

// The member's row as the console's summary shows it.
struct MemberSummary {
    QString card;           // as stored: the look-up ignores Latin case
    QString name;
    QString type;
    QString birthday;
    double paidTotal = 0;   // 累计交费
    double balance = 0;     // 卡内余额
    QString phone;
    qint64 points = 0;
    QString adviser;
    double consumed = 0;    // 已消费金额
    QString note;
};

// The member of the card; nothing when there is no such member.
std::optional<MemberSummary> readMember(db::Connection& c, const QString& cardNo);

// Stores the member's note; the rows written (0: no such member).
int saveNote(db::Connection& c, const QString& cardNo, const QString& note);

} // namespace console
