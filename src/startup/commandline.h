#pragma once
// The command line: one mode word, one file. Subsystems register the work of
// their modes here; the dispatch runs exactly one of them inside the run-mode
// wrapper, which turns every failure into a report and an exit code.
#include <QString>
#include <QStringList>

#include <functional>

using ModeFunction = std::function<void(const QString &)>;

// Connects a mode word ("--gui", "--dbase", ...) to its work.
void registerMode(const QString &word, ModeFunction fn);
void clearModes();

// The five usage lines, each ending in a line feed (kept in genv.v__app__parameter).
QString usageText();

// `kestrom --help`: the usage lines and what each mode does. `--version`: one line.
QString helpText();
QString versionText();
// Prints the help or the version when that is all the command line asks;
// false (nothing printed) otherwise. Runs before start-up, so it needs no
// settings and writes no file.
bool answerInformationRequest(const QStringList &arguments);

// Runs fn(arg), reports a failure by its kind, prints "Done." or "abort." and
// ends the process. An ExitRequest from the mode passes through unchanged.
[[noreturn]] void handleExceptionApplication(const ModeFunction &fn, const QString &arg = QString());

// The wrapper's decision without ending the process: the printed lines go to
// stdout and the exit code is returned (the wrapper above uses it).
int runModeWrapped(const ModeFunction &fn, const QString &arg);

// Looks at the arguments after the program name; never returns.
[[noreturn]] void dispatchCommandLine(const QStringList &arguments);
