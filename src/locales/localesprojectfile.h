#pragma once
// A locales project file (.pro): an INI file whose section "project" holds
// the name, author, version and catalogue header values. Gives the thirteen
// rows the project file dialog shows and writes one property back. Holds no
// widgets.
#include <QString>
#include <QVector>

struct ProjectRow
{
    QString label;
    QString key;   // INI key, empty for the file name row
    int limit = 0; // display limit in characters, 0 for none
};

// The thirteen rows, in the order they are shown.
const QVector<ProjectRow> &projectRows();
// The INI key of a row label ("Last-Modified" and "last-modified" give
// "lastmod", the others their label in lower case).
QString projectKeyForLabel(const QString &label);

struct ProjectValue
{
    QString value;       // as read, "n/a" when missing
    bool present = false;
};

// The values of the rows for the file at path, uncut; the "File" row holds
// the file name. Missing keys, a missing section or an unreadable file give
// "n/a".
QVector<ProjectValue> readProjectValues(const QString &path);

enum class WriteResult { Written, NotRead };
// Sets key = value in section "project" of the file. NotRead: the file
// cannot be read or lacks the section. A file that cannot be written throws
// OSError with the system's reason; the old file then stays whole.
WriteResult writeProjectValue(const QString &path, const QString &key, const QString &value);

// Whether a file starts with the gzip signature 1F 8B 08.
bool isPackedFile(const QString &path);
