#pragma once
// A folder on a full disk, for tests of every writer's failure path: a small
// tmpfs, where the machine lets the test mount one (as root), filled to its
// last page by fill(). Files written before fill() are the "old" files a
// save must keep.
#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

class FullFolder
{
public:
    FullFolder();
    ~FullFolder();
    FullFolder(const FullFolder &) = delete;
    FullFolder &operator=(const FullFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    bool isMounted() const { return m_mounted; }
    // Why no tmpfs was mounted (empty when one was).
    QString whyNotMounted() const { return m_whyNot; }

    // From now on every write of file data fails with ENOSPC.
    void fill();
    // The system's text for that failure.
    QString reason() const;
    // The files of the folder, hidden ones included, sorted.
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

// Lowers the soft file size limit for its lifetime (writes past it fail with
// EFBIG; the signal that would end the process is ignored meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
