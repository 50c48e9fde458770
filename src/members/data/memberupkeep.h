// The member list's postings on a member's card number: the delete of a
// member with all its business data, the change of the card number that
// carries every row over, and the change of the card type. Each runs all
// its statements in one transaction: written whole or not at all.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace db { class Connection; }

namespace members {

// The tables that carry a member's card number, in the order the delete
// and the renumbering go through them, with the column that holds it.
struct CardColumn {
    const char* table;
    const char* column;
};
const std::vector<CardColumn>& cardNumberTables();

// Deletes the member row and every row that carries its card number; the
// lines of its deleted bills (消费明细) go with the bills, so a bill
// number issued again never inherits them. Throws db::Error.
void deleteMemberWithData(db::Connection& c, const QString& cardNo);

enum class RenumberFault {
    None,
    Empty,    // the new number is empty once trimmed
    Exists,   // a member row already carries it (the member's own included)
    Reserved, // the number empty lists open with (isReservedCardNo)
};
// Moves the member and every row of the tables above from the old number
// to the trimmed new one. Throws db::Error.
RenumberFault renumberMember(db::Connection& c, const QString& oldNo, const QString& newNo);

// Sets the member's card type (会员类型) and nothing else.
void changeCardType(db::Connection& c, const QString& cardNo, const QString& cardType);

} // namespace members
