/*
 * Tells changes made by others from the program's own saves by comparing SHA-1 fingerprints of the
 * content. watch() sets the path and the known content, and remember() must follow each save with
 * the bytes written, or that save would be reported as foreign.
 */
#include "watchedfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray fingerprint(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Seven bytes long, so it can never equal a 20-byte SHA-1 digest.
const QByteArray missing("missing");

} // namespace

WatchedFile::WatchedFile(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &WatchedFile::onFileChanged);
}

void WatchedFile::watch(const QString &path, const QByteArray &bytes)
{
    if (!m_path.isEmpty())
        m_watcher.removePath(m_path);
    m_path = path;
    m_known = fingerprint(bytes);
    m_reported.clear();
    m_watcher.addPath(path);
}

void WatchedFile::remember(const QByteArray &bytes)
{
    m_known = fingerprint(bytes);
    m_reported.clear();
    // A save replaces the file by renaming, which ends the old watch.
    if (!m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
}

QByteArray WatchedFile::diskFingerprint() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return missing;
    return fingerprint(file.readAll());
}

bool WatchedFile::changedOnDisk() const
{
    return !m_path.isEmpty() && diskFingerprint() != m_known;
}

bool WatchedFile::existsOnDisk() const
{
    return QFileInfo(m_path).isFile();
}

void WatchedFile::onFileChanged()
{
    // Replaced by a rename (as editors and our own save do): watch the new file.
    if (!m_watcher.files().contains(m_path) && existsOnDisk())
        m_watcher.addPath(m_path);
    const QByteArray now = diskFingerprint();
    // One change may raise several notifications; content that is already known or was last
    // reported raises no second signal.
    if (now == m_known || now == m_reported)
        return;
    m_reported = now;
    emit changedOutside();
}
