// Makes the delivered database: the tables and seed rows of schema/,
// encrypted with a new random database password that is kept beside it.
#pragma once
#include <QString>

namespace dbmaker {
struct Result {
    QString databasePassword;  // never printed by the tools
    QString superUserPassword; // the initial password of "超级用户"
};

// Refuses (db::Error) to overwrite an existing database. An empty
// superUserPassword makes a random one.
Result makeProgramFolder(const QString& programDir, const QString& schemaDir,
                         const QString& superUserPassword = {});

// Default place of the schema scripts, compiled in.
QString defaultSchemaDir();
// The operator's manual of the source tree (docs/readme.htm), compiled in.
QString defaultManualFile();
// Copies the manual into the program folder as readme.htm, replacing an
// older one. False when the manual is missing or cannot be copied.
bool installManual(const QString& programDir, const QString& manual = defaultManualFile());
// The SMS gateway address used when the INI file names none.
QString defaultGatewayUrl();
}
