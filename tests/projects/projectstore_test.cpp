/*
 * Checks the project and favourites files without widgets, on small files in a temporary directory
 * per test. A ProjectStore is loaded from a path, changed in memory and written back by save,
 * whereas a FavoritesStore writes with each add or remove. Results are therefore confirmed by
 * loading the file again through a new object or by comparing its text. Failures are told apart by
 * exception type, which callers can rely on.
 */
#include <projects/projectmanager/favoritesstore.h>
#include <projects/projectmanager/projectstore.h>
#include <startup/errors.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// A stored value and the names it splits into; name also becomes the test's name.
struct SplitCase
{
    const char *name;
    const char *value;
    QStringList names;
};

void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

class SplitNames : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitNames, GivesTheNamesInOrder)
{
    EXPECT_EQ(ProjectStore::splitNames(QString::fromUtf8(GetParam().value)), GetParam().names);
}

// The separator is a comma with a blank, so "a,b" stays one name while "a, , b" gives two and
// drops the blank piece. A comma at the very end is removed even without its blank, as in
// "a.wfm,".
INSTANTIATE_TEST_SUITE_P(
    Values, SplitNames,
    testing::Values(SplitCase{"plain", "a.wfm, b.wfm", {"a.wfm", "b.wfm"}},
                    SplitCase{"single_quotes", "'a.wfm', 'b.wfm'", {"a.wfm", "b.wfm"}},
                    SplitCase{"double_quotes", "\"a.wfm\", \"b.wfm\"", {"a.wfm", "b.wfm"}},
                    SplitCase{"trailing_separator", "a.wfm, ", {"a.wfm"}},
                    SplitCase{"trailing_comma_as_stored", "a.wfm,", {"a.wfm"}},
                    SplitCase{"empty", "", {}},
                    SplitCase{"blank_piece_skipped", "a, , b", {"a", "b"}},
                    SplitCase{"comma_without_blank_keeps_one_name", "a,b", {"a,b"}}),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

// The file is closed on return, so a store can load the path at once, even within the same
// expression.
QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray read(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Compared byte for byte: the empty lists keep the blank after the equals sign.
TEST(ProjectTemplate, HasTheExactLines)
{
    EXPECT_EQ(ProjectStore::templateBytes(),
              QByteArray("[paths]\nPath = ./\nForms = ./\nPrograms = ./\nReports = ./\nTables = ./\nImages = ./\n"
                         "SQL = ./\nOther = ./\n\n[dBaseProject]\nForms = \nPrograms = \nReports = \nTables = \n"
                         "Images = \nSQL = \nOther = \n"));
}

TEST(ProjectStoreLoad, TemplateGivesNoNamesAndDotFolders)
{
    QTemporaryDir dir;
    const ProjectStore store = ProjectStore::load(write(dir, "new.pro", ProjectStore::templateBytes()));
    EXPECT_EQ(store.baseFolder(), "./");
    // Goes through the table of kinds, so a kind added there is tested without a change here;
    // treeKey tells which one failed.
    for (const ProjectKindInfo &info : projectKinds()) {
        EXPECT_EQ(store.folder(info.kind), "./") << info.treeKey;
        EXPECT_TRUE(store.names(info.kind).isEmpty()) << info.treeKey;
    }
}

// Loading accepts an incomplete file and the lookup throws. [paths] exists but lacks Forms, and
// [dBaseProject] is missing altogether; both give the same exception type.
TEST(ProjectStoreLoad, MissingSectionThrowsKeyError)
{
    QTemporaryDir dir;
    const ProjectStore store = ProjectStore::load(write(dir, "half.pro", "[paths]\nPath = ./\n"));
    EXPECT_THROW(store.folder(ProjectKind::Forms), SettingsKeyError);
    EXPECT_THROW(store.names(ProjectKind::Forms), SettingsKeyError);
}

TEST(ProjectStoreSave, WritesBackIntoItsOwnFileOnly)
{
    QTemporaryDir dir;
    const QString own = write(dir, "own.pro", ProjectStore::templateBytes());
    const QString other = write(dir, "other.pro", "[other]\nkeep = 1\n");
    // The store remembers the path it was loaded from, since save takes none.
    ProjectStore store = ProjectStore::load(own);
    store.setKindFolder(ProjectKind::Images, "/pictures");
    store.save();
    const QString text = QString::fromUtf8(read(own));
    EXPECT_TRUE(text.contains("[dBaseProject]")) << text.toStdString();
    EXPECT_TRUE(text.contains("image = /pictures\n")) << text.toStdString();
    // Saving writes the keys in lower case: the template's Path comes back as path.
    EXPECT_TRUE(text.contains("[paths]\npath = ./\n")) << text.toStdString();
    EXPECT_EQ(read(other), QByteArray("[other]\nkeep = 1\n"));
    EXPECT_EQ(ProjectStore::load(own).folder(ProjectKind::Images), "./"); // never read back from [dBaseProject]
}

// Each read goes through a new store on the same path, so it sees only what reached the disk.
TEST(Favorites, AddAndRemoveSurviveARestart)
{
    QTemporaryDir dir;
    const FavoritesStore favorites(dir.filePath("favorites.ini"));
    favorites.add("/p/a.pro");
    // The first add creates the file in the form "1: path", while a rewritten file uses an equals
    // sign, as the last check shows.
    EXPECT_EQ(read(favorites.path()), QByteArray("[dBaseFavorites]\n1: /p/a.pro\n"));
    // This path has a colon of its own, so a line may be split only at its first separator.
    favorites.add("C:/p/b.pro");
    favorites.add("/p/c.pro");
    EXPECT_EQ(FavoritesStore(favorites.path()).read(), QStringList({"/p/a.pro", "C:/p/b.pro", "/p/c.pro"}));
    // Removing the second of three leaves keys 1 and 3, so the next add takes 4.
    favorites.remove("C:/p/b.pro");
    favorites.add("/p/d.pro"); // takes the next key, never a removed one in the middle
    EXPECT_EQ(FavoritesStore(favorites.path()).read(), QStringList({"/p/a.pro", "/p/c.pro", "/p/d.pro"}));
    EXPECT_TRUE(QString::fromUtf8(read(favorites.path())).contains("4 = /p/d.pro"));
}

// Only a path with nothing at all behind it counts as an empty list. Anything present but unusable
// throws, so that it is not mistaken for a list without entries.
TEST(Favorites, MissingFileIsAnEmptyListButAnUnreadableOneAnError)
{
    QTemporaryDir dir;
    EXPECT_EQ(FavoritesStore(dir.filePath("none.ini")).read(), QStringList());
    // A file is there but cannot be read: a folder in its place, a link to nowhere.
    QDir(dir.path()).mkdir("folder.ini");
    EXPECT_THROW(FavoritesStore(dir.filePath("folder.ini")).read(), OSError);
    // An existence check that follows the link would call it missing, so the link itself has to be
    // noticed.
    QFile::link(dir.filePath("gone.ini"), dir.filePath("link.ini"));
    EXPECT_THROW(FavoritesStore(dir.filePath("link.ini")).read(), OSError);
    // Readable INI text without the favourites section is a key error; text that is no INI at all
    // is a parse error.
    EXPECT_THROW(FavoritesStore(write(dir, "f.ini", "[other]\nx = 1\n")).read(), SettingsKeyError);
    EXPECT_THROW(FavoritesStore(write(dir, "g.ini", "no section\n")).read(), ConfigParseError);
}
} // namespace
