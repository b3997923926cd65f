#include "createhtmlproject.h"

#include "helpcompiler.h"
#include "helpconst.h"
#include "htmlhelpproject.h"
#include "splithelpdocument.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <widgets/dosconsole.h>
#include <widgets/dosconsolewindow.h>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTextOption>
#include <QTimer>

#include <cerrno>
#include <memory>

namespace {
// How long a compiler may still run after its console was closed.
int g_compilerGraceMs = 120000;

// Watches a compiler left running by a closed console in the workbench and
// shows how it ended; deletes itself (and the process) then.
class BackgroundCompilerRun : public QObject
{
public:
    BackgroundCompilerRun(QProcess *process, QString chmPath, QDateTime started, QObject *owner)
        : QObject(owner), m_process(process), m_chmPath(std::move(chmPath)), m_started(std::move(started))
    {
        m_process->setParent(this);
        // Nobody reads the output any more; keep the pipes from filling up.
        connect(m_process, &QProcess::readyReadStandardOutput, this, [this]() { m_process->readAllStandardOutput(); });
        connect(m_process, &QProcess::readyReadStandardError, this, [this]() { m_process->readAllStandardError(); });
        connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &BackgroundCompilerRun::report);
        QTimer::singleShot(g_compilerGraceMs, this, [this]() {
            m_killed = true;
            m_process->kill();
        });
    }

private:
    void report()
    {
        const QString failure = helpCompilerFailure(*m_process, m_killed, m_chmPath, m_started);
        deleteLater();
        if (failure.isEmpty())
            showInfo(_("The help file is ready: ") + m_chmPath);
        else
            showError(failure);
    }

    QProcess *m_process;
    QString m_chmPath;
    QDateTime m_started;
    bool m_killed = false;
};
} // namespace

void setHelpCompilerGrace(int ms)
{
    g_compilerGraceMs = ms;
}

createHTMLproject::createHTMLproject()
{
    HTMLHelpProject project(helpconst::PROJECT_NAME, helpconst::DEFAULT_TOPIC);
    project.levels.clear();
    project.last_subject = nullptr;

    const QString target = helpconst::TARGET_DIRECTORY();
    // Gone before anything can fail: an old help file never passes for this run's.
    m_chmPath = target + QLatin1Char('/') + project.compiled_file;
    m_started = QDateTime::currentDateTime();
    removeStaleHelpFile(m_chmPath);
    splitHelpDocument(project, helpconst::PROJECT_SOURCE(), target);

    std::unique_ptr<DOSConsole> console;
    QString previousDir;
    bool dirChanged = false;
    QString failure;
    const auto cleanUp = [&]() {
        if (dirChanged)
            QDir::setCurrent(previousDir);
        dirChanged = false;
        if (process)
            process->disconnect(this);
        process = nullptr;
        console_new = nullptr;
    };
    try {
        isApplicationInit();
        console = std::make_unique<DOSConsole>(genv.v__app_win);
        console_new = console.get();
        console_new->win->setWordWrapMode(QTextOption::WordWrap);
        if (!seam::isBatch())
            console_new->show();
        console_new->win->append(_("generationg chm file..."));

        process = new QProcess(console_new);
        connect(process, &QProcess::readyReadStandardOutput, this, &createHTMLproject::handle_stdout);
        connect(process, &QProcess::readyReadStandardError, this, &createHTMLproject::handle_stderr);
        connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &createHTMLproject::process_finished);
        connect(process, &QProcess::errorOccurred, this, &createHTMLproject::process_failed);

        project.Generate(target);

        // Looked up before the directory changes: relative names mean the caller's.
        const HelpCompilerCommand cmd = helpCompilerCommand(findHelpCompiler(), target, project.project_file);

        previousDir = QDir::currentPath();
        if (!QDir::setCurrent(target))
            throw OSError(osErrorText(ENOENT, target));
        dirChanged = true;

        process->start(cmd.program, cmd.arguments);

        console_new->setBatchWaiter([this]() { waitForCompiler(); });
        console_new->exec();
        if (process->state() != QProcess::NotRunning && genv.v__app_win && !seam::isBatch()) {
            finishInBackground();
        } else {
            // Closed while the compiler still works: let it finish its file.
            waitForCompiler();
            failure = helpCompilerFailure(*process, m_killed, m_chmPath, m_started);
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    if (!failure.isEmpty())
        throw RuntimeError(failure);
}

void createHTMLproject::finishInBackground()
{
    process->disconnect(this);
    new BackgroundCompilerRun(process, m_chmPath, m_started, genv.v__app_win);
    printLine(_("The help compiler goes on in the background."));
    process = nullptr;
}

void createHTMLproject::append(QByteArray &pending, const QByteArray &output, bool flush)
{
    pending += output;
    const int cut = flush ? pending.size() : pending.lastIndexOf('\n') + 1;
    if (cut <= 0 || !console_new)
        return;
    QString text = QString::fromUtf8(pending.constData(), cut);
    pending.remove(0, cut);
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    console_new->win->append(text);
}

void createHTMLproject::handle_stdout()
{
    if (process)
        append(m_pendingOut, process->readAllStandardOutput());
}

void createHTMLproject::handle_stderr()
{
    if (process)
        append(m_pendingErr, process->readAllStandardError());
}

void createHTMLproject::process_finished()
{
    if (process) {
        append(m_pendingOut, process->readAllStandardOutput(), true);
        append(m_pendingErr, process->readAllStandardError(), true);
    }
    if (!console_new)
        return;
    console_new->win->append(_("Command finished."));
    if (process) {
        const QString failure = helpCompilerFailure(*process, m_killed, m_chmPath, m_started);
        if (!failure.isEmpty())
            console_new->win->append(failure);
    }
}

void createHTMLproject::process_failed()
{
    if (!process || !console_new || process->error() != QProcess::FailedToStart)
        return;
    console_new->win->append(helpCompilerFailure(*process, false, m_chmPath, m_started));
}

void createHTMLproject::waitForCompiler()
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    QEventLoop loop;
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(g_compilerGraceMs, &loop, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        loop.exec();
    if (process->state() != QProcess::NotRunning) {
        m_killed = true;
        process->kill();
        process->waitForFinished(5000);
    }
}
