// .po files through the editor's document: read and written back unedited
// they come out byte for byte; an edit changes only its msgstr lines; the
// compiled catalogue is what msgfmt makes of the same text.
#include <support/msgfmtfixture.h>

#include <locales/cataloguedocument.h>
#include <locales/pofile.h>
#include <startup/errors.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kPo = "# Translators' notes\n"
                       "msgid \"\"\n"
                       "msgstr \"\"\n"
                       "\"Project-Id-Version: t 1.0\\n\"\n"
                       "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                       "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n"
                       "\n"
                       "#. extracted\n"
                       "#: src/a.c:10\n"
                       "msgid \"Open\"\n"
                       "msgstr \"\xc3\x96\" \"ffnen\"\n"
                       "\n\n"
                       "#, fuzzy\n"
                       "msgctxt \"menu\"\n"
                       "msgid \"File\"\n"
                       "msgstr \"Datei\"\n"
                       "\n"
                       "#, c-format\n"
                       "msgid \"one file\"\n"
                       "msgid_plural \"%d files\"\n"
                       "msgstr[0] \"eine Datei\"\n"
                       "msgstr[1] \"%d Dateien\"\n"
                       "\n"
                       "msgid \"\"\n"
                       "\"two\\n\"\n"
                       "\"lines\\t\\\"q\\\"\"\n"
                       "msgstr \"\"\n"
                       "\n"
                       "msgid \"untranslated plural\"\n"
                       "msgid_plural \"plurals\"\n"
                       "msgstr[0] \"\"\n"
                       "msgstr[1] \"\"\n"
                       "\n"
                       "#~ msgid \"gone\"\n"
                       "#~ msgstr \"weg\"\n";

QByteArray systemDependentSource()
{
    return poWith(QStringLiteral("#, c-format\nmsgid \"size %<PRIu64> bytes\"\nmsgstr \"Größe %<PRIu64> Bytes\"\n\n"
                                 "msgid \"plain\"\nmsgstr \"schlicht\"\n\n"
                                 "#, c-format\nmsgid \"one %<PRId32> of %<PRIu64>\"\n"
                                 "msgid_plural \"many %<PRId32> of %<PRIu64>\"\n"
                                 "msgstr[0] \"ein %<PRId32> von %<PRIu64>\"\n"
                                 "msgstr[1] \"viele %<PRId32> von %<PRIu64>\"\n\n"))
        .toUtf8();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(PoFile, ReadsEntriesAndWritesThemBackAsTheyStood)
{
    const PoFile po = PoFile::read(kPo);
    ASSERT_EQ(po.entries.size(), 7);
    EXPECT_EQ(po.entries.at(1).forms, QVector<QByteArray>{"Öffnen"});
    EXPECT_TRUE(po.entries.at(2).fuzzy);
    EXPECT_EQ(po.entries.at(2).context, "menu");
    EXPECT_TRUE(po.entries.at(3).plural);
    EXPECT_TRUE(po.entries.at(3).cFormat);
    EXPECT_EQ(po.entries.at(4).id, "two\nlines\t\"q\"");
    EXPECT_TRUE(po.entries.at(6).obsolete);
    EXPECT_EQ(po.write(), kPo);
    for (const QByteArray &bad : {QByteArray("msgid \"a\"\n"), QByteArray("msgid \"a\nmsgstr \"\"\n"),
                                  QByteArray("msgstr \"a\"\n"), QByteArray("garbage\n")})
        EXPECT_THROW(PoFile::read(bad), ValueError) << bad.constData();
}

// Translations msgfmt finds malformed are refused on reading: taken as extra
// forms, they were lost on the first save of an edit.
TEST(PoFile, MsgstrLinesOutOfShapeAreRefusedAsMsgfmtRefusesThem)
{
    for (const QByteArray &bad : {QByteArray("msgid \"x\"\nmsgstr \"a\"\nmsgstr \"b\"\n"),
                                  QByteArray("msgid \"x\"\nmsgstr[0] \"a\"\n"),
                                  QByteArray("msgid \"x\"\nmsgid_plural \"xs\"\nmsgstr \"a\"\n"),
                                  QByteArray("msgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"a\"\nmsgstr \"b\"\n"),
                                  QByteArray("msgid \"x\"\nmsgstr \"a\"\nmsgid_plural \"xs\"\n"),
                                  QByteArray("msgctxt \"c\"\nmsgid_plural \"xs\"\nmsgid \"x\"\nmsgstr[0] \"a\"\n")}) {
        SCOPED_TRACE(bad.constData());
        EXPECT_THROW(PoFile::read(bad), ValueError);
        EXPECT_FALSE(msgfmtChecks(QString::fromUtf8(bad)));
    }
}

// A NUL inside a string (raw or escaped) would split a translation into
// forms its entry does not have, and the first save of an edit lost them.
TEST(PoFile, NulCharactersInStringsAreRefused)
{
    for (const QByteArray &bad : {QByteArray("msgid \"x\"\nmsgstr \"a\0b\"\n", 22), QByteArray("msgid \"x\"\nmsgstr \"a\\0b\"\n"),
                                  QByteArray("msgid \"x\"\nmsgstr \"a\\x00\"\n"), QByteArray("msgid \"x\"\nmsgstr \"a\\400\"\n"),
                                  QByteArray("msgid \"x\\0y\"\nmsgstr \"a\"\n")}) {
        SCOPED_TRACE(bad.toHex().constData());
        EXPECT_THROW(PoFile::read(bad), ValueError);
    }
    EXPECT_EQ(PoFile::read("msgid \"x\"\nmsgstr \"a\\001b\"\n").entries.at(0).forms, QVector<QByteArray>{"a\001b"});
}

TEST(PoFile, EditsChangeTheirMsgstrOnlyAndCompileAsMsgfmt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("de.po");
    put(path, kPo);
    CatalogueDocument doc;
    doc.load(path);
    ASSERT_EQ(doc.listed().size(), 5);
    EXPECT_TRUE(doc.isFuzzy(doc.listed().at(1)));
    EXPECT_FALSE(doc.isTranslated(doc.listed().at(3)));
    doc.save();
    EXPECT_EQ(fileBytes(path), kPo) << "an unedited file is written as it was";

    doc.setForm(doc.listed().at(0), 0, QStringLiteral("Öffnen…"));
    doc.setForm(doc.listed().at(3), 0, QStringLiteral("zwei\nZeilen"));
    doc.setForm(doc.listed().at(2), 1, QStringLiteral("%d Dateien!"));
    doc.save();
    QByteArray expected = kPo;
    expected.replace("msgstr \"\xc3\x96\" \"ffnen\"\n", "msgstr \"Öffnen…\"\n");
    expected.replace("msgstr[1] \"%d Dateien\"\n", "msgstr[1] \"%d Dateien!\"\n");
    expected.replace("\"lines\\t\\\"q\\\"\"\nmsgstr \"\"\n", "\"lines\\t\\\"q\\\"\"\nmsgstr \"\"\n\"zwei\\n\"\n\"Zeilen\"\n");
    EXPECT_EQ(fileBytes(path), expected);
    EXPECT_FALSE(doc.isModified());

    const QString mo = dir.filePath("de.mo");
    doc.compileTo(mo);
    EXPECT_EQ(fileBytes(mo), msgfmtBytes(expected));
}

// The .po text loaded and compiled gives msgfmt's bytes.
void expectCompiledAsMsgfmt(const QByteArray &po)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sys.po");
    put(path, po);
    CatalogueDocument doc;
    doc.load(path);
    doc.compileTo(dir.filePath("sys.mo"));
    EXPECT_EQ(fileBytes(dir.filePath("sys.mo")), msgfmtBytes(po));
}

