#include "safesave.h"

#include "errors.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps a temporary name under the usual 255-byte limit of a file name.
constexpr int maxNamePart = 200;
constexpr int maxLinkHops = 40;

[[noreturn]] void fail(int err, const QByteArray &path)
{
    throw OSError(osErrorText(err, QFile::decodeName(path)));
}

QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a save really replaces: a link is followed, also one whose
// target does not exist yet, so the link itself survives the rename.
QByteArray realTarget(const QByteArray &path)
{
    QByteArray current = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat st;
        if (lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        QByteArray link(int(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = readlink(current.constData(), link.data(), size_t(link.size()));
        if (n < 0)
            fail(errno, path);
        link.truncate(int(n));
        current = link.startsWith('/') ? link : folderOf(current) + '/' + link;
    }
    fail(ELOOP, path);
}

bool isRefusal(int err)
{
    return err == EACCES || err == EPERM || err == EROFS;
}

// A temporary file of an earlier save that nobody holds any more (a save in
// progress keeps a lock on its own) is what a crash or a kill left behind.
void removeStaleTemporaries(const QByteArray &folder, const QByteArray &prefix)
{
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QByteArray path = folder + '/' + name;
        const int fd = open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.constData());
        close(fd);
    }
    closedir(dir);
}

// Creates the temporary file with the mode a new file gets (the umask applies).
int createTemporary(const QByteArray &prefix, QByteArray &tempPath)
{
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, '0');
        for (char &c : suffix)
            c = digits[QRandomGenerator::global()->bounded(int(sizeof digits - 1))];
        tempPath = prefix + suffix;
        const int fd = open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// A file size limit then makes a write fail with EFBIG instead of killing
// the program with the user's work unsaved.
void ignoreFileSizeSignal()
{
    static const bool done = [] {
        struct sigaction old;
        if (sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
            signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

// The temporary file until it has been renamed: removed on every way out.
class Temporary
{
public:
    ~Temporary()
    {
        if (fd >= 0)
            close(fd);
        if (!path.isEmpty())
            unlink(path.constData());
        if (lockFd >= 0)
            close(lockFd);
    }
    int fd = -1;
    // Holds the lock that tells another save's clean-up this file is in
    // use, from its creation until after the rename.
    int lockFd = -1;
    QByteArray path;
};

} // namespace

QByteArray safeSaveTempPrefix(const QByteArray &fileName)
{
    return '.' + fileName.left(maxNamePart) + ".kestrom-save-";
}

void safeSave(const QString &path, const QByteArray &bytes)
{
    ignoreFileSizeSignal();
    const QByteArray target = realTarget(QFile::encodeName(path));
    const QByteArray folder = folderOf(target);

    struct stat old;
    const bool exists = stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        fail(EISDIR, target);
    // Renaming would replace a file the user made read-only.
    if (exists && access(target.constData(), W_OK) != 0) {
        const int err = errno;
        fail(err, err == EROFS ? folder : target);
    }

    const QByteArray prefix = folder + '/' + safeSaveTempPrefix(nameOf(target));
    removeStaleTemporaries(folder, safeSaveTempPrefix(nameOf(target)));

    Temporary temp;
    for (int attempt = 0;; ++attempt) {
        temp.fd = createTemporary(prefix, temp.path);
        if (temp.fd < 0) {
            const int err = errno;
            temp.path.clear();
            fail(err, err == ENOSPC || err == EDQUOT || isRefusal(err) || err == ENOENT ? folder : target);
        }
        // Another save of the same file may take the name for a leftover
        // before the lock holds it: then start again with a new one.
        temp.lockFd = open(temp.path.constData(), O_RDONLY | O_CLOEXEC);
        if (temp.lockFd < 0 && errno != ENOENT)
            fail(errno, target);
        struct stat held, named;
        if (temp.lockFd >= 0 && flock(temp.lockFd, LOCK_EX) == 0 && fstat(temp.lockFd, &held) == 0
            && stat(temp.path.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            break;
        close(temp.fd);
        if (temp.lockFd >= 0)
            close(temp.lockFd);
        temp.fd = temp.lockFd = -1;
        temp.path.clear(); // the name is no longer ours to remove
        if (attempt == 10)
            fail(EAGAIN, target);
    }
    if (!writeAll(temp.fd, bytes))
        fail(errno, target);
    if (exists) {
        // Keeping the owner is allowed to fail (only root may give a file away).
        if (fchown(temp.fd, old.st_uid, old.st_gid) != 0)
            (void)!fchown(temp.fd, uid_t(-1), old.st_gid);
        (void)!fchmod(temp.fd, old.st_mode & 07777);
    }
    if (fsync(temp.fd) != 0)
        fail(errno, target);
    const int fd = temp.fd;
    temp.fd = -1;
    if (close(fd) != 0)
        fail(errno, target);
    if (rename(temp.path.constData(), target.constData()) != 0) {
        const int err = errno;
        fail(err, isRefusal(err) ? folder : target);
    }
    temp.path.clear();

    // The rename itself reaches the disk only with the folder.
    const int dirFd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        const int synced = fsync(dirFd);
        const int err = errno;
        close(dirFd);
        if (synced != 0 && err != EINVAL && err != ENOTSUP)
            fail(err, folder);
    }
}
