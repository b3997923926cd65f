// kestrom --doxygen run from a private copy of the program, with the real
// help compiler (chmcmd) or stand-ins for it, checked by opening the .chm.
#include <support/programcopy.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a private copy of kestrom with --doxygen and judges it by exit code, printed text and the
// files it leaves. In a full run the program reads the Doxyfile, splits temp/test.html into
// file0.htm, file1.htm and so on, writes the .hhp, .hhk and .hhc project files and starts chmcmd
// on them; unpack() then shows what got into the .chm. Input and obstacles have to be in place
// before run(). DOXYHHC_PATH and PATH decide whether a run meets the real compiler, a shell script
// or none.
const char kDoxyfile[] = "# a small Doxyfile\nPROJECT_NAME = \"Help test\"\nFILE_PATTERNS = *.c \\\n *.h\n"
                         "HTML_FILE_EXTENSION = .html\nGENERATE_HTMLHELP = YES\n";

QString temp(const ProgramCopy &p)
{
    // Source document, split pages, project files and compiled help file share this directory, so
    // tests plant their input here and look here for results.
    return p.internal() + QStringLiteral("/temp");
}

QString chm(const ProgramCopy &p)
{
    // The name contains blanks, so the path has to reach the compiler as one argument.
    return temp(p) + QStringLiteral("/A Temporary Project.chm");
}

// The files inside a compiled help file, unpacked with extract_chmLib.
QMap<QString, QByteArray> unpack(const QString &chmFile)
{
    QMap<QString, QByteArray> files;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("extract_chmLib"));
    // An empty map can also mean that the tool is missing, which is why callers check
    // haveRealCompiler() first.
    if (tool.isEmpty())
        return files;
    // The directory is removed on return, so the files are handed back as bytes and not as paths.
    QTemporaryDir out;
    QProcess p;
    p.start(tool, {chmFile, out.path() + QStringLiteral("/x")});
    p.waitForFinished(60000);
    const QString root = out.path() + QStringLiteral("/x/");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The root ends in a slash, so cutting its length leaves keys without a leading one, such
        // as "file0.htm" or "$WWKeywordLinks/BTree".
        files.insert(path.mid(root.size()), readFile(path));
    }
    return files;
}

QProcessEnvironment withoutCompilerDirectory()
{
    QProcessEnvironment env;
    // Set to an empty value so that the run is given no compiler directory; the tests using this
    // expect the chmcmd that haveRealCompiler() looked up.
    env.insert(QStringLiteral("DOXYHHC_PATH"), QString());
    return env;
}

bool haveRealCompiler()
{
    // Both tools are required: one to compile the help file, the other to look inside it.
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
    // indexOf() gives -1 for a missing marker. The two assertions below rule that out, and a wrong
    // order as well, before the text between the markers is cut out.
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
    // Guards the loop below, which would pass without comparing anything if no page had been
    // written.
    EXPECT_GE(pages.size(), 10);
    // value() returns an empty array for a page that is not inside, so a lost page shows up as a
    // difference in the byte comparison.
    const QMap<QString, QByteArray> inside = unpack(chm(p));
    for (const QString &page : pages)
        EXPECT_EQ(inside.value(page), readFile(temp(p) + '/' + page)) << page.toStdString();
    EXPECT_TRUE(inside.contains("A Temporary Project.hhk")) << inside.keys().join(' ').toStdString();
    EXPECT_TRUE(inside.contains("A Temporary Project.hhc"));
    // The pages hold the whole manual; the unsplit copy stays out.
    EXPECT_FALSE(inside.contains("test.html"));
    EXPECT_TRUE(inside.contains("formate.css"));
    const QByteArray hhk = inside.value("A Temporary Project.hhk");
    // One entry comes from the text of a heading, the next from the name of an anchor.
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
    // Replaces the shipped manual. The six headings, h1 and h2 alike, each open a page, so
    // file0.htm to file5.htm are expected; the heading without text counts too and becomes the
    // fourth page, file3.htm.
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
    // A name with an apostrophe is enclosed in double quotes, since single quotes would end it
    // after "Don". Names without one, as in the next check, keep single quotes and have ">"
    // escaped.
    EXPECT_TRUE(hhk.contains("value=\"Don't panic\"")) << hhk.toStdString();
    EXPECT_TRUE(hhk.contains("value='a &gt; b'"));
    // The empty heading offers no text for the index, so its entry is named after its page.
    EXPECT_TRUE(hhk.contains("<param name='Name'  value='file3.htm'>"));
}

