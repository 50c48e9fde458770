// The postings of "意向会员": rows of 会员信息 under the seed card type,
// with a deposit in 卡内余额 and no payment row. The add, the edit, the
// delete and the conversion into a member; each in one transaction.
#pragma once
#include <QString>

namespace db { class Connection; class DataSet; }

namespace members {

struct Prospect {
    QString number;     // 会员卡号, trimmed
    QString name;       // trimmed
    QString sex;        // "女" or "男"
    QString birthday;   // "mm-dd", "00-00" for none
    QString phone;      // trimmed
    QString adviser;    // 会员顾问, an employee or empty
    double deposit = 0; // 卡内余额
    QString note;       // 备注, trimmed
};

// The current row of the prospect list (the data module's ADOQ_yxhy).
Prospect prospectAt(const db::DataSet& list);

// False (nothing written) when a member or prospect has the number.
bool addProspect(db::Connection& c, const Prospect& p);
// The fields the prospect dialog edits, of the row with p.number.
void updateProspect(db::Connection& c, const Prospect& p);
// The prospect's row and every row that carries its number, as a member
// delete does, so a later member of that number inherits nothing.
void deleteProspect(db::Connection& c, const QString& number);

struct Conversion {
    QString prospectNo;  // the prospect's number
    QString cardNo;      // the new card number, trimmed
    QString cardType;    // 会员类型
    QString adviser;     // 会员顾问
    QString password;    // trimmed; empty for none
};
enum class ConversionFault {
    None,
    Empty,    // no card number
    Exists,   // a new number that a member or prospect already has
    Reserved, // the number empty lists open with (isReservedCardNo)
};
// Turns the prospect into a member; a new number carries the prospect's
// rows over. Throws db::Error.
ConversionFault convertProspect(db::Connection& c, const Conversion& v);

} // namespace members
