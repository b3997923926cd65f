// The translator modes end to end: the built program copied to a temporary
// folder and run with batch dialogs; exit codes, printed console, reports.
#include <support/translatorharness.h>

#include <support/programcopy.h>

#include <translators/programimage.h>
#include <translators/scriptrunner.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// One screen for both runs of the demo, from source and from its image, so the two must agree.
const QStringList kDemoScreen = screen({{0, "kestrom dBase demo"},
                                        {2, "Colours: green on black"},
                                        {4, "drawn three times at the same place"},
                                        {6, "Hello, World!"}});

// Two runs in one copy: the first translates the source and leaves an image, the second executes
// that image without the source being named.
TEST(DBaseMode, DemoRunsShowsTheConsoleAndLeavesItsImageForExec)
{
    // A new copy for this test, so an image found in its cache was written by the run below.
    ProgramCopy copy;
    const RunResult r = copy.run({QStringLiteral("--dbase"), QStringLiteral("_internal/samples/demo.prg")});
    // The exit code means something only when the program ended by itself.
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("parse...\n")));
    EXPECT_EQ(consoleBlock(r.out), kDemoScreen);
    // Checks the end of the output, so nothing may follow the closing lines.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("--- end console ---\nDone.\n"))) << r.out.toStdString();

    const QString image = copy.internal() + QStringLiteral("/__cache__/demo.bin");
    ASSERT_TRUE(QFile::exists(image));
    // An image without its tag is refused by this mode, so success here also shows that the first
    // run wrote a matching tag beside the image.
    const RunResult e = copy.run({QStringLiteral("--exec"), QStringLiteral("_internal/__cache__/demo.bin")});
    EXPECT_EQ(e.exitCode, 0) << e.out.toStdString() << e.err.toStdString();
    EXPECT_EQ(consoleBlock(e.out), kDemoScreen);
    EXPECT_TRUE(e.out.endsWith(QStringLiteral("Done.\n")));
}

