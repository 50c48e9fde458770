// Operators and their rights in the database: the stored right of an
// operator, and the postings of the operator windows.
#pragma once
#include <QString>
#include <QVariant>

namespace db { class DataSet; }

// Unless the current operator is "超级用户", the stored right of the
// operator for the function must exist and be granted.
bool operatorHasRight(const QString& functionName);

namespace operators {
// Adds the operator with the hash of the password and one refused right
// per row of the rights template, all or nothing. The name and password
// are taken as given (the caller trims and checks them). Throws db::Error.
void addOperator(const QString& name, const QString& password, double signLimit);
// Deletes the operator of the list's current row with its rights, all or
// nothing, then reopens the list on the row that took its place (the
// next one, or the last when it was the last). Nothing happens when the
// list is closed or empty. Throws db::Error.
void deleteCurrentOperator(db::DataSet& list);
// Stores the hash of the password (taken as given) for the operator.
void setPassword(const QString& name, const QString& password);

// The credential check of the sign-in and of the shift change: the
// operator's row (ADOQ_findsamery) and the typed password against the
// stored one. stored is what the row holds, for replacePlainPassword.
struct Credential {
    enum Outcome { UnknownOperator, WrongPassword, Matched } outcome = UnknownOperator;
    QVariant stored;
};
Credential checkCredential(const QString& name, const QString& typed);
// A password an older installation stored in the clear is replaced with
// its hash once it has matched; a hash is left as it is.
void replacePlainPassword(const QString& name, const QString& typed, const QVariant& stored);
}
