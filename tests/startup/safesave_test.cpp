// A safe save replaces a file only when every byte reached the disk; a
// failed one leaves the old file exactly as it was, no temporary file
// behind, and says why.
#include <startup/errors.h>
#include <startup/safesave.h>
#include <support/fullfolder.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    // A missing or closed file gives "<unreadable>" and an empty one gives an empty array, so a
    // check for empty contents cannot pass merely because the file is gone.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    // The ASSERT macros return from the function they stand in, which must therefore be void. A
    // failure here marks the test as failed but does not stop the caller. The bytes are flushed
    // when f is destroyed at the end.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList filesIn(const QString &dir)
{
    // QDir::Hidden matters because the temporary files have names that start with a dot; without
    // it a leftover would go unnoticed. Folders are not listed, and the names come back sorted, so
    // the expected lists must be in that order.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The reason a failed save gives, or "no error".
QString failureOf(const QString &path, const QByteArray &bytes)
{
    try {
        // Only OSError is turned into text. An exception of an unrelated type passes through and
        // fails the test that called.
        safeSave(path, bytes);
    } catch (const OSError &e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

TEST(SafeSave, WritesANewFileAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/a b\\c.prg"; // a backslash is a name character here
    // The length is given because the constructor would otherwise stop at the nul: 5 letters, the
    // nul and 10 more characters make 16.
    safeSave(path, QByteArray("first\0with a nul", 16));
    EXPECT_EQ(contents(path), QByteArray("first\0with a nul", 16));
    safeSave(path, "second");
    EXPECT_EQ(contents(path), "second");
    // Saving no bytes must leave an empty file in place of the old one, neither the old text nor a
    // missing file.
    safeSave(path, QByteArray());
    EXPECT_EQ(contents(path), QByteArray());
    EXPECT_EQ(filesIn(dir.path()), QStringList{"a b\\c.prg"}) << "no temporary file left";
}

TEST(SafeSave, KeepsTheModeAndGivesANewFileTheUsualOne)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("script.sh");
    put(kept, "old");
    // 0754 has execute bits, which a plainly created file does not get, so the mode can only
    // survive if the save carries it over.
    ASSERT_EQ(chmod(QFile::encodeName(kept).constData(), 0754), 0);
    safeSave(kept, "new");
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(kept).constData(), &st), 0);
    // The mask 07777 drops the file type from st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0754u);

    // The usual mode depends on the umask, so it is fixed for the save: 0666 without 022 gives
    // 0644. It belongs to the whole process and is put back before any check can leave the test.
    const mode_t mask = umask(022);
    const QString fresh = dir.filePath("fresh.pro");
    safeSave(fresh, "new");
    umask(mask);
    ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "not the 0600 of a temporary file";
}

TEST(SafeSave, KeepsTheOwnerWhereThePermissionsAllow)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    QTemporaryDir dir;
    const QString path = dir.filePath("theirs.ini");
    put(path, "old");
    // The file must belong to someone other than root, since a replacement created by root would
    // belong to root unless the save gives it away.
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    safeSave(path, "new");
    EXPECT_EQ(QFileInfo(path).ownerId(), 65534u);
    EXPECT_EQ(QFileInfo(path).groupId(), 65534u);
}

