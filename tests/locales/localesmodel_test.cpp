// The widget-free parts of the Locales page: sizes, the .pro filter, the
// project file's rows and writes, favourites, and the catalogue document.
#include <support/fullfolder.h>
#include <support/msgfmtfixture.h>

#include <locales/cataloguedocument.h>
#include <locales/driveinfo.h>
#include <locales/extensionfilterproxymodel.h>
#include <locales/favorites.h>
#include <locales/localesprojectfile.h>
#include <startup/errors.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// gtest's ASSERT macros work just in functions returning void, and a failure here leaves put() but
// not the calling test.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray get(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened from looking like an empty one in a
    // comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct SizeCase
{
    double size;
    const char *text;
};

void PrintTo(const SizeCase &c, std::ostream *os)
{
    *os << c.text;
}

class FormatSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(FormatSize, TwoDecimalsAndTheUnit)
{
    EXPECT_EQ(format_size(GetParam().size), QString::fromLatin1(GetParam().text));
}

// The unit changes at 1024, not at 1000: 1023 stays in bytes, and 1536 / 1024 gives 1.50 KB. TB is
// the last unit, so 2048 TB is not converted further.
INSTANTIATE_TEST_SUITE_P(Sizes, FormatSize,
                         ::testing::Values(SizeCase{0, "0.00 B"}, SizeCase{1023, "1023.00 B"},
                                           SizeCase{1024, "1.00 KB"}, SizeCase{1536, "1.50 KB"},
                                           SizeCase{1048576, "1.00 MB"}, SizeCase{5.5 * 1073741824.0, "5.50 GB"},
                                           SizeCase{1099511627776.0, "1.00 TB"},
                                           SizeCase{2048 * 1099511627776.0, "2048.00 TB"}));

TEST(Drives, RootFirstNoPseudoFileSystemsAndUnreadableSizesAreNA)
{
    const QStringList roots = driveRoots();
    // first() must not be called on an empty list, so the test stops here if there are no roots.
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots.first(), QStringLiteral("/"));
    EXPECT_FALSE(roots.contains(QStringLiteral("/proc")));
    EXPECT_FALSE(roots.contains(QStringLiteral("/sys")));
    EXPECT_TRUE(isPseudoFileSystem("tmpfs"));
    EXPECT_FALSE(isPseudoFileSystem("ext4"));
    const DriveInfo missing = get_drive_info(QStringLiteral("/no/such/drive"));
    EXPECT_EQ(missing.available, QStringLiteral("N/A"));
    EXPECT_EQ(missing.total, QStringLiteral("N/A"));
    // The units end in "B" while the text for an unreadable size does not, so this shows that a
    // real size was found.
    EXPECT_TRUE(get_drive_info(QStringLiteral("/")).total.endsWith(QLatin1String("B")));
}

struct FilterCase
{
    const char *name;
    const char *file;
    bool directory;
    bool shown;
};

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProFilter : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(ProFilter, ShowsDirectoriesAndProFilesButNothingHidden)
{
    EXPECT_EQ(ExtensionFilterProxyModel::accepts(QString::fromUtf8(GetParam().file), GetParam().directory,
                                                 {QStringLiteral(".pro")}),
              GetParam().shown);
}

// Directories pass whatever their extension, but a leading dot hides files and directories alike.
// That is why ".pro" is rejected as hidden and "pro" for lacking the dot of the extension.
INSTANTIATE_TEST_SUITE_P(
    Names, ProFilter,
    ::testing::Values(FilterCase{"ProFile", "app.pro", false, true}, FilterCase{"CapitalExtension", "APP.PRO", false, true},
                      FilterCase{"OtherFile", "app.mo", false, false}, FilterCase{"NoExtension", "pro", false, false},
                      FilterCase{"HiddenProFile", ".app.pro", false, false}, FilterCase{"OnlyExtension", ".pro", false, false},
                      FilterCase{"Directory", "locales", true, true}, FilterCase{"HiddenDirectory", ".git", true, false},
                      FilterCase{"DirectoryNamedPro", "x.pro", true, true}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });

