// Long runs of generated programs: the workbench stays alive, Stop (button,
// keys, SIGINT) ends a loop that prints nothing within 100 ms as a keyboard
// interrupt, and a program too large to compile is refused, not killed.
#include <support/slowbuild.h>
#include <support/streamcapture.h>
#include <support/translatorharness.h>

#include <translators/interpreterdbase.h>
#include <translators/runwatch.h>
#include <translators/scriptrunner.h>

#include <startup/batchseam.h>
#include <startup/genv.h>
#include <widgets/dosconsole.h>
#include <widgets/dosconsolewindow.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A stop ends the program within this.
constexpr qint64 kStopMs = 100 * kSlowBuildFactor;

// The program text as the runner completes it: the statements in the entry
// function, then the ending that makes the console and shows it.
QString program(const QString &body)
{
    return QStringLiteral("import time\ndef pre_EntryPoint():\n") + body
        + QStringLiteral("\n\nif __name__ == '__main__':\n\tglobal console\n\tconsole = DOSConsole()\n"
                         "\tpre_EntryPoint()\n\tconsole.exec_()\n");
}

// Ten seconds of a loop that prints nothing: a stop that does not work makes
// the test fail, not hang.
const QString kSilentLoop = QStringLiteral("\tend = time.time() + 10\n\twhile time.time() < end:\n\t\tpass\n");

// The silent loop, entered after the program has made the file `marker`:
// a stop is tested in the loop, not while the program still starts (which
// takes longer than any fixed wait on a slow or instrumented build).
QString silentLoopAfter(const QString &marker)
{
    return QStringLiteral("\topen(r'%1', 'w').close()\n").arg(marker) + kSilentLoop;
}

DOSConsole *programConsole()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<DOSConsole *>(w); c && c->canStop())
            return c;
    }
    return nullptr;
}

QPushButton *stopButton(DOSConsole *console)
{
    for (QPushButton *b : console->findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("Stop"))
            return b;
    }
    return nullptr;
}

qint64 msSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

class RunStop : public PrivateInternalTest
{
protected:

    QString cache() const { return m_dir.path() + QStringLiteral("/__cache__/loop.bin"); }
    QString marker() const { return m_dir.path() + QStringLiteral("/looping"); }

    // Runs the silent loop; `stop` is called once, from inside the run, as
    // soon as the program is in its loop.
    ScriptReport runAndStop(const std::function<void()> &stop)
    {
        bool stopped = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            if (stopped || !QFile::exists(marker()))
                return;
            stopped = true;
            m_stopAt = Clock::now();
            stop();
        });
        poll.start();
        StreamCapture capturedOut(StreamCapture::Stdout);
        const ScriptReport r = scriptrunner::compileCacheAndRun(program(silentLoopAfter(marker())), cache());
        m_stopToEnd = msSince(m_stopAt);
        m_out = capturedOut.finish();
        EXPECT_TRUE(stopped) << "the program never reached its loop";
        return r;
    }

    Clock::time_point m_stopAt;
    qint64 m_stopToEnd = -1;
    QString m_out;
};

void expectKeyboardInterrupt(const ScriptReport &r)
{
    EXPECT_EQ(r.kind, ScriptReport::Kind::Run);
    EXPECT_EQ(r.type, QStringLiteral("KeyboardInterrupt")) << r.text().toStdString();
    // The report says where the program was when it stopped.
    EXPECT_TRUE(r.traceback.contains(QStringLiteral("loop.bin\", line "))) << r.traceback.toStdString();
    EXPECT_TRUE(r.traceback.contains(QStringLiteral("in pre_EntryPoint"))) << r.traceback.toStdString();
}

struct StopKey
{
    const char *name;
    int key; // 0: the Stop button
    Qt::KeyboardModifiers modifiers;
};
void PrintTo(const StopKey &k, std::ostream *os) { *os << k.name; }

class StopKeys : public RunStop, public ::testing::WithParamInterface<StopKey>
{
};

TEST_P(StopKeys, EndALoopThatPrintsNothingAsAKeyboardInterrupt)
{
    const StopKey k = GetParam();
    const ScriptReport r = runAndStop([&]() {
        DOSConsole *console = programConsole();
        ASSERT_NE(console, nullptr);
        if (k.key == 0) {
            ASSERT_NE(stopButton(console), nullptr);
            stopButton(console)->click();
            return;
        }
        // The screen has the focus in the console.
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
        QApplication::sendEvent(console->win, &press);
    });
    expectKeyboardInterrupt(r);
    EXPECT_LT(m_stopToEnd, kStopMs);
    EXPECT_EQ(programConsole(), nullptr) << "the console still offers Stop after the run";
}

