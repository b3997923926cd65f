#pragma once
// One application project file (".pro", INI form) in memory. The store
// remembers the file it was read from and writes back only there, so a path
// typed elsewhere on the page can never receive another project's sections.
#include <startup/inidocument.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "projectkinds.h"

class ProjectStore
{
public:
    // The bytes of a new project file.
    static QByteArray templateBytes();
    // Names of a [dBaseProject] value: quotes dropped, split at ", ", blank pieces skipped.
    static QStringList splitNames(const QString &value);

    // Reads a project file; throws OSError or ConfigParseError.
    static ProjectStore load(const QString &path);

    QString path() const { return m_path; }
    const IniDocument &document() const { return m_doc; }

    // The base folder ([paths] Path); throws SettingsKeyError when missing.
    QString baseFolder() const;
    // A kind's folder from [paths]; throws SettingsKeyError when missing.
    QString folder(ProjectKind kind) const;
    // A kind's names from [dBaseProject]; throws SettingsKeyError when missing.
    QStringList names(ProjectKind kind) const;

    // Stores a chosen folder under the kind's folder key in [dBaseProject].
    void setKindFolder(ProjectKind kind, const QString &folder);
    // Writes the store over the file it was read from (safe save); throws OSError.
    void save() const;

private:
    QString m_path;
    IniDocument m_doc;
};
