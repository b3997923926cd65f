#pragma once
// The drives of the system as the locales tab and the project file dialog
// list them: root path, free and total space. On Linux the drives are the
// mounted volumes that hold files, without pseudo file systems, "/" first.
// Holds no widgets.
#include <QString>
#include <QStringList>
#include <QVector>

struct DriveInfo
{
    QString root;
    QString available; // format_size text, or "N/A"
    QString total;
};

// "1.50 KB": two decimals, a blank and the unit; sizes of 1024 TB and more
// stay in TB.
QString format_size(double size);
// Sizes of the drive at root; "N/A" twice when they cannot be read.
DriveInfo get_drive_info(const QString &root);
// Every drive root, in the system's order ("/" first here).
QStringList driveRoots();
QVector<DriveInfo> load_drives();
// Whether a file system type is a pseudo one (proc, sysfs, tmpfs...).
bool isPseudoFileSystem(const QByteArray &type);
