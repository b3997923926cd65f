/*
 * Runs the platform functions against the live process and system, so results depend on the real
 * executable path, file system, PATH, resource limits and signal handlers. Some tests change
 * process-wide state: PATH, the address-space limit or the SIGINT handler. They put the old value
 * back before they end, because later tests in the same binary share it. The viewer tests control
 * which xdg-open can be found by replacing PATH.
 */
#include <platform/platform.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(Platform, ExecutablePathNamesThisTestBinary)
{
    const QFileInfo exe(QString::fromStdString(platform::executablePath()));
    EXPECT_TRUE(exe.isAbsolute());
    EXPECT_TRUE(exe.exists());
    // Ties the test to the build target's name: renaming the binary means changing this string
    // too.
    EXPECT_EQ(exe.fileName(), QStringLiteral("platform_tests"));
}

TEST(Platform, DriveRootsIncludeTheRootAndHaveSpace)
{
    const auto roots = platform::driveRoots();
    ASSERT_FALSE(roots.empty());
    EXPECT_NE(std::find(roots.begin(), roots.end(), std::string("/")), roots.end());
    EXPECT_GT(platform::freeSpace("/"), 0);
    // -1 marks a failed query, which keeps it apart from 0 for a full disk.
    EXPECT_EQ(platform::freeSpace("/no/such/place/at/all"), -1);
    EXPECT_EQ(platform::helpCompilerName(), "chmcmd");
}

// PATH for one test: only the given folder.
struct PathOverride
{
    // The old PATH is captured in the initialiser, before the body overwrites it; the destructor
    // writes it back even when a failed assertion leaves the test early.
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
    // The script polls for the `go` file, then writes its first argument to `opened`. Only %1 and
    // %2 are filled in here; "$1" is left for the shell.
    opener.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.05; done\necho \"$1\" > '%2'\n")
                     .arg(go, opened).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        // The test's folder comes first so its xdg-open wins over an installed one; the system
        // folders remain because the script needs sleep.
        PathOverride path(dir.path() + QStringLiteral(":/usr/bin:/bin"));
        std::string why;
        EXPECT_TRUE(platform::openWithSystem("/tmp/help file.chm", &why)) << why;
    }
    // Creating the empty file releases the script; the loop below then waits at most 200 * 50 ms =
    // 10 s.
    QFile(go).open(QIODevice::WriteOnly);
    for (int i = 0; i < 200 && !QFileInfo::exists(opened); ++i)
        QThread::msleep(50);
    QFile result(opened);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // The space in the name shows that the path arrives as one argument: split, "$1" would be only
    // "/tmp/help".
    EXPECT_EQ(result.readAll(), QByteArray("/tmp/help file.chm\n"));
}

TEST(Platform, NativeBoxIsAStandInOnLinux)
{
    EXPECT_FALSE(platform::nativeMessageBoxIsWindow());
}

TEST(Platform, AvailableMemoryHonoursTheAddressSpaceLimit)
{
    const std::int64_t free = platform::availableMemory();
    ASSERT_GT(free, 0);
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    if (saved.rlim_cur != RLIM_INFINITY)
        GTEST_SKIP() << "an address-space limit is already set";
    // A limit far above what the process holds leaves it room up to that limit.
    struct rlimit tight = saved;
    // Only the soft limit is lowered, to 2^46 bytes (64 TiB), so an unprivileged process may raise
    // it again afterwards.
    tight.rlim_cur = rlim_t(1) << 46;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    const std::int64_t limited = platform::availableMemory();
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_LE(limited, std::int64_t(1) << 46);
    EXPECT_LE(limited, free);
    EXPECT_GT(limited, 0);
}

TEST(Platform, CpuTimeOfAProcessGrowsWithItsWork)
{
    const std::int64_t before = platform::processCpuMs(getpid());
    ASSERT_GE(before, 0);
    // volatile keeps the compiler from dropping the additions, which exist only to burn CPU time.
    volatile std::uint64_t sum = 0;
    std::int64_t now = before;
    for (int round = 0; round < 1000 && now < before + 30; ++round) {
        for (int i = 0; i < 1000000; ++i)
            sum = sum + std::uint64_t(i);
        now = platform::processCpuMs(getpid());
    }
    EXPECT_GE(now, before + 30);
    EXPECT_EQ(platform::processCpuMs(-1), -1);
}

TEST(Platform, CaughtInterruptIsRecordedOnceAndTheHandlerGivenBack)
{
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    platform::catchInterrupts(true);
    EXPECT_FALSE(platform::takeInterrupt());
    // raise() returns only after the handler has run in this thread, so the flag can be read at
    // once. The first take clears it, hence false on the second.
    raise(SIGINT);
    EXPECT_TRUE(platform::takeInterrupt());
    EXPECT_FALSE(platform::takeInterrupt());
    platform::catchInterrupts(false);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
