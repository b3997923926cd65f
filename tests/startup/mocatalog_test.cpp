/*
 * Feeds hand-made message catalogues to the .mo parser, gunzip() and the language tag check, and
 * compares what comes out. Well-formed files come from buildMo(); files whose table entries share
 * or overlap byte ranges come from moNaming(), which lays out header, tables and strings itself.
 * The parsed result is queried through translate(), which gives back the text asked for when it
 * has no entry. The last test installs a catalogue for _() to use, a state shared by the whole
 * process, and replaces it with an empty one at the end.
 */
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/mocatalog.h>

#include <support/mobuilder.h>
#include <support/programcopy.h>

#include <QtEndian>

#include <array>
#include <functional>

#include <gtest/gtest.h>

namespace {

void put32(QByteArray &b, qint64 at, quint32 v)
{
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar *>(b.data()) + at);
}

TEST(MoCatalog, ReadsEntriesSkipsHeaderAndKeepsPluralSingular)
{
    // The split before "en" ends the hex escape, which would otherwise take the e as a further
    // digit. The explicit lengths carry the text past its embedded NUL, which parts singular from
    // plural: 4 + 1 + 5 and 5 + 1 + 7 bytes.
    const QByteArray mo = buildMo({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                   {"Close", QString::fromUtf8("Schlie\xc3\x9f" "en")},
                                   {QString::fromUtf8("file\0files", 10), QString::fromUtf8("Datei\0Dateien", 13)}});
    const MoCatalog cat = MoCatalog::parse(mo);
    EXPECT_EQ(cat.size(), 2);
    EXPECT_EQ(cat.translate(QStringLiteral("Close")), QString::fromUtf8("Schlie\xc3\x9f" "en"));
    EXPECT_EQ(cat.translate(QStringLiteral("file")), QStringLiteral("Datei"));
    EXPECT_EQ(cat.translate(QStringLiteral("not there")), QStringLiteral("not there"));
}

// A catalogue whose n entries name ranges of their own choosing: the tables
// follow the header, the strings follow the tables. The functions give
// (length, offset) pairs relative to the start of the strings, or to the
// start of the file when they return an offset beyond the strings' end.
using RangeOf = std::function<std::pair<quint32, quint32>(quint32 entry, quint32 fileSize)>;

QByteArray moNaming(quint32 n, const QByteArray &strings, const RangeOf &id, const RangeOf &str)
{
    // Seven header words take 28 bytes and each table 8 bytes per entry. For n = 3 the tables
    // start at 28 and 52 and the strings at 76.
    const quint32 origTable = 28, transTable = origTable + 8 * n, stringsAt = transTable + 8 * n;
    QByteArray mo(int(stringsAt), '\0');
    mo += strings;
    const quint32 size = quint32(mo.size());
    const quint32 head[] = {0x950412deu, 0u, n, origTable, transTable, 0u, stringsAt};
    for (int i = 0; i < 7; ++i)
        put32(mo, 4 * i, head[i]);
    for (quint32 i = 0; i < n; ++i) {
        // Ranges are written just as id and str return them, length first. Both are given the
        // final size so that callers can count back from the end of the file to reach a string.
        for (const auto &[table, range] : {std::pair{origTable, id(i, size)}, std::pair{transTable, str(i, size)}}) {
            put32(mo, table + 8 * i, range.first);
            put32(mo, table + 8 * i + 4, range.second);
        }
    }
    return mo;
}

TEST(MoCatalogSharedRanges, EveryEntryNamingOneKeyReadsAsOneMessage)
{
    // strings: "key\0value\0"
    const QByteArray mo = moNaming(3000, QByteArray("key\0value\0", 10),
                                   [](quint32, quint32 size) { return std::pair{3u, size - 10}; },
                                   [](quint32, quint32 size) { return std::pair{5u, size - 6}; });
    const MoCatalog cat = MoCatalog::parse(mo);
    EXPECT_EQ(cat.size(), 1);
    EXPECT_EQ(cat.translate(QStringLiteral("key")), QStringLiteral("value"));
}

// The file has 28 + 320000 + 200000 bytes, so decoding 20000 such originals one by one would mean
// about 10 GB of text. The first NUL follows the four bytes of the magic number, so key and value
// are both made from those four.
TEST(MoCatalogSharedRanges, EveryEntryNamingTheWholeFileReadsPackedAndPlain)
{
    // Each entry names the whole file, both as original and as translation;
    // the text runs up to the first NUL, in the header.
    const RangeOf whole = [](quint32, quint32 size) { return std::pair{size, 0u}; };
    const QByteArray mo = moNaming(20000, QByteArray(200000, 'x'), whole, whole);
    for (const QByteArray &file : {mo, gzipBytes(mo)}) {
        const MoCatalog cat = parseCatalogueFile(file, catalogueKind(file));
        ASSERT_EQ(cat.size(), 1);
        const QString key = cat.messages().constBegin().key();
        EXPECT_EQ(cat.translate(key), key);
    }
}

