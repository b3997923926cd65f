#pragma once
// The tables with at least one row in the SQLite files "*.db" of a
// directory, read-only. No widgets: the "Add Table" dialog shows the result.
#include <QString>
#include <QStringList>

// One entry per table that has a row: "./<file> => <table>", files and
// tables sorted by name. A file that is not a database is skipped with one
// trace line on standard output.
QStringList tablesWithRows(const QString &directory);

// A name as a quoted SQL identifier ("a""b" for a"b).
QString quotedIdentifier(const QString &name);
