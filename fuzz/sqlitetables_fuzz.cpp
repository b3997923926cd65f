// Any bytes as a "*.db" file of the table builder's folder: the listing
// opens it read-only and names its tables with rows, or skips it with a
// trace line; the file itself is never changed.
#include "writefile.h"

#include <projects/tablebuilder/localtables.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString path = dir.filePath(QStringLiteral("data.db"));
    writeInput(path, bytes);
    const QStringList tables = tablesWithRows(dir.path());
    for (const QString &entry : tables) {
        if (!entry.startsWith(QStringLiteral("./data.db => ")))
            std::abort();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
        std::abort();
    QFile::remove(dir.filePath(QStringLiteral("data.db-journal")));
    return 0;
}
