/*
 * Checks how INI text is read, looked up, edited and written through IniDocument. Text enters by
 * parse() or load(), values come out by section and key, and edits leave by toString() or save().
 * Failures are told apart by type: ConfigParseError for malformed text, SettingsKeyError for a
 * missing section or key and OSError for a failed write. Two parameterised suites cover broken
 * input and very long sections. Each test builds its own document, so no test relies on another
 * having run.
 */
#include <startup/errors.h>
#include <startup/inidocument.h>
#include <startup/startupsequence.h>
#include <support/fullfolder.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ParseErrorCase
{
    const char *name;
    const char *text;
    const char *fragment; // part of the error message
};

void PrintTo(const ParseErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniParseErrors : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(IniParseErrors, AreReportedAsConfigErrors)
{
    const auto &c = GetParam();
    // The exception is caught by hand because its message is checked too. FAIL() leaves the test
    // when parsing succeeds, and an exception of another type passes this handler and fails the
    // test.
    try {
        IniDocument::parse(QString::fromUtf8(c.text));
        FAIL() << "parsed without error";
    } catch (const ConfigParseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(c.fragment))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniParseErrors,
    ::testing::Values(
        ParseErrorCase{"KeyBeforeAnySection", "language = en_us\n[common]\n", "no section header"},
        ParseErrorCase{"DuplicateSection", "[a]\nx = 1\n[a]\ny = 2\n", "duplicate section 'a'"},
        ParseErrorCase{"DuplicateKeyAnyCase", "[a]\nKey = 1\nkey = 2\n", "duplicate key 'key'"},
        ParseErrorCase{"LineWithoutSeparator", "[a]\njust words\n", "malformed line"},
        ParseErrorCase{"EmptyKey", "[a]\n = value\n", "malformed line"},
        ParseErrorCase{"UnclosedHeader", "[common\nx = 1\n", "malformed section header"},
        ParseErrorCase{"EmptyHeader", "[]\n", "malformed section header"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniDocument, KeysAreLowerCaseAndMatchedWithoutCaseSectionsWithCase)
{
    // Keys are folded to lower case when read and again when looked up, so LANGUAGE finds
    // Language. Section names are compared exactly, so "common" does not find "Common".
    const IniDocument doc = IniDocument::parse(QStringLiteral("[Common]\nLanguage = de_de\n"));
    EXPECT_EQ(doc.keys(QStringLiteral("Common")), QStringList{QStringLiteral("language")});
    EXPECT_EQ(doc.value(QStringLiteral("Common"), QStringLiteral("LANGUAGE")), QStringLiteral("de_de"));
    EXPECT_FALSE(doc.hasSection(QStringLiteral("common")));
    EXPECT_THROW(doc.value(QStringLiteral("common"), QStringLiteral("language")), SettingsKeyError);
    EXPECT_THROW(doc.value(QStringLiteral("Common"), QStringLiteral("missing")), SettingsKeyError);
    // A third argument is the fallback returned for a missing key, in place of the exception
    // above.
    EXPECT_EQ(doc.value(QStringLiteral("Common"), QStringLiteral("missing"), QStringLiteral("fb")), QStringLiteral("fb"));
}

TEST(IniDocument, ValuesCommentsContinuationsAndEmptyValues)
{
    // An indented line continues the value before it, joined by a line break with its indentation
    // dropped. Only the first separator on a line splits it, so later "=" signs belong to the
    // value, and a ";" inside a value does not start a comment.
    const IniDocument doc = IniDocument::parse(QStringLiteral(
        "; leading comment\n"
        "[s]\n"
        "# a comment line\n"
        "empty = \n"
        "colon: with colon\n"
        "multi = first\n"
        "  second\n"
        "\tthird\n"
        "inline = a ; not a comment\n"
        "eq = a = b = c\n"));
    EXPECT_EQ(doc.value("s", "empty"), QString());
    EXPECT_EQ(doc.value("s", "colon"), QStringLiteral("with colon"));
    EXPECT_EQ(doc.value("s", "multi"), QStringLiteral("first\nsecond\nthird"));
    EXPECT_EQ(doc.value("s", "inline"), QStringLiteral("a ; not a comment"));
    EXPECT_EQ(doc.value("s", "eq"), QStringLiteral("a = b = c"));
    // Five keys: neither the comment lines nor the two continuation lines were taken for keys.
    EXPECT_EQ(doc.keys("s").size(), 5);
}

TEST(IniDocument, DefaultSettingsFileReadsAsTwoSections)
{
    // The built-in default text goes through the parser directly, so a default that could not be
    // read back would fail here.
    const IniDocument doc = IniDocument::parse(defaultSettingsText());
    EXPECT_EQ(doc.sections(), (QStringList{QStringLiteral("common"), QStringLiteral("dBaseProject")}));
    EXPECT_EQ(doc.value("common", "language"), QStringLiteral("en_us"));
    EXPECT_EQ(doc.value("dBaseProject", "Form"), QStringLiteral("Report = Program = Tables = Images = SQL = Other ="));
}

TEST(IniDocument, WritingKeepsOrderAndOnlyItsOwnSections)
{
    IniDocument doc = IniDocument::parse(QStringLiteral("[b]\nz = 1\na = 2\n[a]\nk = v\n"));
    // "Z" matches the existing "z" and changes it in place, so the order holds. The unknown
    // section "c" is added at the end with its key in lower case, and its line break is written
    // with a tab after it so that it reads back as a continuation. Section "a" loses its only key
    // but keeps its header.
    doc.setValue(QStringLiteral("b"), QStringLiteral("Z"), QStringLiteral("changed"));
    doc.setValue(QStringLiteral("c"), QStringLiteral("New"), QStringLiteral("line1\nline2"));
    EXPECT_TRUE(doc.removeOption(QStringLiteral("a"), QStringLiteral("K")));
    EXPECT_EQ(doc.toString(), QStringLiteral("[b]\nz = changed\na = 2\n\n[a]\n\n[c]\nnew = line1\n\tline2\n\n"));
    // What is written reads back to the same document.
    EXPECT_EQ(IniDocument::parse(doc.toString()).toString(), doc.toString());

    // A new document has no sections of its own, and setValue() creates the one it needs.
    IniDocument other;
    other.setValue(QStringLiteral("project"), QStringLiteral("name"), QStringLiteral("x"));
    EXPECT_EQ(other.toString(), QStringLiteral("[project]\nname = x\n\n"));
}

// Thousands of keys: the duplicate check and the lookups must still find
// the one key that repeats, whichever section and however far back.
struct ManyKeysCase
{
    const char *name;
    int keys;
    int repeated;  // index of the key written again at the end, or -1
};

void PrintTo(const ManyKeysCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniManyKeys : public ::testing::TestWithParam<ManyKeysCase> {};

TEST_P(IniManyKeys, DuplicatesAreFoundAndEveryKeyReads)
{
    const auto &c = GetParam();
    // "key0" also occurs in the section before, which must neither count as a duplicate nor answer
    // for the one in "big".
    QString text = QStringLiteral("[first]\nkey0 = elsewhere\n[big]\n");
    for (int i = 0; i < c.keys; ++i)
        text += QStringLiteral("Key%1 = value %1\n").arg(i);
    // The repeated key is in capitals, so the duplicate check has to ignore case; the error still
    // names it in lower case.
    if (c.repeated >= 0)
        text += QStringLiteral("KEY%1 = again\n").arg(c.repeated);
    if (c.repeated >= 0) {
        try {
            IniDocument::parse(text);
            FAIL() << "parsed without error";
        } catch (const ConfigParseError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("duplicate key 'key%1' in section 'big' at line %2")
                                                 .arg(c.repeated)
                                                 .arg(c.keys + 4)))
                << e.message().toStdString();
        }
        return;
    }
    IniDocument doc = IniDocument::parse(text);
    ASSERT_EQ(doc.keys(QStringLiteral("big")).size(), c.keys);
    for (int i : {0, c.keys / 2, c.keys - 1})
        EXPECT_EQ(doc.value(QStringLiteral("big"), QStringLiteral("KEY%1").arg(i)), QStringLiteral("value %1").arg(i));
    EXPECT_EQ(doc.value(QStringLiteral("first"), QStringLiteral("key0")), QStringLiteral("elsewhere"));
    // A removal renumbers the keys behind it; every other key still reads.
    ASSERT_TRUE(doc.removeOption(QStringLiteral("big"), QStringLiteral("key%1").arg(c.keys / 2)));
    EXPECT_FALSE(doc.hasOption(QStringLiteral("big"), QStringLiteral("key%1").arg(c.keys / 2)));
    // With 5000 keys, 2500 was removed. Its neighbours 2499 and 2501 would show an index that is
    // off by one, and the last key a renumbering that stopped early.
    for (int i : {0, c.keys / 2 - 1, c.keys / 2 + 1, c.keys - 1})
        EXPECT_EQ(doc.value(QStringLiteral("big"), QStringLiteral("key%1").arg(i)), QStringLiteral("value %1").arg(i));
}

// The repeated key is the first, the middle or the last of the section, so the check cannot get by
// with comparing neighbours or recent keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniManyKeys,
    ::testing::Values(ManyKeysCase{"NoRepeat", 5000, -1}, ManyKeysCase{"FirstRepeatedLast", 5000, 0},
                      ManyKeysCase{"MiddleRepeated", 5000, 2500}, ManyKeysCase{"LastRepeated", 5000, 4999}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniDocument, ManySectionsStillRejectADuplicate)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("[s%1]\nk = %1\n").arg(i);
    EXPECT_EQ(IniDocument::parse(text).value(QStringLiteral("s2999"), QStringLiteral("k")), QStringLiteral("2999"));
    // The repeated section lies 1500 headers back, so the check must cover all sections and not
    // just the latest.
    EXPECT_THROW(IniDocument::parse(text + QStringLiteral("[s1500]\n")), ConfigParseError);
}

TEST(IniDocument, LookupsFollowRemovals)
{
    IniDocument doc = IniDocument::parse(QStringLiteral("[a]\nx = 1\ny = 2\nz = 3\n[b]\nk = 4\n[c]\nm = 5\n"));
    // Removing "x" moves "y" and "z" forward, so a lookup by their old places would give a wrong
    // value or none. Setting "x" again appends it behind "z" instead of restoring its place.
    ASSERT_TRUE(doc.removeOption(QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_EQ(doc.value(QStringLiteral("a"), QStringLiteral("z")), QStringLiteral("3"));
    EXPECT_FALSE(doc.hasOption(QStringLiteral("a"), QStringLiteral("x")));
    doc.setValue(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("two"));
    doc.setValue(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("back"));
    EXPECT_TRUE(doc.toString().startsWith(QStringLiteral("[a]\ny = two\nz = 3\nx = back\n\n"))) << doc.toString().toStdString();
    // "c" moves up into the place of "b" and must still find its own key. When "b" is added again
    // it goes to the end.
    ASSERT_TRUE(doc.removeSection(QStringLiteral("b")));
    EXPECT_FALSE(doc.hasSection(QStringLiteral("b")));
    EXPECT_EQ(doc.value(QStringLiteral("c"), QStringLiteral("m")), QStringLiteral("5"));
    doc.addSection(QStringLiteral("b"));
    EXPECT_EQ(doc.sections(), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
}

TEST(IniDocument, FileIsReadPastANulByte)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/k.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The size is given because the text contains a NUL, where a plain C string would end: 4 bytes
    // for the header, 9 for the "x" line and 10 for the "y" line make 23.
    f.write(QByteArray("[a]\nx = 1\0 2\ny = after\n", 23));
    // Closing writes out the buffered bytes before load() opens the same path.
    f.close();
    const IniDocument doc = IniDocument::load(path);
    EXPECT_EQ(doc.value(QStringLiteral("a"), QStringLiteral("x")), QString::fromUtf8("1\0 2", 4));
    EXPECT_EQ(doc.value(QStringLiteral("a"), QStringLiteral("y")), QStringLiteral("after"));
}

TEST(IniDocument, CarriageReturnLineEndsAreAccepted)
{
    // The carriage return must not end up in the section name or at the end of the value.
    const IniDocument doc = IniDocument::parse(QStringLiteral("[s]\r\nk = v\r\n"));
    EXPECT_EQ(doc.value("s", "k"), QStringLiteral("v"));
}

TEST(IniDocument, ACopysEditsStayTheCopys)
{
    const IniDocument original = IniDocument::parse(QStringLiteral("[a]\nx = 1\ny = 2\n"));
    // The copy then gets a change, an addition and a removal, so data still shared with the
    // original would show in at least one of them.
    IniDocument copy = original;
    copy.setValue("a", "x", "changed");
    copy.setValue("a", "z", "new");
    copy.removeOption("a", "y");
    EXPECT_EQ(original.toString(), QStringLiteral("[a]\nx = 1\ny = 2\n\n"));
    EXPECT_EQ(copy.toString(), QStringLiteral("[a]\nx = changed\nz = new\n\n"));
}

// A file's content reaches an error message only as a short excerpt, so a
// huge or binary line cannot flood the message box that shows it.
TEST(IniDocument, ParseErrorsQuoteAShortExcerptOfTheLine)
{
    // The huge text is used before any section, as a line without a separator, in an unclosed
    // header and as a repeated key, so each of these errors has to shorten what it quotes.
    const QString huge = QStringLiteral("pro") + QString(10 * 1000 * 1000, QLatin1Char('x'));
    // The size covers the six leading characters, and the rest is a code point that is not
    // printable, so this line needs escaping as well as cutting.
    const QString binary = QString::fromLatin1("\x01\x02\x1b[2J", 6) + QString(5000, QChar(0xfffe));
    for (const QString &text : {huge + "\n[paths]\n", "[a]\n" + huge + "\n", "[a]\n" + binary + "\n",
                                "[" + huge + "\n", "[a]\n" + huge + " = 1\n" + huge + " = 2\n"}) {
        try {
            IniDocument::parse(text, QStringLiteral("big.pro"));
            // Unlike FAIL(), this does not leave the test, so the remaining texts are still tried.
            ADD_FAILURE() << "parsed";
        } catch (const ConfigParseError &e) {
            EXPECT_LT(e.message().size(), 300) << e.message().left(300).toStdString();
            // The closing quote right after the dots shows that only the excerpt was cut and the
            // message around it is whole.
            EXPECT_TRUE(e.message().contains("...'")) << e.message().toStdString();
            for (QChar c : e.message())
                ASSERT_TRUE(c.isPrint()) << "unprintable " << c.unicode();
        }
    }
}

TEST(IniDocument, SaveOntoAFullDiskKeepsTheOldFile)
{
    FullFolder folder;
    // The test needs a mounted folder that can be filled up, and is skipped with the reason where
    // none is available.
    if (!folder.isMounted())
        GTEST_SKIP() << folder.whyNotMounted().toStdString();
    const QString path = folder.filePath("kestrom.ini");
    // The first save must come before fill(), while there is still room; it leaves the old file
    // that the failed save may not damage.
    IniDocument::parse(QStringLiteral("[common]\nlanguage = en_us\n")).save(path);
    folder.fill();
    const IniDocument changed = IniDocument::parse(QStringLiteral("[common]\nlanguage = de_de\n"));
    try {
        changed.save(path);
        ADD_FAILURE() << "saved";
    } catch (const OSError &e) {
        EXPECT_EQ(e.message(), "[Errno 28] No space left on device: '" + path + "'");
    }
    // The old content must still load, and the folder may hold no other file, so a failed save
    // leaves neither a truncated file nor a temporary one.
    EXPECT_EQ(IniDocument::load(path).value("common", "language"), QStringLiteral("en_us"));
    EXPECT_EQ(folder.entries(), QStringList{"kestrom.ini"});
}

} // namespace
