// Whole-file copies of a database: the backups, the restore and the
// compaction. Each writes under a temporary name beside the target,
// syncs it to disk and renames it over the target in one step, so a copy
// that fails half-way leaves the target as it was; copies hold the whole
// database and are readable by their owner only.
#pragma once
#include "platform/db/db.h"

#include <QString>
#include <QStringList>

namespace db {

enum class CopyKind {
    Pages,      // the online backup: a consistent copy even while another process writes
    Compacted,  // rebuilt table by table, without the free pages
};

// A copy of the database open on `from` at `path`, encrypted with
// `password` and the same page size. Throws Error; `path` is untouched then.
void copyDatabase(Connection& from, const QString& path, const QString& password,
                  CopyKind kind = CopyKind::Pages);

// Why a file is not a database of ours: it must open with the password,
// pass the integrity check and hold every named table. Empty when it is.
QString checkDatabaseFile(const QString& path, const QString& password, const QStringList& tables);

// Syncs a written file and renames it over `to`; false when either fails
// (the written file is removed then).
bool syncAndRename(const QString& written, const QString& to);

} // namespace db
