// EntryPoint in this process, with a small stand-in for the main window.
#include <support/testcatalogue.h>
#include <support/streamcapture.h>

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/guistartup.h>

#include <support/programcopy.h>

#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>


namespace {

// Closes only when its confirmation is answered Yes; paints the page's colour.
class FakeMainWindow : public QDialog
{
public:
    // Counts attempts to close, not successful closings.
    int asked = 0;
    // Stays -1 until the page selector accepts a mode, which shows that a refused page changed
    // nothing.
    int page = -1;
    QVector<int> visits; // pages chosen, each with whether the window showed then
    // Grey is none of the page colours, which are all fully saturated, so a picture taken before a
    // page was chosen can be told apart.
    QColor colour = Qt::darkGray;

protected:
    // In these tests the answer comes from the script, not from a user. Any answer but Yes ignores
    // the event and leaves the window open, so whoever runs the window has to try again.
    void closeEvent(QCloseEvent *e) override
    {
        ++asked;
        if (messageBox(this, QMessageBox::Question, "Confirmation", "Would you close the Application?",
                       QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            e->accept();
        else
            e->ignore();
    }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
};

// Steps of 18 degrees give each of the modes 0 to 18 its own hue, from 0 to 324, within the range
// below 360 that QColor accepts. Mode 17 gets 306.
QColor pageColour(int mode)
{
    return QColor::fromHsv(mode * 18, 255, 230);
}

// Not plain data: cdn_host and cdn_suff are placeholders that parseFlagList fills in before it
// reads the list. It has two entries, the number a later test expects.
const char *kFlags = "[['USA', cdn_host + 'USA' + cdn_suff], ['Germany', cdn_host + 'DEU' + cdn_suff]]";
// The # entry becomes a blank line in the written file. The escaped quotes belong to the value, so
// the file reads PROJECT_NAME = "P".
const char *kContent = R"([["DOXYFILE_ENCODING","ISO-8859-1"],["#",""],["PROJECT_NAME","\"P\""]])";
const char *kWarn = R"([["WARNINGS","YES"]])";

// EntryPoint works on process-wide state: genv, environment variables, the installed catalogue and
// three hooks. The fixture sets all of it before each test and takes back the hooks, the pointers
// and the variables afterwards, so that tests do not depend on their order.
class EntryPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Sends the database and the Doxyfile into the temporary folder, so each test starts
        // without either.
        genv.v__app__internal__ = tmp.path();
        genv.doxyfile = tmp.path() + "/Doxyfile";
        genv.v__app__config = IniDocument::parse(
            "[common]\nlanguage = en_us\n\n[doxygen]\npath = /opt/doxygen\nhhc = /opt/hhc\n");
        genv.v__app_win = nullptr;
        genv.sv_help = nullptr;
        genv.v__app__cdn_flags.clear();
        // A variable inherited from the shell would change the result; DOXYGEN_PATH, for one, wins
        // over the settings.
        for (const char *v : {"DOXYGEN_PATH", "DOXYHHC_PATH", "KESTROM_SCREENSHOT", "KESTROM_PAGE", "KESTROM_ANSWERS"})
            qunsetenv(v);
        seam::reload();
        useCatalogue(kContent, kWarn);
        // Takes its sample at the moment EntryPoint asks for the window. The flag is true only if
        // the flag list, the styled help view, the database and the Doxyfile were all there by
        // then, which fixes the order of the start.
        setMainWindowFactory([this]() -> QDialog * {
            windowMadeAfterPreparation = !genv.v__app__cdn_flags.isEmpty() && genv.sv_help
                && genv.sv_help->styleSheet() == "QScrollBar { width: 9px; }"
                && QFile::exists(tmp.path() + "/data.db") && QFile::exists(genv.doxyfile);
            window = new FakeMainWindow;
            window->resize(320, 200);
            return window;
        });
        setHelpViewFactory([this]() -> QWidget * {
            // The fixture owns the view and hands out a bare pointer, so a test can destroy it
            // while genv still refers to it.
            helpView = std::make_unique<QWidget>();
            return helpView.get();
        });
        // A stand-in that knows 19 modes and complains about the rest.
        setPageSelector([](QDialog *w, const QString &address) -> QString {
            // The returned text is the complaint, and an empty one means success. A refused
            // address leaves the window's page, visits and colour as they were.
            bool ok = false;
            const int mode = address.toInt(&ok);
            if (!ok || mode < 0 || mode > 18)
                return "no side-bar mode: " + address;
            auto *f = static_cast<FakeMainWindow *>(w);
            f->page = mode;
            // One number holds both facts. A visible window records the mode itself and a hidden
            // one -mode - 100, so 17 becomes -117. The offset is needed for mode 0, which has no
            // negative of its own.
            f->visits << (f->isVisible() ? mode : -mode - 100);
            f->colour = pageColour(mode);
            return QString();
        });
    }
    // The window is deleted here because no parent owns it; deleting a null pointer is harmless
    // when none was made. The hooks are emptied because those set up by the fixture capture it and
    // would outlive it.
    void TearDown() override
    {
        delete window;
        setMainWindowFactory({});
        setHelpViewFactory({});
        setPageSelector({});
        genv.v__app_win = nullptr;
        genv.sv_help = nullptr;
        for (const char *v : {"DOXYGEN_PATH", "DOXYHHC_PATH", "KESTROM_SCREENSHOT", "KESTROM_PAGE", "KESTROM_ANSWERS"})
            qunsetenv(v);
        seam::reload();
    }
    // Builds a catalogue in memory and installs it. A test calls this again before run() to
    // replace one table and keep the rest valid, so that the failure can come only from that
    // table.
    void useCatalogue(const QString &content, const QString &warn, const QString &flags = kFlags)
    {
        installCatalog(MoCatalog::parse(buildMo({{"moped_list", flags},
                                                 {"doxyfile_content", content},
                                                 {"doxyfile_content_warn", warn},
                                                 {"ScrollBarCSS", "QScrollBar { width: 9px; }"},
                                                 {"Error:", "Error:"}})));
    }
    // The answers are separated by bars and used in turn. The reload makes the seam take up the
    // script just set.
    void answers(const char *script)
    {
        qputenv("KESTROM_ANSWERS", script);
        seam::reload();
    }
    // Runs EntryPoint with both outputs captured.
    void run()
    {
        StreamCapture capturedOut(StreamCapture::Stdout);
        StreamCapture capturedErr(StreamCapture::Stderr);
        // Both captures have to be finished before the exception goes on. This way a test that
        // expects a throw can still read what was printed up to then, as the one for a bad content
        // table does.
        try {
            EntryPoint(QString());
        } catch (...) {
            out = capturedOut.finish();
            err = capturedErr.finish();
            throw;
        }
        out = capturedOut.finish();
        err = capturedErr.finish();
    }

