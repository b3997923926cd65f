/*
 * Holds the favourites in memory between load() and save(). add() first has readsBack() write the
 * pair to a scratch INI document and parse it again, so a pair that would not survive the file is
 * refused. Changes reach the disk only through save().
 */
#include "favorites.h"

#include <startup/errors.h>
#include <startup/inidocument.h>
#include <startup/safesave.h>

#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("Favorites");
} // namespace

Favorites Favorites::load(const QString &iniPath)
{
    Favorites favorites;
    if (!QFileInfo::exists(iniPath))
        return favorites;
    const IniDocument doc = IniDocument::load(iniPath);
    if (!doc.hasSection(kSection))
        return favorites;
    for (const QString &key : doc.keys(kSection))
        favorites.m_items.append({key, doc.value(kSection, key)});
    return favorites;
}

bool Favorites::readsBack(const QString &name, const QString &value)
{
    IniDocument doc;
    doc.addSection(kSection);
    doc.setValue(kSection, name, value);
    try {
        const IniDocument again = IniDocument::parse(doc.toString());
        // The list must hold exactly this one key, so text that parses into further options fails
        // too.
        return again.keys(kSection) == QStringList{name.toLower()} && again.value(kSection, name) == value;
    } catch (const KestromError &) {
        return false;
    }
}

int Favorites::add(const QString &name, const QString &path)
{
    const QString key = name.toLower();
    if (!readsBack(key, path))
        throw ValueError(QStringLiteral("The name \"%1\" cannot be kept as a favourite.").arg(name));
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).name == key) {
            // An update keeps the favourite's place in the list.
            m_items[i].path = path;
            return i;
        }
    }
    m_items.append({key, path});
    return m_items.size() - 1;
}

void Favorites::removeAt(int index)
{
    // An index outside the list, such as -1, is ignored.
    if (index >= 0 && index < m_items.size())
        m_items.removeAt(index);
}

void Favorites::save(const QString &iniPath) const
{
    // Loaded first to carry the other sections over; a parse error is thrown before anything is
    // written.
    IniDocument doc = QFileInfo::exists(iniPath) ? IniDocument::load(iniPath) : IniDocument();
    // Dropping the old section removes the options of favourites no longer in the list.
    doc.removeSection(kSection);
    doc.addSection(kSection);
    for (const Favorite &f : m_items)
        doc.setValue(kSection, f.name, f.path);
    safeSave(iniPath, doc.toString().toUtf8());
}
