// The default Doxyfile: line rules, exact bytes, the catalogue's tables, and
// Doxygen's own verdict on the file.
#include <support/testcatalogue.h>

#include <startup/defaultdoxyfile.h>
#include <startup/errors.h>
#include <startup/guistartup.h>

#include <support/programcopy.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the default Doxyfile in steps, from one padded line over the whole text and its Latin-1
// bytes to a run of the real program. Name and value pairs come out of parseDoxyTable, pass
// through defaultDoxyfileText and end in encodeDoxyfile. CatalogueTables loads both tables of the
// built catalogue anew for each test. DoxygenAccepts builds on it, writes the generated file
// beside a small header and runs doxygen there, so its tests fail on a machine where doxygen
// cannot be started.
struct LineCase
{
    const char *name;
    QString key;
    QString value;
    QString expected;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class DoxyfileLine : public ::testing::TestWithParam<LineCase>
{};

TEST_P(DoxyfileLine, FollowsTheNameLengthRules)
{
    const LineCase &c = GetParam();
    EXPECT_EQ(doxyfileLine({c.key, c.value}), c.expected);
}

// Longer than the 32 columns a name is padded to. ExactLayout asserts the length, so an edit to
// the literal that changes it shows up. It must stay above kLines, which reads it during static
// initialisation.
const QString k40 = QStringLiteral("A_SETTING_NAME_OF_EXACTLY_FORTY_LETTERS_");

// A name of fewer than two characters makes an empty line and its value is dropped. Any other name
// is filled up to 32 columns before the equals sign: AB gets 30 blanks, PROJECT_NAME 20 and INPUT
// 27. A name of 32 or more gets no padding and is not cut.
const LineCase kLines[] = {
    {"EmptyNameIsEmptyLine", "", "ignored", ""},
    {"OneCharacterIsEmptyLine", "#", "ignored", ""},
    {"TwoCharactersAreASetting", "AB", "x", "AB" + QString(30, ' ') + " = x"},
    {"PaddedTo32", "PROJECT_NAME", "\"My Project\"", "PROJECT_NAME" + QString(20, ' ') + " = \"My Project\""},
    {"ExactlyThirtyTwo", QString(32, 'N'), "v", QString(32, 'N') + " = v"},
    {"LongerNameWrittenWhole", k40, "YES", k40 + " = YES"},
    {"EmptyValueKeepsTheBlank", "INPUT", "", "INPUT" + QString(27, ' ') + " = "},
};

INSTANTIATE_TEST_SUITE_P(Table, DoxyfileLine, ::testing::ValuesIn(kLines),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DefaultDoxyfileText, ExactLayout)
{
    ASSERT_EQ(k40.size(), 40);
    const QString rule = guistartup::commentRule();
    ASSERT_EQ(rule, "# " + QString(78, '-'));
    const QString text = defaultDoxyfileText({{"A", ""}, {"PROJECT_NAME", "P"}, {"#", ""}, {"INPUT", "."}},
                                             {{"WARNINGS", "YES"}}, rule);
    // PROJECT_NAME has 12 letters, which leaves 20 of the 32 columns.
    const QString pad = [](int n) { return QString(n, ' '); }(20);
    const QStringList lines = text.split('\n');
    // Has to be fatal, because the next checks index into the list.
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines.mid(0, 7), QStringList({rule, "# File: Doxyfile", lines[2], lines[3], "#",
                                            "# optimized for: # Doxyfile 1.10.1", rule}));
    EXPECT_TRUE(lines[2].startsWith("# ") && lines[3].startsWith("# ")) << text.toStdString();
    // The names A and # are too short for a setting and each leave a blank line. The empty string
    // at the end comes from the closing line feed, after which split finds one more, empty part.
    EXPECT_EQ(lines.mid(7), QStringList({"", "PROJECT_NAME" + pad + " = P", "", "INPUT" + QString(27, ' ') + " = .",
                                         rule, "# warning settings ...", rule,
                                         "WARNINGS" + QString(24, ' ') + " = YES", ""}));
    EXPECT_FALSE(text.contains('\r'));
}

TEST(DefaultDoxyfileText, EmptyWarningTableStillHasItsHeading)
{
    const QString rule = guistartup::commentRule();
    EXPECT_TRUE(defaultDoxyfileText({}, {}, rule).endsWith(rule + "\n# warning settings ...\n" + rule + "\n"));
}

// The message part is looked for anywhere in the text, while the table's name must stand at its
// start.
struct TableCase
{
    const char *name;
    const char *json;
    const char *messagePart;
};

void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.name;
}

class DoxyTableRejects : public ::testing::TestWithParam<TableCase>
{};