    QTemporaryDir tmp;
    // Turns null when the window is deleted, so a test may delete it and run again without keeping
    // a stale pointer.
    QPointer<FakeMainWindow> window;
    std::unique_ptr<QWidget> helpView;
    bool windowMadeAfterPreparation = false;
    QString out, err;
};

TEST_F(EntryPointTest, PreparesEverythingBeforeTheWindowAndClosesOnYes)
{
    // Two refusals and one consent: the window has to survive the first two attempts, which makes
    // three questions in all.
    answers("No|No|Yes");
    run();
    ASSERT_TRUE(window);
    EXPECT_TRUE(windowMadeAfterPreparation);
    EXPECT_EQ(window->asked, 3);
    // Each box is printed on standard error as its title in brackets followed by its text.
    EXPECT_EQ(err.count("[Confirmation]\nWould you close the Application?\n"), 3) << err.toStdString();
    EXPECT_FALSE(window->isVisible());
    // The factory only sets a size, so this position comes from EntryPoint.
    EXPECT_EQ(window->pos(), QPoint(100, 100));
    EXPECT_EQ(genv.v__app_win, window.data());
    EXPECT_EQ(genv.sv_help, helpView.get());
    EXPECT_EQ(genv.v__app__comment_hdr, "# " + QString(78, '-') + "\n");
    EXPECT_EQ(genv.v__app__cdn_flags.size(), 2);
}

TEST_F(EntryPointTest, HelpViewGoneMeansNoDanglingReference)
{
    run();
    ASSERT_EQ(genv.sv_help, helpView.get());
    // Destroys the view behind genv's back. The reference must turn null by itself, as a guarded
    // pointer does, because nothing here resets it.
    helpView.reset();
    EXPECT_EQ(genv.sv_help, nullptr);
}

// The last page asked for is in the picture. Several are visited in order,
// all but the first while the window shows (as a user's clicks).
TEST_F(EntryPointTest, ScreenshotShowsTheChosenPage)
{
    // The first page is chosen while the window is still hidden, hence -117 and -103; later ones
    // are recorded as they are. The second case also shows that extra blanks between and around
    // the numbers do not count.
    const std::pair<const char *, QVector<int>> cases[] = {{"17", {-117}}, {" 3  5 17 ", {-103, 5, 17}}};
    for (const auto &[pages, visits] : cases) {
        const QString shot = tmp.path() + "/shot.png";
        // Without this the second case could pass on the picture left by the first.
        QFile::remove(shot);
        qputenv("KESTROM_SCREENSHOT", shot.toUtf8());
        qputenv("KESTROM_PAGE", pages);
        run();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->page, 17);
        EXPECT_EQ(window->visits, visits) << pages;
        const QImage image(shot);
        ASSERT_FALSE(image.isNull()) << err.toStdString();
        // The window's size is in logical pixels and the picture's in device pixels, so the two
        // differ on a scaled screen.
        EXPECT_EQ(image.size(), window->size() * window->devicePixelRatioF());
        // The fake fills its whole area with one colour, so the centre pixel is enough to tell
        // which page was painted.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).rgb(), pageColour(17).rgb());
        EXPECT_TRUE(err.contains("[screenshot] " + shot)) << err.toStdString();
        delete window;
    }
}

