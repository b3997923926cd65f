// The help build as the workbench runs it: a modal console that shows the
// compiler's output as it arrives and is closed by the user.
#include <helpdoc/compilerwatch.h>
#include <helpdoc/createhtmlproject.h>
#include <support/streamcapture.h>
#include <startup/batchseam.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>
#include <widgets/dosconsole.h>
#include <widgets/dosconsolewindow.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs builds with batch mode off, in a private program folder. The settings it changes are global
// to the process, so SetUp saves them and TearDown puts them back for the tests that follow.
class InteractiveBuildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_internal = genv.v__app__internal__;
        m_hhc = qgetenv("DOXYHHC_PATH");
        m_compiler = genv.hhc_compiler;
        qunsetenv("KESTROM_BATCH");
        // Has to follow the change of KESTROM_BATCH: the setting takes effect through this call,
        // and TearDown repeats it after switching batch mode on again.
        seam::reload();
        genv.v__app__internal__ = m_dir.path() + QStringLiteral("/_internal");
        genv.hhc_compiler = m_dir.path() + QStringLiteral("/none/hhc.exe");
        // The page to split. Its two headings become two pages, which is where "Pages found: 2" in
        // the expected console text comes from.
        writeFile(genv.v__app__internal__ + QStringLiteral("/temp/test.html"),
                  "<h1>One</h1>a<h2>Two</h2>b");
    }
    void TearDown() override
    {
        genv.v__app__internal__ = m_internal;
        genv.hhc_compiler = m_compiler;
        qputenv("DOXYHHC_PATH", m_hhc);
        // Ends with batch mode on rather than with a saved value, because the batch tests in this
        // program count on it.
        qputenv("KESTROM_BATCH", "1");
        seam::reload();
    }

    QTemporaryDir m_dir;

private:
    QString m_internal, m_compiler;
    QByteArray m_hhc;
};

DOSConsole *openConsole()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden consoles are passed over, so a finished one that has not been deleted yet is not
        // mistaken for the current one. Callers must expect null when no console is open.
        if (auto *c = qobject_cast<DOSConsole *>(w); c && c->isVisible())
            return c;
    }
    return nullptr;
}

TEST_F(InteractiveBuildTest, ConsoleShowsOutputWhileOpenAndTheUserClosesIt)
{
    const QString tools = m_dir.path() + QStringLiteral("/tools");
    // Plays the help compiler. It prints its working folder, pauses so that the output arrives in
    // two parts, and writes its result beside the project: "${1%.hhp}.chm" turns x.hhp into x.chm.
    writeFile(tools + QStringLiteral("/chmcmd"),
              "#!/bin/sh\necho \"first in $(pwd)\"\nsleep 0.2\necho second\necho chm > \"${1%.hhp}.chm\"\n");
    // A file just written is not executable, and without this the build could not start it.
    QFile::setPermissions(tools + QStringLiteral("/chmcmd"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("DOXYHHC_PATH", QFile::encodeName(tools));
    const QString before = QDir::currentPath();

    QString seen;
    bool wasModal = false;
    QTimer poll;
    poll.setInterval(20);
    // The build below blocks in a modal dialog, so everything that watches or closes it has to be
    // set up beforehand and run from timers inside the dialog's own event loop.
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        DOSConsole *c = openConsole();
        if (!c)
            return;
        wasModal = c->isModal();
        // Closes only after the final line has appeared. The text is copied first, as the console
        // may not be usable once it has been closed.
        if (c->win->toPlainText().contains(QStringLiteral("Command finished."))) {
            seen = c->win->toPlainText();
            c->btn_close_clicked();
        }
    });
    poll.start();
    // A way out if the final line never comes: the console is closed after 20 seconds, and the
    // comparison of the text fails instead of the test hanging.
    QTimer::singleShot(20000, []() {
        if (DOSConsole *c = openConsole())
            c->btn_close_clicked();
    });
    // The constructor does the whole build and returns only when the console has been closed.
    createHTMLproject build;
    poll.stop();

    // Resolved to its real path because the script prints $(pwd), which may differ from the name
    // in use if the temporary folder is reached through a link.
    const QString temp = QDir(genv.v__app__internal__ + QStringLiteral("/temp")).canonicalPath();
    EXPECT_EQ(seen, QStringLiteral("generationg chm file...\nPages found: 2\nPages split: 1 of 2\nPages split: 2 of 2\n"
                                   "first in ")
                        + temp + QStringLiteral("\nsecond\nCommand finished."));
    EXPECT_TRUE(wasModal);
    // The compiler ran inside the temp folder, as its first line shows, but the program's own
    // working folder must not have moved.
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("/file1.htm")));
}

