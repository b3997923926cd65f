#include "safesave.h"

#include "errors.h"

#include <QSaveFile>

#include <cerrno>

void safeSave(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw lastOsError(path, EACCES);
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw lastOsError(path, EIO);
}
