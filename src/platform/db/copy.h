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

// The file in sole use of this process: a write lease (Linux), which the
// kernel grants only while no other open descriptor, of this process or
// another, refers to the file. Held from construction until destruction,
// so that replacing the file under it replaces it under nobody. On a file
// system without leases nothing can be told and held() is true.
class SoleUse {
public:
    explicit SoleUse(const QString& path);
    ~SoleUse();
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;
    // False when another descriptor has the file open.
    bool held() const { return held_; }
private:
    int fd_ = -1;
    bool held_ = false;
};

// The text of a refusal because another program has the file open.
QString fileInUseText();

} // namespace db
