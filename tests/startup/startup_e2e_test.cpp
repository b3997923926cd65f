// The program run from a private copy of its directory, as a user starts it.
#include <support/mobuilder.h>
#include <support/programcopy.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString catalogue(const ProgramCopy &p)
{
    // The tests damage, replace or remove this file in their own copy before the program starts,
    // so it must be the catalogue of the language that a first start writes into its settings.
    return p.internal() + QStringLiteral("/locales/en_us/LC_MESSAGES/kestrom.mo.gz");
}

// There is no newline at the end, only the blank after the last equals sign. The sections for
// found tools are therefore appended with two newlines in front, and the cut files of the healing
// tests are measured against exactly these bytes.
const QByteArray kFirstStartIni = "[common]\nlanguage = en_us\n\n[dBaseProject]\n"
                                  "Form = Report = Program = Tables = Images = SQL = Other = ";
// The text ends with an empty line. Tests that check the end of the output need both newlines; the
// help test drops the last one.
const QByteArray kUsage = "Usage: kestrom --dbase   file.prg\n"
                          "       kestrom --pascal  file.pas\n"
                          "       kestrom --doxygen file.dox\n"
                          "       kestrom --exec    file.bin\n"
                          "       kestrom --gui\n\n";

// A PATH of its own holding stand-ins of the named tools.
QProcessEnvironment pathWith(const QTemporaryDir &dir, const QStringList &tools)
{
    // Each tool gets a folder of its own, so the settings show which tool was found where: doxygen
    // lies in bin-doxygen and chmcmd in bin-chmcmd.
    for (const QString &tool : tools) {
        const QString path = dir.filePath(QString("bin-%1/%1").arg(tool));
        writeFile(path, "#!/bin/sh\n");
        // A search along PATH passes over files that are not executable, so the bit is added to
        // the permissions the file already has.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }
    QStringList folders;
    for (const QString &tool : tools)
        folders << dir.filePath("bin-" + tool);
    // This folder is not created here. It keeps PATH from being empty when no tools are asked for;
    // with doxygen alone PATH is the bin-doxygen folder, a colon and this one.
    folders << dir.filePath("empty");
    QProcessEnvironment e;
    e.insert("PATH", folders.join(':'));
    return e;
}

TEST(FirstStart, CreatesSettingsLogAndLoadsThePackedCatalogue)
{
    ProgramCopy p;
    QTemporaryDir tools;
    // Without arguments the program still goes through its whole start-up, writing settings and
    // log and loading the catalogue, before it prints the usage and ends with 1.
    const RunResult r = p.run({}, pathWith(tools, {}));
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(p.internal() + "/kestrom.ini"), kFirstStartIni);
    const QString cat = catalogue(p);
    // The language comes first, then the path twice, then "packed" for a gzip file. A plain
    // catalogue under the same name prints "not packed" instead.
    EXPECT_TRUE(r.out.contains("en_us\n---> " + cat + "\n" + cat + "\npacked\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("OS:  Linux\nThe Application runs under Linux.\n"));
    EXPECT_TRUE(r.out.endsWith("no arguments given.\n" + kUsage)) << r.out.toStdString();
    const QString log = utf8Text(readFile(p.internal() + "/kestrom.log"));
    // Without the multiline option ^ and $ stand for the ends of the whole text, so the log must
    // hold exactly this one line.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3}: INFO: init ok: session start\.\.\.\n$)")
                    .match(log).hasMatch())
        << log.toStdString();
}

TEST(FirstStart, LogIsEmptiedAtEachStartAndSettingsAreKept)
{
    ProgramCopy p;
    // The first run creates both files, and the lines below overwrite them with known contents for
    // the second.
    p.run({});
    writeFile(p.internal() + "/kestrom.log", "old line\nold line\n");
    // These settings lack the dBaseProject section of a first start but hold one of the user's
    // own, and they must come through byte for byte.
    writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = en_us\n\n[doxygen]\npath = /x\n");
    p.run({});
    EXPECT_FALSE(readFile(p.internal() + "/kestrom.log").contains("old line"));
    EXPECT_EQ(readFile(p.internal() + "/kestrom.ini"), QByteArray("[common]\nlanguage = en_us\n\n[doxygen]\npath = /x\n"));
}

// The first start writes the folders of the tools it finds on PATH.
TEST(FirstStart, SettingsNameTheToolsFoundOnPath)
{
    struct Case
    {
        QStringList tools;
        const char *doxygenSection; // %1: the stand-in folder of a tool
    };
    // The four rows are both tools, each alone and none. chmcmd is written as hhc under the
    // doxygen section even when doxygen is missing, and with no tool the section is left out
    // altogether.
    for (const Case &c : {Case{{"doxygen", "chmcmd"}, "\n\n[doxygen]\npath = %1/bin-doxygen\nhhc = %1/bin-chmcmd"},
                          Case{{"doxygen"}, "\n\n[doxygen]\npath = %1/bin-doxygen"},
                          Case{{"chmcmd"}, "\n\n[doxygen]\nhhc = %1/bin-chmcmd"}, Case{{}, ""}}) {
        ProgramCopy p;
        QTemporaryDir tools;
        const RunResult r = p.run({}, pathWith(tools, c.tools));
        ASSERT_TRUE(r.finished);
        // arg() replaces every %1 in the section, so one call fills in the folder for both lines.
        EXPECT_EQ(utf8Text(readFile(p.internal() + "/kestrom.ini")),
                  QString(kFirstStartIni) + QString(c.doxygenSection).arg(tools.path()));
        // A later start keeps what it finds, whatever PATH holds then.
        const QByteArray first = readFile(p.internal() + "/kestrom.ini");
        // PATH now holds no tool at all, so a start that searched again and rewrote the file would
        // lose the folders.
        p.run({}, pathWith(tools, {}));
        EXPECT_EQ(readFile(p.internal() + "/kestrom.ini"), first);
    }
}

TEST(CommandLine, UnknownArgumentPrintsUsage)
{
    ProgramCopy p;
    const RunResult r = p.run({"--helpme"});
    EXPECT_EQ(r.exitCode, 1);
    // The check is on the end of the output because the start-up messages come before it.
    EXPECT_TRUE(r.out.endsWith("parameter unknown.\n" + kUsage)) << r.out.toStdString();
}

// Help and version answer before start-up: nothing else printed, no file written.
TEST(CommandLine, HelpAndVersionOnStandardOutputWithExitZero)
{
    for (const char *word : {"--help", "--version"}) {
        ProgramCopy p;
        QDir(p.internal() + "/locales").removeRecursively(); // would end any start-up
        // With the locales gone, an exit code of 0 proves that the word was answered before the
        // catalogue was looked for.
        const RunResult r = p.run({word});
        EXPECT_EQ(r.exitCode, 0) << word;
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(p.internal() + "/kestrom.ini")) << word;
        EXPECT_FALSE(QFile::exists(p.internal() + "/kestrom.log")) << word;
        if (QByteArray(word) == "--version") {
            // The version must be the only output: the name, a blank and at least two numbers
            // joined by dots.
            EXPECT_TRUE(QRegularExpression("^kestrom \\d+\\.\\d+(\\.\\d+)*\n$").match(r.out).hasMatch())
                << r.out.toStdString();
        } else {
            // The help goes on after the short usage, so one of the two closing newlines is cut
            // off before comparing.
            EXPECT_TRUE(r.out.startsWith(QString(kUsage).chopped(1))) << r.out.toStdString();
            // Each word must open a line of its own after two blanks and be followed by a blank,
            // so a mention inside a sentence does not count.
            for (const char *mode : {"--dbase", "--pascal", "--doxygen", "--exec", "--gui", "--help", "--version"})
                EXPECT_TRUE(r.out.contains(QString("\n  %1 ").arg(mode))) << mode << r.out.toStdString();
        }
    }
    // With anything after it, a word is an unknown mode again.
    ProgramCopy p;
    const RunResult r = p.run({"--version", "x"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("parameter unknown."));
}

TEST(CommandLine, ModesThatNeedAFileEndWithoutRunning)
{
    ProgramCopy p;
    // All three runs share one copy, so the later ones start with the settings that the first has
    // written.
    for (const char *mode : {"--exec", "--dbase", "--pascal"}) {
        const RunResult r = p.run({mode});
        EXPECT_EQ(r.exitCode, 1) << mode;
        // Neither word may appear: the run has to end before any parsing and must not claim to
        // have finished.
        EXPECT_FALSE(r.out.contains("Done.")) << mode;
        EXPECT_FALSE(r.out.contains("parse...")) << mode;
    }
}

TEST(CommandLine, ExecOfAMissingFileIsAnOsError)
{
    ProgramCopy p;
    const RunResult r = p.run({"--exec", "missing.bin"});
    EXPECT_EQ(r.exitCode, 1);
    // The path in the message is the relative one from the command line, just as it was given.
    EXPECT_TRUE(r.out.endsWith("OS error: [Errno 2] No such file or directory: 'missing.bin'\nabort.\n"))
        << r.out.toStdString();
}

// One way to break a program copy and the report it must lead to. The test calls prepare on a
// fresh copy, starts the program and searches standard output for tail.
struct BrokenStart
{
    // The name becomes part of the test's name, where only letters, digits and underscores are
    // allowed.
    const char *name;
    std::function<void(const ProgramCopy &)> prepare;
    // This is a regular expression, so brackets and dots meant literally need care. It is tied to
    // the end of the output only in rows that close with $.
    const char *tail; // what the output ends with
};

// GoogleTest calls this to show a parameter; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const BrokenStart &c, std::ostream *os)
{
    *os << c.name;
}

class BrokenStartUp : public ::testing::TestWithParam<BrokenStart> {};

TEST_P(BrokenStartUp, EndsWithItsReportAndExitCodeOne)
{
    ProgramCopy p;
    // The damage has to be done before the program starts, since all of it concerns files that are
    // read during start-up.
    GetParam().prepare(p);
    const RunResult r = p.run({"--gui"});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    // The option lets a dot match newlines too. As ^ and $ mean only the ends of the whole output,
    // the rows write (^|\n) where a line must begin.
    const QRegularExpression tail(QString::fromUtf8(GetParam().tail), QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(tail.match(r.out).hasMatch()) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("Done."));
}

// The expected texts repeat the program's messages letter for letter, odd spellings included. Rows
// whose report goes on with details not worth fixing, such as a source line, either use a pattern
// for them or leave out the closing $.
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
                        // A section that appears twice gets the same short report as a file that
                        // cannot be parsed, not the KeyError of a missing section or option.
                        writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = en_us\n[common]\n");
                    },
                    "Exception: config error occur.\nabort.\n$"},
        BrokenStart{"BigEndianCatalogue",
                    [](const ProgramCopy &p) {
                        // The bytes are written without gzip, which the program accepts under this
                        // name. The refusal therefore comes from the content, with the message for
                        // a failed load and not the ValueError of the gzip rows.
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
                        // Half of a gzip file still starts with a valid header, so it is
                        // recognised as packed and fails only while it is being unpacked.
                        writeFile(catalogue(p), gz.left(gz.size() / 2));
                    },
                    "\nException occur during handle language:\ntype : ValueError\n"},
        BrokenStart{"CatalogueMissing", [](const ProgramCopy &p) { QFile::remove(catalogue(p)); },
                    "\nError: gzfile directory exists, but file could not found.\nabort.\n$"},
        BrokenStart{"CatalogueIsADirectory",
                    [](const ProgramCopy &p) {
                        // The file must go first, because no directory can be made where a file of
                        // that name stands.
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
                        // The output has the language followed directly by the error. The line
                        // with the arrow and the path, which an unknown but well-formed language
                        // still gets, must not appear.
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
    // Adding 16 to the window bits tells zlib to expect a gzip header and trailer instead of its
    // own format.
    inflateInit2(&zs, 16 + MAX_WBITS);
    // inflate is called only once, so the buffer must take the whole catalogue. If 8 MiB were too
    // little, the result would not be Z_STREAM_END and the test would stop at the check.
    QByteArray plain(8 * 1024 * 1024, '\0');
    // next_in is not declared const by default in zlib, although inflate only reads from it; hence
    // the cast.
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.data()));
    zs.avail_in = uInt(gz.size());
    zs.next_out = reinterpret_cast<Bytef *>(plain.data());
    zs.avail_out = uInt(plain.size());
    ASSERT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    // The buffer is cut to the bytes really produced, or the catalogue would be written with a
    // long tail of zeros.
    plain.resize(int(zs.total_out));
    inflateEnd(&zs);
    writeFile(catalogue(p), plain);
    // An unknown argument is rejected only after the catalogue is loaded, so this short run shows
    // both the "not packed" line and the normal end.
    const RunResult r = p.run({"--unknown"});
    EXPECT_TRUE(r.out.contains("\nnot packed\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("parameter unknown."));
}

} // namespace