TEST(ProjectFile, ThirteenRowsWithKeysAndLimits)
{
    const QVector<ProjectRow> &rows = projectRows();
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.at(0).limit, 126);
    EXPECT_EQ(rows.at(1).label, QStringLiteral("File"));
    for (const ProjectRow &row : rows) {
        // Rows without a key cannot be looked up in the file, so they are left out of this
        // comparison.
        if (!row.key.isEmpty())
            EXPECT_EQ(projectKeyForLabel(row.label), row.key) << row.label.toStdString();
    }
    EXPECT_EQ(projectKeyForLabel(QStringLiteral("LAST-MODIFIED")), QStringLiteral("lastmod"));
}

TEST(ProjectFile, MissingKeysSectionOrFileShowNotAvailable)
{
    QTemporaryDir dir;
    const QString some = dir.filePath("some.pro");
    put(some, "[project]\nname = Demo\nAuthor = Jane\n\n[other]\nversion = 9\n");
    const QVector<ProjectValue> values = readProjectValues(some);
    EXPECT_EQ(values.at(0).value, QStringLiteral("Demo"));
    EXPECT_EQ(values.at(1).value, QStringLiteral("some.pro"));
    EXPECT_EQ(values.at(2).value, QStringLiteral("Jane"));
    EXPECT_EQ(values.at(3).value, QStringLiteral("n/a")) << "version lies in another section";
    // present tells a missing key apart from a file that really contains the text "n/a".
    EXPECT_FALSE(values.at(3).present);

    const QString none = dir.filePath("none.pro");
    put(none, "[else]\nname = x\n");
    // A file without a [project] section and a file that does not exist must give the same rows.
    for (const QString &path : {none, dir.filePath("missing.pro")}) {
        const QVector<ProjectValue> v = readProjectValues(path);
        for (int i = 0; i < v.size(); ++i) {
            // Row 1 shows the file's name, which comes from the path and so is there even when
            // nothing could be read.
            if (i != 1)
                EXPECT_EQ(v.at(i).value, QStringLiteral("n/a")) << i;
        }
    }
}

TEST(ProjectFile, WritesOneKeyAndTellsWhyItCouldNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.pro");
    put(path, "[project]\nname = Demo\n\n[keep]\nx = 1\n");
    // The key is not in the file yet, so this also covers adding one to the section.
    EXPECT_EQ(writeProjectValue(path, QStringLiteral("lastmod"), QStringLiteral("2024-05-01")), WriteResult::Written);
    const QVector<ProjectValue> values = readProjectValues(path);
    EXPECT_EQ(values.at(5).value, QStringLiteral("2024-05-01"));
    EXPECT_EQ(values.at(0).value, QStringLiteral("Demo"));
    EXPECT_TRUE(get(path).contains("[keep]\nx = 1"));

    const QString bare = dir.filePath("bare.pro");
    put(bare, "[other]\nname = x\n");
    // Without a [project] section nothing is written, although another section has a key of the
    // same name.
    EXPECT_EQ(writeProjectValue(bare, QStringLiteral("name"), QStringLiteral("y")), WriteResult::NotRead);
    EXPECT_EQ(get(bare), "[other]\nname = x\n");
    EXPECT_EQ(writeProjectValue(dir.filePath("missing.pro"), QStringLiteral("name"), QStringLiteral("y")),
              WriteResult::NotRead);

    // A write the system refuses throws its reason and keeps the old file.
    const QByteArray old = get(path);
    // If no exception comes, this text stays and makes the later comparison fail with a readable
    // value.
    QString reason = QStringLiteral("saved");
    {
        // The value of 2048 characters cannot fit under the limit of 1024 bytes, so the system
        // refuses the write. The inner block lifts the limit again before the files are read back.
        FileSizeLimit limit(1024);
        try {
            writeProjectValue(path, QStringLiteral("name"), QString(2048, 'z'));
        } catch (const OSError &e) {
            reason = e.message();
        }
    }
    EXPECT_EQ(reason, "[Errno 27] File too large: '" + path + "'");
    EXPECT_EQ(get(path), old);
    // Hidden files are listed too, so a temporary file left by the failed write would show up, as
    // would a missing.pro created by mistake.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"bare.pro", "p.pro"}));
}