TEST_F(EntryPointTest, PageOutsideTheSideBarIsIgnoredWithANote)
{
    qputenv("KESTROM_PAGE", "19");
    run();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->page, -1);
    EXPECT_TRUE(err.contains("KESTROM_PAGE: no side-bar mode: 19")) << err.toStdString();
}

TEST_F(EntryPointTest, UnwritableScreenshotFailsAfterTheWindowClosed)
{
    qputenv("KESTROM_SCREENSHOT", (tmp.path() + "/no/such/dir/shot.png").toUtf8());
    EXPECT_THROW(run(), OSError);
    ASSERT_TRUE(window);
    // No script is set, and a single question is enough to close. The error therefore comes only
    // after the window has gone through its normal closing.
    EXPECT_EQ(window->asked, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EntryPointTest, ExportsTheToolPathsOfTheSettings)
{
    run();
    // The values come from the settings written in SetUp and must arrive in two places: in the
    // environment, which child processes inherit, and in genv.
    EXPECT_EQ(qgetenv("DOXYGEN_PATH"), "/opt/doxygen");
    EXPECT_EQ(qgetenv("DOXYHHC_PATH"), "/opt/hhc");
    EXPECT_EQ(genv.doxy_path, "/opt/doxygen");
    EXPECT_EQ(genv.hhc__path, "/opt/hhc");
}

TEST_F(EntryPointTest, WritesTheDefaultDoxyfileOnceAndNeverTouchesItAgain)
{
    run();
    const QString rule = "# " + QString(78, '-');
    const QByteArray bytes = readFile(genv.doxyfile);
    EXPECT_TRUE(out.contains("info: config: '" + genv.doxyfile
                             + "' does not exists. I will fix this by create a default file.\n"));
    EXPECT_TRUE(bytes.startsWith((rule + "\n# File: Doxyfile\n").toLatin1()));
    // Checks the tail of the file as one piece. DOXYFILE_ENCODING has 17 letters and gets 15
    // blanks of padding, one more standing before the equals sign; the empty line after it comes
    // from the # entry.
    EXPECT_TRUE(bytes.endsWith(("\n" + rule + "\nDOXYFILE_ENCODING                = ISO-8859-1\n\n"
                                "PROJECT_NAME                     = \"P\"\n"
                                + rule + "\n# warning settings ...\n" + rule
                                + "\nWARNINGS                         = YES\n")
                                   .toLatin1()))
        << bytes.toStdString();

    // Stands for a user's own edit. The second run must print no notice and leave these bytes
    // alone, so the presence of the file decides, not its content.
    writeFile(genv.doxyfile, "PROJECT_NAME = mine\n");
    delete window;
    run();
    EXPECT_FALSE(out.contains("info: config:"));
    EXPECT_EQ(readFile(genv.doxyfile), QByteArray("PROJECT_NAME = mine\n"));
}

TEST_F(EntryPointTest, BadContentTableStopsBeforeAnyFileOrWindow)
{
    // The outer bracket is never closed, so the table is not JSON. The notice on standard output
    // appears all the same, which shows that it is printed before the table is read, while the
    // file is written only after that.
    useCatalogue("[[\"A\", \"b\"],", kWarn);
    EXPECT_THROW(run(), ValueError);
    EXPECT_FALSE(QFile::exists(genv.doxyfile));
    EXPECT_FALSE(window);
    EXPECT_TRUE(out.contains("info: config:"));
}

TEST_F(EntryPointTest, BadWarningTableIsReportedAndLeftOut)
{
    // A comma is missing inside the pair. Unlike a bad content table, this one does not stop the
    // start: the file ends with the warning heading and no settings below it.
    useCatalogue(kContent, "[[\"WARNINGS\" \"YES\"]]");
    run();
    EXPECT_TRUE(out.contains("doxyfile_content_warn: ")) << out.toStdString();
    const QString rule = "# " + QString(78, '-');
    EXPECT_TRUE(readFile(genv.doxyfile).endsWith(("# warning settings ...\n" + rule + "\n").toLatin1()));
    EXPECT_TRUE(window);
}

TEST_F(EntryPointTest, BadFlagListStopsTheStart)
{
    // USA without quotes is neither a string nor a placeholder, so the list cannot be read and no
    // window is made.
    useCatalogue(kContent, kWarn, "[['USA', cdn_host + USA + cdn_suff]]");
    EXPECT_THROW(run(), ValueError);
    EXPECT_FALSE(window);
}

TEST_F(EntryPointTest, DatabaseIsCreatedOnceAndLaterLeftAlone)
{
    const QString db = tmp.path() + "/data.db";
    run();
    ASSERT_TRUE(QFile::exists(db));
    // The start only creates an empty file. Text that is no database must survive the next run, so
    // an existing file is neither opened as a database nor replaced.
    EXPECT_EQ(QFileInfo(db).size(), 0);
    writeFile(db, "not a database at all");
    delete window;
    run();
    EXPECT_EQ(readFile(db), QByteArray("not a database at all"));
}

TEST_F(EntryPointTest, NoMainWindowInTheBuildIsAnError)
{
    // Takes away the factory that SetUp installed.
    setMainWindowFactory({});
    EXPECT_THROW(run(), RuntimeError);
}

TEST_F(EntryPointTest, UnboundValueInTheConstructorIsReportedOnStandardOutput)
{
    setMainWindowFactory([]() -> QDialog * {
        // The report quotes this source line, trailing comment included, so the throw has to stay
        // on one line and the expected text below must be changed along with it.
        throw UnboundLocalError("local variable 'tabs' referenced before assignment"); // the fault's line
    });
    run();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 5);
    // Other notices come first on standard output; the report is its last five lines.
    const QStringList report = lines.mid(lines.size() - 5);
    EXPECT_EQ(report[0], "Exception: local variable 'tabs' referenced before assignment");
    EXPECT_TRUE(report[1].startsWith("Error occurred in file: ") && report[1].endsWith("entrypoint_test.cpp"))
        << report[1].toStdString();
    // The label alone is 10 characters long, so a greater length means that a function name
    // follows.
    EXPECT_TRUE(report[2].startsWith("Function: ") && report[2].size() > 10) << report[2].toStdString();
    EXPECT_TRUE(QRegularExpression("^Line number: [1-9][0-9]*$").match(report[3]).hasMatch());
    EXPECT_EQ(report[4], "Line text: throw UnboundLocalError(\"local variable 'tabs' referenced before assignment\"); "
                         "// the fault's line");
    EXPECT_EQ(genv.v__app_win, nullptr);
}

