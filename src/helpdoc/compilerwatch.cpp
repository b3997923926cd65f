/*
 * Ends a child process once nothing has moved for the stall limit. Output and the process's start
 * restart one shared clock through signals; a timer runs check, which restarts it when the result
 * file's size or the CPU time has changed and then compares it with the limit. A stall and the
 * user's stop both go through endCompiler, which records the reason for whoever reports the run.
 */
#include "compilerwatch.h"

#include <platform/platform.h>
#include <startup/excerpt.h>
#include <startup/genv.h>
#include <startup/output.h>

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kDefaultStallLimitMs = 120000;
int g_stallLimitMs = 0;
} // namespace

int helpCompilerStallLimitMs()
{
    if (g_stallLimitMs > 0)
        return g_stallLimitMs;
    const QString section = QStringLiteral("doxygen"), key = QStringLiteral("hhc_stall_limit");
    if (!genv.v__app__config || !genv.v__app__config->hasOption(section, key))
        return kDefaultStallLimitMs;
    const QString value = genv.v__app__config->value(section, key);
    bool ok = false;
    const double seconds = value.trimmed().toDouble(&ok);
    // Fractions count: 0.5 gives 500 ms. Staying below one day keeps the product under 86,400,000,
    // which fits an int.
    if (ok && seconds > 0 && seconds < 24 * 3600)
        return int(seconds * 1000);
    printLine(QStringLiteral("hhc_stall_limit in kestrom.ini is not a number of seconds: '%1'; %2 s are used.")
                  .arg(excerpt(value), QString::number(kDefaultStallLimitMs / 1000)));
    return kDefaultStallLimitMs;
}

void setHelpCompilerStallLimit(int ms)
{
    g_stallLimitMs = ms;
}

CompilerWatch::CompilerWatch(QProcess *process, QString chmPath, int stallLimitMs, QObject *parent)
    : QObject(parent), m_process(process), m_chmPath(std::move(chmPath)), m_stallLimitMs(stallLimitMs),
      m_timer(new QTimer(this))
{
    m_sinceSign.start();
    const auto sign = [this]() { m_sinceSign.restart(); };
    connect(process, &QProcess::readyReadStandardOutput, this, sign);
    connect(process, &QProcess::readyReadStandardError, this, sign);
    connect(process, &QProcess::started, this, sign);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), m_timer, &QTimer::stop);
    // A quarter of the limit, held between 50 ms and one second: 120000 gives 1000, 2000 gives
    // 500, 100 gives 50.
    m_timer->setInterval(std::clamp(stallLimitMs / 4, 50, 1000));
    connect(m_timer, &QTimer::timeout, this, &CompilerWatch::check);
    m_timer->start();
}

void CompilerWatch::check()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    const qint64 size = QFileInfo(m_chmPath).size();
    const qint64 cpu = platform::processCpuMs(m_process->processId());
    // Both remembered values start at -1, so the first check counts as a sign even without a file.
    if (size != m_chmSize || cpu > m_cpuMs) {
        m_chmSize = size;
        m_cpuMs = cpu;
        m_sinceSign.restart();
    }
    if (m_sinceSign.elapsed() >= m_stallLimitMs)
        endCompiler(CompilerEnd::Stalled);
}

void CompilerWatch::stop()
{
    endCompiler(CompilerEnd::Stopped);
}

void CompilerWatch::endCompiler(CompilerEnd why)
{
    if (m_process->state() == QProcess::NotRunning || m_end != CompilerEnd::ByItself)
        return;
    // Set before the kill, so that a handler of the finished signal already reads the reason.
    m_end = why;
    m_timer->stop();
    m_process->kill();
}
