#include <platform/platform.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(Platform, ExecutablePathNamesThisTestBinary)
{
    const QFileInfo exe(QString::fromStdString(platform::executablePath()));
    EXPECT_TRUE(exe.isAbsolute());
    EXPECT_TRUE(exe.exists());
    EXPECT_EQ(exe.fileName(), QStringLiteral("platform_tests"));
}

TEST(Platform, DriveRootsIncludeTheRootAndHaveSpace)
{
    const auto roots = platform::driveRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_NE(std::find(roots.begin(), roots.end(), std::string("/")), roots.end());
    EXPECT_GT(platform::freeSpace("/"), 0);
    EXPECT_EQ(platform::freeSpace("/no/such/place/at/all"), -1);
    EXPECT_EQ(platform::helpCompilerName(), "chmcmd");
}

// PATH for one test: only the given folder.
struct PathOverride
{
    explicit PathOverride(const QString &dir)
        : saved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(dir));
    }
    ~PathOverride() { qputenv("PATH", saved); }
    QByteArray saved;
};

TEST(Platform, OpenWithoutAnOpenerSaysWhy)
{
    QTemporaryDir empty;
    PathOverride path(empty.path());
    std::string why;
    EXPECT_FALSE(platform::openWithSystem("/tmp/help.chm", &why));
    EXPECT_NE(why.find("xdg-open"), std::string::npos) << why;
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

TEST(Platform, OpenDoesNotWaitForTheViewer)
{
    QTemporaryDir dir;
    const QString go = dir.filePath("go"), opened = dir.filePath("opened");
    // The stand-in viewer runs until the test lets it go: were the call to
    // wait for it, it would never return.
    QFile opener(dir.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.05; done\necho \"$1\" > '%2'\n")
                     .arg(go, opened).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        PathOverride path(dir.path() + QStringLiteral(":/usr/bin:/bin"));
        std::string why;
        EXPECT_TRUE(platform::openWithSystem("/tmp/help file.chm", &why)) << why;
    }
    QFile(go).open(QIODevice::WriteOnly);
    for (int i = 0; i < 200 && !QFileInfo::exists(opened); ++i)
        QThread::msleep(50);
    QFile result(opened);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("/tmp/help file.chm\n"));
}

TEST(Platform, NativeBoxIsAStandInOnLinux)
{
    EXPECT_FALSE(platform::nativeMessageBoxIsWindow());
}

} // namespace