QString installCompiler(const QString &dir, const char *script)
{
    const QString tools = dir + QStringLiteral("/tools");
    writeFile(tools + QStringLiteral("/chmcmd"), script);
    QFile::setPermissions(tools + QStringLiteral("/chmcmd"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The build looks for the compiler through this variable. It is not reset here; the fixture's
    // TearDown does that.
    qputenv("DOXYHHC_PATH", QFile::encodeName(tools));
    return tools;
}

// Closing the console early in the workbench: the build returns at once, the
// compiler finishes in the background, and a dialog tells how it ended.
TEST_F(InteractiveBuildTest, ClosedEarlyTheCompilerFinishesAndItsOutcomeIsShown)
{
    // The half second is what the timing below relies on: the console is closed after about 100
    // ms, while the compiler is still asleep.
    installCompiler(m_dir.path(), "#!/bin/sh\nsleep 0.5\necho chm > \"${1%.hhp}.chm\"\n");
    QWidget mainWindow;
    QWidget *const previous = genv.v__app_win;
    // The global now points to a local widget, so it has to be set back before this function ends.
    genv.v__app_win = &mainWindow;
    QTimer::singleShot(100, []() {
        if (DOSConsole *c = openConsole())
            c->btn_close_clicked();
    });
    QElapsedTimer t;
    t.start();
    {
        // The inner block destroys the build object while the compiler still runs, so the rest of
        // the work must not depend on that object.
        createHTMLproject build;
    }
    // 450 ms is less than the script's pause of 500 ms, so a build that waited for the compiler
    // could not meet it.
    EXPECT_LT(t.elapsed(), 450);  // did not wait for the compiler
    const QString chm = genv.v__app__internal__ + QStringLiteral("/temp/A Temporary Project.chm");
    EXPECT_FALSE(QFile::exists(chm));

    // The outcome arrives as a dialog once the compiler has ended.
    QString shown;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Takes any visible dialog except the console, because the test knows what must be
            // said but not which dialog class says it.
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && !qobject_cast<DOSConsole *>(w)) {
                for (QObject *o : d->findChildren<QObject *>()) {
                    // Text areas offer "plainText", labels and buttons offer "text". Asking by
                    // property name collects the wording from all of them without knowing how the
                    // dialog is built.
                    const QVariant text = o->property("plainText").isValid() ? o->property("plainText")
                                                                              : o->property("text");
                    shown += text.toString() + QLatin1Char('\n');
                }
                // A modal dialog would otherwise hold the event processing below, and the loop
                // could not reach its time limit.
                d->close();
            }
        }
    });
    poll.start();
    QElapsedTimer wait;
    wait.start();
    // Nothing arrives unless events are processed. The loop ends with the first dialog text or
    // after 10 seconds, and in the second case the check of the text fails.
    while (shown.isEmpty() && wait.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    genv.v__app_win = previous;
    EXPECT_TRUE(shown.contains(QStringLiteral("The help file is ready: ") + chm)) << shown.toStdString();
    EXPECT_TRUE(QFile::exists(chm));
}

struct FailingCompiler
{
    const char *name;
    const char *script;  // empty: none at all
    const char *reason;
};

void PrintTo(const FailingCompiler &c, std::ostream *os)
{
    *os << c.name;
}

// Batch builds in a private program folder, the stall limit at half a second.
class CompilerRunTest : public ::testing::Test
{
protected:
    // Batch mode is not switched on here; it has to be on already, as InteractiveBuildTest leaves
    // it. PATH is saved as well because the failing cases replace it.
    void SetUp() override
    {
        m_internal = genv.v__app__internal__;
        m_hhc = qgetenv("DOXYHHC_PATH");
        m_compiler = genv.hhc_compiler;
        m_path = qgetenv("PATH");
        genv.v__app__internal__ = m_dir.path() + QStringLiteral("/_internal");
        genv.hhc_compiler = QString();
        writeFile(genv.v__app__internal__ + QStringLiteral("/temp/test.html"), "<h1>One</h1>a");
        // In milliseconds. The Stalls case expects this value in its message as "0.5 s", so the
        // two have to be changed together.
        setHelpCompilerStallLimit(500);
    }
    void TearDown() override
    {
        setHelpCompilerStallLimit(0);
        genv.v__app__internal__ = m_internal;
        genv.hhc_compiler = m_compiler;
        qputenv("DOXYHHC_PATH", m_hhc);
        qputenv("PATH", m_path);
    }

