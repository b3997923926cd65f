#pragma once
// The favourites of the project file dialog: section "Favorites" of an INI
// file, one option per project file (its name in lower case) whose value is
// the file's full path. Saving rewrites only that section and keeps the
// file's others. Holds no widgets.
#include <QString>
#include <QVector>

struct Favorite
{
    QString name;
    QString path;
};

class Favorites
{
public:
    // Reads the section; a missing file gives no favourites. Throws
    // ConfigParseError for a file that is not INI.
    static Favorites load(const QString &iniPath);

    const QVector<Favorite> &items() const { return m_items; }
    // Adds a favourite, or updates the one of the same (lower-cased) name.
    // Returns its index. Throws ValueError for a name that would not read
    // back as an option name.
    int add(const QString &name, const QString &path);
    void removeAt(int index);

    // Writes the section anew, keeping the file's other sections. Throws
    // ConfigParseError when the present file cannot be read, OSError when it
    // cannot be written.
    void save(const QString &iniPath) const;

    // Whether an option of this name, with this value, reads back unchanged.
    static bool readsBack(const QString &name, const QString &value);

private:
    QVector<Favorite> m_items;
};
