#pragma once
// Finding and naming the help compiler. It is an outside program, started
// with an argument list (never through a shell): hhc.exe on Windows, Free
// Pascal's chmcmd elsewhere.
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

// Why a finished compiler run gave no usable help file, or empty when it
// gave one: it could not start, was ended (killed), crashed, exited with a
// non-zero code, or left no help file written since `started`.
QString helpCompilerFailure(const QProcess &process, bool killed, const QString &chmPath,
                            const QDateTime &started);