TEST(DBaseMode, FormProgramShowsTheFormThenTheConsole)
{
    ProgramCopy copy;
    const RunResult r = copy.run({QStringLiteral("--dbase"), QStringLiteral("_internal/samples/form.prg")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // Batch dialogs are printed to standard error with their title in brackets, apart from the
    // console text in standard output.
    EXPECT_TRUE(r.err.contains(QStringLiteral("[Main Dialog]\n")));
    EXPECT_FALSE(r.err.contains(QStringLiteral("[Exception]"))) << r.err.toStdString();
    // The program draws nothing on the console, so the block between its markers is empty.
    EXPECT_EQ(consoleBlock(r.out), QStringList());
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Done.\n")));
}

// What lies beside an --exec file: a tag this interpreter wrote for its
// bytes, none, one of another interpreter version, or one written before
// three of its bytes changed on disk.
enum class Tag { Matching, Missing, OtherPython, DamagedImage };

// One run that is expected to go wrong or to report something. args.at(0) is the mode and
// args.at(1) the file, relative to the folder of the copy. The members with defaults can be left
// out at the end of a case.
struct FailingRun
{
    const char *name;
    QStringList args;
    QByteArray fileBytes;   // written to the file named in args, when not empty
    // Puts a plain file where the cache folder belongs, so that the image cannot be stored.
    bool blockCache = false;
    int exitCode;
    // Each text must occur somewhere in its stream; their order is not checked.
    QStringList inOut;      // expected in standard output
    QStringList inErr;      // expected in standard error (dialogs)
    QStringList absent = {}; // in neither
    Tag tag = Tag::Matching;  // for --exec files
};
// Without this GoogleTest would print the bytes of the struct for a failed case.
void PrintTo(const FailingRun &c, std::ostream *os) { *os << c.name; }

class ModeFailures : public ::testing::TestWithParam<FailingRun>
{
};

// Prepares the folder for the case, runs the program once and compares exit code and both streams.
TEST_P(ModeFailures, EndWithAReportAndExitCode)
{
    const FailingRun &c = GetParam();
    ProgramCopy copy;
    const QString file = copy.dir() + QLatin1Char('/') + c.args.at(1);
    // Null and empty differ here: a case with {} gets no file at all, as in "exec_missing_file",
    // while "" creates a file of zero bytes, as in "exec_empty_file".
    if (!c.fileBytes.isNull()) {
        QByteArray bytes = c.fileBytes;
        // The tag of the interpreter in this test process; for the matching cases the copied
        // program must accept it as its own.
        InterpreterTag interpreter = scriptrunner::interpreterTag();
        if (c.tag == Tag::OtherPython)
            interpreter = {QByteArray("\xcb\x0d\x0d\x0a"), QStringLiteral("3.12.3")};
        // The tag is made from the bytes before they are damaged below, so its checksum belongs to
        // the intact image. A truncated or text file gets a tag for exactly what it holds and is
        // refused for its content, not for a checksum.
        if (c.args.at(0) == QLatin1String("--exec") && c.tag != Tag::Missing)
            writeFile(imageTagPath(file), imageTag(bytes, interpreter));
        if (c.tag == Tag::DamagedImage) {
            // Changes a byte at a third, at half and just before the end: 30, 45 and 88 in an
            // image of 90. XOR with a value other than zero changes the byte, and the length stays
            // the same.
            for (int at : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 2})
                bytes[at] = char(bytes.at(at) ^ 0x5a);
        }
        writeFile(file, bytes);
    }
    // A file of this name cannot be used as a folder, and unlike removed permissions this also
    // holds when the tests run as root.
    if (c.blockCache)
        writeFile(copy.internal() + QStringLiteral("/__cache__"), "not a directory");
    const RunResult r = copy.run(c.args);
    // Checked first, because a program that had to be stopped has no exit code worth comparing.
    ASSERT_TRUE(r.finished) << "hung";
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString() << r.err.toStdString();
    for (const QString &s : c.inOut)
        EXPECT_TRUE(r.out.contains(s)) << s.toStdString() << "\nnot in stdout:\n" << r.out.toStdString();
    for (const QString &s : c.inErr)
        EXPECT_TRUE(r.err.contains(s)) << s.toStdString() << "\nnot in stderr:\n" << r.err.toStdString();
    // Looks in both streams, so a dialog that should not appear is found wherever it is printed.
    for (const QString &s : c.absent)
        EXPECT_FALSE(r.out.contains(s) || r.err.contains(s)) << s.toStdString() << " shown";
}

// Compiles Python source in the test process. The path given here is stored in the code object, so
// a traceback names raises.bin whatever file the image is later written to.
QByteArray imageOf(const QString &program)
{
    QByteArray image;
    scriptrunner::compileImage(program, QStringLiteral("_internal/__cache__/raises.bin"), image);
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeFailures,
    ::testing::Values(
        FailingRun{"dbase_not_utf8", {"--dbase", "latin.prg"}, "? \"gr\xfc\xdf\"\n", false, 1, {"abort.\n"},
                   {"Exception occur at module import:", "type : UnicodeDecodeError",
                    "can't decode byte 0xfc in position 5"}},
        FailingRun{"dbase_missing_file", {"--dbase", "missing.prg"}, {}, false, 1, {"abort.\n"},
                   {"Exception occur at module import:", "type : OSError",
                    "value: [Errno 2] No such file or directory: 'missing.prg'"}},
        FailingRun{"dbase_program_raises", {"--dbase", "raises.prg"}, "x = 1\ny = x / 0\n", false, 1,
                   {"abort.\n"}, {"__cache__/raises.bin\", line 3, in pre_EntryPoint", "ZeroDivisionError"}},
        FailingRun{"dbase_program_without_statements", {"--dbase", "empty.prg"}, "** nothing here\n", false, 1,
                   {"abort.\n"}, {"IndentationError"}},
        FailingRun{"dbase_source_with_errors", {"--dbase", "keyword.prg"},
                   "** END HEADER\nparameter form\nCLASS F OF FORM\nENDCLASS\n", false, 1, {"abort.\n"},
                   {"keywords can not be used as variable", "[Error]\nsource code has errors."}},
        FailingRun{"dbase_cache_not_writable", {"--dbase", "ok.prg"}, "? \"x\"\n", true, 1, {"abort.\n"},
                   {"OSError: [Errno"}},
        FailingRun{"exec_missing_file", {"--exec", "nothere.bin"}, {}, false, 1,
                   {"OS error: [Errno 2] No such file or directory: 'nothere.bin'\nabort.\n"}, {}},
        FailingRun{"exec_empty_file", {"--exec", "empty.bin"}, "", false, 1,
                   {"Could not convert data: 'empty.bin' is not a compiled program image", "abort.\n"}, {}},
        FailingRun{"exec_text_file", {"--exec", "text.bin"}, "? \"not compiled\"\n", false, 1,
                   {"Could not convert data: 'text.bin' is not a compiled program image", "abort.\n"}, {}},
        FailingRun{"exec_truncated_image", {"--exec", "cut.bin"}, imageOf("x = 1\ny = 2\n").left(9), false, 1,
                   {"Could not convert data: 'cut.bin' is not a compiled program image", "abort.\n"}, {}},
        FailingRun{"exec_program_raises", {"--exec", "raises.bin"}, imageOf("def f():\n    return y\nf()\n"), false, 1,
                   {"Exception occur:\ntype : NameError\nvalue: name 'y' is not defined\n", "abort.\n"},
                   {"raises.bin\", line 2, in f"}},
        FailingRun{"pascal_reports_errors", {"--pascal", "bad.pas"}, "program x;\nprocedure p(a);\n", false, 1,
                   {"abort.\n"}, {"closed paren expected at line: '2'"}},
        FailingRun{"pascal_missing_file", {"--pascal", "none.pas"}, {}, false, 1,
                   {"OS error: [Errno 2] No such file or directory: 'none.pas'\nabort.\n"}, {}},
        FailingRun{"dbase_nul_byte_is_a_character", {"--dbase", "nul.prg"},
                   QByteArray("? \"before\"\n\0\n? \"after\"\n", 24), false, 0,
                   {"before", "after", "Done.\n"}, {QString::fromUtf8("unexpected character: '\0' at line: '2'", 38)}},
        FailingRun{"pascal_nul_byte_fails_the_check", {"--pascal", "nul.pas"},
                   QByteArray("program demo;\0\nBEGIN\nEND.\n", 28), false, 1,
                   {"abort.\n"}, {"alpha ident expected at line: '1'"}, {"A no Error Exception"}},
        FailingRun{"dbase_error_at_line_end_names_its_line", {"--dbase", "lines.prg"},
                   "x = 1\ny = 2\nSET COLOR TO gb/zz\n@ 1,1 FOO\n? [\"a\"\n", false, 0, {"Done.\n"},
                   {"invalide bg color at line: '3'", "say or get expected at line: '4'", "] expected. at line: '5'"}},
        FailingRun{"dbase_crlf_error_at_line_end_names_its_line", {"--dbase", "crlf.prg"},
                   "x = 1\r\ny = 2\r\nSET FOO\r\n", false, 0, {"Done.\n"},
                   {"unexpected token: 'COLOR expected' at line: '3'"}},
        FailingRun{"exec_zero_division", {"--exec", "zero.bin"}, imageOf("x = 1 / 0\n"), false, 1,
                   {"Handling run-time error: division by zero\nabort.\n"}, {}, {"Exception occur:"}},
        FailingRun{"exec_file_not_found", {"--exec", "open.bin"}, imageOf("open('nowhere.txt')\n"), false, 1,
                   {"OS error: [Errno 2] No such file or directory: 'nowhere.txt'\nabort.\n"}, {}, {"Exception occur:"}},
        FailingRun{"exec_value_error", {"--exec", "value.bin"}, imageOf("int('x')\n"), false, 1,
                   {"Could not convert data: invalid literal for int() with base 10: 'x'\nabort.\n"}, {},
                   {"Exception occur:"}},
        FailingRun{"exec_image_without_tag", {"--exec", "plain.bin"}, imageOf("x = 1\n"), false, 1,
                   {"Could not convert data: 'plain.bin' has no interpreter tag (plain.bin.tag is missing), it may "
                    "have been written by another Python version; translate its source again.\nabort.\n"},
                   {}, {"Exception occur:"}, Tag::Missing},
        FailingRun{"exec_image_of_another_python", {"--exec", "other.bin"}, imageOf("x = 1\n"), false, 1,
                   {"Could not convert data: 'other.bin' was written by another Python version (3.12.3, magic "
                    "number cb0d0d0a); this is Python 3.", "abort.\n"},
                   {}, {"Exception occur:"}, Tag::OtherPython},
        FailingRun{"exec_damaged_image", {"--exec", "damaged.bin"}, imageOf("def f(a):\n    return a * 2\nf(3)\n"),
                   false, 1,
                   {"Could not convert data: 'damaged.bin' is damaged: its bytes do not match the checksum in "
                    "damaged.bin.tag; translate its source again.\nabort.\n"},
                   {}, {"Exception occur:"}, Tag::DamagedImage},
        FailingRun{"pascal_comment_error_fails_the_check", {"--pascal", "comment.pas"},
                   "program demo;\n/* c */\nBEGIN\nEND.\n", false, 1, {"abort.\n"},
                   {"C comment not allowrd at line: '2'"}, {"A no Error Exception", "Done."}},
        FailingRun{"dbase_error_limit", {"--dbase", "parens.prg"}, "x = 1\n" + QByteArray(100000, ')') + "\n", false, 1,
                   {"abort.\n"}, {"[Error]\ntoo many errors, further errors were suppressed.\n",
                                   "[Error]\nsource code has errors."}, {"--- console ---"}},
        FailingRun{"dbase_python_names", {"--dbase", "names.prg"},
                   "pass = 1\nconsole = 2\nrange = 3\nFOR i = 1 TO range\n@ 1,1 SAY \"ran\"\nNEXT\n", false, 0,
                   {"--- console ---\nran", "Done.\n"}, {}, {"[Error]", "[Exception]"}},
        FailingRun{"dbase_empty_source_fails_to_compile", {"--dbase", "empty.prg"}, "", false, 1, {"abort.\n"},
                   {"no data available.", "IndentationError"}, {"--- console ---", "NameError"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Ctrl+C in the terminal: the program stops as a keyboard interrupt, the
// run mode reports it and ends with 1, instead of the process being killed.
TEST(ExecMode, InterruptStopsARunningProgram)
{
    ProgramCopy copy;
    const QString file = copy.dir() + QStringLiteral("/loop.bin");
    // Prints a mark once the program runs, then spins. The end after 20 seconds keeps a process
    // that ignores the signal from running forever.
    const QByteArray image = imageOf("import time\nprint('running')\nend = time.time() + 20\n"
                                     "while time.time() < end:\n    pass\n");
    writeFile(file, image);
    // Without the tag the run would end with a refusal before the loop starts.
    writeFile(imageTagPath(file), imageTag(image, scriptrunner::interpreterTag()));

    // Started by hand instead of through copy.run(), because the signal has to be sent while the
    // program is still running.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program is a separate process, so batch dialogs and the offscreen platform have to be
    // passed on through its environment.
    env.insert(QStringLiteral("KESTROM_BATCH"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // The file is named without a folder below, so the process must start in the copy.
    p.setWorkingDirectory(copy.dir());
    p.start(copy.binary(), {QStringLiteral("--exec"), QStringLiteral("loop.bin")});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Collects both phases of the output, before and after the signal, because the last checks
    // need its end.
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    // Output can arrive in pieces, so it is gathered until the mark is complete. The loop also
    // gives up after 30 seconds or when the process has ended early.
    while (!out.contains("running\n") && waited.elapsed() < 30000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("running\n")) << out.toStdString();
    // Sent only after the mark was seen: earlier, the interpreter might not have its handler in
    // place yet, and the signal would simply kill the process.
    kill(pid_t(p.processId()), SIGINT);
    QElapsedTimer stopping;
    stopping.start();
    ASSERT_TRUE(p.waitForFinished(10000));
    // The loop would last about 20 seconds by itself, so an end within 5 must come from the
    // signal.
    EXPECT_LT(stopping.elapsed(), 5000);
    // What was printed between the signal and the exit has not been read yet.
    out += p.readAllStandardOutput();
    // A process killed by the signal would be a CrashExit, and its exit code would say nothing.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    // In Python KeyboardInterrupt is not derived from Exception, so code that handles only
    // ordinary exceptions would let it pass without this report.
    EXPECT_TRUE(out.contains("Exception occur:\ntype : KeyboardInterrupt\n")) << out.toStdString();
    EXPECT_TRUE(out.endsWith("abort.\n")) << out.toStdString();
}

// The counterpart to the failing Pascal cases: a source without errors ends with 0.
TEST(PascalMode, SkeletonPasses)
{
    ProgramCopy copy;
    const RunResult r = copy.run({QStringLiteral("--pascal"), QStringLiteral("_internal/samples/skeleton.pas")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // Success is announced by this dialog, which is why failing Pascal cases list its text among
    // those that must be absent.
    EXPECT_TRUE(r.err.contains(QStringLiteral("[Information]\nA no Error Exception\n")));
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Done.\n")));
}

} // namespace
