// The runner in batch mode: what programs draw, the cache file, the program
// namespace, dbase_TForm from Python, and every way a run can fail.
#include <support/translatorharness.h>
#include <support/programcopy.h>
#include <support/streamcapture.h>

#include <translators/emptytranslators.h>
#include <translators/interpreterdbase.h>
#include <translators/programimage.h>
#include <translators/scriptrunner.h>

#include <startup/errors.h>

#include <startup/genv.h>
#include <startup/headermode.h>
#include <widgets/editorcheckheadermode.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Points _internal at a fresh directory, so cache files land there.
class RunnerTest : public PrivateInternalTest
{
protected:

    // Expects the bare program name: `dir/demo.prg` is cached as `__cache__/demo.bin`, without its
    // directory or its extension.
    QString cachePath(const QString &name) const { return m_dir.path() + QStringLiteral("/__cache__/") + name + QStringLiteral(".bin"); }

    // What one run left behind. `dialogs` is picked out of `stderrText`, because in batch mode a
    // dialog shows up as text on stderr.
    struct Outcome
    {
        bool ran = false;
        QString out;
        QStringList dialogs;
        QString stderrText;
    };

    // Translates and runs the source as the --dbase mode does.
    Outcome runDBase(const QString &source, const QString &name = QStringLiteral("prog.prg"), bool header = false)
    {
        Outcome o;
        // Both captures start before the interpreter exists and finish after the inner block has
        // destroyed it, so output from its constructor and destructor is collected too. They are
        // finished in the reverse order of their start.
        StreamCapture capturedOut(StreamCapture::Stdout);
        StreamCapture capturedErr(StreamCapture::Stderr);
        {
            interpreter_dBase d(name, interpreter_base::FromText{source});
            // Has to come before parse(). It replaces whatever header mode the constructor took
            // from the current header mode source, so a test here does not depend on that source.
            d.setHeaderMode(header);
            d.parse();
            o.ran = d.run();
        }
        o.stderrText = capturedErr.finish();
        o.out = capturedOut.finish();
        o.dialogs = dialogsIn(o.stderrText.toStdString());
        return o;
    }

};

// One program and the screen it must leave. `screen` is compared with the complete console block,
// so a stray row fails the case as surely as a missing one. An empty `alsoPrinted` means nothing
// further is checked.
struct ScreenCase
{
    const char *name;
    QString source;
    QStringList screen;
    QString alsoPrinted; // a line the run prints before the console
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of a dump of the object's bytes. It must stay in the namespace of the type.
void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.name; }

class RunScreens : public RunnerTest, public ::testing::WithParamInterface<ScreenCase>
{
};

TEST_P(RunScreens, PrintedConsoleShowsWhatTheProgramDrew)
{
    const ScreenCase &c = GetParam();
    const Outcome o = runDBase(c.source);
    EXPECT_TRUE(o.ran) << o.stderrText.toStdString();
    EXPECT_EQ(consoleBlock(o.out), c.screen);
    if (!c.alsoPrinted.isEmpty())
        EXPECT_TRUE(o.out.contains(c.alsoPrinted)) << o.out.toStdString();
}

