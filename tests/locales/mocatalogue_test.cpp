// The catalogue reader and writer against msgfmt's own files: read and
// written back they come out byte for byte; edited, they come out as msgfmt
// compiles the edited source; broken files give a reason, never a crash.
#include <support/mobuilder.h>
#include <support/msgfmtfixture.h>

#include <locales/mocatalogue.h>
#include <startup/errors.h>

#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString manyEntries(int n)
{
    QString po;
    // %1 appears in both strings and the first arg() fills both, which keeps each key unique. The
    // second adds i % 7 copies of one character, none for entry 7 and one for entry 8, so the key
    // lengths vary as well.
    for (int i = 0; i < n; ++i) {
        // Non-ASCII keys push carries above bit 31 in the hash.
        po += QStringLiteral("msgid \"Schlüssel %1 ÿÿ€ %2\"\nmsgstr \"Wert %1\"\n\n").arg(i).arg(QString(i % 7, QChar(0x4e2d)));
    }
    return po;
}

// One case for the round trip: the name becomes part of the test's name, so it may hold only
// letters, digits and underscores, and the options are passed to msgfmt.
struct RoundTrip
{
    const char *name;
    QString entries;
    QStringList options;
};

const QString kPlain = QStringLiteral("msgid \"Open\"\nmsgstr \"Öffnen\"\n\nmsgid \"Close\"\nmsgstr \"Schließen\"\n\n"
                                      "msgid \"a\\nb\"\nmsgstr \"c\\nd\"\n\n");
// The same msgid three times, told apart by the context alone; the entry without one must not be
// mixed up with the others.
const QString kContexts = QStringLiteral("msgctxt \"menu\"\nmsgid \"File\"\nmsgstr \"Datei\"\n\n"
                                         "msgctxt \"disk\"\nmsgid \"File\"\nmsgstr \"Akte\"\n\n"
                                         "msgid \"File\"\nmsgstr \"Datei ohne\"\n\n");
const QString kPlurals = QStringLiteral("msgid \"one file\"\nmsgid_plural \"%d files\"\n"
                                        "msgstr[0] \"eine Datei\"\nmsgstr[1] \"%d Dateien\"\n\n"
                                        "msgctxt \"x\"\nmsgid \"a day\"\nmsgid_plural \"days\"\n"
                                        "msgstr[0] \"ein Tag\"\nmsgstr[1] \"Tage\"\n\n");
// The <PRI...> parts depend on the platform, so msgfmt stores such strings as segments in tables
// of their own, apart from the plain ones. The entries cover a single string, a plural, and a
// mixture with a plain string.
const QString kSysdep = QStringLiteral("#, c-format\nmsgid \"size %<PRIu64> bytes\"\nmsgstr \"Größe %<PRIu64> Bytes\"\n\n"
                                       "msgid \"plain\"\nmsgstr \"schlicht\"\n\n"
                                       "#, c-format\nmsgid \"one %<PRId32> of %<PRIu64>\"\n"
                                       "msgid_plural \"many %<PRId32> of %<PRIu64>\"\n"
                                       "msgstr[0] \"ein %<PRId32> von %<PRIu64>\"\n"
                                       "msgstr[1] \"viele %<PRId32> von %<PRIu64>\"\n\n"
                                       "#, c-format\nmsgid \"%d of %<PRIu64>\"\nmsgstr \"%Id von %<PRIu64>\"\n\n");
// msgfmt leaves out empty and fuzzy translations by default, so besides the header only "kept"
// reaches the file.
const QString kUntranslated = QStringLiteral("msgid \"kept\"\nmsgstr \"behalten\"\n\n"
                                             "msgid \"empty\"\nmsgstr \"\"\n\n"
                                             "#, fuzzy\nmsgid \"fuzzy\"\nmsgstr \"unscharf\"\n\n");

class MoRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(MoRoundTrip, WritesBackWhatMsgfmtWrote)
{
    const QByteArray original = msgfmt(poWith(GetParam().entries), GetParam().options);
    // Stops here if msgfmt delivered nothing, so that a missing tool does not show up as a fault
    // of the reader.
    ASSERT_FALSE(original.isEmpty());
    const MoCatalogue cat = MoCatalogue::read(original);
    // The whole file is compared, so the order of the tables, the hash table and the byte order
    // have to survive as well as the strings.
    EXPECT_EQ(cat.write(), original);
}

