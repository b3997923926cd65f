// "kestrom --gui" run from a private copy of the program, as a user starts it.
#include <support/testcatalogue.h>

#include <support/programcopy.h>

#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Ends right after "Other = " with no newline, so any text appended to it must bring its own line
// break first. That is why the non-empty extras in kChecks start with "\n\n[doxygen]".
const QByteArray kFirstStartIni = "[common]\nlanguage = en_us\n\n[dBaseProject]\n"
                                  "Form = Report = Program = Tables = Images = SQL = Other = ";
// "# " plus 78 dashes makes a line of exactly 80 characters; the default Doxyfile is compared
// against it byte for byte.
const QString kRule = "# " + QString(78, '-');

QProcessEnvironment env(std::initializer_list<std::pair<const char *, QString>> vars)
{
    // A default-constructed QProcessEnvironment is empty, so the result holds the listed variables
    // and nothing from the environment the tests themselves run in.
    QProcessEnvironment e;
    for (const auto &v : vars)
        e.insert(v.first, v.second);
    return e;
}

// Both tool paths known: start-up goes on to the window.
QProcessEnvironment toolsKnown()
{
    // The folders only have to be named: a case in kChecks passes with both variables set to empty
    // text, so a test using this helper does not depend on either tool being installed there.
    return env({{"DOXYGEN_PATH", "/usr/bin"}, {"DOXYHHC_PATH", "/opt/hhc"}});
}

// A kestrom.ini as the first start writes it, plus the given lines.
void settings(const ProgramCopy &p, const QByteArray &extra)
{
    // Must be called before p.run(), since the program reads the file while it starts. The extra
    // bytes follow the last option directly, without a separator.
    writeFile(p.internal() + "/kestrom.ini", kFirstStartIni + extra);
}

struct CheckCase
{
    const char *name;
    const char *settingsExtra; // appended to the first-start kestrom.ini
    const char *doxygenPath;   // DOXYGEN_PATH, nullptr: unset
    const char *hhcPath;       // DOXYHHC_PATH, nullptr: unset
    // May hold %INI%, which the test replaces with the path of the settings file. That path
    // differs for each ProgramCopy and so cannot stand in a constant table.
    const char *box;           // the box's text; nullptr: the checks pass
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// Takes one row of kChecks per run and covers both outcomes: a null box means the start succeeds,
// any other box means it is refused with that text.
class ToolPathRun : public ::testing::TestWithParam<CheckCase>
{};

TEST_P(ToolPathRun, BoxAndExitStatusOne)
{
    const CheckCase &c = GetParam();
    ProgramCopy p;
    settings(p, c.settingsExtra);
    // Starts empty rather than from toolsKnown(), because a variable left out is itself one of the
    // conditions under test.
    QProcessEnvironment e;
    // Null and "" are different inputs here. Null leaves the variable out, while "" inserts it
    // with an empty value, which EnvironmentEvenWhenEmpty expects to satisfy the check.
    if (c.doxygenPath)
        e.insert("DOXYGEN_PATH", c.doxygenPath);
    if (c.hhcPath)
        e.insert("DOXYHHC_PATH", c.hhcPath);
    const RunResult r = p.run({"--gui"}, e);
    ASSERT_TRUE(r.finished);
    // Checked before the branch because the closing line is due in both outcomes, a refusal
    // included.
    EXPECT_TRUE(r.out.endsWith("Thank's for using.\n")) << r.out.toStdString();
    if (!c.box) {
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("[Error:]")) << r.err.toStdString();
        // The Doxyfile is written only once the checks have passed, so its presence shows that
        // start-up went beyond them. The refused runs assert the opposite below.
        EXPECT_TRUE(QFile::exists(p.internal() + "/Doxyfile"));
        return;
    }
    EXPECT_EQ(r.exitCode, 1);
    // The path is filled in at run time and the whole box is then compared, line breaks included.
    // Any change to the program's wording has to be repeated in the table.
    const QString box = QString(c.box).replace("%INI%", p.internal() + "/kestrom.ini");
    EXPECT_TRUE(r.err.contains("[Error:]\n" + box + "\n")) << r.err.toStdString();
    // Exactly one box: a settings file lacking both options must not produce a second message for
    // 'hhc' after the one for 'path'.
    EXPECT_EQ(r.err.count("[Error:]"), 1) << r.err.toStdString();
    // The mode ended itself: the wrapper adds neither verdict, and nothing further ran.
    EXPECT_FALSE(r.out.contains("Done.") || r.out.contains("abort.")) << r.out.toStdString();
    // A refused start must leave no traces, so neither of the two files a successful start creates
    // may exist.
    EXPECT_FALSE(QFile::exists(p.internal() + "/Doxyfile"));
    EXPECT_FALSE(QFile::exists(p.internal() + "/data.db"));
}

