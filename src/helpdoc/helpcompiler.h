#pragma once
// Finding and naming the help compiler. It is an outside program, started
// with an argument list (never through a shell): hhc.exe on Windows, Free
// Pascal's chmcmd elsewhere.
#include <QSet>
#include <QString>
#include <QStringList>

struct HelpCompilerCommand
{
    QString program;
    QStringList arguments;
};

// genv.hhc_compiler when that file exists; else the platform's compiler name
// in the directory named by DOXYHHC_PATH; else the name as found on PATH;
// else the bare name (starting it then fails and says so). Found files are
// returned as absolute paths.
QString findHelpCompiler();

// Program and argument for the project file; on Windows both written with
// backslashes.
HelpCompilerCommand helpCompilerCommand(const QString &compiler, const QString &targetDirectory,
                                        const QString &projectFile);

class QDateTime;
class QProcess;

// Removes a help file left by an earlier run, so that an old file never
// passes for the result of this one; throws OSError when a file is there
// and cannot be removed. Anything else of that name (a folder) stays.
void removeStaleHelpFile(const QString &chmPath);

// How a compiler run ended: by itself, by the user's Stop, or ended by us
// after it showed no sign of life for the stall limit.
enum class CompilerEnd { ByItself, Stopped, Stalled };

// Why a finished compiler run gave no usable help file, or empty when it
// gave one: it could not start, was stopped, stalled, crashed, exited with a
// non-zero code, or left no help file written since `started`.
QString helpCompilerFailure(const QProcess &process, CompilerEnd end, int stallLimitMs, const QString &chmPath,
                            const QDateTime &started);

// What the compiler has said of its progress: the last phase it named (a
// line starting with a word such as "Compiling" or "Writing") and how many
// different topic pages ("file<N>.htm") its lines named.
class HelpCompilerProgress
{
public:
    // Takes one output line; true when the phase changed.
    bool read(const QString &line);
    const QString &phase() const { return m_phase; }
    int pages() const { return m_pages.size(); }

private:
    QString m_phase;
    QSet<int> m_pages;
};
