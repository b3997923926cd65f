// The one .mo reader: msgfmt's own files in both byte orders and both
// revisions read with every string kept as stored; one table of malformed
// files, each refused with its reason by the reader and by the program's
// catalogue that sits on it.
#include <startup/errors.h>
#include <startup/mocatalog.h>
#include <startup/mofile.h>

#include <support/mobuilder.h>
#include <support/msgfmtfixture.h>

#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Writes v byte by byte, least significant first, or most significant first when big is set:
// 0x950412de then becomes 95 04 12 de.
void put32(QByteArray &b, qint64 at, quint32 v, bool big = false)
{
    for (int i = 0; i < 4; ++i)
        b[int(at) + i] = char((v >> (big ? 24 - 8 * i : 8 * i)) & 0xff);
}

const QString kSysdep = QStringLiteral("#, c-format\nmsgid \"size %<PRIu64> bytes\"\nmsgstr \"Größe %<PRIu64> Bytes\"\n\n"
                                       "msgid \"plain\"\nmsgstr \"schlicht\"\n\n"
                                       "#, c-format\nmsgid \"one %<PRId32> of %<PRIu64>\"\n"
                                       "msgid_plural \"many %<PRId32> of %<PRIu64>\"\n"
                                       "msgstr[0] \"ein %<PRId32> von %<PRIu64>\"\n"
                                       "msgstr[1] \"viele %<PRId32> von %<PRIu64>\"\n\n");

struct Layout
{
    const char *name;
    QStringList options;
    quint32 revision;
};

void PrintTo(const Layout &c, std::ostream *os)
{
    *os << c.name;
}

class MoFileLayouts : public ::testing::TestWithParam<Layout>
{
};

TEST_P(MoFileLayouts, ReadsSystemDependentStringsAsThePoWritesThem)
{
    const MoFile file = MoFile::read(msgfmt(poWith(kSysdep), GetParam().options));
    EXPECT_EQ(file.revision, GetParam().revision);
    EXPECT_EQ(file.bigEndian, GetParam().options.contains(QStringLiteral("--endianness=big")));
    // Three messages and the header entry. Strings without system-dependent parts come first, so
    // "plain" is entry 1 although the PO text has it second, and the other two follow at 2 and 3.
    ASSERT_EQ(file.entries.size(), 4);
    EXPECT_EQ(file.entries.at(1).original, "plain");
    EXPECT_FALSE(file.entries.at(1).systemDependent);
    const MoEntry &size = file.entries.at(2);
    ASSERT_TRUE(size.systemDependent);
    EXPECT_EQ(size.original, "size %<PRIu64> bytes");
    EXPECT_EQ(size.translation, "Größe %<PRIu64> Bytes");
    // The stored string is cut at the segment: the % stays with the piece before it, and the last
    // piece keeps its closing NUL, which makes 7 bytes. In translation the segment's name is put
    // in and the NUL left out.
    EXPECT_EQ(size.storedTranslation.pieces, (QVector<QByteArray>{"Größe %", QByteArray(" Bytes\0", 7)}));
    const MoEntry &plural = file.entries.at(3);
    EXPECT_EQ(plural.idPlural(), "many %<PRId32> of %<PRIu64>");
    EXPECT_EQ(plural.forms(), (QVector<QByteArray>{"ein %<PRId32> von %<PRIu64>", "viele %<PRId32> von %<PRIu64>"}));
    EXPECT_EQ(file.segmentText(file.segments.at(0)), "<PRIu64>");
}

INSTANTIATE_TEST_SUITE_P(Msgfmt, MoFileLayouts,
                         ::testing::Values(Layout{"LittleEndian", {}, 1},
                                           Layout{"BigEndian", {QStringLiteral("--endianness=big")}, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MoFile, TheDigitsFlagMakesRevisionOneAndStandsBare)
{
    const MoFile file = MoFile::read(msgfmt(poWith(QStringLiteral("#, c-format\nmsgid \"%d of %<PRIu64>\"\n"
                                                                  "msgstr \"%Id von %<PRIu64>\"\n"))));
    EXPECT_EQ(file.revision, 0x10001u);
    ASSERT_EQ(file.entries.size(), 2);
    EXPECT_EQ(file.entries.at(1).translation, "%Id von %<PRIu64>");
}

// One table of malformed files: a small good catalogue (with a
// system-dependent string, so its tables can be damaged too) and a change.
struct Damage
{
    const char *name;
    std::function<void(QByteArray &)> apply;
    const char *reason; // part of the message
};

void PrintTo(const Damage &c, std::ostream *os)
{
    *os << c.name;
}

const QByteArray kGood = [] {
    // A revision-1 file laid out by hand as msgfmt does: 2 static entries,
    // no hash table, one segment, one system-dependent entry.
    QByteArray b(48 + 16 + 16 + 8 + 4 + 4 + 20 + 20, '\0');
    // 61 bytes. Counted from s, the empty original is at 0, "a" at 1, the 40-byte header
    // translation at 3, "b" at 44, the segment name at 46, "x %" at 53 and "y %" at 57. The tables
    // and the damages below count on these places.
    const QByteArray strings = QByteArray("\0a\0" "Content-Type: text/plain; charset=UTF-8\n\0b\0" "PRIu64\0" "x %\0y %\0", 61);
    const quint32 s = quint32(b.size());
    // 48 and 64 are the static tables, 80 the segment table, 88 and 92 the one-entry tables that
    // point to the descriptors at 96 and 116. The hash table size, at byte 20, is 0.
    const quint32 head[] = {0x950412de, 1, 2, 48, 64, 0, 80, 1, 80, 1, 88, 92};
    // Static tables, the segment, then one descriptor each: offset, (3, segment 0), (1, end).
    for (int i = 0; i < 12; ++i)
        put32(b, 4 * i, head[i]);
    // Static lengths leave out the closing NUL, while the segment's 7 counts it. After its string
    // offset a descriptor holds pairs of piece length and following segment, so 3, 0, 1,
    // 0xffffffff reads as "x %", segment 0, the NUL, end.
    const quint32 tables[] = {0, s, 1, s + 1, 40, s + 3, 1, s + 44, 7, s + 46, 96, 116,
                              s + 53, 3, 0, 1, 0xffffffff, s + 57, 3, 0, 1, 0xffffffff};
    for (int i = 0; i < 22; ++i)
        put32(b, 48 + 4 * i, tables[i]);
    return b + strings;
}();

class MoFileDamaged : public ::testing::TestWithParam<Damage>
{
};

TEST_P(MoFileDamaged, IsRefusedWithItsReason)
{
    QByteArray mo = kGood;
    GetParam().apply(mo);
    // ADD_FAILURE() and EXPECT_TRUE() do not return, so MoCatalog::parse() is tried even when
    // MoFile::read() accepted the file. Only ValueError is caught; another exception fails the
    // test.
    for (const auto &read : std::vector<std::function<void()>>{[&] { MoFile::read(mo); }, [&] { MoCatalog::parse(mo); }}) {
        try {
            read();
            ADD_FAILURE() << "accepted";
        } catch (const ValueError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(GetParam().reason))) << e.message().toStdString();
        }
    }
}

