#pragma once
// The program's start-up and message loop; returns the exit status.
int runProgram(int argc, char** argv);

class TdorvexDMForm;
// Opens the data module's connection at start-up, with no check
// beforehand. On failure shows the reason in an error box and returns
// false: the program then ends before any window but the splash exists.
bool OpenConnectionAtStart(TdorvexDMForm& dm);
