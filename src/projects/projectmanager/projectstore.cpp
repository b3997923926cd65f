/*
 * Reads a project file into an INI document, answers questions about its folders and names, and
 * writes it back. Loading sets document and path together, and saving uses that path. Kinds are
 * translated to section keys through projectKindInfo.
 */
#include "projectstore.h"

#include <startup/safesave.h>

namespace {
const QString pathsSection = QStringLiteral("paths");
const QString listSection = QStringLiteral("dBaseProject");
} // namespace

QByteArray ProjectStore::templateBytes()
{
    QByteArray bytes = "[paths]\n";
    for (const char *key : {"Path", "Forms", "Programs", "Reports", "Tables", "Images", "SQL", "Other"})
        bytes += QByteArray(key) + " = ./\n";
    bytes += "\n[dBaseProject]\n";
    // These keys cover each kind's list key, so names() finds an entry in a new file; its empty
    // value becomes an empty list.
    for (const char *key : {"Forms", "Programs", "Reports", "Tables", "Images", "SQL", "Other"})
        bytes += QByteArray(key) + " = \n";
    return bytes;
}

QStringList ProjectStore::splitNames(const QString &value)
{
    // The value "a", "b", (with a trailing comma) loses the comma, splits into two pieces and
    // gives a and b. A comma without a blank does not split: a,b stays one name.
    QString text = value;
    text.remove(QLatin1Char('\''));
    // Stored values lose their trailing blank, so a list ending in ", " reads back ending in ",".
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    QStringList names;
    for (QString piece : text.split(QStringLiteral(", "))) {
        piece.remove(QLatin1Char('"'));
        if (!piece.trimmed().isEmpty())
            names.append(piece);
    }
    return names;
}

ProjectStore ProjectStore::load(const QString &path)
{
    ProjectStore store;
    store.m_doc = IniDocument::load(path);
    store.m_path = path;
    return store;
}

QString ProjectStore::baseFolder() const
{
    return m_doc.value(pathsSection, QStringLiteral("Path"));
}

QString ProjectStore::folder(ProjectKind kind) const
{
    return m_doc.value(pathsSection, QString::fromLatin1(projectKindInfo(kind).pathKey));
}

QStringList ProjectStore::names(ProjectKind kind) const
{
    return splitNames(m_doc.value(listSection, QString::fromLatin1(projectKindInfo(kind).listKey)));
}

void ProjectStore::setKindFolder(ProjectKind kind, const QString &folder)
{
    // Changes only the document in memory; the file follows with save().
    m_doc.setValue(listSection, QString::fromLatin1(projectKindInfo(kind).folderKey), folder);
}

void ProjectStore::save() const
{
    safeSave(m_path, m_doc.toString().toUtf8());
}
