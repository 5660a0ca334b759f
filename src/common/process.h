#pragma once

#include <QString>
#include <QStringList>

namespace zelbor {

// Starts an outside program, waits for it without limit and returns its
// exit code. The command line is split into the program and its arguments
// the way a shell would, but no shell runs it. Exit codes above 127 are
// read as the negative numbers a program returns (254 is -2); a program
// killed by a signal returns -1. A program that cannot be started raises
// Error("Error during CreateProcess").
int UruchomIPoczekaj(const QString& commandLine);

// The same with the program and its arguments given apart (paths with
// blanks need no quoting).
int UruchomIPoczekaj(const QString& program, const QStringList& arguments);

// Whether a process of this number runs on this machine (a work folder
// named after it is in use).
bool isProcessRunning(qint64 pid);

}  // namespace zelbor
