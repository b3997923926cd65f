#pragma once
// The file an editor stands for, as it was last read or written: tells a
// change made by another program (on disk, or the file gone) from the
// editor's own saves, and says so once per new disk state, with the bytes
// it read, so a reload need not read the file again.
#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class WatchedFile : public QObject
{
    Q_OBJECT
public:
    explicit WatchedFile(QObject *parent = nullptr);

    // Starts watching path, whose contents are now bytes.
    void watch(const QString &path, const QByteArray &bytes);
    // The editor has just written bytes there itself.
    void remember(const QByteArray &bytes);
    QString path() const { return m_path; }

    // The file on disk is no longer what was read or written last.
    bool changedOnDisk() const;
    bool existsOnDisk() const;

signals:
    // Another program changed or removed the file; once per new disk state.
    // disk holds the file as read for the check, null when it is gone or
    // cannot be read.
    void changedOutside(const QByteArray &disk);

private:
    struct Stamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp &o) const
        {
            return exists == o.exists && size == o.size && modified == o.modified;
        }
    };

    void check();
    Stamp stamp() const;
    // The file's bytes, null when it cannot be read.
    QByteArray diskBytes() const;

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    bool m_fileEvent = false;
    Stamp m_stamp;        // the file as last seen
    QString m_path;
    QByteArray m_known;    // fingerprint of the bytes read or written
    QByteArray m_reported; // the outside state last announced
};
