/*
 * Finds the drive roots and turns each into a row of ready-made texts. load_drives() takes the
 * paths from driveRoots() and has get_drive_info() read the sizes, which format_size() writes out.
 * The rows are not kept here, so each call builds them anew.
 */
#include "driveinfo.h"

#include <QDir>
#include <QStorageInfo>

QString format_size(double size)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB"};
    int unit = 0;
    // The limit of 4 is the last index of units. 1536 is divided once and gives "1.50 KB".
    while (size >= 1024 && unit < 4) {
        size /= 1024;
        ++unit;
    }
    return QString::number(size, 'f', 2) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

DriveInfo get_drive_info(const QString &root)
{
    const QStorageInfo info(root);
    // A negative total counts as unreadable too and never reaches format_size().
    if (!info.isValid() || !info.isReady() || info.bytesTotal() < 0)
        return {root, QStringLiteral("N/A"), QStringLiteral("N/A")};
    return {root, format_size(double(info.bytesAvailable())), format_size(double(info.bytesTotal()))};
}

bool isPseudoFileSystem(const QByteArray &type)
{
    static const QList<QByteArray> pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "securityfs", "pstore",
        "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc",
        "rpc_pipefs", "nsfs", "efivarfs", "ramfs", "selinuxfs", "squashfs", "overlay", "fuse.gvfsd-fuse",
        "fuse.portal", "none"};
    return pseudo.contains(type);
}

QStringList driveRoots()
{
#ifdef Q_OS_WIN
    QStringList roots;
    for (const QFileInfo &drive : QDir::drives())
        roots << drive.absoluteFilePath();
    return roots;
#else
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // "/" is in the list from the start, and contains() keeps a path mounted more than once to
        // a single row.
        if (root == QLatin1String("/") || roots.contains(root) || isPseudoFileSystem(volume.fileSystemType()))
            continue;
        roots << root;
    }
    return roots;
#endif
}

QVector<DriveInfo> load_drives()
{
    QVector<DriveInfo> drives;
    for (const QString &root : driveRoots())
        drives.append(get_drive_info(root));
    return drives;
}