    struct Build
    {
        QString error; // empty when the build worked
        QString out;   // what it printed
    };
    // Runs one build and turns its outcome into data. Only KestromError is caught; any other
    // exception leaves this function and fails the test.
    static Build build()
    {
        Build b;
        // Starts before the try block and is finished after it, so that what a failing build
        // printed before it threw is kept too.
        StreamCapture capturedOut(StreamCapture::Stdout);
        try {
            createHTMLproject run;
        } catch (const KestromError &e) {
            b.error = e.message();
        }
        b.out = capturedOut.finish();
        return b;
    }

    QTemporaryDir m_dir;

private:
    QString m_internal, m_compiler;
    QByteArray m_hhc, m_path;
};

// Combines the fixture with WithParamInterface instead of TestWithParam, since the latter would
// bring in ::testing::Test a second time.
class FailingCompilerTest : public CompilerRunTest, public ::testing::WithParamInterface<FailingCompiler>
{
};

// Batch runs: every way of giving no usable help file fails the build with
// its reason, and a help file of an earlier run never passes for a result.
TEST_P(FailingCompilerTest, FailsWithItsReasonAndLeavesNoOldHelpFile)
{
    const FailingCompiler &c = GetParam();
    // An empty script means that no compiler is installed at all; the folder is then created but
    // stays empty.
    const QString tools = c.script[0] ? installCompiler(m_dir.path(), c.script) : m_dir.path() + "/empty";
    QDir().mkpath(tools);
    qputenv("DOXYHHC_PATH", QFile::encodeName(tools));
    // Narrowed to the tools folder so that a real chmcmd on the machine cannot step in. Scripts in
    // these cases must therefore give full paths for outside programs, as /bin/sleep does.
    qputenv("PATH", QFile::encodeName(tools));
    const QString chm = genv.v__app__internal__ + QStringLiteral("/temp/A Temporary Project.chm");
    // Placed before the build so that a leftover is there to be mistaken for a result.
    writeFile(chm, "an old help file");
    const Build b = build();
    const QString &error = b.error;
    const std::string out = b.out.toStdString();
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.reason))) << error.toStdString();
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;  // the console says it too
    // Compares the content and not the mere existence, because the NonZeroExit script does write a
    // file of its own before it fails.
    EXPECT_NE(readFile(chm), "an old help file");
}

// NonZeroExit writes a help file and still has to fail, while NoHelpFileWritten exits with 0 and
// has to fail too, so neither sign is enough alone. In Stalls, exec replaces the shell by sleep,
// so ending the process leaves no sleeping child behind. In Crashes the shell sends the signal to
// itself.
const FailingCompiler kFailingCompilers[] = {
    {"Missing", "", "The help compiler could not be started: "},
    {"NonZeroExit", "#!/bin/sh\necho chm > \"${1%.hhp}.chm\"\nexit 3\n",
     "The help compiler failed with exit code 3."},
    {"NoHelpFileWritten", "#!/bin/sh\necho 'Error: EFCreateError'\n", "The help compiler wrote no help file: "},
    {"Stalls", "#!/bin/sh\nexec /bin/sleep 30\n",
     "The help compiler stalled: no output and no growth of its help file for 0.5 s; it was ended."},
    {"Crashes", "#!/bin/sh\nkill -SEGV $$\n", "The help compiler crashed."},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailingCompilerTest, ::testing::ValuesIn(kFailingCompilers),
                         [](const auto &info) { return std::string(info.param.name); });

// The console a running build shows, Stop offered.
DOSConsole *stoppableConsole()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Selects by canStop() instead of visibility, so a console whose build can no longer be
        // stopped is not returned.
        if (auto *c = qobject_cast<DOSConsole *>(w); c && c->canStop())
            return c;
    }
    return nullptr;
}

struct LivelyCompiler
{
    const char *name;
    const char *script;
};
void PrintTo(const LivelyCompiler &c, std::ostream *os) { *os << c.name; }

class LivelyCompilerTest : public CompilerRunTest, public ::testing::WithParamInterface<LivelyCompiler>
{
};

