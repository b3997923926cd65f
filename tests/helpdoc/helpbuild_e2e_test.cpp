// kestrom --doxygen run from a private copy of the program, with the real
// help compiler (chmcmd) or stand-ins for it, checked by opening the .chm.
#include <support/programcopy.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char kDoxyfile[] = "# a small Doxyfile\nPROJECT_NAME = \"Help test\"\nFILE_PATTERNS = *.c \\\n *.h\n"
                         "HTML_FILE_EXTENSION = .html\nGENERATE_HTMLHELP = YES\n";

QString temp(const ProgramCopy &p)
{
    return p.internal() + QStringLiteral("/temp");
}

QString chm(const ProgramCopy &p)
{
    return temp(p) + QStringLiteral("/A Temporary Project.chm");
}

// The files inside a compiled help file, unpacked with extract_chmLib.
QMap<QString, QByteArray> unpack(const QString &chmFile)
{
    QMap<QString, QByteArray> files;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("extract_chmLib"));
    if (tool.isEmpty())
        return files;
    QTemporaryDir out;
    QProcess p;
    p.start(tool, {chmFile, out.path() + QStringLiteral("/x")});
    p.waitForFinished(60000);
    const QString root = out.path() + QStringLiteral("/x/");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(root.size()), readFile(path));
    }
    return files;
}

QProcessEnvironment withoutCompilerDirectory()
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("DOXYHHC_PATH"), QString());
    return env;
}

bool haveRealCompiler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("chmcmd")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("extract_chmLib")).isEmpty();
}

TEST(HelpBuild, ShippedManualBecomesACompiledHelpFile)
{
    if (!haveRealCompiler())
        GTEST_SKIP() << "chmcmd or extract_chmLib missing";
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("token: FILE_PATTERNS is okay.\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\nend of data\n"));
    const int console = r.out.indexOf("--- console ---\n");
    const int end = r.out.indexOf("--- end console ---\n");
    ASSERT_GE(console, 0) << r.out.toStdString();
    ASSERT_GT(end, console);
    const QString screen = r.out.mid(console, end - console);
    EXPECT_TRUE(screen.contains("generationg chm file...")) << screen.toStdString();
    EXPECT_TRUE(screen.contains("Command finished.")) << screen.toStdString();
    EXPECT_FALSE(screen.contains('\r'));
    EXPECT_TRUE(r.out.endsWith("Done.\n")) << r.out.toStdString();

    // Every page of the manual, its index and its contents are inside.
    QStringList pages = QDir(temp(p)).entryList({"file*.htm"}, QDir::Files);
    EXPECT_GE(pages.size(), 10);
    const QMap<QString, QByteArray> inside = unpack(chm(p));
    for (const QString &page : pages)
        EXPECT_EQ(inside.value(page), readFile(temp(p) + '/' + page)) << page.toStdString();
    EXPECT_TRUE(inside.contains("A Temporary Project.hhk")) << inside.keys().join(' ').toStdString();
    EXPECT_TRUE(inside.contains("A Temporary Project.hhc"));
    EXPECT_TRUE(inside.contains("test.html"));
    EXPECT_TRUE(inside.contains("formate.css"));
    const QByteArray hhk = inside.value("A Temporary Project.hhk");
    EXPECT_TRUE(hhk.contains("value='Building a help file'")) << hhk.toStdString();
    EXPECT_TRUE(hhk.contains("value='helpbuild'"));
    // A link across pages points at the page that holds its anchor.
    const QByteArray first = readFile(temp(p) + "/file0.htm");
    EXPECT_TRUE(first.contains("<a href=\"file4.htm#helpbuild\">")) << first.toStdString();
}

TEST(HelpBuild, AwkwardHeadingsLoseNoPage)
{
    if (!haveRealCompiler())
        GTEST_SKIP() << "chmcmd or extract_chmLib missing";
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    writeFile(temp(p) + "/test.html",
              "<html><body><h1>Start</h1>one<h2>Don't panic</h2>two<h2>a > b</h2>three"
              "<h2></h2>four<h2>\"Quoted\" & <i>styled</i></h2>five<h1>Last</h1>six</body></html>");
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QMap<QString, QByteArray> inside = unpack(chm(p));
    for (int i = 0; i < 6; ++i) {
        const QString page = QStringLiteral("file%1.htm").arg(i);
        EXPECT_TRUE(inside.contains(page)) << page.toStdString() << " missing; inside: "
                                           << inside.keys().join(' ').toStdString() << "\n" << r.out.toStdString();
    }
    const QByteArray hhk = readFile(temp(p) + "/A Temporary Project.hhk");
    EXPECT_TRUE(hhk.contains("value=\"Don't panic\"")) << hhk.toStdString();
    EXPECT_TRUE(hhk.contains("value='a &gt; b'"));
    EXPECT_TRUE(hhk.contains("<param name='Name'  value='file3.htm'>"));
}

