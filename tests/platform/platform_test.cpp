#include <platform/platform.h>

#include <QDir>
#include <QFileInfo>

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

} // namespace