// No deadline on honest work: a compiler that takes three times the stall
// limit succeeds as long as it shows a sign of life.
TEST_P(LivelyCompilerTest, RunsPastTheStallLimitAndSucceeds)
{
    installCompiler(m_dir.path(), GetParam().script);
    QElapsedTimer t;
    t.start();
    const Build b = build();
    const QString &error = b.error;
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Proves that the script really outlasted the limit: 15 rounds of 0.1 s make at least 1500 ms,
    // three times the 500 ms set by the fixture.
    EXPECT_GE(t.elapsed(), 1500);
    EXPECT_TRUE(QFile::exists(genv.v__app__internal__ + QStringLiteral("/temp/A Temporary Project.chm")));
}

// One row for each sign of life: lines of output, a growing help file, and processor time alone.
// The last script stays silent and counts in a loop until 1600 ms have passed, dividing the
// nanosecond clock by 1000000 to get milliseconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivelyCompilerTest,
    ::testing::Values(
        LivelyCompiler{"WritesOutput",
                       "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do echo \"page $i\"; sleep 0.1; done\n"
                       "echo chm > \"${1%.hhp}.chm\"\n"},
        LivelyCompiler{"GrowsItsHelpFile",
                       "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do echo x >> \"${1%.hhp}.chm\"; "
                       "sleep 0.1; done\n"},
        LivelyCompiler{"BusyWithoutOutput",
                       "#!/bin/sh\nend=$(( $(date +%s%N) / 1000000 + 1600 ))\n"
                       "while [ $(( $(date +%s%N) / 1000000 )) -lt $end ]; do\n"
                       "  i=0; while [ $i -lt 5000 ]; do i=$((i+1)); done\ndone\n"
                       "echo chm > \"${1%.hhp}.chm\"\n"}),
    [](const auto &info) { return std::string(info.param.name); });

struct StopWay
{
    const char *name;
    // Receives the console of the running build and performs the user's action on it.
    std::function<void(DOSConsole *)> press;
};
void PrintTo(const StopWay &w, std::ostream *os) { *os << w.name; }

class StopTest : public CompilerRunTest, public ::testing::WithParamInterface<StopWay>
{
};

// Stop while the compiler works: it is ended, the console says so, and the
// build fails with "stopped" (the command line then ends with 1).
TEST_P(StopTest, EndsTheCompilerAndTheBuildFails)
{
    // Never ends by itself, so the build can return only if the stop really ends the process.
    installCompiler(m_dir.path(), "#!/bin/sh\nwhile true; do echo working; sleep 0.05; done\n");
    // Replaces the fixture's limit of 500 ms, so that the end of the compiler is due to the stop
    // and not to that limit.
    setHelpCompilerStallLimit(0);
    QString screen;
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer running;
    running.start();
    // Stopped once the compiler is seen at work, however long it takes to start.
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        DOSConsole *c = stoppableConsole();
        if (c && c->batchLines().join(QLatin1Char('\n')).contains(QStringLiteral("working")))
            GetParam().press(c);
    });
    poll.start();
    const Build b = build();
    const QString &error = b.error;
    poll.stop();
    const QString &out = b.out;
    EXPECT_EQ(error, QStringLiteral("The help compiler was stopped."));
    // The notice has to follow directly on the compiler's last output, which shows that the stop
    // came while it was working.
    EXPECT_TRUE(out.contains(QStringLiteral("working\nStopping the help compiler...\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Command finished.\nThe help compiler was stopped.\n--- end console ---")))
        << out.toStdString();
    // A generous upper bound that still tells a prompt stop from one that waits for a process
    // which would run on forever.
    EXPECT_LT(running.elapsed(), 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopTest,
    ::testing::Values(StopWay{"StopButton",
                              [](DOSConsole *c) {
                                  // The button is found by its label. If the label changes,
                                  // nothing is clicked and the endless script keeps the build
                                  // running, so this text has to follow the console's.
                                  for (QPushButton *b : c->findChildren<QPushButton *>())
                                      if (b->text() == QStringLiteral("Stop"))
                                          b->click();
                              }},
                      StopWay{"Escape",
                              [](DOSConsole *c) {
                                  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                  // Delivered straight to the text area and handled before the
                                  // call returns, so neither keyboard focus nor an active window
                                  // is needed.
                                  QApplication::sendEvent(c->win, &press);
                              }}),
    [](const auto &info) { return std::string(info.param.name); });

