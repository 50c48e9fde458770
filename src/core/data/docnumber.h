// Document numbers: a two-letter prefix, the day as "yyyymmdd" and a
// four-digit daily counter ("RK" stock-in, "CK" stock-out, "XF" sale
// bill, "JC" deposit ticket).
#pragma once
#include <QString>

namespace db { class Connection; }

namespace docnumber {

// The next number of the day for the prefix: one more than the day's
// largest, read from the documents of that kind and from the numbers
// already issued (so a deleted document's number is not given again the
// same day). Writes nothing: a window shows it as its proposal. Throws
// db::Error when the day has used all 9999 numbers, and for an unknown
// prefix.
QString NextDocumentNumber(db::Connection& c, const QString& prefix);

// NextDocumentNumber, recorded as issued: the number a save stores. Runs
// inside the caller's transaction, so a save that fails gives it back.
QString IssueDocumentNumber(db::Connection& c, const QString& prefix);

// The text of the refusal at the 10,000th document of a day.
QString exhaustedText(const QString& prefix);

} // namespace docnumber
