#pragma once
// createHTMLproject: one whole help build, done by its constructor. It splits
// _internal/temp/test.html into topic pages, writes the help project, index
// and contents into _internal/temp, and runs the help compiler there while a
// console shows its output; it returns when the console has been closed (in
// batch mode: when the compiler has finished and the console was printed).
//
// A run that gives no usable help file throws RuntimeError (or OSError for a
// file that cannot be written) naming the reason. Closed early in the
// workbench, the compiler goes on in the background and its outcome is shown
// in a dialog when it ends; elsewhere the run waits for it (bounded).
#include <QDateTime>
#include <QObject>
#include <QString>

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
    // Lets the compiler finish (bounded), so the console shows its last words.
    void waitForCompiler();

    // Leaves the running compiler to a watcher that outlives this run.
    void finishInBackground();

    QByteArray m_pendingOut;
    QByteArray m_pendingErr;
    QString m_chmPath;
    QDateTime m_started;
    bool m_killed = false;
};

// How long the compiler may run once nobody watches its console; tests
// shorten it. Milliseconds.
void setHelpCompilerGrace(int ms);