INSTANTIATE_TEST_SUITE_P(Cases, StopKeys,
                         ::testing::Values(StopKey{"stop_button", 0, Qt::NoModifier},
                                           StopKey{"escape", Qt::Key_Escape, Qt::NoModifier},
                                           StopKey{"ctrl_c", Qt::Key_C, Qt::ControlModifier},
                                           StopKey{"ctrl_break", Qt::Key_Pause, Qt::ControlModifier},
                                           StopKey{"break_key", Qt::Key_Cancel, Qt::ControlModifier}),
                         [](const auto &info) { return std::string(info.param.name); });

// SIGINT, as Ctrl+C in a terminal sends it: the dBase loop of the report
// stops as soon as the signal arrives, and the signals are given back
// afterwards (outside a run Ctrl+C ends the process).
TEST_F(RunStop, InterruptSignalStopsATranslatedLoop)
{
    // SIGINT, and the signal that carries the watch's ticks.
    struct sigaction before[2] {};
    sigaction(SIGINT, nullptr, &before[0]);
    sigaction(SIGUSR2, nullptr, &before[1]);
    // Sent once the program runs under its watch, whose ticks are the only
    // turns of the event loop during a run: before that the signal would meet
    // the translation, not the loop.
    std::atomic<bool> running{false};
    std::atomic<bool> sent{false};
    Clock::time_point sentAt;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (RunWatch::current())
            running = true;
    });
    poll.start();
    std::thread signaller([&]() {
        const Clock::time_point give_up = Clock::now() + std::chrono::seconds(60);
        while (!running && Clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sentAt = Clock::now();
        sent = true;
        kill(getpid(), SIGINT);
    });
    StreamCapture capturedErr(StreamCapture::Stderr);
    StreamCapture capturedOut(StreamCapture::Stdout);
    bool ran = true;
    {
        interpreter_dBase d(QStringLiteral("loop.prg"),
                            interpreter_base::FromText{QStringLiteral("FOR i = 1 TO 100000000\nx = i\nNEXT\n")});
        d.parse();
        ran = d.run();
    }
    const Clock::time_point end = Clock::now();
    signaller.join();
    const qint64 signalToEnd = std::chrono::duration_cast<std::chrono::milliseconds>(end - sentAt).count();
    capturedOut.finish();
    const QString err = capturedErr.finish();
    ASSERT_TRUE(sent);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(err.contains(QStringLiteral("[Exception]"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("KeyboardInterrupt"))) << err.toStdString();
    EXPECT_LT(signalToEnd, kStopMs);
    struct sigaction after[2] {};
    sigaction(SIGINT, nullptr, &after[0]);
    sigaction(SIGUSR2, nullptr, &after[1]);
    EXPECT_EQ(after[0].sa_handler, before[0].sa_handler);
    EXPECT_EQ(after[1].sa_handler, before[1].sa_handler);
}

TEST_F(RunStop, AProgramStartedInsideARunningOneIsRefused)
{
    QByteArray image;
    ASSERT_TRUE(scriptrunner::compileImage(QStringLiteral("y = 1\n"), QStringLiteral("inner.bin"), image).ok());
    ScriptReport inner;
    const ScriptReport r = runAndStop([&]() {
        inner = scriptrunner::executeImage(image);
        programConsole()->stop();
    });
    expectKeyboardInterrupt(r);
    EXPECT_FALSE(inner.ok());
    EXPECT_EQ(inner.message, QStringLiteral("A program is already running."));
}

// On screen: while the loop runs, timers fire (the workbench repaints), the
// console shows with its Stop button, and after Stop it says so and stays.
class InteractiveRunStop : public RunStop
{
protected:
    void SetUp() override
    {
        RunStop::SetUp();
        qunsetenv("KESTROM_BATCH");
        seam::reload();
    }
    void TearDown() override
    {
        qputenv("KESTROM_BATCH", "1");
        seam::reload();
        RunStop::TearDown();
    }

    // Runs the endless loop while `beat` acts on the screen; the time from
    // the stop to the run's end is kept.
    ScriptReport runSilentLoopWhile(QTimer &beat)
    {
        beat.start();
        StreamCapture capturedOut(StreamCapture::Stdout);
        const ScriptReport r = scriptrunner::compileCacheAndRun(program(kSilentLoop), cache());
        m_stopToEnd = msSince(m_stopAt);
        beat.stop();
        capturedOut.finish();
        return r;
    }
};

TEST_F(InteractiveRunStop, WindowStaysAliveAndTheConsoleOffersStop)
{
    int ticks = 0;
    bool stopShown = false;
    DOSConsole *console = nullptr;
    QTimer beat;
    beat.setInterval(20);
    QObject::connect(&beat, &QTimer::timeout, [&]() {
        ++ticks;
        DOSConsole *c = programConsole();
        if (!c || !c->isVisible())
            return;
        console = c;
        if (stopButton(c)->isVisible() && ticks >= 25 && !stopShown) {
            stopShown = true;
            m_stopAt = Clock::now();
            stopButton(c)->click();
        }
    });
    expectKeyboardInterrupt(runSilentLoopWhile(beat));
    EXPECT_TRUE(stopShown);
    EXPECT_LT(m_stopToEnd, kStopMs);
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    EXPECT_TRUE(console->win->toPlainText().endsWith(QStringLiteral("The program was stopped (KeyboardInterrupt).")))
        << console->win->toPlainText().toStdString();
    EXPECT_FALSE(stopButton(console)->isVisible());
    console->close();
}

TEST_F(InteractiveRunStop, ClosingTheConsoleStopsTheProgram)
{
    QTimer beat;
    beat.setInterval(20);
    QObject::connect(&beat, &QTimer::timeout, [&]() {
        DOSConsole *c = programConsole();
        if (c && c->isVisible()) {
            m_stopAt = Clock::now();
            c->close();
        }
    });
    expectKeyboardInterrupt(runSilentLoopWhile(beat));
    EXPECT_LT(m_stopToEnd, kStopMs);
}

// The console the program shows at its end is closed by the user: the
// program then ends normally, not as stopped.
TEST_F(InteractiveRunStop, ClosingTheFinalConsoleIsNoStop)
{
    QTimer beat;
    beat.setInterval(20);
    QObject::connect(&beat, &QTimer::timeout, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *c = qobject_cast<DOSConsole *>(w); c && c->isVisible() && !c->canStop())
                c->close();
        }
    });
    beat.start();
    StreamCapture capturedOut(StreamCapture::Stdout);
    const ScriptReport r = scriptrunner::compileCacheAndRun(
        program(QStringLiteral("\tend = time.time() + 0.5\n\twhile time.time() < end:\n\t\tpass\n"))
            + QStringLiteral("end = time.time() + 0.3\nwhile time.time() < end:\n\tpass\n"),
        cache());
    beat.stop();
    capturedOut.finish();
    EXPECT_TRUE(r.ok()) << r.text().toStdString();
}

