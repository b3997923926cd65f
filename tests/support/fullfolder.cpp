/*
 * Makes file writes fail on demand in two ways: a 64 KiB tmpfs mounted over a temporary folder and
 * then filled up, or a lowered file size limit for the process. Destructors undo both. When the
 * mount is refused the folder stays an ordinary one and fill() does nothing, so a test has to ask
 * isMounted() first.
 */
#include "fullfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullFolder::FullFolder()
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    if (mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0)
        m_mounted = true;
    else
        m_whyNot = QStringLiteral("cannot mount a small tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

FullFolder::~FullFolder()
{
    // This runs before m_dir deletes the folder, and MNT_DETACH lets the unmount go ahead even
    // while a file in it is still open.
    if (m_mounted)
        umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void FullFolder::fill()
{
    if (!m_mounted)
        return;
    const QByteArray filler = QFile::encodeName(m_dir.filePath(QStringLiteral("filler")));
    const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray block(4096, 'f');
    while (write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // Single bytes use up the room that was too small for another full block.
    while (write(fd, "f", 1) > 0) {
    }
    close(fd);
}

QString FullFolder::reason() const
{
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
}

QStringList FullFolder::entries() const
{
    QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeAll(QStringLiteral("filler"));
    return names;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // The signal is ignored before the limit drops, and the destructor goes in the opposite order,
    // so the low limit is never in force with the old signal action.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}
