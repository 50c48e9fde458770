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

// What a restore did: whether the copy took the database's place, and
// why it failed (empty when it did not). A restore can replace the file
// and still fail to reopen it.
struct RestoreResult {
    QString failed;
    bool replaced = false;
};

// Checks the chosen file (only reading it), writes a copy as
// data/dorv1.vqd, and puts that in place of the database in one step, but
// only while no other program has the database open; then reopens the
// connection. A refused or failed restore leaves the database as it was,
// and the connection open on it.
// afterSwap runs once the copy is in place, before the reopening (tests).
RestoreResult restoreFrom(const QString& file, const std::function<void()>& afterSwap = {});

// Writes data/dorv1.vqd compacted, checks it, and only then renames it
// over data/dorv.vqd, refused while another program has that open; the
// connection is reopened on whichever file is in place. beforeSwap runs
// between the copy and the check (tests).
QString compact(const std::function<void(const QString& newFile)>& beforeSwap = {});

// What a restore or compaction killed midway leaves in data/ (the copies
// being written and the replacement), never the database itself. Run at
// start-up, once the database is locked for this program.
void removeLeftovers();

// Empties the clean-up tables in one transaction: all or none.
QString cleanUp();

} // namespace upkeep