// Measured from /proc: how much address space this process holds now.
qint64 addressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    }
    return -1;
}

TEST_F(RunStop, ProgramTooLargeForTheMemoryLeftIsRefusedBeforeItCompiles)
{
    // 4 MB of generated text takes about half a gigabyte to compile; the
    // process gets an address-space limit of a quarter of that.
    QString body;
    while (body.size() < 4'000'000)
        body += QStringLiteral("\tconsole.win.gotoxy(5, 10)\n\tconsole.win.print_line(\"Hello\" + \" World\")\n");
    const QString text = program(body);
    const qint64 used = addressSpaceInUse();
    ASSERT_GT(used, 0);
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    struct rlimit tight = saved;
    tight.rlim_cur = rlim_t(used + (128 << 20));
    if (saved.rlim_max != RLIM_INFINITY && tight.rlim_cur > saved.rlim_max)
        GTEST_SKIP() << "the address-space limit is already lower";
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    const ScriptReport r = scriptrunner::compileCacheAndRun(text, cache());
    setrlimit(RLIMIT_AS, &saved);

    EXPECT_EQ(r.kind, ScriptReport::Kind::Compile);
    EXPECT_EQ(r.type, QStringLiteral("MemoryError"));
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("The program is too large for the interpreter: compiling its 4 MB "
                                                    "of generated text needs about ")))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.endsWith(QStringLiteral(" MB are available."))) << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(cache()));
}

} // namespace
