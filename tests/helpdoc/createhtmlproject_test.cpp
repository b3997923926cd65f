// The help build as the workbench runs it: a modal console that shows the
// compiler's output as it arrives and is closed by the user.
#include <helpdoc/createhtmlproject.h>
#include <startup/batchseam.h>
#include <startup/genv.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>
#include <widgets/dosconsole.h>
#include <widgets/dosconsolewindow.h>

#include <QApplication>
#include <QDir>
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
              "#!/bin/sh\necho \"first in $(pwd)\"\nsleep 0.2\necho second\n");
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

} // namespace
