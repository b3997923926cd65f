/*
 * Carries out a help build inside a constructor: it removes the old result, splits the source
 * document, generates the project, starts the compiler and holds a console open meanwhile. Signals
 * of the process bring its output through append to compilerSaid, which turns lines into progress.
 * Once the console closes, the run either waits for the compiler or hands it to a
 * BackgroundCompilerRun. The slots share console_new, process and m_watch, which are set to null
 * before the console that owns the process is destroyed.
 */
#include "createhtmlproject.h"

#include "compilerwatch.h"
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

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTextOption>

#include <cerrno>
#include <memory>

namespace {

// Watches a compiler left running by a closed console in the workbench and
// shows how it ended; deletes itself (and the process) then.
class BackgroundCompilerRun : public QObject
{
public:
    BackgroundCompilerRun(QProcess *process, CompilerWatch *watch, QString chmPath, QDateTime started,
                          QObject *owner)
        : QObject(owner), m_process(process), m_watch(watch), m_chmPath(std::move(chmPath)),
          m_started(std::move(started))
    {
        // Takes the process away from the console, whose destruction would otherwise delete it and
        // kill the compiler. The watch is a child of the process and moves along with it.
        m_process->setParent(this);
        // Nobody reads the output any more; keep the pipes from filling up.
        connect(m_process, &QProcess::readyReadStandardOutput, this, [this]() { m_process->readAllStandardOutput(); });
        connect(m_process, &QProcess::readyReadStandardError, this, [this]() { m_process->readAllStandardError(); });
        connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
                &BackgroundCompilerRun::report);
    }

private:
    void report()
    {
        const QString failure =
            helpCompilerFailure(*m_process, m_watch->end(), m_watch->stallLimitMs(), m_chmPath, m_started);
        // Deferred because the signal being handled comes from the process, which this object
        // owns; a plain delete would destroy the sender in the middle of its own signal.
        deleteLater();
        if (failure.isEmpty())
            showInfo(_("The help file is ready: ") + m_chmPath);
        else
            showError(failure);
    }

    QProcess *m_process;
    CompilerWatch *m_watch;
    QString m_chmPath;
    QDateTime m_started;
};

// Whether `done` lies a tenth of `total` further than `shown` (or is all).
bool aTenthFurther(int done, int shown, int total)
{
    // The integer divisions give the number of full tenths. With a total of 50, going from 9 to 10
    // changes 1 to 2 and is worth a line; going from 10 to 11 leaves 2 and is not.
    return total > 0 && done > shown && (done >= total || done * 10 / total > shown * 10 / total);
}

