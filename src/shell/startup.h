#pragma once
// The program's start-up and message loop; returns the exit status.
int runProgram(int argc, char** argv);
