/*
 * Finds the outside compiler, builds its command line, and judges a finished run from the process
 * state and the file left on disk. removeStaleHelpFile belongs before the start and
 * helpCompilerFailure after the end, given the time of the start, since together they decide
 * whether the help file is new. HelpCompilerProgress takes the output line by line in between.
 */
#include "helpcompiler.h"

#include <platform/platform.h>
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/excerpt.h>
#include <startup/genv.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>

QString findHelpCompiler()
{
    if (!genv.hhc_compiler.isEmpty() && QFileInfo(genv.hhc_compiler).isFile())
        return QFileInfo(genv.hhc_compiler).absoluteFilePath();
    const QString name = QString::fromStdString(platform::helpCompilerName());
    // genv.doxy_hhc holds the variable's name, not the directory itself.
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

void removeStaleHelpFile(const QString &chmPath)
{
    const QFileInfo info(chmPath);
    // isFile() follows links, so a link whose target is gone is caught only by isSymLink(); it is
    // removed too.
    if (!info.isFile() && !info.isSymLink())
        return;
    if (!QFile::remove(chmPath))
        throw OSError(osErrorText(EACCES, chmPath));
}

QString helpCompilerFailure(const QProcess &process, CompilerEnd end, int stallLimitMs, const QString &chmPath,
                            const QDateTime &started)
{
    if (process.error() == QProcess::FailedToStart)
        return _("The help compiler could not be started: ") + process.program() + QStringLiteral(" (")
            + process.errorString() + QLatin1Char(')');
    // A process ended from outside can also show up as a crash or a non-zero code, so the caller's
    // own reason is tested first.
    if (end == CompilerEnd::Stopped)
        return _("The help compiler was stopped.");
    if (end == CompilerEnd::Stalled)
        return _("The help compiler stalled: no output and no growth of its help file for %1 s; it was ended.")
            .arg(QString::number(stallLimitMs / 1000.0, 'g', 4));
    if (process.exitStatus() == QProcess::CrashExit)
        return _("The help compiler crashed.");
    if (process.exitCode() != 0)
        return _("The help compiler failed with exit code %1.").arg(process.exitCode());
    // A zero exit code is not enough. With a start at 12:00:10, a file dated 12:00:08 passes and
    // one dated 12:00:07 does not.
    const QFileInfo chm(chmPath);
    // Two seconds of slack for file systems that keep coarse times.
    if (!chm.isFile() || chm.size() == 0 || chm.lastModified() < started.addMSecs(-2000))
        return _("The help compiler wrote no help file: ") + chmPath;
    return QString();
}

bool HelpCompilerProgress::read(const QString &line)
{
    // "file12.htm" gives 12, but "file12.html" gives nothing, as no word ends after its "htm".
    static const QRegularExpression page(QStringLiteral("\\bfile(\\d+)\\.htm\\b"));
    // "Compiling x" and "Note: Writing x" match; the colon test keeps "Warning: x" from passing as
    // a phase.
    static const QRegularExpression phase(QStringLiteral("^\\s*(?:Note:\\s*)?[A-Z][a-z]+ing\\b(?!:)"));
    for (auto it = page.globalMatch(line); it.hasNext();)
        m_pages.insert(it.next().captured(1).toInt());
    if (!phase.match(line).hasMatch())
        return false;
    const QString named = excerpt(line.trimmed(), 60);
    if (named == m_phase)
        return false;
    m_phase = named;
    return true;
}