QString stoppedText()
{
    return _("The help build was stopped.");
}

} // namespace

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

    std::unique_ptr<DOSConsole> console;
    QString previousDir;
    bool dirChanged = false;
    QString failed;
    // Runs on both ways out, while the console still exists. The slots are disconnected first, so
    // that a process ended by its destructor cannot call into this object. After
    // finishInBackground the process pointer is null and the compiler is left alone.
    const auto cleanUp = [&]() {
        if (dirChanged)
            QDir::setCurrent(previousDir);
        dirChanged = false;
        if (process)
            process->disconnect(this);
        process = nullptr;
        m_watch = nullptr;
        console_new = nullptr;
    };
    try {
        isApplicationInit();
        console = std::make_unique<DOSConsole>(genv.v__app_win);
        console_new = console.get();
        console_new->win->setWordWrapMode(QTextOption::WordWrap);
        console_new->setStopHandler([this]() { stop(); });
        if (!seam::isBatch()) {
            // Shown from the split on, so its progress and Stop are there;
            // the other windows wait meanwhile.
            console_new->setWindowModality(Qt::ApplicationModal);
            console_new->show();
        }
        console_new->win->append(_("generationg chm file..."));
        m_sinceEvents.start();
        SplitProgress progress;
        progress.pagesFound = [this](int pages) {
            // The total against which pageSplit and compilerSaid measure; as long as it is 0,
            // aTenthFurther stays false.
            m_pagesFound = pages;
            progressLine(_("Pages found: %1").arg(pages));
            console_new->setProgress(0, pages, _("Pages split: %v of %m"));
        };
        progress.pageStarted = [this]() { pageSplit(); };
        splitHelpDocument(project, helpconst::PROJECT_SOURCE(), target, progress);

        // The console owns the process and the process owns the watch, so the pair goes with the
        // console unless finishInBackground has moved it.
        process = new QProcess(console_new);
        m_watch = new CompilerWatch(process, m_chmPath, helpCompilerStallLimitMs(), process);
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

        // Takes in a Stop clicked while the project was being generated. The process is not
        // running yet, so stop() can do no more than set the flag, and the test below turns that
        // into the end of the run.
        keepAlive();
        if (m_stopRequested)
            throw RuntimeError(stoppedText());
        console_new->setProgress(0, 0, _("Help compiler: started"));
        process->start(cmd.program, cmd.arguments);

        console_new->setBatchWaiter([this]() { waitForCompiler(); });
        console_new->exec();
        // A background run needs the main window as its owner. In batch mode, or without that
        // window, the outcome must be known before the constructor returns, since it is reported
        // by throwing.
        if (process->state() != QProcess::NotRunning && genv.v__app_win && !seam::isBatch()) {
            finishInBackground();
        } else {
            // Closed while the compiler still works: let it finish its file.
            waitForCompiler();
            failed = failure();
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    // Thrown outside the try block, so cleanUp does not run a second time. The text was fetched
    // earlier because failure() reads the process, which cleanUp lets go of.
    if (!failed.isEmpty())
        throw RuntimeError(failed);
}

// Needs process and m_watch, so it has to be called before finishInBackground or cleanUp clears
// them. An empty result means success.
QString createHTMLproject::failure() const
{
    return helpCompilerFailure(*process, m_watch->end(), m_watch->stallLimitMs(), m_chmPath, m_started);
}

void createHTMLproject::finishInBackground()
{
    process->disconnect(this);
    new BackgroundCompilerRun(process, m_watch, m_chmPath, m_started, genv.v__app_win);
    printLine(_("The help compiler goes on in the background."));
    process = nullptr;
    m_watch = nullptr;
}

void createHTMLproject::stop()
{
    // The flag ends a split at its next page. A running compiler is ended through the watch
    // instead, whose recorded reason then reaches failure().
    m_stopRequested = true;
    if (process && m_watch && process->state() != QProcess::NotRunning) {
        progressLine(_("Stopping the help compiler..."));
        m_watch->stop();
    }
}

void createHTMLproject::progressLine(const QString &text)
{
    if (console_new)
        console_new->win->append(text);
    printLine(text);
}

// Handles events no more than once in 50 ms, so that a split into many small pages does not spend
// its time repainting. The clock restarts after the events, which leaves their own duration out of
// the interval.
void createHTMLproject::keepAlive()
{
    if (m_sinceEvents.elapsed() < 50)
        return;
    QCoreApplication::processEvents();
    m_sinceEvents.restart();
}

void createHTMLproject::pageSplit()
{
    // The count before this page, so a line is due exactly when this page completes another tenth.
    const int shown = m_pagesSplit++;
    if (aTenthFurther(m_pagesSplit, shown, m_pagesFound) && console_new) {
        progressLine(_("Pages split: %1 of %2").arg(m_pagesSplit).arg(m_pagesFound));
        console_new->setProgress(m_pagesSplit, m_pagesFound, _("Pages split: %v of %m"));
    }
    // Events come before the test, so a Stop clicked since the last page takes effect at this one.
    keepAlive();
    if (m_stopRequested)
        throw RuntimeError(stoppedText());
}

void createHTMLproject::compilerSaid(const QString &line)
{
    if (m_compilerProgress.read(line))
        progressLine(_("Help compiler: %1").arg(m_compilerProgress.phase()));
    const int pages = m_compilerProgress.pages();
    // The shown count moves on when a line is printed, so a jump over several tenths gives one
    // line, not several.
    if (aTenthFurther(pages, m_compilerPagesShown, m_pagesFound)) {
        progressLine(_("Help compiler: %1 of %2 pages").arg(qMin(pages, m_pagesFound)).arg(m_pagesFound));
        m_compilerPagesShown = pages;
    }
    const QString phase = m_compilerProgress.phase().isEmpty() ? _("Help compiler: running")
                                                               : _("Help compiler: ") + m_compilerProgress.phase();
    if (pages > 0)
        console_new->setProgress(pages, m_pagesFound, phase + QStringLiteral(" (%v of %m pages)"));
    else
        console_new->setProgress(0, 0, phase);
}

void createHTMLproject::append(QByteArray &pending, const QByteArray &output, bool flush)
{
    pending += output;
    // Counts the bytes up to and including the last line feed: "ab\ncd" gives 3 and leaves "cd"
    // waiting, while text without a line feed gives -1 + 1 = 0. Cutting there also keeps a UTF-8
    // character divided between two reads in one piece.
    const int cut = flush ? pending.size() : pending.lastIndexOf('\n') + 1;
    if (cut <= 0 || !console_new)
        return;
    QString text = QString::fromUtf8(pending.constData(), cut);
    pending.remove(0, cut);
    text.remove(QLatin1Char('\r'));
    // Without this the split below would yield an extra empty line at the end.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    console_new->win->append(text);
    for (const QString &line : text.split(QLatin1Char('\n')))
        compilerSaid(line);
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
    // Flushes what both channels still hold, a last line without a line feed included, so that the
    // outcome is shown after the compiler's own words.
    if (process) {
        append(m_pendingOut, process->readAllStandardOutput(), true);
        append(m_pendingErr, process->readAllStandardError(), true);
    }
    if (!console_new)
        return;
    console_new->setStopHandler({});
    console_new->win->append(_("Command finished."));
    if (!process)
        return;
    const QString failed = failure();
    if (failed.isEmpty()) {
        console_new->setProgress(1, 1, _("Help compiler: finished"));
    } else {
        console_new->win->append(failed);
        console_new->setProgress(0, 1, failed);
    }
}

void createHTMLproject::process_failed()
{
    // A crash also emits finished and is reported there; a program that could not be started emits
    // errorOccurred alone, so it has to be reported here.
    if (!process || !console_new || process->error() != QProcess::FailedToStart)
        return;
    console_new->setStopHandler({});
    console_new->win->append(failure());
}

void createHTMLproject::waitForCompiler()
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    // No deadline: the watch ends a compiler that stalls, the user's Stop
    // one that should not go on.
    QEventLoop loop;
    // Both signals end the wait, because a failed start emits no finished signal and would leave
    // the loop running.
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    if (process->state() != QProcess::NotRunning)
        loop.exec();
}
