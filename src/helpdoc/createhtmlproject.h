#pragma once
// createHTMLproject: one whole help build, done by its constructor. It splits
// _internal/temp/test.html into topic pages, writes the help project, index
// and contents into _internal/temp, and runs the help compiler there while a
// console shows the steps, the compiler's output and a progress bar; it
// returns when the console has been closed (in batch mode: when the compiler
// has finished and the console was printed). The progress lines go to
// standard output as well.
//
// The compiler runs as long as it shows signs of life (CompilerWatch). The
// console's Stop (or Escape) ends the split or the compiler. A run that gives
// no usable help file throws RuntimeError (or OSError for a file that cannot
// be written) naming the reason, "stopped" and "stalled" included. Closed
// early in the workbench, the compiler goes on in the background and its
// outcome is shown in a dialog when it ends; elsewhere the run waits for it.
#include "helpcompiler.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class CompilerWatch;
class DOSConsole;
class QProcess;

class createHTMLproject : public QObject
{
    Q_OBJECT
public:
    createHTMLproject();

    DOSConsole *console_new = nullptr;
    QProcess *process = nullptr;

public slots:
    void handle_stdout();
    void handle_stderr();
    void process_finished();
    void process_failed();

private:
    // Shows the complete lines of a stream's output; a line cut between two
    // reads waits for its rest (or for the end of the process).
    void append(QByteArray &pending, const QByteArray &output, bool flush = false);
    // Lets the compiler finish, so the console shows its last words.
    void waitForCompiler();
    // Leaves the running compiler to a watcher that outlives this run.
    void finishInBackground();

    // The user's Stop: ends the split or the compiler.
    void stop();
    // A progress line in the console and on standard output.
    void progressLine(const QString &text);
    void pageSplit();
    void compilerSaid(const QString &line);
    // Lets the console repaint and take Stop while the split runs.
    void keepAlive();
    QString failure() const;

    QByteArray m_pendingOut;
    QByteArray m_pendingErr;
    QString m_chmPath;
    QDateTime m_started;
    CompilerWatch *m_watch = nullptr;
    bool m_stopRequested = false;
    int m_pagesFound = 0;
    int m_pagesSplit = 0;
    int m_compilerPagesShown = 0;
    HelpCompilerProgress m_compilerProgress;
    QElapsedTimer m_sinceEvents;
};