namespace {

// Bytes only an interrupted first start can have left are the program's own
// to mend; it writes the file again, says so, and goes on.
TEST(SettingsHealing, CutFirstStartFileIsWrittenAgainWithANote)
{
    // The cuts run from nothing at all to the middle of the tools section. The first 28 bytes end
    // just after the bracket that opens [dBaseProject], and chopped(1) lacks only the final blank.
    for (const QByteArray &cut : {QByteArray(), QByteArray("[common]\nlangu"), kFirstStartIni.left(28),
                                  kFirstStartIni.chopped(1), kFirstStartIni + "\n\n[doxy",
                                  kFirstStartIni + "\n\n[doxygen]\npa"}) {
        ProgramCopy p;
        QTemporaryDir tools;
        writeFile(p.internal() + "/kestrom.ini", cut);
        const RunResult r = p.run({}, pathWith(tools, {"doxygen"}));
        // The file is made anew and not merely completed: whatever the cut, the result is the full
        // first start text with the tools that PATH holds now.
        const QByteArray healed = kFirstStartIni + "\n\n[doxygen]\npath = " + tools.filePath("bin-doxygen").toUtf8();
        EXPECT_EQ(readFile(p.internal() + "/kestrom.ini"), healed) << cut.constData();
        EXPECT_TRUE(r.out.contains("info: config: '" + p.internal() + "/kestrom.ini' was left incomplete"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith("no arguments given.\n" + kUsage)) << r.out.toStdString();
    }
}

// A failed first start (here: no file may grow at all, which kills the
// process at its first write) leaves nothing that breaks the next one.
// Files that hold every section of a first start are the user's: kept as
// they are, whatever the checks later say about them.
TEST(SettingsHealing, WholeFilesAreLeftAlone)
{
    // The first text is one blank longer than a cut file of the test above, and that makes it
    // whole. The last has both sections but other contents, so it counts as the user's.
    for (const QByteArray &whole : {kFirstStartIni, kFirstStartIni + "\n\n[doxygen]\npath = /x\n",
                                    QByteArray("[common]\nlanguage = en_us\n\n[dBaseProject]\nForm = a\n")}) {
        ProgramCopy p;
        QTemporaryDir tools;
        writeFile(p.internal() + "/kestrom.ini", whole);
        // Both tools can be found here, yet no section for them may be added to a file that
        // already exists in full.
        const RunResult r = p.run({}, pathWith(tools, {"doxygen", "chmcmd"}));
        EXPECT_EQ(readFile(p.internal() + "/kestrom.ini"), whole);
        EXPECT_FALSE(r.out.contains("info: config:")) << r.out.toStdString();
    }
}

TEST(SettingsHealing, AFailedFirstStartDoesNotBreakTheNext)
{
    ProgramCopy p;
    QProcess sh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program is started through a shell here and not by run(), so the test sets the
    // environment itself. The offscreen platform lets Qt work without a display.
    env.insert("KESTROM_BATCH", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    sh.setProcessEnvironment(env);
    sh.setWorkingDirectory(p.dir());
    // With -c the first argument after the script becomes $0, here the program. exec puts it in
    // the place of the shell, so the limit holds for it and the exit status is its own.
    sh.start("/bin/sh", {"-c", "ulimit -f 0; exec \"$0\"", p.binary()});
    ASSERT_TRUE(sh.waitForFinished(60000));
    // Being killed by a signal and ending with an error code both count as failure; only a normal
    // exit with 0 does not.
    EXPECT_FALSE(sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0);
    const QString ini = p.internal() + "/kestrom.ini";
    // The failed run may leave no file or a complete one, but nothing in between. The next start
    // then has to succeed without the limit.
    EXPECT_TRUE(!QFile::exists(ini) || readFile(ini).startsWith(kFirstStartIni)) << readFile(ini).constData();
    const RunResult r = p.run({});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("no arguments given.\n" + kUsage)) << r.out.toStdString();
    EXPECT_TRUE(readFile(ini).startsWith(kFirstStartIni));
}

// Makes the program folder someone else's: the program then keeps its files
// in the XDG folders.
void giveAway(const QString &dir)
{
    const QByteArray path = QFile::encodeName(dir);
    // Permission bits do not hold root back, so root gives the folder to another user. An ordinary
    // user cannot do that and takes away the write permission instead.
    if (geteuid() == 0)
        ASSERT_EQ(chown(path.constData(), 65534, 65534), 0);
    else
        ASSERT_EQ(chmod(path.constData(), 0555), 0);
}

// A program folder of someone else (a shared copy, a read-only one) runs;
// what it writes goes into the XDG folders of the user who started it.
TEST(SharedProgramFolder, RunsWithTheUsersOwnFiles)
{
    ProgramCopy p;
    giveAway(p.internal());
    // The listing is taken before the run, so that any file or folder the program adds to its own
    // directory shows up as a difference.
    const QStringList before = QDir(p.internal()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QTemporaryDir home;
    QProcessEnvironment e;
    e.insert("HOME", home.path());
    // Only the cache folder is named by a variable, outside its default place. The other three
    // must be derived from HOME, so one run covers both ways.
    e.insert("XDG_CACHE_HOME", home.filePath("cache"));
    // The sample lies in the folder that was given away, so it can be read but its compiled file
    // has to go elsewhere.
    const RunResult r = p.run({"--dbase", p.internal() + "/samples/demo.prg"}, e);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Hello, World!")) << r.out.toStdString();
    EXPECT_EQ(QDir(p.internal()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The settings go to the config folder, the log to state, the compiled program to cache and
    // the generated page to data.
    for (const QString &f : {home.filePath(".config/kestrom/kestrom.ini"), home.filePath(".local/state/kestrom/kestrom.log"),
                             home.filePath("cache/kestrom/demo.bin"), home.filePath(".local/share/kestrom/temp/test.html")})
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
}

// Like BrokenStart, but prepare also returns the environment for the run and may put obstacles
// into the home folder, which is empty at first.
struct FailureCase
{
    const char *name;
    std::function<QProcessEnvironment(const ProgramCopy &, const QTemporaryDir &)> prepare;
    // The placeholders stand for paths known only at run time; the test fills them in before it
    // compiles the pattern.
    const char *box; // a pattern of the box's text; %1 the copy's folder, %2 the home folder
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartupFailureBox : public ::testing::TestWithParam<FailureCase> {};

// A start-up that fails says so in a box as well as on standard output (a
// program started from a desktop has no terminal), naming what to do.
TEST_P(StartupFailureBox, NamesThePlaceAndWhatToDo)
{
    ProgramCopy p;
    QTemporaryDir home;
    QProcessEnvironment e = GetParam().prepare(p, home);
    // HOME is added after prepare, so every row runs with the temporary home and needs to set only
    // what is special to it.
    e.insert("HOME", home.path());
    const RunResult r = p.run({"--gui"}, e);
    EXPECT_EQ(r.exitCode, 1);
    // A plain error closes with "abort." while an exception report closes with its source line,
    // and the rows contain both kinds.
    EXPECT_TRUE(r.out.endsWith("abort.\n") || r.out.contains("\nline : ")) << r.out.toStdString();
    const QString pattern = QString(GetParam().box)
                                .replace("%1", QRegularExpression::escape(p.dir()))
                                .replace("%2", QRegularExpression::escape(home.path()));
    const QRegularExpression box("(^|\n)\\[Error:\\]\n" + pattern, QRegularExpression::DotMatchesEverythingOption);
    // The text of the box is looked for on standard error, under its title, while the report
    // itself goes to standard output.
    EXPECT_TRUE(box.match(r.err).hasMatch()) << r.err.toStdString();
    // A failure must not be reported by two boxes, for example once where it happens and again
    // further up.
    EXPECT_EQ(r.err.count("[Error:]"), 1) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailureBox,
    ::testing::Values(
        FailureCase{"SettingsFolderCannotBeMade",
                    [](const ProgramCopy &p, const QTemporaryDir &home) {
                        // Only when the program folder belongs to someone else are the XDG folders
                        // used, so the rows about those folders have to begin with this.
                        giveAway(p.internal());
                        writeFile(home.filePath("file"), "not a folder");
                        QProcessEnvironment e;
                        // The path leads through a regular file, so the folder cannot be created
                        // by anyone, not even by root.
                        e.insert("XDG_CONFIG_HOME", home.filePath("file/config"));
                        return e;
                    },
                    "Exception occur at module import:\ntype : OSError\n.*\n\nkestrom keeps its files in\n"
                    "%2/file/config/kestrom\nThat folder and the files in it must belong to you"},
        FailureCase{"LogFolderCannotBeMade",
                    [](const ProgramCopy &p, const QTemporaryDir &home) {
                        giveAway(p.internal());
                        // A file stands where the state folder should be. The settings folder is
                        // not affected, so the start gets as far as the log and the box names that
                        // place.
                        writeFile(home.filePath(".local/state"), "not a folder");
                        return QProcessEnvironment();
                    },
                    "Exception occur at module import:\ntype : OSError\n.*\n\nkestrom keeps its files in\n"
                    "%2/\\.local/state/kestrom\n"},
        FailureCase{"SettingsCannotBeRead",
                    [](const ProgramCopy &p, const QTemporaryDir &) {
                        // A folder under the name of the settings file cannot be read as a file by
                        // any user; taking away permissions would not stop root.
                        QDir().mkpath(p.internal() + "/kestrom.ini");
                        return QProcessEnvironment();
                    },
                    "Exception occur at module import:\ntype : OSError\n.*\n\nCorrect the settings file\n%1/_internal/kestrom.ini\nor remove it: "
                    "kestrom then writes a new one with its defaults\\.\n"},
        FailureCase{"SettingsCannotBeParsed",
                    [](const ProgramCopy &p, const QTemporaryDir &) {
                        // A line before the first section header makes the file impossible to
                        // parse. The advice then concerns the settings file, not the installation.
                        writeFile(p.internal() + "/kestrom.ini", "language = en_us\n");
                        return QProcessEnvironment();
                    },
                    "Exception: config error occur\\.\n\nCorrect the settings file\n%1/_internal/kestrom.ini\n"},
        FailureCase{"SettingsLackTheLanguage",
                    [](const ProgramCopy &p, const QTemporaryDir &) {
                        writeFile(p.internal() + "/kestrom.ini", "[common]\nother = 1\n");
                        return QProcessEnvironment();
                    },
                    "Exception occur at module import:\ntype : KeyError\n.*\n\nCorrect the settings file\n%1/_internal/kestrom.ini\n"},
        FailureCase{"CatalogueMissing",
                    [](const ProgramCopy &p, const QTemporaryDir &) {
                        // Damage to the program's own data gets other advice than a bad settings
                        // file: the user cannot correct it and is told to install again.
                        QFile::remove(catalogue(p));
                        return QProcessEnvironment();
                    },
                    "Error: gzfile directory exists, but file could not found\\.\n\nThe program's data in\n"
                    "%1/_internal\nis missing or damaged\\. Install kestrom again\\.\n"},
        FailureCase{"LocalesMissing",
                    [](const ProgramCopy &p, const QTemporaryDir &) {
                        // The whole folder is missing here, not just one catalogue; the message
                        // differs, but the box gives the same advice about the program's data.
                        QDir(p.internal() + "/locales").removeRecursively();
                        return QProcessEnvironment();
                    },
                    "Error: loacles directory not found\\.\n\nThe program's data in\n%1/_internal\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