// SAY positions are column, then row, counted from 1, while screen() counts rows from 0: `@ 5, 10`
// gives row index 9 and four leading spaces. Text starting at column 78 has 80 - 78 + 1 = 3
// columns left, so "abcdef" is cut to "abc". `?` writes at column 1 of the current row without
// moving down, which is why "C" turns "AB" into "CB" and three passes of the loop leave no extra
// rows. Case names become part of the test name, so they must be unique and use letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunScreens,
    ::testing::Values(
        ScreenCase{"say_at_column_and_row", "@ 5, 10 SAY \"Hello\" + \" World\"\n", screen({{9, "    Hello World"}})},
        ScreenCase{"output_overwrites_in_place", "@ 1, 1 SAY \"AB\"\n? \"C\"\n", screen({{0, "CB"}})},
        ScreenCase{"markup_is_shown_as_text", "@ 1, 1 SAY \"<b>&amp;\"\n", screen({{0, "<b>&amp;"}})},
        ScreenCase{"cut_at_column_80", "@ 78, 2 SAY \"abcdef\"\n", screen({{1, QString(77, ' ') + "abc"}})},
        ScreenCase{"row_0_draws_nothing", "@ 1, 0 SAY \"lost\"\n@ 1, 1 SAY \"kept\"\n", screen({{0, "kept"}}),
                   "print_line: position (1, 0) is outside the screen."},
        ScreenCase{"row_26_draws_nothing", "@ 1, 26 SAY \"lost\"\n", screen({}),
                   "print_line: position (1, 26) is outside the screen."},
        ScreenCase{"colours_keep_text", "SET COLOR TO w+/b\n@ 2, 3 SAY \"blue\"\n", screen({{2, " blue"}})},
        ScreenCase{"loop_draws_every_pass", "FOR i = 1 TO 3\n? \"x\"\nNEXT\n@ 1, 1 SAY \"done\"\n", screen({{0, "done"}})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RunnerTest, CacheHoldsOnlyTheMarshalledCodeAndExecRunsItAgain)
{
    const Outcome o = runDBase(QStringLiteral("@ 1, 1 SAY \"cached\"\n"), QStringLiteral("dir/demo.prg"));
    ASSERT_TRUE(o.ran) << o.stderrText.toStdString();
    QFile f(cachePath(QStringLiteral("demo")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray cached = f.readAll();

    QByteArray fresh;
    // Code objects carry the file name they were compiled with, so the same text has to be
    // compiled under the same cache path for the bytes to match. It relies on `genv.text_code`
    // still holding the translated program after the run.
    ASSERT_TRUE(scriptrunner::compileImage(genv.text_code, cachePath(QStringLiteral("demo")), fresh).ok());
    EXPECT_EQ(cached, fresh);

    // A separate capture from the one inside runDBase(), which has already finished. The text
    // found below can therefore come only from executing the cached bytes, not from the first run.
    StreamCapture capturedOut(StreamCapture::Stdout);
    const ScriptReport again = scriptrunner::executeImage(cached);
    const QString out = capturedOut.finish();
    EXPECT_TRUE(again.ok()) << again.text().toStdString();
    EXPECT_EQ(consoleBlock(out), screen({{0, "cached"}}));
}

TEST_F(RunnerTest, CacheImageIsTaggedWithItsInterpreterAndChecksum)
{
    const Outcome o = runDBase(QStringLiteral("@ 1, 1 SAY \"tagged\"\n"), QStringLiteral("demo.prg"));
    ASSERT_TRUE(o.ran) << o.stderrText.toStdString();
    const QString image = cachePath(QStringLiteral("demo"));
    // The tag lives in a file of its own beside the image, which keeps the image itself pure
    // marshalled code.
    QFile f(imageTagPath(image));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tag = f.readAll();
    // The interpreter's own magic number, as its compiled files carry it.
    const QString magic = scriptrunner::evaluate(QStringLiteral("__import__('importlib.util').util.MAGIC_NUMBER.hex()"));
    EXPECT_TRUE(tag.startsWith("magic = " + magic.toLatin1() + '\n')) << tag.toStdString();
    // loadProgramImage() throws when the tag does not fit, so this also proves that the tag just
    // written is accepted, and that the bytes come back unchanged.
    EXPECT_EQ(loadProgramImage(image), readFile(image));
}

TEST_F(RunnerTest, ProgramTextIsCompletedWithTheEnding)
{
    // The outcome is ignored on purpose, since the check concerns the text that the run leaves in
    // `genv.text_code`.
    runDBase(QStringLiteral("? \"x\"\n"));
    // The order of the ending matters: `console` must be assigned before pre_EntryPoint() draws on
    // it, and exec_() comes last so that the console shows the finished screen. The guard holds
    // because programs run with `__name__` set to `__main__`.
    EXPECT_EQ(genv.text_code, QStringLiteral("def pre_EntryPoint():\n"
                                             "\tconsole.win.print_line(\"x\")\n"
                                             "\n\nif __name__ == '__main__':\n"
                                             "\tglobal console\n"
                                             "\tconsole = DOSConsole()\n"
                                             "\tpre_EntryPoint()\n"
                                             "\tconsole.exec_()\n"));
}

TEST_F(RunnerTest, FormProgramShowsTheFormThenTheConsole)
{
    // The ending passes True for the declared parameter `bModal`, so the program takes the
    // readModal() branch and the form is shown before the console.
    const Outcome o = runDBase(QStringLiteral("** END HEADER\nparameter bModal\nlocal f\nf = new MyForm()\n"
                                              "if (bModal)\n f.mdi = false\n f.readModal()\nelse\n f.op_en()\nendif\n"
                                              "CLASS MyForm OF FORM\nENDCLASS\n"),
                               QStringLiteral("form.prg"), true);
    EXPECT_TRUE(o.ran) << o.stderrText.toStdString();
    EXPECT_TRUE(o.stderrText.contains(QStringLiteral("[Main Dialog]")));
    EXPECT_TRUE(genv.text_code.endsWith(QStringLiteral("\tpre_EntryPoint(True)\n\tconsole.exec_()\n")));
    // An empty list means that a console block was printed without any drawn rows. A run that
    // prints no block gives the text "(no console block)" instead.
    EXPECT_EQ(consoleBlock(o.out), QStringList());
    EXPECT_TRUE(genv.header_code.isEmpty());
    EXPECT_TRUE(genv.class_code.isEmpty());
    // The namespace outlives the run, so the class can still be inspected. Entry 0 of `__mro__` is
    // the class itself and entry 1 its direct base.
    EXPECT_EQ(scriptrunner::evaluate(QStringLiteral("MyForm.__mro__[1].__name__")), QStringLiteral("dbase_TForm"));
}

TEST_F(RunnerTest, ProgramThatNeverDrawsShowsAnEmptyConsole)
{
    const Outcome o = runDBase(QStringLiteral("x = 1\n"));
    EXPECT_TRUE(o.ran);
    EXPECT_EQ(consoleBlock(o.out), QStringList());
}

TEST_F(RunnerTest, HeaderBoxIsClearedForAProgramWithoutHeader)
{
    QCheckBox box;
    box.setChecked(true);
    // `genv` and the header mode source now hold pointers to objects on this stack. The checks up
    // to the reset are EXPECT, because a failing ASSERT would return early and leave both pointers
    // dangling for later tests.
    genv.editor_check = &box;
    EditorCheckHeaderMode mode;
    setHeaderModeSource(&mode);
    bool ran = false;
    StreamCapture capturedOut(StreamCapture::Stdout);
    {
        // Built by hand because runDBase() calls setHeaderMode(), which would override the ticked
        // box that this test is about.
        interpreter_dBase d(QStringLiteral("plain.prg"), interpreter_base::FromText{QStringLiteral("? \"plain\"\n")});
        EXPECT_TRUE(d.headerMode());
        d.parse();
        ran = d.run();
    }
    const QString out = capturedOut.finish();
    // Undone before `mode` and `box` leave scope. The box can still be read directly afterwards.
    setHeaderModeSource(nullptr);
    genv.editor_check = nullptr;
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(ran);
    // No header text stands before the function, and it takes no parameter, although the box was
    // ticked when the interpreter was created.
    EXPECT_TRUE(genv.text_code.startsWith(QStringLiteral("def pre_EntryPoint():\n")));
    EXPECT_EQ(consoleBlock(out), screen({{0, "plain"}}));
}

TEST_F(RunnerTest, EmptyTranslatorsLeaveAProgramThatDoesNotCompile)
{
    // Starts as true so that the check below fails if the lambda never gets as far as run().
    bool ran = true;
    const QStringList dialogs = captureDialogs([&]() {
        interpreter_Python p(QStringLiteral("script.py"), interpreter_base::FromText{QStringLiteral("print('x')\n")});
        p.parse();
        EXPECT_TRUE(genv.text_code.isEmpty());
        ran = p.run();
    });
    EXPECT_FALSE(ran);
    // ASSERT rather than EXPECT, because calling first() on an empty list is not allowed.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.first().startsWith(QStringLiteral("Exception: "))) << dialogs.first().toStdString();
    EXPECT_FALSE(QFile::exists(cachePath(QStringLiteral("script"))));
}

TEST_F(RunnerTest, ErrorsRefuseTheRunAndWriteNoCache)
{
    const Outcome o = runDBase(QStringLiteral("** END HEADER\nparameter form\nCLASS F OF FORM\nENDCLASS\n"),
                               QStringLiteral("refused.prg"), true);
    EXPECT_FALSE(o.ran);
    // The list is searched rather than compared whole, so other dialogs may accompany the refusal.
    // The missing cache file shows that the run stopped before an image was stored.
    EXPECT_TRUE(o.dialogs.contains(QStringLiteral("Error: source code has errors."))) << o.dialogs.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(cachePath(QStringLiteral("refused"))));
}

// A program that must fail and the pieces of text its report must hold. `<cache>` stands for the
// path of the cache file, which is known only at run time because the directory is temporary.
struct FailureCase
{
    const char *name;
    QString source;
    QStringList inReport; // texts the exception dialog must hold
};
void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

class RunFailures : public RunnerTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(RunFailures, ShowTheTracebackAndEndTheRun)
{
    const FailureCase &c = GetParam();
    const Outcome o = runDBase(c.source, QStringLiteral("failing.prg"));
    EXPECT_FALSE(o.ran);
    const QString cache = cachePath(QStringLiteral("failing"));
    for (const QString &text : c.inReport) {
        QString expected = text;
        expected.replace(QStringLiteral("<cache>"), cache);
        EXPECT_TRUE(o.stderrText.contains(expected)) << expected.toStdString() << "\nin:\n" << o.stderrText.toStdString();
    }
    // The console block is printed by exec_() at the end of the program, and a program that fails
    // earlier does not reach it.
    EXPECT_EQ(consoleBlock(o.out), QStringList{QStringLiteral("(no console block)")});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunFailures,
    ::testing::Values(
        FailureCase{"program_without_statements", "** nothing\n",
                    {"[Exception]", "File \"<cache>\", line 4", "IndentationError"}},
        FailureCase{"program_that_raises", "x = 1\ny = x / 0\n",
                    {"Traceback (most recent call last):", "File \"<cache>\", line 3, in pre_EntryPoint",
                     "ZeroDivisionError: division by zero"}},
        FailureCase{"name_from_a_dropped_quote", "name = \"quoted\"\n",
                    {"File \"<cache>\", line 2, in pre_EntryPoint", "NameError: name 'quoted' is not defined"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RunnerTest, CacheDirectoryThatCannotBeWrittenIsReported)
{
    // A file where the cache directory should be.
    QFile blocker(m_dir.path() + QStringLiteral("/__cache__"));
    // Opening for writing creates the file. With a plain file under that name, no directory can be
    // made there and nothing can be stored beneath it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Outcome o = runDBase(QStringLiteral("? \"x\"\n"));
    EXPECT_FALSE(o.ran);
    // The check stops before the error number, which differs between platforms.
    EXPECT_TRUE(o.stderrText.contains(QStringLiteral("OSError: [Errno "))) << o.stderrText.toStdString();
}

TEST_F(RunnerTest, ProgramNamespaceOffersTheHostNames)
{
    ASSERT_TRUE(runDBase(QStringLiteral("? \"x\"\n"), QStringLiteral("first.prg")).ran);
    ScriptReport r;
    EXPECT_EQ(scriptrunner::evaluate(QStringLiteral("__name__"), &r), QStringLiteral("__main__"));
    EXPECT_EQ(scriptrunner::evaluate(QStringLiteral("(DOSConsole.__name__, dbase_TForm.__name__, print.__name__)")),
              QStringLiteral("('DOSConsole', 'dbase_TForm', 'print')"));
    EXPECT_EQ(scriptrunner::evaluate(QStringLiteral("type(console).__name__")), QStringLiteral("DOSConsole"));
    // The file name inside the code object tells which program the namespace holds, since both
    // programs define a function of the same name.
    EXPECT_EQ(scriptrunner::evaluate(QStringLiteral("pre_EntryPoint.__code__.co_filename")), cachePath("first"));
    // The next run replaces the names of the first.
    ASSERT_TRUE(runDBase(QStringLiteral("? \"y\"\n"), QStringLiteral("second.prg")).ran);
    EXPECT_EQ(scriptrunner::evaluate(QStringLiteral("pre_EntryPoint.__code__.co_filename")), cachePath("second"));
}

// Compiles and executes plain Python without the translator, so no ending is added and a script
// must create its own console. If compiling fails, execution is skipped and the compile report is
// returned. Both streams are captured either way; pass null for the ones not needed.
ScriptReport runPython(const QString &text, QString *out = nullptr, QString *err = nullptr)
{
    QByteArray image;
    StreamCapture capturedOut(StreamCapture::Stdout);
    StreamCapture capturedErr(StreamCapture::Stderr);
    ScriptReport r = scriptrunner::compileImage(text, QStringLiteral("test.py"), image);
    if (r.ok())
        r = scriptrunner::executeImage(image);
    const std::string e = capturedErr.finish().toStdString();
    const std::string o = capturedOut.finish().toStdString();
    if (out)
        *out = QString::fromStdString(o);
    if (err)
        *err = QString::fromStdString(e);
    return r;
}

TEST(PythonForms, SubclassOfDbaseTFormIsARealDialog)
{
    QString out, err;
    // readModal() returns without a user here and leaves the window title on stderr. `plain` gets
    // no title of its own and shows the default. `result` stays in the namespace so it can be read
    // back after the script ends.
    const ScriptReport r = runPython(QStringLiteral("class F(dbase_TForm):\n"
                                                    "    def __init__(self, parent=None):\n"
                                                    "        super().__init__(parent)\n"
                                                    "        self.setWindowTitle('Main Dialog')\n"
                                                    "        self.ClassName = 'F'\n"
                                                    "f = F()\n"
                                                    "f.mdi = False\n"
                                                    "f.readModal()\n"
                                                    "plain = dbase_TForm()\n"
                                                    "result = (f.windowTitle(), f.ClassName, f.mdi,"
                                                    " isinstance(f, dbase_TForm), plain.windowTitle())\n"
                                                    "print('printed', 42)\n"),
                                     &out, &err);
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(scriptrunner::evaluate(QStringLiteral("repr(result)")),
              QStringLiteral("('Main Dialog', 'F', False, True, 'Main Window')"));
    EXPECT_TRUE(err.contains(QStringLiteral("[Main Dialog]\n"))) << err.toStdString();
    // Compared exactly: Python's print() reaches the captured stdout, and nothing else does, as no
    // console is executed.
    EXPECT_EQ(out, QStringLiteral("printed 42\n"));
}

TEST(PythonForms, MissingBaseInitIsAReportNotACrash)
{
    const ScriptReport r = runPython(QStringLiteral("class G(dbase_TForm):\n"
                                                    "    def __init__(self):\n"
                                                    "        pass\n"
                                                    "G().readModal()\n"));
    EXPECT_EQ(r.kind, ScriptReport::Kind::Run);
    EXPECT_EQ(r.type, QStringLiteral("TypeError"));
    EXPECT_EQ(r.file, QStringLiteral("test.py"));
    EXPECT_EQ(r.line, 4);
}

TEST(PythonConsole, ConsoleDrawsFromPythonAndRejectsBadArguments)
{
    QString out;
    // The same coordinates as SAY: gotoxy(2, 1) is column 2 of row 1, so row index 0 holds one
    // space before the text. Colours do not appear in the printed block.
    ScriptReport r = runPython(QStringLiteral("c = DOSConsole()\n"
                                              "c.win.setcolor('#FFFFFF', '#000000')\n"
                                              "c.win.gotoxy(2, 1)\n"
                                              "c.win.print_line('py')\n"
                                              "c.exec_()\n"),
                               &out);
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(consoleBlock(out), screen({{0, " py"}}));

    r = runPython(QStringLiteral("DOSConsole().win.gotoxy('a', 1)\n"));
    EXPECT_EQ(r.type, QStringLiteral("TypeError"));
}

struct ImageCase
{
    const char *name;
    QByteArray bytes;
};
void PrintTo(const ImageCase &c, std::ostream *os) { *os << c.name; }

QByteArray randomBytes()
{
    // The seed is fixed, and the C++ standard defines the sequence of mt19937, so the case uses
    // the same 4096 bytes on each platform and a failure can be repeated.
    std::mt19937 gen(7);
    QByteArray b;
    for (int i = 0; i < 4096; ++i)
        b.append(static_cast<char>(gen() & 0xff));
    return b;
}

// The smallest useful image, compiled by the running interpreter. Stored bytes would not do,
// because the marshalled format changes between Python versions.
QByteArray validImage()
{
    QByteArray image;
    scriptrunner::compileImage(QStringLiteral("x = 1\n"), QStringLiteral("v.py"), image);
    return image;
}

class BadImages : public ::testing::TestWithParam<ImageCase>
{
};

TEST_P(BadImages, AreReportedAsNoImage)
{
    const ScriptReport r = scriptrunner::executeImage(GetParam().bytes);
    EXPECT_EQ(r.kind, ScriptReport::Kind::BadImage) << r.text().toStdString();
    EXPECT_FALSE(r.message.isEmpty());
    // checkImage() has to reach the same verdict as executeImage(), so a caller can ask beforehand
    // without running anything.
    const ScriptReport checked = scriptrunner::checkImage(GetParam().bytes);
    EXPECT_EQ(checked.kind, ScriptReport::Kind::BadImage) << checked.text().toStdString();
}

// The generator is evaluated while GoogleTest registers the tests, so validImage() has to work
// before any fixture is set up. Arrays with zero bytes pass their length explicitly, because the
// constructor would otherwise stop at the first zero. The literal before "abc" is split since a, b
// and c are hex digits and would be read as part of the `\x7f` escape. Well-formed marshal data
// that is not code, such as an int or a string, counts as a bad image too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadImages,
    ::testing::Values(ImageCase{"empty", QByteArray()},
                      ImageCase{"text_file", "print('hello')\n"},
                      ImageCase{"random_bytes", randomBytes()},
                      ImageCase{"truncated", validImage().left(validImage().size() / 2)},
                      ImageCase{"trailing_bytes", validImage() + "junk"},
                      ImageCase{"marshalled_int", QByteArray("\xe9\x05\x00\x00\x00", 5)},
                      ImageCase{"marshalled_str", QByteArray("\xda\x04x=1\n", 6)},
                      // Length fields far beyond the data: refused, nothing of that size allocated.
                      ImageCase{"bytes_longer_than_the_data", QByteArray("\xf3\xff\xff\xff\x7f" "abc", 8)},
                      ImageCase{"code_with_a_length_beyond_the_data",
                                QByteArray::fromBase64(
                                    "YwAAAAAAAAAAAAAAAAMAAAAAAAAA8xwAAACXAAIAZQBkAKYBAACrAQAAAAAAAAAAAQBkAVMAKQLaAm"
                                    "hpTikB2gVwcmludKkA83ByaW50qQDzAAAAAPoFcC5wcmf6CDxtb2R1bGU+cgYAAAABAAAAcxYAAACA"
                                    "BYBkgQuEC4ALgAuAC3IEAAAA")}),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart to the cases above: a check that refused everything would pass them all but fail
// here.
TEST(BadImages, ValidImageRuns)
{
    EXPECT_TRUE(scriptrunner::checkImage(validImage()).ok());
    EXPECT_TRUE(scriptrunner::executeImage(validImage()).ok());
}

// Program images on disk: a damaged or foreign image is refused before the
// interpreter sees a byte of it.
class ProgramImageFiles : public ::testing::Test
{
protected:
    // A null tag writes no tag file, while an empty but non-null one writes an empty file.
    // Repeated calls in one test overwrite the same `p.bin`.
    QString save(const QByteArray &image, const QByteArray &tag)
    {
        const QString path = m_dir.path() + QStringLiteral("/p.bin");
        writeFile(path, image);
        if (!tag.isNull())
            writeFile(imageTagPath(path), tag);
        return path;
    }
    // The refusal's text, or empty when the image was accepted.
    static QString refusal(const QString &path)
    {
        // Only ValueError counts as a refusal. Any other exception passes through and fails the
        // test.
        try {
            loadProgramImage(path);
        } catch (const ValueError &e) {
            return e.message();
        }
        return QString();
    }

    QTemporaryDir m_dir;
};

TEST_F(ProgramImageFiles, ChangedBytesAreRefused)
{
    QByteArray image;
    ASSERT_TRUE(scriptrunner::compileImage(QStringLiteral("def f(a):\n    return [a] * 3\nx = f(2)\n"),
                                           QStringLiteral("p.bin"), image).ok());
    // Computed from the intact image and reused for each damaged copy, so the checksum is what
    // gives the damage away. The check that follows makes sure the undamaged pair is accepted.
    const QByteArray tag = imageTag(image, scriptrunner::interpreterTag());
    EXPECT_TRUE(refusal(save(image, tag)).isEmpty());
    // Three bytes changed on disk, as a failing disk or copy does.
    std::mt19937 gen(25);
    for (int round = 0; round < 60; ++round) {
        QByteArray damaged = image;
        for (int i = 0; i < 3; ++i) {
            const int at = int(gen() % uint(damaged.size()));
            // The mask lies between 1 and 255 and is never 0, so each step really changes the byte
            // it hits.
            damaged[at] = char(damaged.at(at) ^ (1 + gen() % 255));
        }
        // The changes cancel out when all three hit the same offset and their masks combine to
        // zero, for example 1 ^ 2 ^ 3 = 0. Such a copy equals the original and would rightly be
        // accepted.
        if (damaged == image)
            continue;
        EXPECT_TRUE(refusal(save(damaged, tag)).contains(QStringLiteral("is damaged"))) << round;
    }
}

// A tag file's content and the start of the refusal it must cause. `refused` holds the text that
// follows the quoted path and a space.
struct TagCase
{
    const char *name;
    QByteArray tag; // null: no tag file
    const char *refused;
};
void PrintTo(const TagCase &c, std::ostream *os) { *os << c.name; }

class ImageTags : public ProgramImageFiles, public ::testing::WithParamInterface<TagCase>
{
};

TEST_P(ImageTags, WithoutThisInterpretersTagTheImageIsRefused)
{
    // The image itself is valid, so the tag alone can be the reason for a refusal.
    const QString path = save(validImage(), GetParam().tag);
    const QString why = refusal(path);
    EXPECT_TRUE(why.startsWith(QStringLiteral("'") + path + QStringLiteral("' ") + QLatin1String(GetParam().refused)))
        << why.toStdString();
    EXPECT_TRUE(why.endsWith(QStringLiteral("; translate its source again."))) << why.toStdString();
}

// QByteArray() is null and leaves the tag file out, whereas "" creates an empty one, which gives a
// different message. In the last two cases the checksum `00` is wrong as well, yet the other
// Python version is what gets reported, so the magic number has to be judged before the checksum.
// These cases need an interpreter whose own magic number differs from the ones listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageTags,
    ::testing::Values(
        TagCase{"missing", QByteArray(), "has no interpreter tag ("},
        TagCase{"empty", "", "has an unreadable interpreter tag ("},
        TagCase{"not_key_value", "\x89PNG\r\n", "has an unreadable interpreter tag ("},
        TagCase{"magic_cut_short", "magic = a70d\nsha256 = 00\n", "has an unreadable interpreter tag ("},
        TagCase{"another_python", "magic = cb0d0d0a\npython = 3.12.3\nsha256 = 00\n",
                "was written by another Python version (3.12.3, magic number cb0d0d0a); this is Python "},
        TagCase{"another_python_quoted_short",
                "magic = 00000000\npython = " + QByteArray(500, 'v') + "\x1b\nsha256 = 00\n",
                "was written by another Python version (vvvvvvvvvv"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
