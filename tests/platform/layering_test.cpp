// Keeps the library picture true: a folder may include only from folders
// below it, and the Windows platform file compiles against the Win32 API.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

const QStringList kOrder = {QStringLiteral("platform"), QStringLiteral("startup"), QStringLiteral("widgets"),
                            QStringLiteral("translators"), QStringLiteral("helpdoc"), QStringLiteral("editors"),
                            QStringLiteral("projects"), QStringLiteral("locales"), QStringLiteral("tools"),
                            QStringLiteral("mainwindow"), QStringLiteral("app")};

// Folders that sit side by side and may not include each other.
bool sameTier(const QString &a, const QString &b)
{
    static const QStringList leaves = {QStringLiteral("helpdoc"), QStringLiteral("editors"),
                                       QStringLiteral("projects"), QStringLiteral("locales"),
                                       QStringLiteral("tools")};
    return a != b && leaves.contains(a) && leaves.contains(b);
}

TEST(Layering, NoFolderIncludesFromAFolderAboveIt)
{
    const QString src = QStringLiteral(KESTROM_SOURCE_DIR "/src");
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([a-z0-9_]+)/)"),
                                     QRegularExpression::MultilineOption);
    QStringList violations;
    int files = 0;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString folder = QDir(src).relativeFilePath(path).section(QLatin1Char('/'), 0, 0);
        const int own = kOrder.indexOf(folder);
        ASSERT_GE(own, 0) << "unknown folder " << folder.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++files;
        auto m = include.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const QString target = m.next().captured(1);
            const int other = kOrder.indexOf(target);
            if (other < 0)
                continue; // a system or Qt header
            if (other > own || sameTier(folder, target))
                violations << QDir(src).relativeFilePath(path) + QStringLiteral(" -> ") + target;
        }
    }
    EXPECT_GT(files, 10);
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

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
