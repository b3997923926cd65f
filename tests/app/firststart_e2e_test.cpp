// The first graphical start of a fresh build, with nothing set up: no tool
// variables, no settings. It finds the tools, shows the help page, and no
// page or tab of the side bar greets its first visit with an error box.
#include <app/workbenchpages.h>
#include <support/programcopy.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The system's environment without the tool variables a developer may have set.
QProcessEnvironment nothingSetUp()
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove("DOXYGEN_PATH");
    e.remove("DOXYHHC_PATH");
    e.remove("KESTROM_ANSWERS");
    e.remove("KESTROM_PAGE");
    e.insert("KESTROM_BATCH", "1");
    e.insert("QT_QPA_PLATFORM", "offscreen");
    return e;
}

RunResult runGui(const ProgramCopy &p, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(p.dir());
    process.start(p.binary(), {"--gui"});
    RunResult r;
    if (!process.waitForStarted(10000))
        return r;
    r.finished = process.waitForFinished(180000);
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = utf8Text(process.readAllStandardOutput());
    r.err = utf8Text(process.readAllStandardError());
    return r;
}

// Dialogs of a batch run print "[title]" on standard error; only the
// closing question and the screenshot note are expected.
QStringList boxesBesidesTheClosingQuestion(const QString &err)
{
    QStringList boxes;
    for (const QString &line : err.split('\n')) {
        if (line.startsWith("[") && line != "[Confirmation]" && !line.startsWith("[screenshot] "))
            boxes << line;
        if (line.startsWith("KESTROM_PAGE: "))
            boxes << line;
    }
    return boxes;
}

bool onPath(const char *tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

TEST(FirstGuiStart, FindsTheToolsAndShowsTheHelpPage)
{
    if (!onPath("doxygen") || !onPath("chmcmd"))
        GTEST_SKIP() << "doxygen and chmcmd must be on PATH (scripts/install-deps.sh)";
    ProgramCopy p;
    QProcessEnvironment e = nothingSetUp();
    e.insert("KESTROM_SCREENSHOT", p.dir() + "/first.png");
    const RunResult first = runGui(p, e);
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.exitCode, 0) << first.out.toStdString() << first.err.toStdString();
    EXPECT_EQ(boxesBesidesTheClosingQuestion(first.err), QStringList()) << first.err.toStdString();
    EXPECT_TRUE(first.out.endsWith("Done.\nThank's for using.\n")) << first.out.toStdString();
    const QString ini = utf8Text(readFile(p.internal() + "/kestrom.ini"));
    EXPECT_TRUE(ini.endsWith("\n\n[doxygen]\npath = " + QFileInfo(QStandardPaths::findExecutable("doxygen")).path()
                             + "\nhhc = " + QFileInfo(QStandardPaths::findExecutable("chmcmd")).path()))
        << ini.toStdString();

    // The start page is the help page: the same picture as when it is asked for.
    e.insert("KESTROM_SCREENSHOT", p.dir() + "/help.png");
    e.insert("KESTROM_PAGE", "0");
    ASSERT_EQ(runGui(p, e).exitCode, 0);
    const QImage shown(p.dir() + "/first.png"), help(p.dir() + "/help.png");
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, help);
}

TEST(FirstGuiStart, EveryPageAndTabShowsNoErrorBoxOnItsFirstVisit)
{
    if (!onPath("doxygen") || !onPath("chmcmd"))
        GTEST_SKIP() << "doxygen and chmcmd must be on PATH (scripts/install-deps.sh)";
    QStringList addresses;
    for (const PageRow &row : workbenchPages()) {
        for (int tab = 0; tab < row.tabKeys.size(); ++tab)
            addresses << QString("%1/%2").arg(row.mode).arg(tab);
    }
    ASSERT_GT(addresses.size(), 40);
    ProgramCopy p;
    QProcessEnvironment e = nothingSetUp();
    e.insert("KESTROM_PAGE", addresses.join(' '));
    e.insert("KESTROM_SCREENSHOT", p.dir() + "/last.png");
    const RunResult r = runGui(p, e);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(boxesBesidesTheClosingQuestion(r.err), QStringList()) << r.err.toStdString();
    EXPECT_EQ(r.err.count("[Confirmation]"), 1) << r.err.toStdString();
    EXPECT_FALSE(QImage(p.dir() + "/last.png").isNull());
}

} // namespace