TEST(ProjectFile, PackedOnlyWithTheGzipSignature)
{
    QTemporaryDir dir;
    // The length is given because the data contains a zero byte, at which a plain C string would
    // end.
    put(dir.filePath("gz.pro"), QByteArray("\x1f\x8b\x08\x00rest", 8));
    put(dir.filePath("empty.pro"), QByteArray());
    // The first two bytes of the signature are not enough to count as packed.
    put(dir.filePath("two.pro"), QByteArray("\x1f\x8b", 2));
    put(dir.filePath("plain.pro"), "[project]\n");
    EXPECT_TRUE(isPackedFile(dir.filePath("gz.pro")));
    EXPECT_FALSE(isPackedFile(dir.filePath("empty.pro")));
    EXPECT_FALSE(isPackedFile(dir.filePath("two.pro")));
    EXPECT_FALSE(isPackedFile(dir.filePath("plain.pro")));
    EXPECT_FALSE(isPackedFile(dir.filePath("missing.pro")));
}

// Entries keep the order in which they were added, so "b.pro" stays before "a.pro". Names come
// back in lower case, while paths keep their spelling.
TEST(Favorites, SavingKeepsOtherSectionsAndReadsBackInOrder)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("favorites.ini");
    put(ini, "[Other]\nkeep = me\n\n[Favorites]\nold.pro = /x/old.pro\n");
    Favorites f = Favorites::load(ini);
    ASSERT_EQ(f.items().size(), 1);
    f.add(QStringLiteral("B.pro"), QStringLiteral("/y/B.pro"));
    f.add(QStringLiteral("a.pro"), QStringLiteral("/z/a.pro"));
    f.save(ini);
    const Favorites again = Favorites::load(ini);
    ASSERT_EQ(again.items().size(), 3);
    EXPECT_EQ(again.items().at(1).name, QStringLiteral("b.pro"));
    EXPECT_EQ(again.items().at(1).path, QStringLiteral("/y/B.pro"));
    EXPECT_EQ(again.items().at(2).name, QStringLiteral("a.pro"));
    EXPECT_TRUE(get(ini).contains("[Other]\nkeep = me"));
}

TEST(Favorites, NamesDifferingInCaseBecomeOne)
{
    Favorites f;
    EXPECT_EQ(f.add(QStringLiteral("App.pro"), QStringLiteral("/a/App.pro")), 0);
    // add() returns the position of the entry. A name that differs just in case takes over
    // position 0 and replaces the path instead of adding a second entry.
    EXPECT_EQ(f.add(QStringLiteral("app.PRO"), QStringLiteral("/b/app.PRO")), 0);
    ASSERT_EQ(f.items().size(), 1);
    EXPECT_EQ(f.items().at(0).path, QStringLiteral("/b/app.PRO"));
}

TEST(Favorites, NamesThatWouldNotReadBackAreRefused)
{
    Favorites f;
    // These names would break the INI line: "=" and ":" end a key, "[" starts a section, a leading
    // space is lost, a newline splits the line, and an empty name leaves no key.
    for (const char *name : {"a=b.pro", "a:b.pro", "[x.pro", " lead.pro", "two\nlines.pro", ""})
        EXPECT_THROW(f.add(QString::fromLatin1(name), QStringLiteral("/p")), ValueError) << name;
    EXPECT_TRUE(f.items().isEmpty());
    EXPECT_NO_THROW(f.add(QStringLiteral("ok name-1.pro"), QStringLiteral("/p/ok name-1.pro")));
}

