/*
 * Keeps the list of favourite paths in an INI file that is loaded afresh for each call, so no
 * state is held between calls but the file's path. Changes are made on the loaded document and
 * then written back whole.
 */
#include "favoritesstore.h"

#include <startup/errors.h>
#include <startup/inidocument.h>
#include <startup/safesave.h>

#include <QFileInfo>

namespace {
const QString section = QStringLiteral("dBaseFavorites");
} // namespace

bool FavoritesStore::exists() const
{
    return QFileInfo::exists(m_path);
}

QStringList FavoritesStore::read() const
{
    // No file yet is no favourite yet, not a failure.
    if (!QFileInfo(m_path).exists() && !QFileInfo(m_path).isSymLink())
        return {};
    const IniDocument doc = IniDocument::load(m_path);
    if (!doc.hasSection(section))
        throw SettingsKeyError(section);
    QStringList paths;
    for (const QString &key : doc.keys(section))
        paths.append(doc.value(section, key));
    return paths;
}

void FavoritesStore::add(const QString &projectPath) const
{
    if (!exists()) {
        safeSave(m_path, (QStringLiteral("[dBaseFavorites]\n1: ") + projectPath + QLatin1Char('\n')).toUtf8());
        return;
    }
    IniDocument doc = IniDocument::load(m_path);
    doc.addSection(section);
    // One above the highest numeric key: keys 1, 2 and 7 give 8, and an empty section gives 1.
    // Keys that are not numbers are skipped.
    int next = 1;
    for (const QString &key : doc.keys(section)) {
        bool ok = false;
        const int n = key.toInt(&ok);
        if (ok && n >= next)
            next = n + 1;
    }
    doc.setValue(section, QString::number(next), projectPath);
    safeSave(m_path, doc.toString().toUtf8());
}

void FavoritesStore::remove(const QString &projectPath) const
{
    IniDocument doc = IniDocument::load(m_path);
    for (const QString &key : doc.keys(section)) {
        if (doc.value(section, key) == projectPath)
            doc.removeOption(section, key);
    }
    safeSave(m_path, doc.toString().toUtf8());
}