TEST_F(EntryPointTest, UnboundValueWhileTheWindowExistsIsShownInAWarningBox)
{
    // Throws once the window has been made but before any page is shown. From then on the report
    // belongs in a warning box, which the seam prints on standard error, and not on standard
    // output.
    setPageSelector([](QDialog *, const QString &) -> QString { throw UnboundLocalError("local variable 'page' referenced before assignment"); });
    qputenv("KESTROM_PAGE", "3");
    run();
    EXPECT_TRUE(err.contains("[Warning]\nException: local variable 'page' referenced before assignment\n"
                             "Error occurred in file: "))
        << err.toStdString();
    EXPECT_FALSE(out.contains("Exception:"));
}

// ------------------------------------------------------------ tool paths

struct PathCase
{
    const char *name;
    const char *settings;    // text of kestrom.ini
    const char *environment; // DOXYGEN_PATH value, or nullptr for unset
    int exitCode;            // -1: the check passes
    // In a row that passes, this holds the folder expected as the result and in the variable.
    const char *box;         // the error box's text
};

void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ToolPathCheck : public EntryPointTest, public ::testing::WithParamInterface<PathCase>
{};

TEST_P(ToolPathCheck, BoxAndExitOrExport)
{
    const PathCase &c = GetParam();
    genv.v__app__config = IniDocument::parse(QString::fromUtf8(c.settings));
    // Nothing to do for a null entry, as SetUp has already unset the variable.
    if (c.environment)
        qputenv("DOXYGEN_PATH", c.environment);
    StreamCapture capturedErr(StreamCapture::Stderr);
    // Stays -1 unless an ExitRequest arrives, which matches the table's mark for a check that
    // passes.
    int code = -1;
    QString result;
    try {
        result = guistartup::checkToolPath("DOXYGEN_PATH", "path", false);
    } catch (const ExitRequest &r) {
        code = r.code();
    }
    const QString boxes = capturedErr.finish();
    EXPECT_EQ(code, c.exitCode);
    if (c.exitCode >= 0) {
        EXPECT_EQ(boxes, QString("[Error:]\n") + QString(c.box).replace("%INI%", genv.v__app__config_ini) + "\n");
        // A refused path must not be exported, or a later reader would take it for a valid
        // setting.
        EXPECT_FALSE(qEnvironmentVariableIsSet("DOXYGEN_PATH"));
    } else {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.toStdString();
        EXPECT_EQ(result, c.box);
        EXPECT_EQ(qEnvironmentVariable("DOXYGEN_PATH"), c.box);
    }
}

