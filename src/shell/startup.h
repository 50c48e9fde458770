#pragma once
#include <QString>
class QLockFile;
class TdorvexDMForm;

// The program's start-up and message loop; returns the exit status.
int runProgram(int argc, char** argv);

// The application's name, Chinese dates and Qt's own dialogs in Chinese.
void SetUpApplication();

// One copy of the program per database: takes the lock beside it. Empty
// when taken, else why the program cannot start.
QString LockDatabase(QLockFile& lock);

// Opens the data module's connection at start-up, with no check
// beforehand. On failure shows the reason in an error box and returns
// false: the program then ends before any window but the splash exists.
bool OpenConnectionAtStart(TdorvexDMForm& dm);

// Takes the lock, opens the connection and creates every window. Each
// failure is shown in an error box, what was done is undone, and the
// exit status (not 0) is returned; 0 when the message loop may run.
int StartProgram(TdorvexDMForm& dm, QLockFile& lock);
