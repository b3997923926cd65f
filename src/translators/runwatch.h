#pragma once
// RunWatch keeps the workbench alive while a generated program runs on the
// graphical thread, and lets the user stop the program. A timer thread asks
// the interpreter every few tens of milliseconds, through `Poke`, for a call
// between two bytecodes on the graphical thread. In that call, tick() lets
// Qt repaint and deliver events, shows the program's
// console with a Stop button once the run takes a while, and says whether
// the program is to stop: Stop, Escape, Ctrl+C or Ctrl+Break in the console,
// the console closed, SIGINT from the terminal, or requestStop(). The
// caller then raises KeyboardInterrupt in the program.
//
// One watch at a time; made, ticked and ended on the graphical thread.
#include <QElapsedTimer>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class DOSConsole;

class RunWatch
{
public:
    // Asks the interpreter for a call of tick() on the graphical thread;
    // called from the timer thread.
    using Poke = void (*)();

    explicit RunWatch(Poke poke);
    ~RunWatch();
    RunWatch(const RunWatch &) = delete;
    RunWatch &operator=(const RunWatch &) = delete;

    // The watch of the program running now, or null.
    static RunWatch *current();

    // How often the program is asked for a tick, and how long a run goes
    // before its console shows.
    static constexpr int kTickMs = 40;
    static constexpr int kShowConsoleAfterMs = 300;

    // The console the program made; it carries the Stop button while the
    // program runs.
    void attachConsole(DOSConsole *console);

    // Between two bytecodes: true when the program is to stop now.
    bool tick();

    // Any thread.
    void requestStop() { m_stop = true; }
    bool stopRequested() const { return m_stop; }

    // While the program waits in its console's modal loop (exec_), no
    // bytecode runs: the console's Close ends the wait instead. Once closed,
    // the console no longer offers Stop.
    class Pause
    {
    public:
        Pause();
        ~Pause();

    private:
        QPointer<DOSConsole> m_console;
    };

private:
    void showConsole();

    Poke m_poke;
    QPointer<DOSConsole> m_console;
    QElapsedTimer m_started;
    bool m_consoleShown = false;
    bool m_inTick = false;
    bool m_raised = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pokePending{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_timer;
};
