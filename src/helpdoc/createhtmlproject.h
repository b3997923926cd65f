#pragma once
// createHTMLproject: one whole help build, done by its constructor. It splits
// _internal/temp/test.html into topic pages, writes the help project, index
// and contents into _internal/temp, and runs the help compiler there while a
// console shows its output; it returns when the console has been closed (in
// batch mode: when the compiler has finished and the console was printed).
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

    QByteArray m_pendingOut;
    QByteArray m_pendingErr;
};