TEST(SafeSave, FollowsSymbolicLinksToTheRealFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath("real/project.pro");
    put(real, "old");
    const QString link = dir.filePath("link.pro");
    const QString chain = dir.filePath("chain.pro");
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory. The chain is chain.pro, link.pro, real/project.pro.
    ASSERT_EQ(symlink("real/project.pro", QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(symlink("link.pro", QFile::encodeName(chain).constData()), 0);
    // Only the file at the end of the chain may be replaced. A rename onto chain.pro itself would
    // turn the link into a regular file and leave project.pro old.
    safeSave(chain, "new");
    EXPECT_EQ(contents(real), "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(chain).isSymLink());

    const QString dangling = dir.filePath("dangling.pro");
    ASSERT_EQ(symlink("real/later.pro", QFile::encodeName(dangling).constData()), 0);
    // The target of the link does not exist yet; the save creates it where the link points and
    // keeps the link.
    safeSave(dangling, "created");
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(contents(dir.filePath("real/later.pro")), "created");
    EXPECT_EQ(filesIn(dir.filePath("real")), QStringList({"later.pro", "project.pro"}));

    const QString loop = dir.filePath("loop.pro");
    // A link to itself never reaches a file, so following it must end with an error instead of
    // going round for ever.
    ASSERT_EQ(symlink("loop.pro", QFile::encodeName(loop).constData()), 0);
    EXPECT_TRUE(failureOf(loop, "x").contains("Too many levels of symbolic links"));
}

TEST(SafeSave, RemovesWhatAnInterruptedSaveOfTheSameFileLeft)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.prg");
    put(path, "old");
    const QString prefix = QString::fromLocal8Bit(safeSaveTempPrefix("big.prg"));
    // This is the leftover to be removed: the prefix for this very file name and exactly six more
    // characters.
    put(dir.filePath(prefix + "a1b2c3"), QByteArray(1 << 20, 'x'));
    // Names that only look alike are the user's own files.
    put(dir.filePath(prefix + "a1b2c3d"), "mine");
    put(dir.filePath(QString::fromLocal8Bit(safeSaveTempPrefix("other.prg")) + "a1b2c3"), "another file's");
    put(dir.filePath("big.prg.a1b2c3"), "mine too");
    safeSave(path, "new");
    EXPECT_EQ(contents(path), "new");
    // Only the prefix with six characters is gone. Seven characters after it, another file's
    // prefix, or a name without the leading dot all keep a file from being removed.
    EXPECT_EQ(filesIn(dir.path()),
              QStringList({prefix + "a1b2c3d", ".other.prg.kestrom-save-a1b2c3", "big.prg", "big.prg.a1b2c3"}));
}

// Two saves of one file at the same moment (two starts of the program write
// its settings): neither takes the other's temporary file for a leftover,
// both succeed, and the file is whole, one of the two.
TEST(SafeSave, SavesOfOneFileAtOnceBothSucceed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kestrom.ini");
    // The two contents differ in length and in letter, so a mixed or cut result equals neither of
    // them.
    const QByteArray first(4096, 'a'), second(8192, 'b');
    std::atomic<int> failures{0};
    const auto saveMany = [&](const QByteArray &bytes) {
        for (int i = 0; i < 1000; ++i) {
            try {
                // An exception that left a thread function would end the whole process, so
                // failures are caught here and counted.
                safeSave(path, bytes);
            } catch (const KestromError &e) {
                // The old value of the counter is compared, so only the first failure of both
                // threads prints its reason while all of them are counted.
                if (failures++ == 0)
                    ADD_FAILURE() << e.message().toStdString();
            }
        }
    };
    std::thread one(saveMany, first), two(saveMany, second);
    // Both threads use path and failures by reference, so they must be joined before either is
    // read for the result or goes out of scope.
    one.join();
    two.join();
    EXPECT_EQ(failures.load(), 0);
    const QByteArray result = contents(path);
    EXPECT_TRUE(result == first || result == second);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"kestrom.ini"});
}

TEST(SafeSave, AFullDiskKeepsTheOldFileAndSaysSo)
{
    FullFolder folder;
    if (!folder.isMounted())
        GTEST_SKIP() << folder.whyNotMounted().toStdString();
    const QString path = folder.filePath("source.prg");
    // The old file has to be written while there is still room, before fill().
    put(path, "old text");
    folder.fill();
    // One text is 3 bytes and the other 102400, since a small write can sit in a buffer and fail
    // later than a large one.
    for (const QByteArray &bytes : {QByteArray("new"), QByteArray(100 * 1024, 'n')}) {
        const QString reason = failureOf(path, bytes);
        // The message carries the path the caller gave, not the name of a temporary file the user
        // never chose.
        EXPECT_EQ(reason, "[Errno 28] No space left on device: '" + path + "'");
        EXPECT_EQ(contents(path), "old text");
        EXPECT_EQ(folder.entries(), QStringList{"source.prg"});
    }
}

// A file size limit makes the first write past it fail on any machine, the
// fault that a buffered write only reports when it is flushed.
TEST(SafeSave, AWriteBeyondTheFileSizeLimitKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    put(path, "[common]\nold = 1\n");
    QString reason;
    {
        // The limit lives only in this block, so that the checks below run after its end. The 4096
        // bytes go well past its 1024, while the old file is far below it.
        FileSizeLimit limit(1024);
        reason = failureOf(path, QByteArray(4096, 'n'));
    }
    EXPECT_EQ(reason, "[Errno 27] File too large: '" + path + "'");
    EXPECT_EQ(contents(path), "[common]\nold = 1\n");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"settings.ini"});
}

TEST(SafeSave, AFolderInPlaceOfTheFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/source.prg";
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(failureOf(path, "new text"), "[Errno 21] Is a directory: '" + path + "'");
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Folders are not listed by filesIn, so an empty list means that no temporary file was left
    // beside the folder.
    EXPECT_EQ(filesIn(dir.path()), QStringList());
}