// One row of the table below: a source document and what must or must not be found after it was
// split and compiled. An empty list checks nothing.
struct RealDocument
{
    const char *name;
    QByteArray html;
    // With 3, the files file0.htm to file2.htm must be inside and file3.htm must not.
    int pages;
    QByteArray charset;                // declared in every page
    QList<QByteArray> pageHas;         // somewhere in the pages
    QStringList compiledIndexHas;      // keywords in the compiled index
    QList<QByteArray> pagesLack;       // in no page
};

// googletest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const RealDocument &c, std::ostream *os)
{
    *os << c.name;
}

class HelpBuildRealDocument : public ::testing::TestWithParam<RealDocument>
{
};

// Shaped like what Doxygen, Sphinx and older tools write; split, compiled
// with chmcmd and read back from the compiled file.
TEST_P(HelpBuildRealDocument, CompilesWithItsPagesAndIndex)
{
    if (!haveRealCompiler())
        GTEST_SKIP() << "chmcmd or extract_chmLib missing";
    const RealDocument &c = GetParam();
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    // Has to happen before the run, as it takes the place of the shipped document the program
    // would split.
    writeFile(temp(p) + "/test.html", c.html);
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QMap<QString, QByteArray> inside = unpack(chm(p));
    QByteArray allPages;
    for (int i = 0; i < c.pages; ++i) {
        const QByteArray page = inside.value(QStringLiteral("file%1.htm").arg(i));
        // The closing quote and bracket are part of the search, so a declaration merely copied
        // from the source, such as charset=UTF-8 before a double quote, does not count. A missing
        // page is empty and fails here as well.
        EXPECT_TRUE(page.contains("charset=" + c.charset + "'>")) << i << ": " << page.toStdString();
        allPages += page;
    }
    // One page more than expected would mean that something other than a real heading had started
    // a page.
    EXPECT_FALSE(inside.contains(QStringLiteral("file%1.htm").arg(c.pages)));
    for (const QByteArray &has : c.pageHas)
        EXPECT_TRUE(allPages.contains(has)) << has.toStdString() << "\n" << allPages.toStdString();
    for (const QByteArray &lacks : c.pagesLack)
        EXPECT_FALSE(allPages.contains(lacks)) << lacks.toStdString();
    // The compiled keyword index keeps its names as UTF-16.
    const QByteArray tree = inside.value(QStringLiteral("$WWKeywordLinks/BTree"));
    // The size is in bytes while fromUtf16() counts units of two, hence the division. The tree
    // also holds data other than names, so the result is only searched, never compared as a whole.
    const QString keywords = QString::fromUtf16(reinterpret_cast<const char16_t *>(tree.constData()), tree.size() / 2);
    for (const QString &k : c.compiledIndexHas)
        EXPECT_TRUE(keywords.contains(k)) << k.toStdString() << " in " << inside.value(QStringLiteral("A Temporary Project.hhk")).toStdString();
}

