#include "helpcompiler.h"

#include <platform/platform.h>
#include <startup/genv.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString findHelpCompiler()
{
    if (!genv.hhc_compiler.isEmpty() && QFileInfo(genv.hhc_compiler).isFile())
        return QFileInfo(genv.hhc_compiler).absoluteFilePath();
    const QString name = QString::fromStdString(platform::helpCompilerName());
    const QString dir = qEnvironmentVariable(genv.doxy_hhc.toUtf8().constData());
    if (!dir.isEmpty()) {
        const QFileInfo inDir(QDir(dir).filePath(name));
        if (inDir.isFile())
            return inDir.absoluteFilePath();
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? name : onPath;
}

HelpCompilerCommand helpCompilerCommand(const QString &compiler, const QString &targetDirectory,
                                        const QString &projectFile)
{
    HelpCompilerCommand cmd;
    cmd.program = compiler;
    cmd.arguments << targetDirectory + QLatin1Char('/') + projectFile;
#ifdef Q_OS_WIN
    cmd.program.replace(QLatin1Char('/'), QLatin1Char('\\'));
    cmd.arguments.first().replace(QLatin1Char('/'), QLatin1Char('\\'));
#endif
    return cmd;
}