// The refusals name the settings file to edit (%INI%) and the variable that serves as well.
#define PATH_HINT \
    "Write the folder of Doxygen as\n[doxygen]\npath = <folder>\ninto %INI%\nor set the variable DOXYGEN_PATH to " \
    "that folder."
#define HHC_HINT \
    "Write the folder of the help compiler (chmcmd) as\n[doxygen]\nhhc = <folder>\ninto %INI%\nor set the " \
    "variable DOXYHHC_PATH to that folder."
// Used when the option is absent altogether. An option that is present but empty gets the other
// text, "... is not set in your system settings.", so the two situations need separate rows.
const char *kMissingPath = "Error: no section: 'doxygen' or option: 'path'\n(missing) in kestrom.ini\n\n" PATH_HINT
                           "\n\nApplication is shuting down...";
const char *kMissingHhc = "Error: no section: 'doxygen' or option: 'hhc'\n(missing) in kestrom.ini\n\n" HHC_HINT
                          "\n\nApplication is shuting down...";

// The rows fix the order of the checks: 'path' first, then 'hhc', with an environment variable
// taking the place of its option. In HhcCheckedAfterEnvironmentPath, DOXYGEN_PATH answers the
// first check although the file has no [doxygen] section, so the complaint is about 'hhc'.
const CheckCase kChecks[] = {
    // Only the first failing check speaks: 'hhc' is never looked at.
    {"FirstStartSettingsLackDoxygen", "", nullptr, nullptr, kMissingPath},
    {"EmptyPath", "\n\n[doxygen]\npath = \nhhc = /h\n", nullptr, nullptr,
     "Error: DOXYGEN_PATH is not set in your system settings.\n\n" PATH_HINT},
    {"MissingHhc", "\n\n[doxygen]\npath = /usr/bin\n", nullptr, nullptr, kMissingHhc},
    {"EmptyHhc", "\n\n[doxygen]\npath = /usr/bin\nhhc = \n", nullptr, nullptr,
     "Error: DOXYHHC_PATH is not set in your system settings.\n\n" HHC_HINT},
    {"HhcCheckedAfterEnvironmentPath", "", "/usr/bin", nullptr, kMissingHhc},
    {"BothFromSettings", "\n\n[doxygen]\npath = /usr/bin\nhhc = /opt/hhc\n", nullptr, nullptr, nullptr},
    {"BothFromEnvironmentWithoutSection", "", "/usr/bin", "/opt/hhc", nullptr},
    {"EnvironmentEvenWhenEmpty", "", "", "", nullptr},
};

// The row name becomes part of the test name, so it has to be unique in the table and may contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ToolPathRun, ::testing::ValuesIn(kChecks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GuiRun, ClosesThroughItsConfirmationAndEndsWell)
{
    ProgramCopy p;
    const QString shot = p.dir() + "/window.png";
    QProcessEnvironment e = toolsKnown();
    e.insert("KESTROM_SCREENSHOT", shot);
    // Scripted replies, used up in order. "No" must keep the window open and "Yes" must close it,
    // which is why the confirmation is expected exactly twice on standard error.
    e.insert("KESTROM_ANSWERS", "No|Yes");
    const RunResult r = p.run({"--gui"}, e);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("Done.\nThank's for using.\n")) << r.out.toStdString();
    EXPECT_EQ(r.err.count("[Confirmation]\nWould you close the Application?\n"), 2) << r.err.toStdString();
    const QImage image(shot);
    // A missing or unreadable file gives a null image. Stopping here keeps the pixel check below
    // from reading outside a picture that is not there.
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 1200);
    // The red border band of the frame is in the picture.
    EXPECT_EQ(image.pixelColor(3, image.height() / 2), QColor(255, 0, 0));
}