// The refusal says which file to edit (%INI%: the settings file) and that the variable serves as well.
#define DOXYGEN_HINT \
    "Write the folder of Doxygen as\n[doxygen]\npath = <folder>\ninto %INI%\nor set the variable DOXYGEN_PATH to " \
    "that folder."
// Shared by three rows: a missing section, a missing key and a section whose name differs only in
// case all count as missing.
const char *kMissingPathBox = "Error: no section: 'doxygen' or option: 'path'\n(missing) in kestrom.ini\n\n" DOXYGEN_HINT
                              "\n\nApplication is shuting down...";

// An empty value gets a text of its own, apart from a missing one. Section names respect case and
// key names do not. A variable in the environment wins over the settings and is enough even when
// they have no doxygen section.
const PathCase kPaths[] = {
    {"NoSection", "[common]\nlanguage = en_us\n", nullptr, 1,
     kMissingPathBox},
    {"NoKey", "[doxygen]\nhhc = /h\n", nullptr, 1,
     kMissingPathBox},
    {"EmptyValue", "[doxygen]\npath = \n", nullptr, 1,
     "Error: DOXYGEN_PATH is not set in your system settings.\n\n" DOXYGEN_HINT},
    {"SectionNameIsCaseSensitive", "[Doxygen]\npath = /d\n", nullptr, 1,
     kMissingPathBox},
    {"KeyNameIgnoresCase", "[doxygen]\nPATH = /usr/local/doxygen\n", nullptr, -1, "/usr/local/doxygen"},
    {"EnvironmentWinsOverSettings", "[doxygen]\npath = /from/settings\n", "/from/env", -1, "/from/env"},
    {"EnvironmentWithoutSettings", "[common]\nlanguage = en_us\n", "/from/env", -1, "/from/env"},
};

INSTANTIATE_TEST_SUITE_P(Table, ToolPathCheck, ::testing::ValuesIn(kPaths),
                         [](const auto &info) { return std::string(info.param.name); });

// ------------------------------------------------------------- flag list

