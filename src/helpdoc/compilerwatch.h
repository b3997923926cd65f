#pragma once
// CompilerWatch ends a help compiler that shows no sign of life for the
// stall limit: no output, no growth of its help file and no CPU time used.
// A compiler that works is never ended, however long it takes; the user can
// always end it with stop(). How the run ended is kept for its report.
#include "helpcompiler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QProcess;
class QTimer;

class CompilerWatch : public QObject
{
    Q_OBJECT
public:
    // Starts watching at once; the process must outlive the watch or be
    // its parent's child.
    CompilerWatch(QProcess *process, QString chmPath, int stallLimitMs, QObject *parent = nullptr);

    // The user's Stop.
    void stop();

    CompilerEnd end() const { return m_end; }
    int stallLimitMs() const { return m_stallLimitMs; }

private:
    void check();
    void endCompiler(CompilerEnd why);

    QProcess *m_process;
    QString m_chmPath;
    int m_stallLimitMs;
    QTimer *m_timer;
    QElapsedTimer m_sinceSign;
    qint64 m_chmSize = -1;
    qint64 m_cpuMs = -1;
    CompilerEnd m_end = CompilerEnd::ByItself;
};

// The stall limit: [doxygen] hhc_stall_limit of kestrom.ini in seconds,
// else two minutes; what setHelpCompilerStallLimit set, when it did.
int helpCompilerStallLimitMs();
// For tests: milliseconds, or 0 to read the settings again.
void setHelpCompilerStallLimit(int ms);