// Without XDG_RUNTIME_DIR the program makes a private folder of its own, so
// the toolkit has nothing to complain about on standard error.
TEST(GuiRun, MissingRuntimeFolderIsMadePrivatelyAndQuietly)
{
    ProgramCopy p;
    QTemporaryDir tmp;
    QProcessEnvironment e = toolsKnown();
    // The variable is set but empty, which the program has to treat like a missing one.
    e.insert("XDG_RUNTIME_DIR", "");
    // The program's temporary files go to a folder of this test's own, so the count below cannot
    // be disturbed by other runs on the same machine.
    e.insert("TMPDIR", tmp.path());
    // The second pass is the point of the loop: a program that made a new folder on each start
    // would leave two and fail the size check.
    for (int run = 0; run < 2; ++run) {
        const RunResult r = p.run({"--gui"}, e);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("XDG_RUNTIME_DIR")) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("QStandardPaths")) << r.err.toStdString();
    }
    // One folder, reused by the second start, open to its owner only.
    const QStringList made = QDir(tmp.path()).entryList({"kestrom-runtime-*"}, QDir::Dirs);
    ASSERT_EQ(made.size(), 1) << made.join(' ').toStdString();
    const QFileInfo info(tmp.path() + "/" + made.first());
    // In Qt's permission flags 0x0070 is the group and 0x0007 is everybody else, so the mask
    // 0x0077 must come out as 0. The owner's bits lie higher and are not touched by it.
    EXPECT_EQ(info.permissions() & 0x0077, 0);
    // On a folder, the execute bit is what lets the owner enter it; without it the folder would be
    // private but useless.
    EXPECT_TRUE(info.permissions() & QFile::ExeOwner);
}

TEST(GuiRun, ScreenshotOfAChosenPageDiffersFromTheStartPage)
{
    ProgramCopy p;
    QProcessEnvironment e = toolsKnown();
    e.insert("KESTROM_SCREENSHOT", p.dir() + "/start.png");
    ASSERT_EQ(p.run({"--gui"}, e).exitCode, 0);
    // The same environment object is reused, so the picture's path and the page number are the
    // only inputs that change between the two runs.
    e.insert("KESTROM_SCREENSHOT", p.dir() + "/c64.png");
    e.insert("KESTROM_PAGE", "17");
    const RunResult r = p.run({"--gui"}, e);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage start(p.dir() + "/start.png"), c64(p.dir() + "/c64.png");
    // Both pictures must load before they are compared: if just one were null, the two would
    // differ and the test would pass without proving anything.
    ASSERT_FALSE(start.isNull());
    ASSERT_FALSE(c64.isNull());
    EXPECT_NE(start, c64);
}

// A screenshot that cannot be written ends the run with the reason and a
// failing exit status, and leaves nothing behind.
TEST(GuiRun, ScreenshotThatCannotBeWrittenFailsTheRun)
{
    ProgramCopy p;
    QProcessEnvironment e = toolsKnown();
    // Only the file's parent folder is missing, so writing fails with the system's own reason, the
    // text expected further down.
    const QString shot = p.dir() + "/no such folder/window.png";
    e.insert("KESTROM_SCREENSHOT", shot);
    const RunResult r = p.run({"--gui"}, e);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
    // The streams are joined because the test demands that the reason is given, not on which of
    // the two it appears.
    const QString all = r.out + r.err;
    EXPECT_TRUE(all.contains("the screenshot could not be written")) << all.toStdString();
    EXPECT_TRUE(all.contains("No such file or directory")) << all.toStdString();
    EXPECT_FALSE(all.contains("[screenshot]")) << all.toStdString();
    EXPECT_FALSE(QFileInfo::exists(shot));
}

