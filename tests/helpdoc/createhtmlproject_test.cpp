// The help build as the workbench runs it: a modal console that shows the
// compiler's output as it arrives and is closed by the user.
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
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class InteractiveBuildTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_internal = genv.v__app__internal__;
        m_hhc = qgetenv("DOXYHHC_PATH");
        m_compiler = genv.hhc_compiler;
        qunsetenv("KESTROM_BATCH");
        seam::reload();
        genv.v__app__internal__ = m_dir.path() + QStringLiteral("/_internal");
        genv.hhc_compiler = m_dir.path() + QStringLiteral("/none/hhc.exe");
        writeFile(genv.v__app__internal__ + QStringLiteral("/temp/test.html"),
                  "<h1>One</h1>a<h2>Two</h2>b");
    }
    void TearDown() override
    {
        genv.v__app__internal__ = m_internal;
        genv.hhc_compiler = m_compiler;
        qputenv("DOXYHHC_PATH", m_hhc);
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
        if (auto *c = qobject_cast<DOSConsole *>(w); c && c->isVisible())
            return c;
    }
    return nullptr;
}

TEST_F(InteractiveBuildTest, ConsoleShowsOutputWhileOpenAndTheUserClosesIt)
{
    const QString tools = m_dir.path() + QStringLiteral("/tools");
    writeFile(tools + QStringLiteral("/chmcmd"),
              "#!/bin/sh\necho \"first in $(pwd)\"\nsleep 0.2\necho second\necho chm > \"${1%.hhp}.chm\"\n");
    QFile::setPermissions(tools + QStringLiteral("/chmcmd"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("DOXYHHC_PATH", QFile::encodeName(tools));
    const QString before = QDir::currentPath();

    QString seen;
    bool wasModal = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        DOSConsole *c = openConsole();
        if (!c)
            return;
        wasModal = c->isModal();
        if (c->win->toPlainText().contains(QStringLiteral("Command finished."))) {
            seen = c->win->toPlainText();
            c->btn_close_clicked();
        }
    });
    poll.start();
    QTimer::singleShot(20000, []() {
        if (DOSConsole *c = openConsole())
            c->btn_close_clicked();
    });
    createHTMLproject build;
    poll.stop();

    const QString temp = QDir(genv.v__app__internal__ + QStringLiteral("/temp")).canonicalPath();
    EXPECT_EQ(seen, QStringLiteral("generationg chm file...\nfirst in ") + temp + QStringLiteral("\nsecond\nCommand finished."));
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("/file1.htm")));
}

QString installCompiler(const QString &dir, const char *script)
{
    const QString tools = dir + QStringLiteral("/tools");
    writeFile(tools + QStringLiteral("/chmcmd"), script);
    QFile::setPermissions(tools + QStringLiteral("/chmcmd"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("DOXYHHC_PATH", QFile::encodeName(tools));
    return tools;
}

// Closing the console early in the workbench: the build returns at once, the
// compiler finishes in the background, and a dialog tells how it ended.
TEST_F(InteractiveBuildTest, ClosedEarlyTheCompilerFinishesAndItsOutcomeIsShown)
{
    installCompiler(m_dir.path(), "#!/bin/sh\nsleep 0.5\necho chm > \"${1%.hhp}.chm\"\n");
    QWidget mainWindow;
    QWidget *const previous = genv.v__app_win;
    genv.v__app_win = &mainWindow;
    QTimer::singleShot(100, []() {
        if (DOSConsole *c = openConsole())
            c->btn_close_clicked();
    });
    QElapsedTimer t;
    t.start();
    {
        createHTMLproject build;
    }
    EXPECT_LT(t.elapsed(), 450);  // did not wait for the compiler
    const QString chm = genv.v__app__internal__ + QStringLiteral("/temp/A Temporary Project.chm");
    EXPECT_FALSE(QFile::exists(chm));

    // The outcome arrives as a dialog once the compiler has ended.
    QString shown;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && !qobject_cast<DOSConsole *>(w)) {
                for (QObject *o : d->findChildren<QObject *>()) {
                    const QVariant text = o->property("plainText").isValid() ? o->property("plainText")
                                                                              : o->property("text");
                    shown += text.toString() + QLatin1Char('\n');
                }
                d->close();
            }
        }
    });
    poll.start();
    QElapsedTimer wait;
    wait.start();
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

class FailingCompilerTest : public ::testing::TestWithParam<FailingCompiler>
{
protected:
    void SetUp() override
    {
        m_internal = genv.v__app__internal__;
        m_hhc = qgetenv("DOXYHHC_PATH");
        m_compiler = genv.hhc_compiler;
        m_path = qgetenv("PATH");
        genv.v__app__internal__ = m_dir.path() + QStringLiteral("/_internal");
        genv.hhc_compiler = QString();
        writeFile(genv.v__app__internal__ + QStringLiteral("/temp/test.html"), "<h1>One</h1>a");
        setHelpCompilerGrace(500);
    }
    void TearDown() override
    {
        setHelpCompilerGrace(120000);
        genv.v__app__internal__ = m_internal;
        genv.hhc_compiler = m_compiler;
        qputenv("DOXYHHC_PATH", m_hhc);
        qputenv("PATH", m_path);
    }

    QTemporaryDir m_dir;

private:
    QString m_internal, m_compiler;
    QByteArray m_hhc, m_path;
};

// Batch runs: every way of giving no usable help file fails the build with
// its reason, and a help file of an earlier run never passes for a result.
TEST_P(FailingCompilerTest, FailsWithItsReasonAndLeavesNoOldHelpFile)
{
    const FailingCompiler &c = GetParam();
    const QString tools = c.script[0] ? installCompiler(m_dir.path(), c.script) : m_dir.path() + "/empty";
    QDir().mkpath(tools);
    qputenv("DOXYHHC_PATH", QFile::encodeName(tools));
    qputenv("PATH", QFile::encodeName(tools));
    const QString chm = genv.v__app__internal__ + QStringLiteral("/temp/A Temporary Project.chm");
    writeFile(chm, "an old help file");
    StreamCapture capturedOut(StreamCapture::Stdout);
    QString error;
    try {
        createHTMLproject build;
    } catch (const RuntimeError &e) {
        error = e.message();
    }
    const std::string out = capturedOut.finish().toStdString();
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.reason))) << error.toStdString();
    EXPECT_NE(out.find(c.reason), std::string::npos) << out;  // the console says it too
    EXPECT_NE(readFile(chm), "an old help file");
}

const FailingCompiler kFailingCompilers[] = {
    {"Missing", "", "The help compiler could not be started: "},
    {"NonZeroExit", "#!/bin/sh\necho chm > \"${1%.hhp}.chm\"\nexit 3\n",
     "The help compiler failed with exit code 3."},
    {"NoHelpFileWritten", "#!/bin/sh\necho 'Error: EFCreateError'\n", "The help compiler wrote no help file: "},
    {"Hangs", "#!/bin/sh\nexec /bin/sleep 30\n", "The help compiler did not finish in time and was ended."},
    {"Crashes", "#!/bin/sh\nkill -SEGV $$\n", "The help compiler crashed."},
};

INSTANTIATE_TEST_SUITE_P(Cases, FailingCompilerTest, ::testing::ValuesIn(kFailingCompilers),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