TEST_P(DoxyTableRejects, NamingTheTable)
{
    try {
        parseDoxyTable(QString::fromUtf8(GetParam().json), "doxyfile_content");
        FAIL() << "accepted";
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().startsWith("doxyfile_content: ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(GetParam().messagePart)) << e.message().toStdString();
    }
}

// KeyMissing stands for a catalogue without the entry: a gettext lookup then gives back the key
// itself, which is not JSON. Entries are counted from 1, so in NumberValue the good first pair
// passes and the bare number 4 is refused as entry 2.
const TableCase kBadTables[] = {
    {"NotJson", "[[\"A\", \"b\"]", "(char "},
    {"KeyMissing", "doxyfile_content", "illegal value"},
    {"ObjectInsteadOfArray", "{\"A\": \"b\"}", "a JSON array of [name, value] pairs expected"},
    {"PairOfThree", "[[\"A\", \"b\", \"c\"]]", "entry 1 is not a pair of two strings"},
    {"NumberValue", "[[\"A\", \"b\"], [\"TAB_SIZE\", 4]]", "entry 2 is not a pair of two strings"},
    {"BareString", "[\"A\"]", "entry 1 is not a pair of two strings"},
};

INSTANTIATE_TEST_SUITE_P(Table, DoxyTableRejects, ::testing::ValuesIn(kBadTables),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DoxyfileBytes, Latin1AndRefusesWhatLatin1CannotHold)
{
    EXPECT_EQ(encodeDoxyfile("A = caf\u00e9\n"), QByteArray("A = caf\xe9\n"));
    try {
        encodeDoxyfile("A = 1\nB = 5 \u20ac\n");
        FAIL() << "a euro sign was written";
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().contains("line 2")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("U+20ac")) << e.message().toStdString();
    }
}

TEST(DoxyfileBytes, UnwritablePlaceIsAnOsError)
{
    QTemporaryDir dir;
    try {
        // The temporary folder exists but its subfolder does not, so opening the file fails. The
        // check after the catch makes sure that no file was left behind at that path.
        writeDoxyfile(dir.path() + "/missing/Doxyfile", "x");
        FAIL() << "wrote into a missing folder";
    } catch (const OSError &e) {
        EXPECT_TRUE(e.message().startsWith("[Errno ")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing/Doxyfile"));
}

// ------------------------------------------------ the catalogue's own tables

struct Option
{
    QString group, name, type, defaultValue;
};

// Reads the tab-separated option list. Comment lines, the header row and rows with fewer than
// three fields are skipped; a blank line splits into one empty field and so drops out as well.
QVector<Option> optionTable()
{
    QVector<Option> options;
    const QStringList lines = utf8Text(readFile(sourceData() + "/doxygen-options.tsv")).split('\n');
    for (const QString &l : lines) {
        const QStringList f = l.split('\t');
        if (l.startsWith('#') || f.size() < 3 || f[0] == "group")
            continue;
        // The fourth column may be absent: value(3) then gives an empty string, where f[3] would
        // be out of range.
        options.append({f[0], f[1], f[2], f.value(3)});
    }
    return options;
}

class CatalogueTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const MoCatalog cat = builtCatalogue();
        content = parseDoxyTable(cat.translate("doxyfile_content"), "doxyfile_content");
        warn = parseDoxyTable(cat.translate("doxyfile_content_warn"), "doxyfile_content_warn");
    }
    // Gives the first match, settings before warnings. The marker for a missing name keeps it
    // apart from an option that is present with an empty value.
    QString value(const QString &name) const
    {
        for (const auto &p : content + warn) {
            if (p.name == name)
                return p.value;
        }
        return "<absent>";
    }
    QVector<DoxyPair> content, warn;
};

TEST_F(CatalogueTables, HoldEveryCurrentOptionOnceAndNoObsoleteOne)
{
    const QVector<Option> options = optionTable();
    // Guards the loop over the options below, which would pass without checking anything if the
    // list came back empty.
    ASSERT_GT(options.size(), 250);
    QStringList written;
    // Shorter names are only spacing in the written file. They may repeat, so they stay out of the
    // check for duplicates.
    for (const auto &p : content + warn) {
        if (p.name.size() >= 2)
            written << p.name;
    }
    QSet<QString> seen;
    for (const QString &n : written) {
        EXPECT_FALSE(seen.contains(n)) << "twice: " << n.toStdString();
        seen.insert(n);
    }
    for (const Option &o : options) {
        const bool obsolete = o.type.startsWith("obsolete");
        // Works in both directions: a current option must be in one of the tables, and an obsolete
        // one must be in neither.
        EXPECT_EQ(seen.contains(o.name), !obsolete) << o.name.toStdString();
    }
    // The warning table is exactly the Messages group.
    for (const auto &p : warn) {
        if (p.name.size() >= 2)
            EXPECT_TRUE(p.name.startsWith("WARN") || p.name == "QUIET") << p.name.toStdString();
    }
}