TEST(PoFile, SystemDependentEntriesCompileAsMsgfmt)
{
    expectCompiledAsMsgfmt(systemDependentSource());
}

// Where msgfmt cuts a C format string: at "<PRI...>" names and the "I" flag
// of a valid string only ("%%<" is no directive, an invalid translation
// stays whole, "I" in an identifier is no flag).
TEST(PoFile, SystemDependentEdgesCompileAsMsgfmt)
{
    const struct
    {
        const char *id;
        const char *translation;
    } cases[] = {
        {"%d", "%Id"},
        {"x %Id", "%d"},
        {"%d", "%5<PRIu64>"},
        {"%d", "%%<PRIu64>"},
        {"%d of %<PRIu64>", "%Id von %<PRIu64>"},
        {"a %<PRIu64>", "%<PRIu64> %y"},
        {"a %<PRIu64>", "%<FOO> %<PRIu64>"},
        {"%1$<PRIu64> %2$s", "%2$s %1$<PRIu64>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " -> " + c.translation);
        expectCompiledAsMsgfmt(poWith(QStringLiteral("#, c-format\nmsgid \"%1\"\nmsgstr \"%2\"\n\n")
                                          .arg(QString::fromUtf8(c.id), QString::fromUtf8(c.translation)))
                                   .toUtf8());
    }
}

TEST(PoFile, DuplicateDefinitionIsNotCompiled)
{
    // msgfmt refuses such a file; compiled, the editor could not open the
    // catalogue it made. A context makes a key of its own; obsolete entries
    // do not count.
    const QByteArray po = poWith(QStringLiteral("msgctxt \"menu\"\nmsgid \"Open\"\nmsgstr \"Öffnen\"\n\n"
                                                "msgid \"Open\"\nmsgstr \"Öffnen\"\n\n"
                                                "#~ msgid \"Open\"\n#~ msgstr \"Alt\"\n\n"
                                                "#, fuzzy\nmsgid \"Open\"\nmsgstr \"Auf\"\n"))
                              .toUtf8();
    QTemporaryDir dir;
    const QString path = dir.filePath("dup.po");
    put(path, po);
    CatalogueDocument doc;
    doc.load(path);
    const QString mo = dir.filePath("dup.mo");
    try {
        doc.compileTo(mo);
        FAIL() << "compiled";
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("duplicate message definition: entries 3 and 5 both define \"Open\"")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(mo));
    EXPECT_FALSE(msgfmtChecks(QString::fromUtf8(po))) << "msgfmt refuses it too";

    // A key with a NUL (for msgfmt it ends there: this one would be the
    // header's) is refused when the file is read.
    put(path, poWith(QString()).toUtf8() + QByteArray("msgid \"\0\0x\"\nmsgstr \"y\"\n", 23));
    EXPECT_THROW(doc.load(path), ValueError);
    EXPECT_FALSE(QFile::exists(mo));
}

} // namespace