// gtest builds a new fixture object for each test, so each has its own folder, which is removed
// together with the object.
class CatalogueDocumentTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        put(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CatalogueDocumentTest, SameIdentifierInTwoContextsStaysTwoEntries)
{
    const QString path = write("c.mo", msgfmt(poWith("msgctxt \"menu\"\nmsgid \"File\"\nmsgstr \"Datei\"\n\n"
                                                     "msgctxt \"disk\"\nmsgid \"File\"\nmsgstr \"Akte\"\n\n")));
    CatalogueDocument doc;
    doc.load(path);
    ASSERT_EQ(doc.listed().size(), 2) << "the header is not listed";
    // "disk" comes first although "menu" is written first, because msgfmt sorts by the original
    // text with the context in front of it.
    const int disk = doc.listed().at(0), menu = doc.listed().at(1);
    EXPECT_EQ(doc.identifier(disk), QStringLiteral("File"));
    EXPECT_EQ(doc.identifier(menu), QStringLiteral("File"));
    EXPECT_EQ(doc.context(menu), QStringLiteral("menu"));
    doc.setForm(menu, 0, QStringLiteral("Menü-Datei"));
    doc.save();
    CatalogueDocument again;
    again.load(path);
    // The indices from the first document still hold, since editing a translation does not change
    // the sorting. The untouched entry must keep its text.
    EXPECT_EQ(again.forms(disk), QStringList{QStringLiteral("Akte")});
    EXPECT_EQ(again.forms(menu), QStringList{QStringLiteral("Menü-Datei")});
}

TEST_F(CatalogueDocumentTest, AFailedLoadKeepsTheOldCatalogue)
{
    const QString good = write("good.mo", msgfmt(poWith("msgid \"a\"\nmsgstr \"b\"\n\n")));
    const QString bad = write("bad.mo", "not a catalogue at all, really");
    CatalogueDocument doc;
    doc.load(good);
    // The edit is made before the failing loads so that the test shows unsaved work surviving as
    // well as the catalogue.
    doc.setForm(doc.listed().at(0), 0, QStringLiteral("edited"));
    // Content that cannot be parsed gives a ValueError and a file that cannot be read an OSError.
    // Neither may replace what is loaded.
    EXPECT_THROW(doc.load(bad), ValueError);
    EXPECT_THROW(doc.load(dir.filePath("missing.mo")), OSError);
    EXPECT_EQ(doc.path(), good);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.forms(doc.listed().at(0)), QStringList{QStringLiteral("edited")});
}

TEST_F(CatalogueDocumentTest, UnchangedTextLeavesTheBytesAndOtherCharsetsAreKept)
{
    // The .po text is encoded as Latin-1 to agree with the charset its own header declares, so its
    // bytes are passed to msgfmt as they are.
    QByteArray latin1 = msgfmtBytes(QStringLiteral("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                                              "msgid \"a\"\nmsgstr \"Gr\u00fc\u00dfe\"\n\n").toLatin1());
    const QString path = write("l.mo", latin1);
    CatalogueDocument doc;
    doc.load(path);
    const int a = doc.listed().at(0);
    EXPECT_EQ(doc.forms(a), QStringList{QStringLiteral("Grüße")});
    // Setting the text that is already there must not count as a modification.
    doc.setForm(a, 0, QStringLiteral("Grüße"));
    EXPECT_FALSE(doc.isModified());
    // Characters that the catalogue's charset lacks are refused and not replaced by others.
    EXPECT_THROW(doc.setForm(a, 0, QStringLiteral("中文")), ValueError);
    // A zero character ends a string and separates plural forms in a .mo, so it cannot be part of
    // a translation.
    EXPECT_THROW(doc.setForm(a, 0, QString(QChar(0))), ValueError);
    doc.setForm(a, 0, QStringLiteral("Äpfel"));
    doc.save();
    // The Ä is the single byte C4 in Latin-1 but would be C3 84 in UTF-8, so this shows that the
    // charset was kept.
    EXPECT_TRUE(get(path).contains("\xc4pfel"));
}

TEST_F(CatalogueDocumentTest, AFailedSaveKeepsTheEdits)
{
    const QString sub = dir.filePath("gone");
    QDir().mkpath(sub);
    const QString path = sub + "/x.mo";
    put(path, msgfmt(poWith("msgid \"a\"\nmsgstr \"b\"\n\n")));
    CatalogueDocument doc;
    doc.load(path);
    doc.setForm(doc.listed().at(0), 0, QStringLiteral("c"));
    // With the folder gone the save has nowhere to write, and this works for root too, unlike
    // taking away permissions.
    ASSERT_TRUE(QDir(sub).removeRecursively());
    EXPECT_THROW(doc.save(), OSError);
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(doc.forms(doc.listed().at(0)), QStringList{QStringLiteral("c")});
}

} // namespace
