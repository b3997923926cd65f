#include "runwatch.h"

#include <platform/platform.h>
#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <widgets/dosconsole.h>
#include <widgets/dosconsolewindow.h>

#include <QCoreApplication>

#include <chrono>

namespace {
RunWatch *g_current = nullptr;
} // namespace

RunWatch::RunWatch(Poke poke)
    : m_poke(poke)
{
    g_current = this;
    m_started.start();
    platform::catchInterrupts(true);
    m_timer = std::thread([this]() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(kTickMs), [this]() { return m_done; })) {
            if (platform::takeInterrupt())
                m_stop = true;
            // One request at a time: a program waiting in a modal loop would
            // otherwise fill the interpreter's queue.
            if (!m_pokePending.exchange(true))
                m_poke();
        }
    });
}

RunWatch::~RunWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_timer.join();
    platform::catchInterrupts(false);
    g_current = nullptr;
    if (m_console) {
        m_console->setStopHandler({});
        if (m_raised && m_console->isVisible())
            m_console->win->append(_("The program was stopped (KeyboardInterrupt)."));
    }
}

RunWatch *RunWatch::current()
{
    return g_current;
}

void RunWatch::attachConsole(DOSConsole *console)
{
    m_console = console;
    console->setStopHandler([this]() { requestStop(); });
}

bool RunWatch::tick()
{
    m_pokePending = false;
    if (m_inTick)
        return false;
    m_inTick = true;
    if (!m_consoleShown && m_console && m_started.elapsed() >= kShowConsoleAfterMs && !seam::isBatch())
        showConsole();
    else if (m_consoleShown && m_console && !m_console->isVisible())
        requestStop(); // the user closed the running program's window
    // Until the console shows and blocks the other windows, input waits:
    // a click on the workbench must not start a second run inside this one.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(m_consoleShown ? QEventLoop::AllEvents
                                                       : QEventLoop::ExcludeUserInputEvents);
    m_inTick = false;
    // Raised once per request: a program that catches the interrupt and goes
    // on is stopped again by the next request.
    if (!m_stop.exchange(false))
        return false;
    m_raised = true;
    return true;
}

void RunWatch::showConsole()
{
    m_consoleShown = true;
    if (m_console->isVisible())
        return;
    m_console->setWindowModality(Qt::ApplicationModal);
    m_console->show();
    m_console->raise();
    m_console->activateWindow();
}

RunWatch::Pause::Pause()
{
    if (g_current && g_current->m_console) {
        m_console = g_current->m_console;
        m_console->setStopHandler({});
    }
}

RunWatch::Pause::~Pause()
{
    // The console was shown and closed; the program's Stop went with it.
    if (m_console && g_current && g_current->m_console == m_console)
        g_current->m_console = nullptr;
}
