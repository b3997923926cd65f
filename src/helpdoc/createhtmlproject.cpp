#include "createhtmlproject.h"

#include "helpcompiler.h"
#include "helpconst.h"
#include "htmlhelpproject.h"
#include "htmltopicsplitter.h"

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
constexpr int kCompilerGraceMs = 120000;
} // namespace

createHTMLproject::createHTMLproject()
{
    HTMLHelpProject project(helpconst::PROJECT_NAME, helpconst::DEFAULT_TOPIC);
    project.levels.clear();
    project.last_subject = nullptr;

    const QString target = helpconst::TARGET_DIRECTORY();
    HTMLTopicSplitter splitter(project, HTMLTopicSplitter::readSource(helpconst::PROJECT_SOURCE()),
                               makeFilePageSink(target));
    splitter.run();

    std::unique_ptr<DOSConsole> console;
    QString previousDir;
    bool dirChanged = false;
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
        // Closed while the compiler still works: let it finish its file.
        waitForCompiler();

        QDir::setCurrent(previousDir);
        dirChanged = false;
    } catch (const KestromError &e) {
        printLine(e.message());
    } catch (const std::exception &e) {
        printLine(QString::fromLocal8Bit(e.what()));
    }
    if (dirChanged)
        QDir::setCurrent(previousDir);
    if (process)
        process->disconnect(this);
    process = nullptr;
    console_new = nullptr;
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
    if (console_new)
        console_new->win->append(_("Command finished."));
}

void createHTMLproject::process_failed()
{
    if (!process || !console_new || process->error() != QProcess::FailedToStart)
        return;
    console_new->win->append(_("The help compiler could not be started: ") + process->program()
                             + QStringLiteral(" (") + process->errorString() + QLatin1Char(')'));
}

void createHTMLproject::waitForCompiler()
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    QEventLoop loop;
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kCompilerGraceMs, &loop, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        loop.exec();
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
}
