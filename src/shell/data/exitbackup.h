// The daily copy of the database made when the program is left through
// the front desk. It never stops the exit: every failure is ignored.
#pragma once
#include "platform/db/db.h"
#include <QDate>
#include <QFileInfo>
#include <QString>
#include <functional>

namespace exitbackup {

// The day a file was made: its creation time where the file system keeps
// one, else its last modification; the date of the universal-time stamp.
QDate fileCreationDate(const QFileInfo& file);
using FileDate = std::function<QDate(const QFileInfo&)>;

// The folder that holds "qzbak": the installation setting
// [install] ExitBackupRoot of the INI file, else the user's home folder.
QString backupRoot();

// Copies the database open on `database` (encrypted with `password`) to
// <root>/qzbak/dorv<yymmdd>.vqb, replacing that day's earlier copy only
// once the new one is whole on disk; then deletes the .vqb files there
// made before today - 30 days. A failed copy deletes nothing. "qzbak" is
// created when missing, but only as a single new folder: without the root
// nothing is done. Returns whether today's copy was written.
bool makeExitBackup(const QString& root, db::Connection& database, const QString& password, const QDate& today,
                    const FileDate& fileDate = fileCreationDate);

// The name of the day's copy: "dorv" + yymmdd + ".vqb".
QString backupFileName(const QDate& day);

}
