// Where the program's files live: everything sits in the program folder,
// which is the folder of the executable unless a test points elsewhere.
#pragma once
#include <QString>

namespace paths {
QString programDir();                 // with a trailing '/'
void setProgramDir(const QString& dir);
QString databaseFile();               // data/dorv.vqd
QString databaseKeyFile();            // data/dorv.key: the installation's database password
QString databaseLockFile();           // data/dorv.lock: held while a copy of the program runs
QString iniFile();                    // program name + ".INI"
QString backupDir();                  // backup
QString readDatabasePassword();       // throws db::Error when missing, unreadable or empty
}
