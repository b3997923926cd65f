#include "watchedfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray fingerprint(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

const QByteArray missing("missing");

// A disk state: the fingerprint of the bytes, or missing.
QByteArray diskFingerprint(const QByteArray &bytes)
{
    return bytes.isNull() ? missing : fingerprint(bytes);
}

// Other editors save by writing a new file and renaming it over the old
// one; the check waits for that to settle.
constexpr int kSettleMs = 150;

} // namespace

WatchedFile::WatchedFile(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &WatchedFile::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        m_fileEvent = true;
        m_settle.start();
    });
    // A file removed and made again is seen only through its folder.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
}

void WatchedFile::watch(const QString &path, const QByteArray &bytes)
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_path = path;
    m_watcher.addPath(QFileInfo(path).absolutePath());
    remember(bytes);
}

void WatchedFile::remember(const QByteArray &bytes)
{
    m_known = fingerprint(bytes);
    m_reported.clear();
    m_stamp = stamp();
    // A save replaces the file by renaming, which ends the old watch.
    if (!m_watcher.files().contains(m_path) && existsOnDisk())
        m_watcher.addPath(m_path);
}

WatchedFile::Stamp WatchedFile::stamp() const
{
    const QFileInfo info(m_path);
    return {info.isFile(), info.size(), info.lastModified()};
}

QByteArray WatchedFile::diskBytes() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    // An empty file is not a missing one.
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

bool WatchedFile::changedOnDisk() const
{
    return !m_path.isEmpty() && diskFingerprint(diskBytes()) != m_known;
}

bool WatchedFile::existsOnDisk() const
{
    return QFileInfo(m_path).isFile();
}

void WatchedFile::check()
{
    if (!m_watcher.files().contains(m_path) && existsOnDisk())
        m_watcher.addPath(m_path);
    // Folder events for other files: the stamp tells them apart cheaply.
    const Stamp now = stamp();
    const bool fileEvent = m_fileEvent;
    m_fileEvent = false;
    if (!fileEvent && now == m_stamp)
        return;
    m_stamp = now;
    const QByteArray disk = diskBytes();
    const QByteArray print = diskFingerprint(disk);
    if (print == m_known || print == m_reported)
        return;
    m_reported = print;
    emit changedOutside(disk);
}