INSTANTIATE_TEST_SUITE_P(
    Msgfmt, MoRoundTrip,
    ::testing::Values(RoundTrip{"HeaderOnly", QString(), {}}, RoundTrip{"Plain", kPlain, {}},
                      RoundTrip{"Contexts", kContexts, {}}, RoundTrip{"Plurals", kPlurals, {}},
                      RoundTrip{"Untranslated", kUntranslated, {}},
                      RoundTrip{"BigEndian", kPlain + kContexts + kPlurals, {QStringLiteral("--endianness=big")}},
                      RoundTrip{"NoHashTable", kPlain + kPlurals, {QStringLiteral("--no-hash")}},
                      RoundTrip{"ManyWithCollisions", manyEntries(3000), {}},
                      RoundTrip{"ManyBigEndian", manyEntries(500), {QStringLiteral("--endianness=big")}},
                      RoundTrip{"SystemDependent", kSysdep, {}},
                      RoundTrip{"SystemDependentBigEndian", kSysdep + kPlain, {QStringLiteral("--endianness=big")}},
                      RoundTrip{"SystemDependentNoHash", kSysdep + kContexts, {QStringLiteral("--no-hash")}}),
    [](const ::testing::TestParamInfo<RoundTrip> &info) { return std::string(info.param.name); });

TEST(MoCatalogue, EntriesInFileOrderWithTheirParts)
{
    const MoCatalogue cat = MoCatalogue::read(msgfmt(poWith(kContexts + kPlurals)));
    // The header that poWith adds, three entries with "File" and two plurals. The header's key is
    // empty, so it sorts first.
    ASSERT_EQ(cat.entries.size(), 6);
    EXPECT_EQ(cat.headerIndex(), 0);
    EXPECT_EQ(cat.charset(), "UTF-8");
    // msgfmt sorts by the key with its context: "File" < "disk\4File" < "menu\4File" < "one file" < "x\4a day".
    EXPECT_EQ(cat.entries.at(1).id(), "File");
    EXPECT_FALSE(cat.entries.at(1).hasContext());
    EXPECT_EQ(cat.entries.at(2).context(), "disk");
    EXPECT_EQ(cat.entries.at(2).id(), "File");
    EXPECT_EQ(cat.entries.at(2).translation, "Akte");
    const MoEntry &plural = cat.entries.at(4);
    EXPECT_TRUE(plural.isPlural());
    EXPECT_EQ(plural.id(), "one file");
    EXPECT_EQ(plural.idPlural(), "%d files");
    EXPECT_EQ(plural.forms(), (QVector<QByteArray>{"eine Datei", "%d Dateien"}));
    EXPECT_EQ(cat.entries.at(5).context(), "x");
    EXPECT_EQ(cat.entries.at(5).id(), "a day");
}

// One edit made in two ways: the text is set on an entry read from "before", and the same change
// is made in the source "after". An entry without a plural has form 0 only.
struct EditCase
{
    const char *name;
    QString before;
    QString after;
    int entry; // index in file order
    int form;
    QByteArray text;
};

class MoEdit : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(MoEdit, AnEditedCatalogueIsWhatMsgfmtMakesOfTheEditedSource)
{
    const EditCase &c = GetParam();
    MoCatalogue cat = MoCatalogue::read(msgfmt(c.before));
    MoEntry &e = cat.entries[c.entry];
    // forms() gives a list to work on, and the entry changes only when setForms puts it back.
    // Going through all the forms leaves the others of a plural as they were.
    QVector<QByteArray> forms = e.forms();
    forms[c.form] = c.text;
    e.setForms(forms);
    EXPECT_EQ(cat.write(), msgfmt(c.after));
}