TEST_F(CatalogueTables, AreSetForHtmlHelpFromASourceTree)
{
    EXPECT_EQ(value("GENERATE_HTMLHELP"), "YES");
    EXPECT_EQ(value("GENERATE_HTML"), "YES");
    EXPECT_EQ(value("GENERATE_LATEX"), "NO");
    EXPECT_EQ(value("RECURSIVE"), "YES");
    EXPECT_EQ(value("GENERATE_TREEVIEW"), "NO");
    EXPECT_EQ(value("SEARCHENGINE"), "NO");
    EXPECT_EQ(value("DOXYFILE_ENCODING"), "ISO-8859-1");
    // A list default is written as separate items, not as one quoted word.
    for (const Option &o : optionTable()) {
        // The option list separates items with a bar and the Doxyfile with a blank, so x|y there
        // has to read x y here, in the same order.
        if (o.name == "FILE_PATTERNS")
            EXPECT_EQ(value("FILE_PATTERNS").split(' '), o.defaultValue.split('|'));
    }
}

// Runs doxygen in dir; returns exit code, fills the warnings that matter.
int runDoxygen(const QString &dir, const QStringList &args, QStringList *seriousWarnings)
{
    // Gives -2 when the program could not be started and -1 when it crashed, so neither can be
    // taken for an exit code of 0. Warnings are appended, so the caller passes an empty list.
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start("doxygen", args);
    if (!p.waitForStarted(10000))
        return -2;
    p.waitForFinished(120000);
    const QStringList err = QString::fromLocal8Bit(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    // Kept across the loop: an indented line takes over the verdict of the last line that was not
    // indented, so the continuation of an expected warning is not counted as serious.
    bool benign = false;
    for (const QString &l : err) {
        // Options newer than the installed Doxygen, or of features it was
        // built without, are expected; indented lines continue a warning.
        if (!l.startsWith(' '))
            benign = l.contains("ignoring unsupported tag") || l.contains("not enabled at compile time");
        if (!benign)
            *seriousWarnings << l;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class DoxygenAccepts : public CatalogueTables
{
protected:
    void SetUp() override
    {
        // Has to come first, since the Doxyfile below is made from the tables it loads.
        CatalogueTables::SetUp();
        ASSERT_TRUE(tree.isValid());
        writeFile(tree.path() + "/Doxyfile",
                  encodeDoxyfile(defaultDoxyfileText(content, warn, guistartup::commentRule())));
        // Everything declared here is documented, so that Doxygen has no reason to warn about
        // missing documentation. Without the @file line it would leave the global function out.
        writeFile(tree.path() + "/src/greeting.h",
                  "/// @file\n/// Greetings.\n\n/// Says hello.\n/// @param name who is greeted\n"
                  "/// @return the number of letters written\nint greet(const char *name);\n"
                  "/// A polite class.\nclass Host\n{\npublic:\n    /// Welcomes a guest.\n    void welcome();\n};\n");
    }
    QTemporaryDir tree;
};

TEST_F(DoxygenAccepts, ItsBuildOfASmallTreeMakesTheHelpProject)
{
    QStringList serious;
    ASSERT_EQ(runDoxygen(tree.path(), {"Doxyfile"}, &serious), 0) << serious.join('\n').toStdString();
    EXPECT_TRUE(serious.isEmpty()) << serious.join('\n').toStdString();
    const QString html = tree.path() + "/doc/html";
    EXPECT_TRUE(QFile::exists(html + "/index.html"));
    EXPECT_TRUE(QFile::exists(html + "/index.hhp"));
    EXPECT_TRUE(QFile::exists(html + "/index.hhc"));
    const QByteArray hhp = readFile(html + "/index.hhp");
    EXPECT_TRUE(hhp.contains("help.chm")) << hhp.toStdString();
    // Doxygen may write a capital in a file name as an underscore and a small letter. The pattern
    // leaves room for that, and entryList ignores case unless told otherwise.
    EXPECT_TRUE(QDir(html).entryList({"class*Host*.html"}).size() > 0) << "the class was not documented";
    EXPECT_FALSE(QFile::exists(tree.path() + "/doc/latex"));
}

TEST_F(DoxygenAccepts, ItsUpgradeCheckFindsNothingToMend)
{
    QStringList serious;
    // With -u Doxygen rewrites the configuration for its own version and warns about tags it no
    // longer knows; -s leaves out the explaining comments.
    ASSERT_EQ(runDoxygen(tree.path(), {"-s", "-u", "Doxyfile"}, &serious), 0);
    EXPECT_TRUE(serious.isEmpty()) << serious.join('\n').toStdString();
}

} // namespace
