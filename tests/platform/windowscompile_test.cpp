// The Windows platform file compiles against the Win32 API (with the MinGW
// cross compiler; `make crosscheck` installs it and runs this test).
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

TEST(Platform, WindowsImplementationCompilesAgainstWin32)
{
    const QString mingw = QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-g++"));
    ASSERT_FALSE(mingw.isEmpty()) << "x86_64-w64-mingw32-g++ (g++-mingw-w64-x86-64) is not installed";
    QProcess p;
    p.start(mingw, {QStringLiteral("-std=c++20"), QStringLiteral("-Wall"), QStringLiteral("-Werror"),
                    QStringLiteral("-fsyntax-only"), QStringLiteral(KESTROM_SOURCE_DIR "/src/platform/platform_win.cpp")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace
