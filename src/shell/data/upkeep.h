// Upkeep of the database file: backup, restore, compaction and clean-up,
// without windows. Each returns an empty text on success, otherwise the
// reason to show; on failure the database in use is the one before.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace upkeep {

// The file name of a manual backup inside the chosen folder.
inline const QString BackupFileName = QStringLiteral("dorv.vqb");

// The tables a file must hold to be taken for a database of this system.
const QStringList& systemTables();
// The eighteen tables of transaction history the clean-up empties, in order.
const QStringList& cleanUpTables();

// A consistent copy of the open database into folder/dorv.vqb.
QString backupTo(const QString& folder);

// Checks the chosen file, then puts a copy of it in place of the database
// in one step and reopens the connection. A refused or failed restore
// leaves the database as it was, and the connection open on it.
QString restoreFrom(const QString& file);

// Writes data/dorv1.vqd compacted, checks it, and only then renames it
// over data/dorv.vqd; the connection is reopened on whichever file is in
// place. beforeSwap runs between the check and the rename (tests).
QString compact(const std::function<void(const QString& newFile)>& beforeSwap = {});

// Empties the clean-up tables in one transaction: all or none.
QString cleanUp();

} // namespace upkeep
