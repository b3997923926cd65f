#pragma once
// The default Doxyfile that the graphical start-up writes when none exists:
// its settings come from two catalogue tables (JSON arrays of
// [name, value] pairs); this unit turns them into the file's exact bytes.
#include <QByteArray>
#include <QString>
#include <QVector>

struct DoxyPair
{
    QString name;
    QString value;
};

// Parses a JSON array of two-string arrays. Throws ValueError naming the
// table for bad JSON or for an entry of another shape.
QVector<DoxyPair> parseDoxyTable(const QString &json, const QString &tableName);

// One setting line without line end: the name padded to 32 characters
// (longer names whole), " = ", the value. Names of fewer than two
// characters give an empty line (they separate groups in the tables).
QString doxyfileLine(const DoxyPair &pair);

// The whole file as text, "\n" line ends: rule, header comments, rule,
// content lines, rule, "# warning settings ...", rule, warning lines.
QString defaultDoxyfileText(const QVector<DoxyPair> &content, const QVector<DoxyPair> &warn,
                            const QString &rule);

// The file's bytes in ISO-8859-1. Throws ValueError when a character has no
// ISO-8859-1 form (it would otherwise be written as a wrong character).
QByteArray encodeDoxyfile(const QString &text);

// Writes the bytes to a new file atomically, so an interrupted write never
// leaves a half file that later starts would keep. Throws OSError.
void writeDoxyfile(const QString &path, const QByteArray &bytes);