TEST(SafeSave, AReadOnlyFileSystemNamesTheFolder)
{
    FullFolder folder;
    if (!folder.isMounted())
        GTEST_SKIP() << folder.whyNotMounted().toStdString();
    const QString path = folder.filePath("project.pro");
    put(path, "old");
    const QByteArray where = QFile::encodeName(folder.path());
    // A remount needs only the mount point and the flags, hence the null arguments. It comes after
    // the old file is written, because nothing can be put there afterwards.
    if (mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "cannot remount read-only";
    EXPECT_EQ(failureOf(path, "new"), "[Errno 30] Read-only file system: '" + folder.path() + "'");
    EXPECT_EQ(contents(path), "old");
}

// The reason a save gives when an ordinary user tries it. Root may write
// anywhere, so the save runs in a child that has become nobody.
QString failureAsNobody(const QString &path, const QByteArray &bytes)
{
    // The child has its own copy of memory, so the reason it gets can reach the parent only
    // through a pipe.
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child < 0)
        return QStringLiteral("no fork");
    if (child == 0) {
        close(fds[0]);
        // The group is changed first, because a process that has given up root may no longer
        // change it. A run that is not root's already has an ordinary user and stays as it is.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        const QByteArray reason = failureOf(path, bytes).toUtf8();
        // _exit ends the child at once. A normal return would run the destructors, which delete
        // the test's folder, and then go on with the remaining tests in a second process. Status 2
        // means the change of user failed, 3 a short write.
        _exit(write(fds[1], reason.constData(), size_t(reason.size())) == reason.size() ? 0 : 3);
    }
    // The parent must close its own writing end, or the read loop would never see the end of the
    // data.
    close(fds[1]);
    QByteArray reason;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        reason.append(buf, int(n));
    close(fds[0]);
    int status = 0;
    // The wait comes after the reading, so a child with more to say than the pipe holds cannot
    // block for ever.
    waitpid(child, &status, 0);
    // A child that failed gives a text no test expects, so its status shows up in the failed
    // comparison.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child status %1").arg(status);
    return QString::fromUtf8(reason);
}

// A folder anybody may enter, holding `name` with the given permissions.
QString openFolderWith(const QTemporaryDir &dir, const QString &name, QFileDevice::Permissions folder,
                       QFileDevice::Permissions file)
{
    const QString path = dir.filePath("inner/" + name);
    QDir(dir.path()).mkdir("inner");
    // The file is written before the permissions are set, as they may forbid that very write.
    put(path, "old");
    QFile::setPermissions(path, file);
    // QTemporaryDir makes a folder only its owner may enter. Others get the right to pass through,
    // so that a refusal comes from inner or the file and not from here.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ExeOther);
    QFile::setPermissions(dir.filePath("inner"), folder);
    return path;
}

// Owner and other bits go together because the child is "other" when the tests run as root and the
// owner when they do not.
const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ReadOther;
const QFileDevice::Permissions enterable = QFileDevice::ExeOwner | QFileDevice::ExeOther;
const QFileDevice::Permissions writable = QFileDevice::WriteOwner | QFileDevice::WriteOther;

TEST(SafeSave, AFolderThatRefusesIsNamed)
{
    QTemporaryDir dir;
    // The file itself would let anybody write it: only the folder refuses.
    const QString path = openFolderWith(dir, "project.pro", readable | enterable, readable | writable);
    EXPECT_EQ(failureAsNobody(path, "new"), "[Errno 13] Permission denied: '" + dir.filePath("inner") + "'");
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(filesIn(dir.filePath("inner")), QStringList{"project.pro"});
    // Without write permission on inner an ordinary user could not delete the file in it, and the
    // temporary folder would stay behind.
    QFile::setPermissions(dir.filePath("inner"), readable | enterable | writable);
}

TEST(SafeSave, AReadOnlyFileIsNotReplaced)
{
    QTemporaryDir dir;
    // The folder lets anybody replace files in it, so a rename would succeed; the save has to
    // respect the permissions of the file itself.
    const QString path = openFolderWith(dir, "project.pro", readable | enterable | writable, readable);
    EXPECT_EQ(failureAsNobody(path, "new"), "[Errno 13] Permission denied: '" + path + "'");
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(filesIn(dir.filePath("inner")), QStringList{"project.pro"});
}

TEST(SafeSave, AMissingFolderIsNamed)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/missing/x.prg";
    // The missing folder is named, not the file in it, and the save does not create the folder.
    EXPECT_EQ(failureOf(path, "x"), "[Errno 2] No such file or directory: '" + dir.path() + "/missing'");
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