// Page numbers follow the headings: in the first row resize() is the third heading, so links to
// its anchor become file2.htm#a1b2. Headings inside scripts and comments open no page, so
// CommentsAndScripts has one page. Latin1Page declares no charset and holds bytes that are not
// UTF-8, so iso-8859-1 is expected. The long heading has 400 times 5, or 2000, characters; the
// index must contain its first 255, which is "word " 51 times.
const RealDocument kRealDocuments[] = {
    {"DoxygenClassPage",
     "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\" content=\"text/xhtml;charset=UTF-8\"/>"
     "<title>Widget</title></head><body><div class=\"header\"><h1>Widget Class Reference</h1></div>"
     "<p>See <a class=\"el\" href=\"#a1b2\">resize()</a>.</p>"
     "<h2 class=\"groupheader\">Constructor &amp; Destructor Documentation</h2>"
     "<a id=\"a1b2\" name=\"a1b2\"></a><h2 class=\"memtitle\"><span class=\"permalink\"><a href=\"#a1b2\">&#9670;&#160;</a></span>"
     "resize()</h2><div class=\"memitem\">void resize(int w)</div></body></html>",
     3, "utf-8",
     // The anchor stands before its heading, which takes it to its page.
     {"<a class=\"el\" href=\"file2.htm#a1b2\">resize()</a>", "<a href=\"file2.htm#a1b2\">&#9670;"},
     {QStringLiteral("Constructor & Destructor Documentation"), QStringLiteral("resize()"),
      QStringLiteral("a1b2")},
     {"&amp;amp;"}},
    {"SphinxPage",
     "<html><head><meta charset=\"utf-8\" /><title>Guide</title></head><body>"
     "<section id=\"install\"><h1>Install<a class=\"headerlink\" href=\"#install\" title=\"Link\">\xc2\xb6</a></h1>"
     "<p>Then <a class=\"reference internal\" href=\"#usage\"><span class=\"std\">usage</span></a>.</p></section>"
     "<section id=\"usage\"><h2>Usage \xe2\x80\x93 first steps<a class=\"headerlink\" href=\"#usage\">\xc2\xb6</a></h2>"
     "<p>Done.</p></section></body></html>",
     2, "utf-8", {"<a class=\"reference internal\" href=\"file1.htm#usage\">", "href=\"file0.htm#install\""},
     {QStringLiteral("Usage \u2013 first steps"), QStringLiteral("usage")}, {}},
    {"Latin1Page", "<html><body><h1>Gr\xfc\xdf" "e</h1><p>\xe0 bient\xf4t</p><h2>Caf\xe9</h2></body></html>", 2,
     "iso-8859-1", {"<h1>Gr\xfc\xdf" "e</h1>"}, {QStringLiteral("Gr\u00fc\u00dfe"), QStringLiteral("Caf\u00e9")}, {}},
    {"CommentsAndScripts",
     "<html><head><script>var a = 1 < 2 && 3 > 2; document.write('<h1>no</h1>');</script>"
     "<style>h1 > b { color: red }</style></head><body><!-- <h1>Draft</h1> old > new -->"
     "<h1>Real</h1><script>if (a<b) {}</script><p>Text</p><!-- a > b --></body></html>",
     1, "utf-8", {"<script>if (a<b) {}</script>", "<!-- a > b -->"}, {QStringLiteral("Real")}, {"Draft</h1>"}},
    {"HeadingOf2000Characters", "<h1>" + QByteArray("word ").repeated(400) + "</h1><p>x</p><h1>Next</h1>", 2,
     "utf-8", {}, {QStringLiteral("Next"), QString(QStringLiteral("word ").repeated(51)).left(255)}, {}},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HelpBuildRealDocument, ::testing::ValuesIn(kRealDocuments),
                         [](const auto &info) { return std::string(info.param.name); });

// A compiler that hangs without a sign of life is ended after the stall
// limit set in kestrom.ini; the progress lines come before, on standard
// output as in the console, and the run ends with 1.
TEST(HelpBuild, StalledCompilerIsEndedAfterTheLimitOfTheSettings)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    // The limit of 1 s is far below the 60 s the script sleeps, so a run that ends early was ended
    // by the limit and not by the script.
    writeFile(p.internal() + "/kestrom.ini", "[common]\nlanguage = en_us\n\n[doxygen]\nhhc_stall_limit = 1\n");
    QTemporaryDir tools;
    const QString fake = tools.path() + "/chmcmd";
    // exec puts sleep in the place of the shell. Ending the started process then ends the sleep
    // too, where a child of the shell could live on and hold the output open.
    writeFile(fake, "#!/bin/sh\necho 'Compiling the help file'\nexec sleep 60\n");
    // The script is started by its path, which needs the execute permission.
    QFile::setPermissions(fake, QFile::permissions(fake) | QFileDevice::ExeOwner);
    QProcessEnvironment env;
    env.insert("DOXYHHC_PATH", tools.path());
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, env, QString(), 30000);
    ASSERT_TRUE(r.finished) << "not ended after its stall limit";
    EXPECT_EQ(r.exitCode, 1);
    // Keeps just the text before the first console marker, which is where the lines printed during
    // the run are expected.
    const QString live = r.out.section("--- console ---", 0, 0);
    // The back reference ties the total in the progress lines to the number found: after "Pages
    // found: 12" only lines like "Pages split: 5 of 12" match.
    EXPECT_TRUE(live.contains(QRegularExpression("\nPages found: (\\d+)\n(Pages split: \\d+ of \\1\n)+")))
        << live.toStdString();
    EXPECT_TRUE(live.contains("\nHelp compiler: Compiling the help file\n")) << live.toStdString();
    const char stalled[] = "The help compiler stalled: no output and no growth of its help file for 1 s; it was ended.";
    // The reason has to stand between "Command finished." and the end marker; the check after this
    // one wants it again as the value of the error report.
    EXPECT_TRUE(r.out.contains(QString("Command finished.\n") + stalled + "\n--- end console ---\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString("value: ") + stalled + "\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("abort.\n"));
}

