// A safe save replaces a file only when every byte reached the disk; a
// failed one leaves the old file exactly as it was and says why.
#include <startup/errors.h>
#include <startup/safesave.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(SafeSave, WritesANewFileAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/a b\\c.prg"; // a backslash is a name character here
    safeSave(path, QByteArray("first\0with a nul", 16));
    EXPECT_EQ(contents(path), QByteArray("first\0with a nul", 16));
    safeSave(path, "second");
    EXPECT_EQ(contents(path), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a b\\c.prg"}) << "no temporary file left";
}

struct FailureCase
{
    const char *name;
    const char *errnoText; // part of the reason
    bool readOnlyFolder;
    bool targetIsFolder;
};

class SafeSaveFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(SafeSaveFailure, LeavesTheOldFileWholeAndTellsWhy)
{
    const FailureCase &c = GetParam();
    if (c.readOnlyFolder && geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QTemporaryDir dir;
    const QString path = dir.path() + "/source.prg";
    if (c.targetIsFolder) {
        ASSERT_TRUE(QDir().mkpath(path));
    } else {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old text");
    }
    if (c.readOnlyFolder)
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    try {
        safeSave(path, "new text");
        ADD_FAILURE() << "no error";
    } catch (const OSError &e) {
        EXPECT_TRUE(e.message().startsWith("[Errno ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(c.errnoText)) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith("'" + path + "'")) << e.message().toStdString();
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!c.targetIsFolder)
        EXPECT_EQ(contents(path), "old text");
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveFailure,
                         ::testing::Values(FailureCase{"FolderNotWritable", "Permission denied", true, false},
                                           FailureCase{"TargetIsAFolder", "Errno", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SafeSave, MissingFolderIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/missing/x.prg";
    EXPECT_THROW(safeSave(path, "x"), OSError);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
