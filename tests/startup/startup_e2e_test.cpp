// The program run from a private copy of its directory, as a user starts it.
#include <support/mobuilder.h>
#include <support/programcopy.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QString catalogue(const ProgramCopy &p)
{
    return p.internal() + QStringLiteral("/locales/en_us/LC_MESSAGES/kestrom.mo.gz");
}

TEST(FirstStart, CreatesSettingsLogAndLoadsThePackedCatalogue)
{
    ProgramCopy p;
    const RunResult r = p.run({});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(p.internal() + "/kestrom.ini"),
              QByteArray("[common]\nlanguage = en_us\n\n[dBaseProject]\n"
                         "Form = Report = Program = Tables = Images = SQL = Other = "));
    const QString cat = catalogue(p);
    EXPECT_TRUE(r.out.contains("en_us\n---> " + cat + "\n" + cat + "\npacked\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("OS:  Linux\nThe Application runs under Linux.\n"));
    EXPECT_TRUE(r.out.endsWith("no arguments given.\n")) << r.out.toStdString();
    const QString log = utf8Text(readFile(p.internal() + "/kestrom.log"));
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3}: INFO: init ok: session start\.\.\.\n$)")
                    .match(log).hasMatch())
        << log.toStdString();
}

TEST(FirstStart, LogIsEmptiedAtEachStartAndSettingsAreKept)
{
    ProgramCopy p;
    p.run({});
    writeFile(p.internal() + "/kestrom.log", "old line\nold line\n");
    writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = en_us\n\n[doxygen]\npath = /x\n");
    p.run({});
    EXPECT_FALSE(readFile(p.internal() + "/kestrom.log").contains("old line"));
    EXPECT_EQ(readFile(p.internal() + "/kestrom.ini"), QByteArray("[common]\nlanguage = en_us\n\n[doxygen]\npath = /x\n"));
}