// A stand-in compiler in DOXYHHC_PATH: shows how output reaches the console.
TEST(HelpBuild, CompilerOutputIsStreamedWithoutCarriageReturns)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    QTemporaryDir tools;
    const QString fake = tools.path() + "/chmcmd";
    // The script prints its first argument and its working directory with CR LF endings, writes to
    // standard error, and sends one line in two pieces 0.3 s apart. The doubled backslashes leave
    // the escapes for the shell's printf to expand.
    writeFile(fake, "#!/bin/sh\nprintf 'compiling %s\\r\\nin %s\\r\\n' \"$1\" \"$(pwd)\"\n"
                    "printf 'trouble\\r\\n' >&2\nprintf 'one line in'; sleep 0.3; printf ' two writes\\n'\n"
                    "exit 3\n");
    QFile::setPermissions(fake, QFile::permissions(fake) | QFileDevice::ExeOwner);
    QProcessEnvironment env;
    env.insert("DOXYHHC_PATH", tools.path());
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, env);
    ASSERT_TRUE(r.finished);
    // The compiler's own code, 3, appears only in the message; the program itself ends with 1.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.out.contains('\r'));
    const QString project = temp(p) + "/A Temporary Project.hhp";
    // The script's pwd may print a path with links resolved, so the expected directory is made
    // canonical too. The project path is compared as the program passed it.
    EXPECT_TRUE(r.out.contains("compiling " + project + "\nin " + QDir(temp(p)).canonicalPath()))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("trouble"));
    // The line breaks at both ends show that the two pieces were joined into a single line and not
    // shown as two.
    EXPECT_TRUE(r.out.contains("\none line in two writes\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Command finished.\nThe help compiler failed with exit code 3.\n--- end console ---\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("value: The help compiler failed with exit code 3.\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("abort.\n"));
}

TEST(HelpBuild, CompilerThatCannotStartSaysWhy)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    QTemporaryDir empty;
    QProcessEnvironment env;
    env.insert("DOXYHHC_PATH", empty.path());
    // Both variables lead to the same empty directory, so a chmcmd installed on the machine cannot
    // be picked up by way of PATH.
    env.insert("PATH", empty.path());
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("abort.\n")) << r.out.toStdString();
    // Splitting comes before the compiler is started, so its progress lines appear even though the
    // start fails.
    EXPECT_TRUE(r.out.contains("--- console ---\ngenerationg chm file...\nPages found: ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\nThe help compiler could not be started: chmcmd")) << r.out.toStdString();
    // This line belongs to a compiler that ran, even one that failed or was ended, and not to one
    // that never started.
    EXPECT_FALSE(r.out.contains("Command finished."));
    // The project was written all the same.
    EXPECT_TRUE(QFile::exists(temp(p) + "/A Temporary Project.hhk"));
}

// One row of the table below: the bytes of a Doxyfile, the exit code and the texts expected on the
// two output streams.
struct BadRun
{
    const char *name;
    QByteArray doxyfile;      // empty: no Doxyfile at all
    int exitCode;
    const char *stdoutHas;
    const char *stderrHas;
    // Tells whether the run got as far as the build, which is what prints the console block.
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
    // isNull() and not isEmpty(): a null array stands for no file, while an empty but non-null one
    // still creates a file without content.
    if (!c.doxyfile.isNull())
        writeFile(p.dir() + "/Doxyfile", c.doxyfile);
    QTemporaryDir empty;
    QProcessEnvironment env;
    env.insert("DOXYHHC_PATH", empty.path());
    env.insert("PATH", empty.path());
    // No file name is passed, so the program falls back on "Doxyfile", the name its messages show.
    const RunResult r = p.run({"--doxygen"}, env);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(c.stdoutHas)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(c.stderrHas)) << r.err.toStdString();
    // Compared with the flag, so a console block that appears unexpectedly fails as much as a
    // missing one.
    EXPECT_EQ(r.out.contains("--- console ---"), c.consoleShown);
}