TEST(MoFileDamaged, TheGoodFileReadsInBothByteOrdersTheProgramOnlyInItsOwn)
{
    QByteArray big = kGood;
    // The first 136 bytes are header and tables, 34 words that are turned round one by one. The
    // strings after them have no byte order and stay as they are.
    for (int at = 0; at < 136; at += 4)
        put32(big, at, qFromLittleEndian<quint32>(kGood.constData() + at), true);
    for (const QByteArray &mo : {kGood, big}) {
        const MoFile file = MoFile::read(mo);
        ASSERT_EQ(file.entries.size(), 3);
        EXPECT_EQ(file.entries.at(1).translation, "b");
        EXPECT_EQ(file.entries.at(2).original, "x %<PRIu64>");
        EXPECT_EQ(file.entries.at(2).translation, "y %<PRIu64>");
        EXPECT_EQ(file.charset(), "UTF-8");
    }
    EXPECT_EQ(MoCatalog::parse(kGood).translate(QStringLiteral("a")), QStringLiteral("b"));
    EXPECT_THROW(MoCatalog::parse(big), ValueError);
}

// Messages count from 1: byte 48 + 12 is the offset of original 2. 0xFFFFFFF0 plus the 16 bytes of
// a two-entry table wraps to 0 in 32 bits, so a check on a 32-bit sum would let it through.
// StringsCutOff leaves 194 bytes and so cuts only the last string, which runs from 193 to 197.
// SegmentNameTooLong adds 300 bytes and moves the name to 0, so that its range fits and just the
// length is wrong. DescriptorNeverEnds leaves room for two words, less than an offset and one
// pair.
INSTANTIATE_TEST_SUITE_P(
    Files, MoFileDamaged,
    ::testing::Values(
        Damage{"Empty", [](QByteArray &b) { b.clear(); }, "only 0 bytes"},
        Damage{"TruncatedHeader", [](QByteArray &b) { b.truncate(20); }, "only 20 bytes"},
        Damage{"RevisionOneHeaderCut", [](QByteArray &b) { b.truncate(40); }, "ends inside its header"},
        Damage{"WrongMagic", [](QByteArray &b) { put32(b, 0, 0x12345678); }, "wrong magic"},
        Damage{"UnknownMajorRevision", [](QByteArray &b) { put32(b, 4, 0x00020000u); }, "revision 2"},
        Damage{"HugeCount", [](QByteArray &b) { put32(b, 8, 0xFFFFFFFFu); }, "do not fit"},
        Damage{"TableOutsideFile", [](QByteArray &b) { put32(b, 16, 0xFFFFFFF0u); }, "do not fit"},
        Damage{"HashTableOutside", [](QByteArray &b) { put32(b, 20, 5); put32(b, 24, 0xFFFFFFF0u); }, "hash table"},
        Damage{"StringOffsetOutside", [](QByteArray &b) { put32(b, 48 + 12, quint32(b.size())); }, "original 2 lies outside"},
        Damage{"StringLengthOverflows", [](QByteArray &b) { put32(b, 64 + 8, 0xFFFFFFFFu); }, "translation 2 lies outside"},
        Damage{"StringsCutOff", [](QByteArray &b) { b.chop(3); }, "system-dependent translation 1 lies outside"},
        Damage{"SysdepTablesOutside", [](QByteArray &b) { put32(b, 36, 0x40000000); }, "system-dependent tables"},
        Damage{"SegmentNameTooLong", [](QByteArray &b) { b.append(QByteArray(300, 'p')); put32(b, 80, 300); put32(b, 84, 0); }, "segment 1 is longer"},
        Damage{"SegmentOutside", [](QByteArray &b) { put32(b, 80 + 4, 0xFFFFFF00u); }, "segment 1 lies outside"},
        Damage{"UnknownSegment", [](QByteArray &b) { put32(b, 96 + 8, 7); }, "names segment 7, which does not exist"},
        Damage{"DescriptorOutside", [](QByteArray &b) { put32(b, 88, 0xFFFFFFF0u); }, "ends inside its tables"},
        Damage{"DescriptorNeverEnds", [](QByteArray &b) { put32(b, 92, quint32(b.size() - 8)); }, "ends inside its tables"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