TEST(FlagList, CatalogueListNamesAPictureForEveryCountry)
{
    const auto flags = guistartup::parseFlagList(builtCatalogue().translate("moped_list"), "http://localhost:8080");
    ASSERT_GE(flags.size(), 2);
    bool usa = false;
    for (const QStringList &entry : flags) {
        ASSERT_EQ(entry.size(), 2);
        const QString &address = entry[1];
        EXPECT_TRUE(QRegularExpression("^http://localhost:8080/kestrom/img/flags/[A-Z]{3}\\.gif$").match(address).hasMatch())
            << address.toStdString();
        EXPECT_TRUE(QFile::exists(builtInternal() + "/img/flags/" + entry[0] + ".gif")) << entry[0].toStdString();
        // The last seven characters of the address are the code and its ending, such as USA.gif,
        // and the first three of those are the code.
        usa = usa || (entry[0] == "USA" && address.right(7).left(3) == "USA");
    }
    EXPECT_TRUE(usa);
}

TEST(FlagList, HostIsQuotedSoItCannotChangeTheList)
{
    // The host holds a quote, a backslash and a piece that looks like the end of one string and
    // the start of the next. Pasted in unescaped, it would break the list or add an element; here
    // it must come out unchanged inside one address.
    const auto flags = guistartup::parseFlagList("[['X', cdn_host + 'ABC' + cdn_suff]]", "http://h/it's\\', 'y");
    ASSERT_EQ(flags.size(), 1);
    EXPECT_EQ(flags[0], QStringList({"X", "http://h/it's\\', 'y/kestrom/img/flags/ABC.gif"}));
}

TEST(FlagList, ReplacementAlsoHitsLongerWords)
{
    // "cdn_hosts" holds "cdn_host": it is replaced too, which leaves no literal.
    EXPECT_THROW(guistartup::parseFlagList("[['X', cdn_hosts]]", "h"), ValueError);
    // Strings joined by plus signs become one. The host's replacement also carries the path to the
    // flags and the suffix adds the ending, so pre, h and Y give preh/kestrom/img/flags/Y.gif.
    const auto flags = guistartup::parseFlagList("[['X', 'pre'+cdn_host+'Y'+cdn_suff]]", "h");
    EXPECT_EQ(flags[0][1], "preh/kestrom/img/flags/Y.gif");
}

TEST(FlagList, EntriesMustBeNameAndAddress)
{
    // In turn: no list at all, a flat list, an entry with one item, and an entry with three items
    // of which the last is itself a list.
    for (const char *bad : {"'USA'", "['USA', 'x']", "[['USA']]", "[['USA', 'a', ['b']]]"})
        EXPECT_THROW(guistartup::parseFlagList(bad, "h"), ValueError) << bad;
}

struct SurfaceCase
{
    const char *name;
    bool batch;
    bool nativeIsWindow;
    const char *platformName;
    guistartup::ErrorSurface surface;
};

void PrintTo(const SurfaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartupErrorSurface : public ::testing::TestWithParam<SurfaceCase>
{};

TEST_P(StartupErrorSurface, PicksWhereTheUserSeesIt)
{
    const SurfaceCase &c = GetParam();
    EXPECT_EQ(guistartup::startupErrorSurface(c.batch, c.nativeIsWindow, c.platformName), c.surface);
}

using guistartup::ErrorSurface;
// Batch mode decides first, even where a native box exists. Without it, a platform whose native
// box is a real window uses that box, and so do offscreen and minimal, on which a toolkit dialog
// would never be seen. The remaining desktops, xcb and wayland, get the toolkit's box.
const SurfaceCase kSurfaces[] = {
    {"BatchPrintsThroughTheSeam", true, false, "xcb", ErrorSurface::Script},
    {"BatchWinsOverANativeBox", true, true, "windows", ErrorSurface::Script},
    {"LinuxDesktopGetsAToolkitBox", false, false, "xcb", ErrorSurface::ToolkitBox},
    {"WaylandDesktopGetsAToolkitBox", false, false, "wayland", ErrorSurface::ToolkitBox},
    {"OffscreenKeepsTheStandIn", false, false, "offscreen", ErrorSurface::NativeBox},
    {"MinimalKeepsTheStandIn", false, false, "minimal", ErrorSurface::NativeBox},
    {"WindowsUsesItsOwnBox", false, true, "windows", ErrorSurface::NativeBox},
};
INSTANTIATE_TEST_SUITE_P(Table, StartupErrorSurface, ::testing::ValuesIn(kSurfaces),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