// Stop while the pages are split: the split ends there and the compiler
// never starts.
TEST_F(CompilerRunTest, StopDuringTheSplitEndsTheBuildBeforeTheCompiler)
{
    // The script leaves a file named after itself, chmcmd.ran, as soon as it starts. Its absence
    // at the end proves that the compiler was not run.
    const QString tools = installCompiler(m_dir.path(), "#!/bin/sh\ntouch \"$0.ran\"\n");
    QByteArray html;
    // 4000 pages with more than 200 bytes each keep the split busy long enough for a stop to
    // arrive before it is complete.
    for (int i = 0; i < 4000; ++i)
        html += "<h2>Topic " + QByteArray::number(i) + "</h2><p>" + QByteArray(200, 'x') + "</p>";
    writeFile(genv.v__app__internal__ + QStringLiteral("/temp/test.html"), html);
    // A delay of 0 fires the first time the build lets events through, so the test also requires
    // the split to process events while it works.
    QTimer::singleShot(0, []() {
        if (DOSConsole *c = stoppableConsole())
            c->stop();
    });
    const Build b = build();
    const QString &error = b.error;
    const QString &out = b.out;
    EXPECT_EQ(error, QStringLiteral("The help build was stopped."));
    EXPECT_TRUE(out.contains(QStringLiteral("Pages found: 4000\n"))) << out.toStdString();
    // The count of the last page must be missing. How far the split got is left open, since that
    // depends on the speed of the machine.
    EXPECT_FALSE(out.contains(QStringLiteral("Pages split: 4000 of 4000")));
    EXPECT_FALSE(QFile::exists(tools + QStringLiteral("/chmcmd.ran")));
}

// The compiler's progress as it reports it: its phase, and the pages its
// lines name, counted against the pages found.
TEST_F(CompilerRunTest, ProgressShowsPagesSplitThenTheCompilersPhaseAndPages)
{
    QByteArray html;
    for (int i = 0; i < 20; ++i)
        html += "<h1>T" + QByteArray::number(i) + "</h1>x";
    writeFile(genv.v__app__internal__ + QStringLiteral("/temp/test.html"), html);
    // Names file0.htm to file19.htm, one per line, between two phase lines. Each new name counts
    // as one more page, so the line with file1.htm brings the count to 2 of 20.
    installCompiler(m_dir.path(), "#!/bin/sh\necho 'Scanning pages'\n"
                                  "for i in $(seq 0 19); do echo \"Warning: odd link while scanning file$i.htm\"; done\n"
                                  "echo 'Writing CHM x.chm'\necho chm > \"${1%.hhp}.chm\"\n");
    StreamCapture capturedOut(StreamCapture::Stdout);
    createHTMLproject build;
    const QString out = capturedOut.finish();
    QStringList progress;
    // Only the text before the "--- console ---" marker is examined, and of it only the progress
    // lines; the compiler's own warnings are dropped.
    for (const QString &line : out.section(QStringLiteral("--- console ---"), 0, 0).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages")) || line.startsWith(QLatin1String("Help compiler")))
            progress << line;
    // 20 pages are reported in ten steps of two, for the split and for the compiler alike, whereas
    // the build with two pages reports each one. The phases must stand in their place, before the
    // first page count and after the last.
    EXPECT_EQ(progress, QStringList({"Pages found: 20", "Pages split: 2 of 20", "Pages split: 4 of 20",
                                     "Pages split: 6 of 20", "Pages split: 8 of 20", "Pages split: 10 of 20",
                                     "Pages split: 12 of 20", "Pages split: 14 of 20", "Pages split: 16 of 20",
                                     "Pages split: 18 of 20", "Pages split: 20 of 20", "Help compiler: Scanning pages",
                                     "Help compiler: 2 of 20 pages", "Help compiler: 4 of 20 pages",
                                     "Help compiler: 6 of 20 pages", "Help compiler: 8 of 20 pages",
                                     "Help compiler: 10 of 20 pages", "Help compiler: 12 of 20 pages",
                                     "Help compiler: 14 of 20 pages", "Help compiler: 16 of 20 pages",
                                     "Help compiler: 18 of 20 pages", "Help compiler: 20 of 20 pages",
                                     "Help compiler: Writing CHM x.chm"}));
}

} // namespace