// An unknown key ends the run with 1 before the build, while an unexpected token is only reported
// on standard error and reading goes on. That is why the open quote still reaches "end of data"
// and the console. In the binary rows the letters decide: fe and ff read as Latin-1 are two
// letters and form an unknown key, whereas the last row has no letters and is read through to its
// end.
const BadRun kBadRuns[] = {
    {"MissingDoxyfile", QByteArray(), 1, "OS error: [Errno 2] No such file or directory: 'Doxyfile'\nabort.\n", "",
     false},
    {"EmptyDoxyfile", QByteArray(""), 0, "no data available.\nDone.\n", "", false},
    {"UnknownKey", QByteArray("PROJECT_NAME = x\nFOO_BAR = 1\n"), 1,
     "type : EInvalidParserError\nvalue: Exception: invalid id: 'FOO_BAR'\nline: 2\n", "", false},
    {"CarriageReturnWithoutLineFeed", QByteArray("PROJECT_NAME = x\n\rX"), 0, "Done.\n",
     "unexpected token: 'newline' at line: '2' in: 'Doxyfile'", false},
    // No help compiler in these runs, so a run that reaches the build fails there.
    {"QuotedValueLeftOpen", QByteArray("PROJECT_NAME = \"x\nOUTPUT_DIRECTORY = y\n"), 1, "end of data",
     "unexpected token: 'string not terminated.' at line: '1'", true},
    {"BinaryGarbageWithLettersIsAnUnknownKey", QByteArray("\x01\xfe\xff\x80=\"\n\x7f"), 1,
     "type : EInvalidParserError\nvalue: Exception: invalid id: '\u00fe\u00ff'\nline: 1\n", "", false},
    {"BinaryGarbageWithoutLettersReachesTheEnd", QByteArray("\x01\x02\x80\x81=\"\n\x7f\x90"), 1, "end of data", "",
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelpBuildBadInput, ::testing::ValuesIn(kBadRuns),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HelpBuild, MissingSourceDocumentIsAnOsError)
{
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    // The Doxyfile is fine in this run, so the failure comes from the step that splits the source
    // document.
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
    // A directory in the place of the third page makes opening it for writing fail, even for a
    // user whom file permissions would not stop.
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
    // The path can be found, so the expected error is number 21 and not the 2 of a missing file.
    QDir(p.dir()).mkpath("Doxyfile");
    const RunResult r = p.run({"--doxygen"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith("OS error: [Errno 21] Is a directory: 'Doxyfile'\nabort.\n")) << r.out.toStdString();
}

// One row of the table below: which output of the build is blocked, and whether the compiler still
// gets to run.
struct UnwritableFile
{
    const char *name;
    const char *folder;  // a folder of this name stands where a file should go
    // False where writing the project files fails first; true where only the compiled file is
    // blocked, which shows once the compiler has run.
    bool compilerStarts;
};

void PrintTo(const UnwritableFile &c, std::ostream *os)
{
    *os << c.name;
}

class HelpBuildUnwritable : public ::testing::TestWithParam<UnwritableFile>
{
};

// Every way of ending without a usable help file fails the run with its
// reason, and a help file of an earlier run is not left to pass for this one.
TEST_P(HelpBuildUnwritable, FailsWithItsReason)
{
    if (!haveRealCompiler())
        GTEST_SKIP() << "chmcmd or extract_chmLib missing";
    const UnwritableFile &c = GetParam();
    ProgramCopy p;
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    // A plain file under the same name would keep mkpath() from creating the folder, so the row
    // that blocks the .chm gets no old help file.
    if (QString::fromUtf8(c.folder) != "A Temporary Project.chm")
        writeFile(chm(p), "an old help file");
    QDir(temp(p)).mkpath(c.folder);
    const RunResult r = p.run({"--doxygen"}, withoutCompilerDirectory());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("abort.\n")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("Done.\n"));
    EXPECT_EQ(r.out.contains("Command finished."), c.compilerStarts) << r.out.toStdString();
    // Once the compiler has run, the reason comes from the report about it; before that, it is the
    // system error naming the blocked path.
    if (c.compilerStarts)
        EXPECT_TRUE(r.out.contains("The help compiler")) << r.out.toStdString();
    else
        EXPECT_TRUE(r.out.contains("[Errno 21] Is a directory: '" + temp(p) + '/' + c.folder + "'\n"))
            << r.out.toStdString();
    // Holds if the old file is gone, replaced by other content or a folder. isFile() comes first
    // so that a folder is not read.
    EXPECT_FALSE(QFileInfo(chm(p)).isFile() && readFile(chm(p)) == "an old help file");
}

// The first three rows block files written before the compiler starts; the last blocks the
// compiler's own result.
const UnwritableFile kUnwritable[] = {
    {"ProjectFile", "A Temporary Project.hhp", false},
    {"IndexFile", "A Temporary Project.hhk", false},
    {"ContentsFile", "A Temporary Project.hhc", false},
    {"HelpFileIsAFolder", "A Temporary Project.chm", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelpBuildUnwritable, ::testing::ValuesIn(kUnwritable),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