TEST(GuiRun, DefaultDoxyfileBytesAndTheSecondStart)
{
    ProgramCopy p;
    const QString doxyfile = p.internal() + "/Doxyfile";
    const RunResult first = p.run({"--gui"}, toolsKnown());
    ASSERT_EQ(first.exitCode, 0) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("info: config: '" + doxyfile
                                   + "' does not exists. I will fix this by create a default file.\n"))
        << first.out.toStdString();
    const QByteArray bytes = readFile(doxyfile);
    ASSERT_FALSE(bytes.isEmpty());
    // Splitting at '\n' leaves an empty last element when the file ends with a newline; the loop
    // below skips empty lines for that reason as well as for blank ones.
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[0], kRule.toLatin1());
    EXPECT_EQ(lines[1], "# File: Doxyfile");
    EXPECT_EQ(lines[4], "#");
    EXPECT_EQ(lines[5], "# optimized for: # Doxyfile 1.10.1");
    EXPECT_EQ(lines[6], kRule.toLatin1());
    EXPECT_TRUE(bytes.contains("\n" + kRule.toLatin1() + "\n# warning settings ...\n" + kRule.toLatin1() + "\n"));
    EXPECT_TRUE(bytes.contains("\nGENERATE_HTMLHELP                = YES\n"));
    EXPECT_FALSE(bytes.contains('\r'));
    for (const QByteArray &l : lines) {
        // Checks the alignment of option lines. GENERATE_HTMLHELP has 17 characters, so it is
        // padded until " = " starts at index 32. A name of 35 characters leaves no room for
        // padding, and " = " then has to follow it at index 35.
        if (!l.isEmpty() && !l.startsWith('#'))
            EXPECT_EQ(l.indexOf(" = "), qMax(32, l.indexOf(' '))) << l.toStdString();
    }

    // From here on the file belongs to the user: the second start must neither replace these few
    // bytes nor print the notice about creating a default.
    writeFile(doxyfile, "# mine\n");
    const RunResult second = p.run({"--gui"}, toolsKnown());
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_FALSE(second.out.contains("info: config:"));
    EXPECT_EQ(readFile(doxyfile), QByteArray("# mine\n"));
}

// A start stopped while it wrote the default Doxyfile left it empty or cut
// mid-line; the next start writes it whole again. An edited one stays.
TEST(GuiRun, CutDefaultDoxyfileIsWrittenAgain)
{
    ProgramCopy p;
    const QString doxyfile = p.internal() + "/Doxyfile";
    ASSERT_EQ(p.run({"--gui"}, toolsKnown()).exitCode, 0);
    const QByteArray whole = readFile(doxyfile);
    ASSERT_GT(whole.size(), 1000);
    // Five characters into the option name, so the cut falls after "GENER", in the middle of a
    // word.
    const int midLine = whole.indexOf("GENERATE_HTMLHELP") + 5;
    // Three lengths of an interrupted write: nothing at all, a part ending inside a line, and
    // everything except the last byte. Each is a true beginning of the default text, and each must
    // be restored to the whole.
    for (const QByteArray &cut : {QByteArray(), whole.left(midLine), whole.chopped(1)}) {
        writeFile(doxyfile, cut);
        const RunResult r = p.run({"--gui"}, toolsKnown());
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_EQ(readFile(doxyfile), whole) << cut.size();
        EXPECT_TRUE(r.out.contains("info: config: '" + doxyfile + "' was left incomplete by an earlier start."))
            << r.out.toStdString();
    }
    QByteArray edited = whole;
    edited.replace("GENERATE_HTMLHELP                = YES", "GENERATE_HTMLHELP                = NO");
    // None of these is a beginning of the default text, so all must survive. The second is the
    // hard one, short like an interrupted write but edited: with the option line as the first hit,
    // the cut is 45 characters past its start, and the changed line ends after 37.
    for (const QByteArray &mine : {edited, edited.left(midLine + 40), whole + "EXTRA = 1\n"}) {
        writeFile(doxyfile, mine);
        const RunResult r = p.run({"--gui"}, toolsKnown());
        EXPECT_EQ(readFile(doxyfile), mine);
        EXPECT_FALSE(r.out.contains("info: config:")) << r.out.toStdString();
    }
}

TEST(GuiRun, DatabaseIsAnEmptySqliteFileLeftAloneLater)
{
    ProgramCopy p;
    const QString db = p.internal() + "/data.db";
    ASSERT_EQ(p.run({"--gui"}, toolsKnown()).exitCode, 0);
    ASSERT_TRUE(QFileInfo::exists(db));
    sqlite3 *h = nullptr;
    // Opened read-only, so that the test cannot create or alter the file it is about to judge.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // sqlite_master has one row per table, index, view or trigger; 0 therefore means a database
    // without any schema.
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(st);
    sqlite3_close(h);

    // This text is no valid database, so a start that opened it to set anything up would fail or
    // change it.
    writeFile(db, "SQLite format 3 pretend");
    // The time is compared in addition to the content, since rewriting the same bytes would not
    // show in the content alone.
    const QDateTime before = QFileInfo(db).lastModified();
    ASSERT_EQ(p.run({"--gui"}, toolsKnown()).exitCode, 0);
    EXPECT_EQ(readFile(db), QByteArray("SQLite format 3 pretend"));
    EXPECT_EQ(QFileInfo(db).lastModified(), before);
}

} // namespace
