/*
 * Opens each database file of a folder read-only, lists its tables and keeps those with a row.
 * Handles and statements sit in owning pointers, so early exits release them too. A file that
 * cannot be opened or queried costs one printed line and the search goes on.
 */
#include "localtables.h"

#include <startup/output.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace {

// Closing needs all statements finalized first. Statements are declared after their database, and
// C++ destroys them in reverse order.
struct DbCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StmtFinalizer
{
    void operator()(sqlite3_stmt *st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

Stmt prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        // A failed prepare leaves the statement null, and finalizing null does nothing.
        sqlite3_finalize(st);
        return nullptr;
    }
    return Stmt(st);
}

// True when the table has a row; false also when it cannot be read.
bool hasRow(sqlite3 *db, const QString &table)
{
    // One row is enough: counting a large table would stall the dialog.
    Stmt st = prepare(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quotedIdentifier(table)));
    return st && sqlite3_step(st.get()) == SQLITE_ROW;
}

} // namespace

// Doubling the inner quotes keeps a name from ending the identifier early. Names need this because
// SQL parameters can stand only for values.
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList tablesWithRows(const QString &directory)
{
    QStringList entries;
    const QDir dir(directory);
    const QStringList files = dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString shown = QStringLiteral("./") + file;
        sqlite3 *raw = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(dir.filePath(file)).constData(), &raw,
                                       SQLITE_OPEN_READONLY, nullptr);
        // Ownership is taken before the result is checked, since SQLite can return a handle even
        // when opening fails.
        Db db(raw);
        // SQLite reads the file's content only when it is first needed, so a file that is no
        // database usually opens and fails here.
        Stmt schema = rc == SQLITE_OK
            ? prepare(db.get(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            : nullptr;
        if (!schema) {
            // Without a handle there is no message to ask for, so the text comes from the result
            // code.
            printLine(QStringLiteral("Add Table: %1 skipped: %2")
                          .arg(shown, QString::fromUtf8(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc))));
            continue;
        }
        // Any result other than a row ends the loop; entries found before an error are kept.
        while (sqlite3_step(schema.get()) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(schema.get(), 0)));
            if (hasRow(db.get(), table))
                entries.append(shown + QStringLiteral(" => ") + table);
        }
    }
    return entries;
}