TEST(MoCatalogSharedRanges, OfEqualKeysTheLastEntryCounts)
{
    // strings: "k\0k\0one\0two\0three\0"; ranges A and B both hold "k".
    const QByteArray strings("k\0k\0one\0two\0three\0", 18);
    const auto at = [](quint32 size, quint32 offset) { return size - 18 + offset; };
    const quint32 valueOffset[] = {4, 8, 12};
    const quint32 valueLength[] = {3, 3, 5};
    // In the first order the last entry returns to the range of the first after another range has
    // replaced its value; a reader that skipped ranges seen before would answer "two". In the
    // second order the last entry brings a new range.
    for (const auto &idOffsets : {std::array<quint32, 3>{0, 2, 0}, std::array<quint32, 3>{0, 0, 2}}) {
        const QByteArray mo = moNaming(
            3, strings, [&](quint32 i, quint32 size) { return std::pair{1u, at(size, idOffsets[i])}; },
            [&](quint32 i, quint32 size) { return std::pair{valueLength[i], at(size, valueOffset[i])}; });
        const MoCatalog cat = MoCatalog::parse(mo);
        EXPECT_EQ(cat.size(), 1);
        EXPECT_EQ(cat.translate(QStringLiteral("k")), QStringLiteral("three"));
    }
}

TEST(MoCatalogSharedRanges, OverlappingRangesBeyondTheFileSizeAreRejected)
{
    // Every entry names a range of its own, all of them nearly the whole
    // text: decoding each would cost the square of the file's size.
    const RangeOf shrinking = [](quint32 i, quint32 size) {
        // The 500 must match the entry count given to moNaming() below. Entry i names 100000 - i
        // bytes from offset 8028. Each range lies inside the file; it is their sum, close to 50
        // million bytes for the originals, that goes far beyond it.
        const quint32 stringsAt = 28 + 16 * 500;
        return std::pair{size - stringsAt - i, stringsAt};
    };
    const QByteArray mo = moNaming(500, QByteArray(100000, 'y'), shrinking, shrinking);
    EXPECT_THROW(MoCatalog::parse(mo), ValueError);
}

struct TagCase
{
    const char *name;
    const char *language;
    bool isTag;
};

void PrintTo(const TagCase &c, std::ostream *os)
{
    *os << c.name;
}

class LanguageTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(LanguageTag, OnlyLettersDigitsUnderscoreAndDash)
{
    EXPECT_EQ(isLanguageTag(QString::fromUtf8(GetParam().language)), GetParam().isTag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageTag,
    ::testing::Values(TagCase{"Default", "en_us", true}, TagCase{"WithDashAndDigits", "es-419", true},
                      TagCase{"UpperCase", "de_DE", true}, TagCase{"Empty", "", false},
                      TagCase{"ParentDirectories", "../../../../etc", false}, TagCase{"Dot", ".", false},
                      TagCase{"Slash", "en/us", false}, TagCase{"Backslash", "en\\us", false},
                      TagCase{"Blank", "en us", false}, TagCase{"NonAsciiLetter", "\xc3\xa9n", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Gunzip, InflatesAndRejectsDamagedStreams)
{
    const QByteArray mo = buildMo({{"x", "y"}});
    EXPECT_EQ(gunzip(gzipBytes(mo)), mo);

    QByteArray truncated = gzipBytes(mo);
    truncated.chop(truncated.size() / 2);
    EXPECT_THROW(gunzip(truncated), ValueError);

    QByteArray corrupt = gzipBytes(QByteArray(4000, 'a'));
    // A gzip stream opens with a fixed header of 10 bytes and closes with 8 bytes of checksum and
    // length. The loop leaves both alone and damages the compressed data between them.
    for (int i = 12; i < corrupt.size() - 8; i += 3)
        corrupt[i] = char(corrupt[i] ^ 0x5a);
    EXPECT_THROW(gunzip(corrupt), ValueError);

    EXPECT_THROW(gunzip(gzipBytes(QByteArray(2000, 'z')), 1000), ValueError) << "size limit";
}

TEST(Catalogue, BuiltCatalogueHoldsTheSharedTexts)
{
    const QByteArray gz = readFile(QStringLiteral(KESTROM_BUILD_DIR "/_internal/locales/en_us/LC_MESSAGES/kestrom.mo.gz"));
    ASSERT_FALSE(gz.isEmpty());
    // Only EXPECTs follow the install, so a failed check still reaches the last line and later
    // tests do not inherit this catalogue.
    installCatalog(MoCatalog::parse(gunzip(gz)));
    EXPECT_EQ(_("Close"), QStringLiteral("Close"));
    EXPECT_TRUE(_("msgbox_css").contains(QLatin1String("QPushButton")));
    EXPECT_EQ(_("a key nobody wrote"), QStringLiteral("a key nobody wrote"));
    installCatalog(MoCatalog());
}

} // namespace