// A stand-in compiler in DOXYHHC_PATH: shows how output reaches the console.
TEST(HelpBuild, CompilerOutputIsStreamedWithoutCarriageReturns)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    QTemporaryDir tools;
    const QString fake = tools.path() + "/chmcmd";
    writeFile(fake, "#!/bin/sh\nprintf 'compiling %s\\r\\nin %s\\r\\n' \"$1\" \"$(pwd)\"\n"
                    "printf 'trouble\\r\\n' >&2\nprintf 'one line in'; sleep 0.3; printf ' two writes\\n'\n"
                    "exit 3\n");
    QFile::setPermissions(fake, QFile::permissions(fake) | QFileDevice::ExeOwner);
    QProcessEnvironment env;
    env.insert("DOXYHHC_PATH", tools.path());
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.out.contains('\r'));
    const QString project = temp(p) + "/A Temporary Project.hhp";
    EXPECT_TRUE(r.out.contains("compiling " + project + "\nin " + QDir(temp(p)).canonicalPath()))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("trouble"));
    EXPECT_TRUE(r.out.contains("\none line in two writes\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Command finished.\n--- end console ---\n")) << r.out.toStdString();
}

TEST(HelpBuild, CompilerThatCannotStartSaysWhy)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    QTemporaryDir empty;
    QProcessEnvironment env;
    env.insert("DOXYHHC_PATH", empty.path());
    env.insert("PATH", empty.path());
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("--- console ---\ngenerationg chm file...\n"
                               "The help compiler could not be started: chmcmd"))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("Command finished."));
    // The project was written all the same.
    EXPECT_TRUE(QFile::exists(temp(p) + "/A Temporary Project.hhk"));
}

struct BadRun
{
    const char *name;
    QByteArray doxyfile;      // empty: no Doxyfile at all
    int exitCode;
    const char *stdoutHas;
    const char *stderrHas;
    bool consoleShown;
};

void PrintTo(const BadRun &c, std::ostream *os)
{
    *os << c.name;
}

class HelpBuildBadInput : public ::testing::TestWithParam<BadRun>
{
};

TEST_P(HelpBuildBadInput, ReportsAndEndsCleanly)
{
    const BadRun &c = GetParam();
    ProgramCopy p;
    if (!c.doxyfile.isNull())
        writeFile(p.dir() + "/Doxyfile", c.doxyfile);
    QTemporaryDir empty;
    QProcessEnvironment env;
    env.insert("DOXYHHC_PATH", empty.path());
    env.insert("PATH", empty.path());
    const RunResult r = p.run({"--doxygen"}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(c.stdoutHas)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(c.stderrHas)) << r.err.toStdString();
    EXPECT_EQ(r.out.contains("--- console ---"), c.consoleShown);
}

const BadRun kBadRuns[] = {
    {"MissingDoxyfile", QByteArray(), 1, "OS error: [Errno 2] No such file or directory: 'Doxyfile'\nabort.\n", "",
     false},
    {"EmptyDoxyfile", QByteArray(""), 0, "no data available.\nDone.\n", "", false},
    {"UnknownKey", QByteArray("PROJECT_NAME = x\nFOO_BAR = 1\n"), 1,
     "type : EInvalidParserError\nvalue: Exception: invalid id: 'FOO_BAR'\nline: 2\n", "", false},
    {"CarriageReturnWithoutLineFeed", QByteArray("PROJECT_NAME = x\n\rX"), 0, "Done.\n",
     "unexpected token: 'newline' at line: '2' in: 'Doxyfile'", false},
    {"QuotedValueLeftOpen", QByteArray("PROJECT_NAME = \"x\nOUTPUT_DIRECTORY = y\n"), 0, "end of data",
     "unexpected token: 'string not terminated.' at line: '1'", true},
    {"BinaryGarbageWithLettersIsAnUnknownKey", QByteArray("\x01\xfe\xff\x80=\"\n\x7f"), 1,
     "type : EInvalidParserError\nvalue: Exception: invalid id: '\u00fe\u00ff'\nline: 1\n", "", false},
    {"BinaryGarbageWithoutLettersReachesTheEnd", QByteArray("\x01\x02\x80\x81=\"\n\x7f\x90"), 0, "end of data", "",
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelpBuildBadInput, ::testing::ValuesIn(kBadRuns),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HelpBuild, MissingSourceDocumentIsAnOsError)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    QFile::remove(temp(p) + "/test.html");
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("OS error: [Errno 2] No such file or directory: '" + temp(p) + "/test.html'\nabort.\n"))
        << r.out.toStdString();
}

TEST(HelpBuild, PageThatCannotBeWrittenIsAnOsError)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    QDir(temp(p)).mkpath("file2.htm");
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("OS error: [Errno 21] Is a directory: '" + temp(p) + "/file2.htm'\nabort.\n"))
        << r.out.toStdString();
}

} // namespace

namespace {

TEST(HelpBuild, DoxyfileThatIsADirectoryIsAnOsError)
{
    ProgramCopy p;
    QDir(p.dir()).mkpath("Doxyfile");
    const RunResult r = p.run({"--doxygen"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("OS error: [Errno 21] Is a directory: 'Doxyfile'\nabort.\n")) << r.out.toStdString();
}

TEST(HelpBuild, ProjectFileThatCannotBeWrittenEndsTheRunWithItsReason)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    QDir(temp(p)).mkpath("A Temporary Project.hhp");
    const RunResult r = p.run({"--doxygen"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.endsWith("[Errno 21] Is a directory: '" + temp(p) + "/A Temporary Project.hhp'\nDone.\n"))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("--- console ---"));
    EXPECT_FALSE(QFile::exists(chm(p)));
}

} // namespace
