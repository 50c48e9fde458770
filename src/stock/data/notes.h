// Stock-in and stock-out notes: the lines being entered live in the
// scratch table 临时货单 until the save books them at weighted average
// cost in one transaction.
#pragma once
#include <QString>

namespace db { class Connection; }

namespace stock {

enum class NoteKind { In, Out };

QString notePrefix(NoteKind k);          // "RK", "CK"
QString businessType(NoteKind k);        // "产品入库", "产品出库"
QString counterTable(NoteKind k);        // 入库单号, 出库单号

// A line's amount: price x quantity to the cent, halves to even.
double lineAmount(double price, double quantity);
// A quantity this close to 0 counts as 0, so decimal noise never divides.
bool isZeroQuantity(double q);
// The average cost after a booking: value / quantity to three decimals,
// halves to even; the old cost when the new quantity is 0.
double averageCost(double value, double quantity, double oldCost);

struct NoteHeader {
    NoteKind kind = NoteKind::In;
    QString type;          // 出入类型, as chosen
    QString note;          // 备注
    double amount = 0;     // the note window's running total
    QString operatorName;
};

// Empties the lines of the note being entered, or those of the picker.
void ClearNoteLines(db::Connection& c);
void ClearPickedLines(db::Connection& c);
// Appends the picked lines to the note, numbered after its own lines;
// returns the sum of their amounts.
double AddPickedLinesToNote(db::Connection& c);

// Saves the note of 临时货单: its number, counter row, header, lines and
// the stock figures of every product on it, then empties 临时货单. Each
// line reads its product afresh, so a product on two lines books twice
// in order. Throws Refused (nothing written) for a note without lines, a
// line of quantity 0 and a line whose product no longer exists; db::Error
// for a database failure. Returns the number stored.
QString SaveStockNote(db::Connection& c, const NoteHeader& h);

} // namespace stock
