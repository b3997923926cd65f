#pragma once
// The favourite project files, section [dBaseFavorites] of favorites.ini:
// one entry per project path under a numeric key. Adding and removing write
// the file again (safe save), so the list survives the next start.
#include <QString>
#include <QStringList>

class FavoritesStore
{
public:
    explicit FavoritesStore(QString path) : m_path(std::move(path)) {}

    QString path() const { return m_path; }
    bool exists() const;
    // Every entry's value in file order, none when the file does not exist;
    // throws OSError, ConfigParseError or SettingsKeyError (no section).
    QStringList read() const;
    // Appends the path under the next free numeric key, creating the file
    // when it is missing; throws OSError or ConfigParseError.
    void add(const QString &projectPath) const;
    // Rewrites the file without every entry of that path; throws like add.
    void remove(const QString &projectPath) const;

private:
    QString m_path;
};
