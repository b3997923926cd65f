// Any bytes as a dBase project file and as favorites.ini, read as the
// project manager reads them: a project or an error, never a crash. Names
// hold no quotes and no blank piece; a project written back reads back to
// the same document; a favourite added is read back last.
#include "writefile.h"

#include <projects/projectmanager/favoritesstore.h>
#include <projects/projectmanager/projectstore.h>
#include <startup/errors.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void project(const QString &path)
{
    ProjectStore store;
    try {
        store = ProjectStore::load(path);
    } catch (const ConfigParseError &) {
        return;
    }
    for (const ProjectKindInfo &info : projectKinds()) {
        try {
            (void)store.folder(info.kind);
            for (const QString &name : store.names(info.kind)) {
                if (name.trimmed().isEmpty() || name.contains(QLatin1Char('\'')) || name.contains(QLatin1Char('"')))
                    std::abort();
            }
        } catch (const SettingsKeyError &) {
        }
    }
    store.setKindFolder(ProjectKind::Images, QStringLiteral("/images"));
    store.save();
    const ProjectStore again = ProjectStore::load(path);
    if (again.document().toString() != store.document().toString())
        std::abort();
}

void favorites(const QString &path)
{
    const FavoritesStore store(path);
    QStringList before;
    try {
        before = store.read();
    } catch (const ConfigParseError &) {
        return;
    } catch (const SettingsKeyError &) {
    }
    const QString added = QStringLiteral("/projects/new.pro");
    store.add(added);
    const QStringList after = store.read();
    if (after.size() != before.size() + 1 || after.last() != added)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString pro = dir.filePath(QStringLiteral("project.pro"));
    writeInput(pro, bytes);
    project(pro);
    const QString ini = dir.filePath(QStringLiteral("favorites.ini"));
    writeInput(ini, bytes);
    favorites(ini);
    return 0;
}
