// "Add Table"'s listing: the tables with a row of the working directory's
// SQLite files, on fixture directories built per case.
#include <projects/tablebuilder/localtables.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// One SQLite file of a case, named relative to the case's temporary directory.
struct DbFile
{
    const char *name;
    std::vector<const char *> sql; // run in order on a new database
};

// One directory and the listing expected from it. The title also becomes the test's name, so it
// may hold only letters, digits and underscores.
struct ListingCase
{
    const char *title;
    std::vector<DbFile> databases;
    // Written byte for byte, for files that SQLite did not make.
    std::vector<std::pair<const char *, QByteArray>> otherFiles;
    QStringList expected;
};

// GoogleTest finds this overload by the argument's namespace and prints the title instead of
// dumping the bytes of the whole case.
void PrintTo(const ListingCase &c, std::ostream *os)
{
    *os << c.title;
}

// Has to return void, because ASSERT_EQ leaves a function with a plain return.
void makeDatabase(const QString &path, const std::vector<const char *> &sql)
{
    sqlite3 *db = nullptr;
    // Opening a path that does not exist creates the database, so the file needs no preparation.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    for (const char *statement : sql)
        ASSERT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    sqlite3_close(db);
}

class Listing : public testing::TestWithParam<ListingCase>
{
};

TEST_P(Listing, ListsTablesWithRows)
{
    const ListingCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const DbFile &db : c.databases)
        makeDatabase(dir.filePath(QString::fromUtf8(db.name)), db.sql);
    for (const auto &[name, bytes] : c.otherFiles) {
        // The file object ends with each turn of the loop, which flushes and closes it before the
        // listing reads the directory.
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Lists are compared in order, so a right set of tables in the wrong order fails too.
    EXPECT_EQ(tablesWithRows(dir.path()), c.expected);
}

// Entries read "./file => table", relative even though the directory is passed as a full path. In
// the second database case the table without rows and the view drop out, leaving "./a.db => full".
// The name it"s is written with a doubled quote in SQL but listed with one. Table y must still be
// listed beside the table whose name holds a DROP statement, which shows that the name was never
// run as SQL. b.db is created before a.db, yet a.db comes first.
INSTANTIATE_TEST_SUITE_P(
    AddTable, Listing,
    testing::Values(
        ListingCase{"no_db_files", {}, {{"notes.txt", "x"}}, {}},
        ListingCase{"empty_tables_give_nothing",
                    {{"a.db", {"CREATE TABLE t(x)", "CREATE TABLE u(y)"}}},
                    {},
                    {}},
        ListingCase{"only_tables_with_a_row",
                    {{"a.db", {"CREATE TABLE full(x)", "INSERT INTO full VALUES(1)", "CREATE TABLE empty(x)",
                               "CREATE VIEW v AS SELECT 1"}}},
                    {},
                    {"./a.db => full"}},
        ListingCase{"names_with_blanks_and_quotes",
                    {{"q.db", {"CREATE TABLE \"my table\"(x)", "INSERT INTO \"my table\" VALUES(1)",
                               "CREATE TABLE \"it\"\"s\"(x)", "INSERT INTO \"it\"\"s\" VALUES(1)",
                               "CREATE TABLE \"x; DROP TABLE y\"(x)", "INSERT INTO \"x; DROP TABLE y\" VALUES(2)",
                               "CREATE TABLE y(x)", "INSERT INTO y VALUES(3)"}}},
                    {},
                    {"./q.db => it\"s", "./q.db => my table", "./q.db => x; DROP TABLE y", "./q.db => y"}},
        ListingCase{"files_and_tables_sorted",
                    {{"b.db", {"CREATE TABLE z(x)", "INSERT INTO z VALUES(1)", "CREATE TABLE a(x)",
                               "INSERT INTO a VALUES(1)"}},
                     {"a.db", {"CREATE TABLE m(x)", "INSERT INTO m VALUES(1)"}}},
                    {},
                    {"./a.db => m", "./b.db => a", "./b.db => z"}},
        ListingCase{"a_file_that_is_no_database_is_skipped",
                    {{"good.db", {"CREATE TABLE t(x)", "INSERT INTO t VALUES(1)"}}},
                    {{"bad.db", QByteArray("this is plain text, not a database file at all").repeated(20)},
                     {"zero.db", QByteArray()}},
                    {"./good.db => t"}}),
    [](const testing::TestParamInfo<ListingCase> &info) { return std::string(info.param.title); });

// Listing may only read: the database keeps its bytes and gets no companion file.
TEST(Listing, LeavesTheDatabaseUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.db"));
    makeDatabase(path, {"CREATE TABLE t(x)", "INSERT INTO t VALUES(1)"});
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The whole file is kept from before the call, so a change in the header would show as well as
    // one in the rows.
    const QByteArray bytes = before.readAll();
    before.close();
    EXPECT_EQ(tablesWithRows(dir.path()), QStringList{"./keep.db => t"});
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    // SQLite puts a rollback journal of this name beside a database during a write; one left
    // behind would point to a write.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}

// A raw name and its quoted form as an SQL identifier.
struct QuoteCase
{
    const char *title;
    const char *name;
    QString expected;
};

void PrintTo(const QuoteCase &c, std::ostream *os)
{
    *os << c.title;
}

class Quoting : public testing::TestWithParam<QuoteCase>
{
};

TEST_P(Quoting, QuotesIdentifiers)
{
    // quotedIdentifier is tested alone here, while the listing cases above run such names against
    // real tables.
    EXPECT_EQ(quotedIdentifier(QString::fromUtf8(GetParam().name)), GetParam().expected);
}

// A quote inside the name is doubled and the whole is wrapped in quotes, so the four characters of
// it"s become seven. An empty name still gives the two outer quotes.
INSTANTIATE_TEST_SUITE_P(AddTable, Quoting,
                         testing::Values(QuoteCase{"plain", "plain", "\"plain\""},
                                         QuoteCase{"blank", "my table", "\"my table\""},
                                         QuoteCase{"quote_doubled", "it\"s", "\"it\"\"s\""},
                                         QuoteCase{"empty", "", "\"\""}),
                         [](const testing::TestParamInfo<QuoteCase> &info) { return std::string(info.param.title); });

} // namespace
