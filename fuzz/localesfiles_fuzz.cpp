// Any bytes as a locales project file and as the locales favourites file:
// the thirteen rows are read, a property is written and reads back, the
// file's other sections stay; favourites load, take a new entry and keep it.
#include "writefile.h"

#include <locales/favorites.h>
#include <locales/localesprojectfile.h>
#include <startup/errors.h>
#include <startup/inidocument.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void projectFile(const QString &path, const QByteArray &bytes)
{
    if (readProjectValues(path).size() != projectRows().size())
        std::abort();
    const QString author = QStringLiteral("A. Author");
    switch (writeProjectValue(path, QStringLiteral("author"), author)) {
    case WriteResult::NotRead:
        // Nothing written to a file that was not understood.
        if (contents(path) != bytes)
            std::abort();
        return;
    case WriteResult::NotSaved:
        std::abort();
    case WriteResult::Written:
        break;
    }
    const QVector<ProjectValue> values = readProjectValues(path);
    if (!values.at(2).present || values.at(2).value != author)
        std::abort();
}

void favorites(const QString &path)
{
    Favorites favorites;
    try {
        favorites = Favorites::load(path);
    } catch (const ConfigParseError &) {
        return;
    }
    const int index = favorites.add(QStringLiteral("New"), QStringLiteral("/locales/new.pro"));
    favorites.save(path);
    const Favorites again = Favorites::load(path);
    if (again.items().size() != favorites.items().size()
        || again.items().at(index).path != QStringLiteral("/locales/new.pro"))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString pro = dir.filePath(QStringLiteral("locales.pro"));
    writeInput(pro, bytes);
    projectFile(pro, bytes);
    const QString ini = dir.filePath(QStringLiteral("favorites.ini"));
    writeInput(ini, bytes);
    favorites(ini);
    return 0;
}
