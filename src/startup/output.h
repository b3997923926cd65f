#pragma once
// Trace and report lines on standard output (UTF-8, one line per call,
// flushed, so they interleave correctly with child processes and dialogs).
#include <QString>

void printLine(const QString &line = QString());
void printText(const QString &text);
void printErrLine(const QString &line);

// Flushes and ends the process; at-exit handlers run.
[[noreturn]] void exitProcess(int code);
