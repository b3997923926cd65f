#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/mocatalog.h>

#include <support/mobuilder.h>
#include <support/programcopy.h>

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

void put32(QByteArray &b, qint64 at, quint32 v)
{
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar *>(b.data()) + at);
}

TEST(MoCatalog, ReadsEntriesSkipsHeaderAndKeepsPluralSingular)
{
    const QByteArray mo = buildMo({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                   {"Close", QString::fromUtf8("Schlie\xc3\x9f" "en")},
                                   {QString::fromUtf8("file\0files", 10), QString::fromUtf8("Datei\0Dateien", 13)}});
    const MoCatalog cat = MoCatalog::parse(mo);
    EXPECT_EQ(cat.size(), 2);
    EXPECT_EQ(cat.translate(QStringLiteral("Close")), QString::fromUtf8("Schlie\xc3\x9f" "en"));
    EXPECT_EQ(cat.translate(QStringLiteral("file")), QStringLiteral("Datei"));
    EXPECT_EQ(cat.translate(QStringLiteral("not there")), QStringLiteral("not there"));
}

struct Damage
{
    const char *name;
    std::function<void(QByteArray &)> apply;
};

void PrintTo(const Damage &c, std::ostream *os)
{
    *os << c.name;
}

class MoCatalogDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(MoCatalogDamaged, IsRejectedWithoutCrashing)
{
    QByteArray mo = buildMo({{"a", "b"}, {"key", "value"}});
    GetParam().apply(mo);
    EXPECT_THROW(MoCatalog::parse(mo), ValueError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoCatalogDamaged,
    ::testing::Values(
        Damage{"Empty", [](QByteArray &b) { b.clear(); }},
        Damage{"TruncatedHeader", [](QByteArray &b) { b.truncate(20); }},
        Damage{"BigEndianMagic", [](QByteArray &b) { b[0] = char(0x95); b[1] = 0x04; b[2] = 0x12; b[3] = char(0xde); }},
        Damage{"HugeCount", [](QByteArray &b) { put32(b, 8, 0xFFFFFFFFu); }},
        Damage{"TableOutsideFile", [](QByteArray &b) { put32(b, 16, 0xFFFFFFF0u); }},
        Damage{"StringOffsetOutside", [](QByteArray &b) { put32(b, 28 + 4, quint32(b.size())); }},
        Damage{"StringLengthOverflows", [](QByteArray &b) { put32(b, 28, 0xFFFFFFFFu); }},
        Damage{"StringsCutOff", [](QByteArray &b) { b.chop(3); }},
        Damage{"UnknownMajorRevision", [](QByteArray &b) { put32(b, 4, 0x00020000u); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Gunzip, InflatesAndRejectsDamagedStreams)
{
    const QByteArray mo = buildMo({{"x", "y"}});
    EXPECT_EQ(gunzip(gzipBytes(mo)), mo);

    QByteArray truncated = gzipBytes(mo);
    truncated.chop(truncated.size() / 2);
    EXPECT_THROW(gunzip(truncated), ValueError);

    QByteArray corrupt = gzipBytes(QByteArray(4000, 'a'));
    for (int i = 12; i < corrupt.size() - 8; i += 3)
        corrupt[i] = char(corrupt[i] ^ 0x5a);
    EXPECT_THROW(gunzip(corrupt), ValueError);

    EXPECT_THROW(gunzip(gzipBytes(QByteArray(2000, 'z')), 1000), ValueError) << "size limit";
}

TEST(Catalogue, BuiltCatalogueHoldsTheSharedTexts)
{
    const QByteArray gz = readFile(QStringLiteral(KESTROM_BUILD_DIR "/_internal/locales/en_us/LC_MESSAGES/kestrom.mo.gz"));
    ASSERT_FALSE(gz.isEmpty());
    installCatalog(MoCatalog::parse(gunzip(gz)));
    EXPECT_EQ(_("Close"), QStringLiteral("Close"));
    EXPECT_TRUE(_("msgbox_css").contains(QLatin1String("QPushButton")));
    EXPECT_EQ(_("a key nobody wrote"), QStringLiteral("a key nobody wrote"));
    installCatalog(MoCatalog());
}

} // namespace
