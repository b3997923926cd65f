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