TEST(CommandLine, UnknownArgumentPrintsUsage)
{
    ProgramCopy p;
    const RunResult r = p.run({"--help"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("parameter unknown.\n"
                               "Usage: kestrom --dbase   file.prg\n"
                               "       kestrom --pascal  file.pas\n"
                               "       kestrom --doxygen file.dox\n"
                               "       kestrom --exec    file.bin\n"
                               "       kestrom --gui\n\n"))
        << r.out.toStdString();
}

TEST(CommandLine, ModesThatNeedAFileEndWithoutRunning)
{
    ProgramCopy p;
    for (const char *mode : {"--exec", "--dbase", "--pascal"}) {
        const RunResult r = p.run({mode});
        EXPECT_EQ(r.exitCode, 1) << mode;
        EXPECT_FALSE(r.out.contains("Done.")) << mode;
        EXPECT_FALSE(r.out.contains("parse...")) << mode;
    }
}

TEST(CommandLine, ExecOfAMissingFileIsAnOsError)
{
    ProgramCopy p;
    const RunResult r = p.run({"--exec", "missing.bin"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("OS error: [Errno 2] No such file or directory: 'missing.bin'\nabort.\n"))
        << r.out.toStdString();
}

struct BrokenStart
{
    const char *name;
    std::function<void(const ProgramCopy &)> prepare;
    const char *tail; // what the output ends with
};

void PrintTo(const BrokenStart &c, std::ostream *os)
{
    *os << c.name;
}

class BrokenStartUp : public ::testing::TestWithParam<BrokenStart> {};

TEST_P(BrokenStartUp, EndsWithItsReportAndExitCodeOne)
{
    ProgramCopy p;
    GetParam().prepare(p);
    const RunResult r = p.run({"--gui"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    const QRegularExpression tail(QString::fromUtf8(GetParam().tail), QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(tail.match(r.out).hasMatch()) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("Done."));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStartUp,
    ::testing::Values(
        BrokenStart{"MissingLocales", [](const ProgramCopy &p) { QDir(p.internal() + "/locales").removeRecursively(); },
                    "(^|\n)Error: loacles directory not found.\nabort.\n$"},
        BrokenStart{"IniWithoutLanguage",
                    [](const ProgramCopy &p) { writeFile(p.internal() + "/kestrom.ini", "[common]\nother = 1\n"); },
                    "(^|\n)Exception occur at module import:\ntype : KeyError\nvalue: No option 'language' in section: "
                    "'common'\n-{40}\nfile : .*\nline : \\d+\n$"},
        BrokenStart{"IniWithoutCommon",
                    [](const ProgramCopy &p) { writeFile(p.internal() + "/kestrom.ini", "[other]\nx = 1\n"); },
                    "(^|\n)Exception occur at module import:\ntype : KeyError\nvalue: No section: 'common'\n"},
        BrokenStart{"UnparsableIni",
                    [](const ProgramCopy &p) { writeFile(p.internal() + "/kestrom.ini", "language = en_us\n"); },
                    "^(run in [a-z]+\n)*Exception: config error occur.\nabort.\n$"},
        BrokenStart{"DuplicateSection",
                    [](const ProgramCopy &p) {
                        writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = en_us\n[common]\n");
                    },
                    "Exception: config error occur.\nabort.\n$"},
        BrokenStart{"BigEndianCatalogue",
                    [](const ProgramCopy &p) {
                        writeFile(catalogue(p), QByteArray::fromHex("950412de00000000000000001c0000001c000000"));
                    },
                    "\nError: language mo file could not be load.\nabort.\n$"},
        BrokenStart{"GzipOfSomethingElse",
                    [](const ProgramCopy &p) { writeFile(catalogue(p), gzipBytes("this is no catalogue at all")); },
                    "\nException occur during handle language:\ntype : ValueError\nvalue: .+\n-{40}\n"
                    "file : .*mofile\\.cpp\nllline : \\d+\n$"},
        BrokenStart{"DamagedGzip",
                    [](const ProgramCopy &p) {
                        QByteArray gz = readFile(catalogue(p));
                        writeFile(catalogue(p), gz.left(gz.size() / 2));
                    },
                    "\nException occur during handle language:\ntype : ValueError\n"},
        BrokenStart{"CatalogueMissing", [](const ProgramCopy &p) { QFile::remove(catalogue(p)); },
                    "\nError: gzfile directory exists, but file could not found.\nabort.\n$"},
        BrokenStart{"CatalogueIsADirectory",
                    [](const ProgramCopy &p) {
                        QFile::remove(catalogue(p));
                        QDir().mkpath(catalogue(p));
                    },
                    "\nError: gzfile is not a file.\nabort.\n$"},
        BrokenStart{"UnknownLanguage",
                    [](const ProgramCopy &p) { writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = xx_yy\n"); },
                    "xx_yy\n---> .*/locales/xx_yy/LC_MESSAGES/kestrom.mo.gz\n.*could not found.\nabort.\n$"},
        // Not a tag: reported as a missing catalogue, never joined into a path.
        BrokenStart{"LanguageLeavingTheDirectory",
                    [](const ProgramCopy &p) {
                        writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = ../../../../etc\n");
                    },
                    "(^|\n)\\.\\./\\.\\./\\.\\./\\.\\./etc\nError: gzfile directory exists, but file could not found.\nabort.\n$"},
        BrokenStart{"LanguageWithABlank",
                    [](const ProgramCopy &p) { writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = en us\n"); },
                    "(^|\n)en us\nError: gzfile directory exists, but file could not found.\nabort.\n$"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Catalogue, UncompressedCatalogueUnderTheGzName)
{
    ProgramCopy p;
    const QByteArray gz = readFile(catalogue(p));
    // Inflate with zlib directly: the file must hold a plain catalogue afterwards.
    z_stream zs{};
    inflateInit2(&zs, 16 + MAX_WBITS);
    QByteArray plain(8 * 1024 * 1024, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.data()));
    zs.avail_in = uInt(gz.size());
    zs.next_out = reinterpret_cast<Bytef *>(plain.data());
    zs.avail_out = uInt(plain.size());
    ASSERT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    plain.resize(int(zs.total_out));
    inflateEnd(&zs);
    writeFile(catalogue(p), plain);
    const RunResult r = p.run({"--help"});
    EXPECT_TRUE(r.out.contains("\nnot packed\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("parameter unknown."));
}

} // namespace