// Entries are counted in file order, not source order: kPlain becomes header, Close, Open, "a\nb",
// so entry 1 is Close. In kSysdep the header and "plain" come first and the platform-dependent
// entries follow from 2 on. Each replace() works on a copy, as the shared sources are const.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MoEdit,
    ::testing::Values(
        EditCase{"Plain", poWith(kPlain), poWith(QString(kPlain).replace("Schließen", "Zumachen, länger")), 1, 0,
                 "Zumachen, länger"},
        EditCase{"Context", poWith(kContexts), poWith(QString(kContexts).replace("Akte", "Ordner")), 2, 0, "Ordner"},
        EditCase{"PluralForm", poWith(kPlurals), poWith(QString(kPlurals).replace("%d Dateien", "%d Dateien!")), 1, 1,
                 "%d Dateien!"},
        EditCase{"SystemDependent", poWith(kSysdep), poWith(QString(kSysdep).replace("Größe %<PRIu64> Bytes", "%<PRIu64> Bytes groß")),
                 2, 0, "%<PRIu64> Bytes groß"},
        EditCase{"SystemDependentPluralForm", poWith(kSysdep),
                 poWith(QString(kSysdep).replace("viele %<PRId32> von %<PRIu64>", "%<PRIu64>: %<PRId32>, %% mehr")), 3, 1,
                 "%<PRIu64>: %<PRId32>, %% mehr"},
        EditCase{"SystemDependentNewSegment", poWith(kSysdep),
                 poWith(QString(kSysdep).replace("%Id von %<PRIu64>", "%Id von %<PRIu64> (%<PRIx16>)")), 4, 0,
                 "%Id von %<PRIu64> (%<PRIx16>)"},
        EditCase{"Header", poWith(kPlain),
                 QString(kPlain).prepend("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"), 0, 0,
                 "Content-Type: text/plain; charset=UTF-8\n"}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

// Read by the one reader, refused by the editor with the reason.
void expectRefusedByTheEditorOnly(const QByteArray &bytes, const char *reason)
{
    // The first check proves that the bytes are a readable .mo file, so the refusal below comes
    // from the editor's own rules. The exception is caught by hand because its message is checked
    // too.
    EXPECT_NO_THROW(MoFile::read(bytes));
    try {
        MoCatalogue::read(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(reason))) << e.message().toStdString();
    }
}

// What the editor refuses on top of the reader: entries sharing their
// strings (a writer would lay each out again, without bound) and two entries
// with one key.
TEST(MoCatalogue, RefusesWhatItCannotWriteBack)
{
    MoCatalogue c;
    c.entries = {{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"a", "b"}, {"c", "d"}};
    QByteArray sameKey = c.write();
    // Byte 12 of a .mo header holds the offset of the table of keys, where each key takes 8 bytes,
    // length and position. Copying the 8 at +8 over those at +16 makes the third entry name the
    // key "a" of the second. The message counts entries from 1, hence 2 and 3.
    const int originals = qFromLittleEndian<quint32>(sameKey.constData() + 12);
    sameKey.replace(originals + 16, 8, sameKey.mid(originals + 8, 8));
    expectRefusedByTheEditorOnly(sameKey, "entries 2 and 3 have the same key");
}

TEST(MoCatalogue, OneRangeNamedByEveryEntryIsRefusedInTimeAndMemoryOfTheFile)
{
    // 60,000 entries in 960 KB, every one naming the whole file.
    const QByteArray mo = buildOneRangeMo(60000);
    expectRefusedByTheEditorOnly(mo, "more than the");
}

TEST(MoCatalogue, HashTableSizesAreMsgfmts)
{
    // next odd number at or above 4n/3 that msgfmt's prime test passes, at least 3
    const QVector<QPair<quint32, quint32>> sizes = {{0, 3}, {1, 3}, {2, 5}, {3, 5}, {6, 11}, {7, 11}, {10, 13}, {100, 137}};
    for (const auto &s : sizes)
        EXPECT_EQ(hashTableSize(s.first), s.second) << s.first;
}

TEST(MoCatalogue, HashIsPjwUpToTheFirstNul)
{
    // Each byte is added after a shift by 4 bits: "abc" goes 0x61, 0x672, 0x6783. In the
    // eight-byte case below the fold happens twice: at the seventh byte 0x12222221 becomes
    // 0x02222231, and at the eighth 0x22222321 becomes 0x02222301.
    EXPECT_EQ(hashpjw("a"), 0x61u);
    EXPECT_EQ(hashpjw("abc"), 0x6783u);
    EXPECT_EQ(hashpjw(QByteArray("ab\0cd", 5)), hashpjw("ab"));
    // Eight bytes in, the top nibble folds back into bits 4-7.
    EXPECT_EQ(hashpjw("\x11\x11\x11\x11\x11\x11\x11\x11"), 0x2222301u);
}

TEST(MoCatalogue, LoadAndSaveGoThroughTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("de.mo");
    const QByteArray bytes = msgfmt(poWith(kPlain));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed before loading, since bytes still in the buffer would be missing from the file.
    f.close();
    MoCatalogue cat = MoCatalogue::load(path);
    cat.save(path);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);
    // Both failures have to arrive as OSError: a file that is not there, and a save into a folder
    // that does not exist, which save() must not create.
    EXPECT_THROW(MoCatalogue::load(dir.filePath("missing.mo")), OSError);
    EXPECT_THROW(MoCatalogue().save(dir.filePath("no/such/dir/x.mo")), OSError);
}

} // namespace
