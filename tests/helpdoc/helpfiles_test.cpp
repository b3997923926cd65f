// The three files of the help project, byte for byte, and what the writers
// do when a file cannot be written.
#include <helpdoc/htmlhelpproject.h>
#include <support/streamcapture.h>
#include <startup/errors.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds one index entry as the writer should produce it. Both arguments bring their own quotes,
// because the writer picks single or double ones by the name's content. There is no line end after
// the closing tag, so entries can be strung together directly.
QByteArray entry(const char *name, const char *file)
{
    return QByteArray("    <LI> <OBJECT type='text/sitemap'>\n        <param name='Name'  value=") + name
        + ">\n        <param name='Local' value=" + file + ">\n    </OBJECT>";
}

// Ends right after the list's opening tag, without a line break, so an index with no entries is
// exactly this head followed by the tail.
const QByteArray kHhkHead = "<!DOCTYPE HTML PUBLIC '-//IETF//DTD HTML//EN'>\n<HTML>\n<HEAD>\n"
                            "<meta name='GENERATOR' content='kestrom'>\n<!-- Sitemap 1.0 -->\n</HEAD><BODY>\n<UL>";
const QByteArray kHhkTail = "</UL>\n</BODY></HTML>";

TEST(HelpProjectFiles, ProjectFileLineByLine)
{
    // No title is passed, so the Title line falls back to the project's name. The same name also
    // gives the .chm, .hhc and .hhk names, blanks included, and the empty file list still leaves
    // its [FILES] heading.
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("A Temporary Project"), QStringLiteral("test.html"));
    project.Generate(dir.path());
    EXPECT_EQ(readFile(dir.path() + "/A Temporary Project.hhp"),
              QByteArray("[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=A Temporary Project.chm\n"
                         "Contents file=A Temporary Project.hhc\nDefault topic=test.html\n"
                         "Display compile progress=No\nFull-text search=Yes\nIndex file=A Temporary Project.hhk\n"
                         "Language=0x407 German (Germany)\nTitle=A Temporary Project\n\n[FILES]\n\n[INFOTYPES]\n\n\n"));
}

// The contents file has its own form: double quotes around values, and a line break after the
// opening list tag, where the index has neither.
const QByteArray kHhcHead = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n  <HEAD>\n"
                            "    <meta name=\"GENERATOR\" content=\"kestrom\">\n  </HEAD>\n<BODY>\n"
                            "  <OBJECT type=\"text/site properties\">\n    <param name=\"FrameName\" value=\"right\">\n"
                            "  </OBJECT>\n  <UL>\n";
const QByteArray kHhcTail = "  </UL>\n</BODY>\n</HTML>\n";

// Builds one contents entry but leaves its LI open, since the children's list goes inside it; the
// caller adds the closing tag. The indent applies to the first and last line, while the two param
// lines begin with a tab. The name and link must come already escaped.
QByteArray tocEntry(const QByteArray &indent, const QByteArray &local, const QByteArray &name)
{
    return indent + "<LI><OBJECT type=\"text/sitemap\">\n\t<param name=\"Local\" value=\"" + local
        + "\">\n\t<param name=\"Name\" value=\"" + name + "\">\n" + indent + "</OBJECT>";
}

TEST(HelpProjectFiles, ContentsNestTheSubjectsWithTitlePageAndAnchor)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("start.html"));
    // addSubject takes over the new subject and returns a plain pointer to it, which is used here
    // to hang further subjects below it.
    auto *intro = project.root.addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("Intro"), QStringLiteral("file0.htm")));
    auto *child = intro->addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("Say \"hi\" <now>"), QStringLiteral("file1.htm")));
    // The anchor is joined to the page with a hash sign, giving file1.htm#a1b2 as the link.
    child->anchor = QStringLiteral("a1b2");
    child->addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("Deep"), QStringLiteral("file2.htm")));
    project.root.addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral(" "), QStringLiteral("file3.htm")));
    project.Generate(dir.path());
    // Each level moves an entry four blanks to the right: Intro stands at 4, its child at 8, Deep
    // at 12. A child list stands two blanks further in than its parent entry, at 6 and 10. A
    // subject without children is closed on the same line as its object; one with children is
    // closed on a line of its own after the list.
    EXPECT_EQ(readFile(dir.path() + "/P.hhc"),
              kHhcHead + tocEntry("    ", "file0.htm", "Intro") + "\n      <UL>\n"
                  + tocEntry("        ", "file1.htm#a1b2", "Say &quot;hi&quot; &lt;now&gt;") + "\n          <UL>\n"
                  + tocEntry("            ", "file2.htm", "Deep") + "</LI>\n          </UL>\n        </LI>\n"
                  + "      </UL>\n    </LI>\n"
                  // A subject without a title is named by its page.
                  + tocEntry("    ", "file3.htm", "file3.htm") + "</LI>\n" + kHhcTail);
}

// With an empty tree the contents would have nothing to open, so one entry is made from the
// project's name and its default topic.
TEST(HelpProjectFiles, ContentsWithoutSubjectsShowTheDefaultTopic)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("start.html"));
    project.Generate(dir.path());
    EXPECT_EQ(readFile(dir.path() + "/P.hhc"), kHhcHead + tocEntry("    ", "start.html", "P") + "</LI>\n" + kHhcTail);
}

// Names are cut by their width as written: a double quote takes six
// characters between the contents' double quotes.
TEST(HelpProjectFiles, ContentsNamesAreCutAsWritten)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("start.html"));
    // 300 quotes become entities of six characters each. 42 of them take 252 characters and a 43rd
    // would reach 258, past the limit of 255, so 42 are left and none is cut in the middle. The
    // plain name after it is cut at exactly 255.
    project.root.addSubject(std::make_unique<HTMLHelpSubject>(QString(300, QLatin1Char('"')), QStringLiteral("f.htm")));
    project.root.addSubject(std::make_unique<HTMLHelpSubject>(QString(2000, QLatin1Char('x')), QStringLiteral("g.htm")));
    project.Generate(dir.path());
    EXPECT_EQ(readFile(dir.path() + "/P.hhc"),
              kHhcHead + tocEntry("    ", "f.htm", QByteArray("&quot;").repeated(42)) + "</LI>\n"
                  + tocEntry("    ", "g.htm", QByteArray(255, 'x')) + "</LI>\n" + kHhcTail);
}

// Files are listed in the order they have in the project, one to a line, with the subfolder's
// forward slash kept. A blank line still separates them from the next section.
TEST(HelpProjectFiles, ProjectFileListsItsFiles)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("file0.htm"));
    project.files = QStringList{QStringLiteral("file0.htm"), QStringLiteral("img/logo.png")};
    project.Generate(dir.path());
    EXPECT_TRUE(readFile(dir.path() + "/P.hhp").endsWith("Title=P\n\n[FILES]\nfile0.htm\nimg/logo.png\n\n[INFOTYPES]\n\n\n"))
        << readFile(dir.path() + "/P.hhp").toStdString();
}

TEST(HelpProjectFiles, IndexWithoutTopicsHoldsOnlyTheRoot)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("A Temporary Project"), QStringLiteral("test.html"));
    // Neither of the two folders exists yet, so Generate has to create the whole path before it
    // writes.
    project.Generate(dir.path() + "/new/deeper");
    EXPECT_EQ(readFile(dir.path() + "/new/deeper/A Temporary Project.hhk"),
              kHhkHead + entry("'A Temporary Project'", "'test.html'") + kHhkTail);
}

TEST(HelpProjectFiles, IndexDepthFirstOneEntryPerKeywordNoNesting)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    // The title comes after the keyword handed to the constructor and before the one appended
    // later: start, Intro, welcome. Each becomes an entry of its own for the same page, and Child
    // follows as a flat entry before Second.
    auto *a = project.root.addSubject(std::make_unique<HTMLHelpSubject>(
        QStringLiteral("Intro"), QStringLiteral("file0.htm"), QStringList{QStringLiteral("start")}));
    a->keywords << QStringLiteral("welcome");
    a->addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("Child"), QStringLiteral("file1.htm")));
    project.root.addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("Second"), QStringLiteral("file2.htm")));
    project.Generate(dir.path());
    EXPECT_EQ(readFile(dir.path() + "/P.hhk"),
              kHhkHead + entry("'P'", "'test.html'") + entry("'start'", "'file0.htm'")
                  + entry("'Intro'", "'file0.htm'") + entry("'welcome'", "'file0.htm'")
                  + entry("'Child'", "'file1.htm'") + entry("'Second'", "'file2.htm'") + kHhkTail);
}

// Without a default topic there is no page a root entry could point to, so the index is just head
// and tail. The third argument replaces the project's name in the Title line.
TEST(HelpProjectFiles, ProjectWithoutDefaultTopicWritesNoRootEntry)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("P"), std::nullopt, QStringLiteral("My Title"));
    project.Generate(dir.path());
    EXPECT_EQ(readFile(dir.path() + "/P.hhk"), kHhkHead + kHhkTail);
    EXPECT_TRUE(readFile(dir.path() + "/P.hhp").contains("\nTitle=My Title\n"));
}

// One row of the keyword table. The written form includes the surrounding quotes, since the choice
// of quote is part of what is tested.
struct KeywordCase
{
    const char *name;
    QString keyword;
    QByteArray written;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KeywordCase.
// Failure messages then show the short case name instead of a dump of the struct's bytes.
void PrintTo(const KeywordCase &c, std::ostream *os)
{
    *os << c.name;
}

class IndexKeywordTest : public ::testing::TestWithParam<KeywordCase>
{
};

// What the help compilers read whole: a single quote inside single quotes
// drops the entry and all after it; ">" cuts it; an empty name fails.
TEST_P(IndexKeywordTest, IsWrittenSoTheCompilerReadsItWhole)
{
    const KeywordCase &c = GetParam();
    HTMLHelpSubject s(c.keyword, QStringLiteral("file7.htm"));
    // The text is compared here as Latin-1, one byte per letter. That says nothing about the
    // encoding on disk, which a separate case checks through the written file.
    EXPECT_EQ(s.AsHHKString().toLatin1(), entry(c.written.constData(), "'file7.htm'"));
}

// Single quotes are the normal choice, and an ampersand or double quote then stays as it is. A
// single quote in the name switches to double quotes, and double quotes inside become entities.
// The cut counts characters as written: 63 entities of four make 252, and a 64th would make 256.
// One literal is split before its last letter because "e" would otherwise be read as part of the
// hex escape.
const KeywordCase kKeywordCases[] = {
    {"PlainStaysAsItIs", QStringLiteral("Run modes & more \"x\""), "'Run modes & more \"x\"'"},
    {"SingleQuoteGoesBetweenDoubleQuotes", QStringLiteral("Don't panic"), "\"Don't panic\""},
    {"DoubleQuoteNextToSingleBecomesEntity", QStringLiteral("Don't \"x\""), "\"Don't &quot;x&quot;\""},
    {"AngleBracketsBecomeEntities", QStringLiteral("a > b < c"), "'a &gt; b &lt; c'"},
    {"EmptyNameIsThePageFile", QString(), "'file7.htm'"},
    {"BlankNameIsThePageFile", QStringLiteral(" \n "), "'file7.htm'"},
    {"LatinOneLettersStay", QStringLiteral("Gr\u00fc\u00dfe"), "'Gr\xfc\xdf" "e'"},
    // Free Pascal's compiler hangs on a name of 1,000 characters and crashes on 1,500.
    {"LongNameIsCutTo255", QString(2000, QLatin1Char('x')), "'" + QByteArray(255, 'x') + "'"},
    {"CutCountsEntitiesWhole", QString(300, QLatin1Char('<')), "'" + QByteArray("&lt;").repeated(63) + "'"},
};

// The case name becomes part of the test's name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IndexKeywordTest, ::testing::ValuesIn(kKeywordCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(HelpProjectFiles, LongNameIsCutBetweenCharacters)
{
    // The emoji takes two UTF-16 units in a QString but counts as one character. After 254 letters
    // it is the 255th character and stays, although the string is then 256 units long, and the y
    // behind it is dropped. After 255 letters it is left out whole, so half a pair is never
    // written.
    const QString emoji = QStringLiteral("\U0001F600");
    HTMLHelpSubject fits(QString(254, QLatin1Char('x')) + emoji + QStringLiteral("y"), QStringLiteral("f.htm"));
    EXPECT_TRUE(fits.AsHHKString().contains(QStringLiteral("value='") + QString(254, QLatin1Char('x')) + emoji + "'"));
    HTMLHelpSubject over(QString(255, QLatin1Char('x')) + emoji, QStringLiteral("f.htm"));
    EXPECT_TRUE(over.AsHHKString().contains(QStringLiteral("value='") + QString(255, QLatin1Char('x')) + "'"));
}

// Free Pascal's compiler reads the index as UTF-8 (a Latin-1 byte reaches the
// compiled index as "?").
TEST(HelpProjectFiles, IndexIsWrittenInTheCompilersEncoding)
{
    QTemporaryDir dir;
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    // The diamond has no Latin-1 code, so this name could not survive in that encoding. In UTF-8
    // the two German letters take two bytes each and the diamond three, as the expected bytes
    // show.
    project.root.addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("Gr\u00fc\u00dfe \u25c6"),
                                                              QStringLiteral("file0.htm")));
    project.Generate(dir.path());
    EXPECT_TRUE(readFile(dir.path() + "/P.hhk").contains("value='Gr\xc3\xbc\xc3\x9f" "e \xe2\x97\x86'"));
}

TEST(HelpProjectFiles, DeepTreeIsWrittenAndFreedWithoutDeepRecursion)
{
    // At this depth, one stack frame per level could exhaust the stack, either while the text is
    // built or while a chain of owning pointers is freed. Both have to walk the tree in a loop.
    constexpr int kDepth = 300000;
    auto project = std::make_unique<HTMLHelpProject>(QStringLiteral("P"), QStringLiteral("test.html"));
    // Walks down as the chain grows, so after the loop it points to the deepest numbered subject,
    // which then receives the leaf.
    HTMLHelpSubject *at = &project->root;
    for (int i = 0; i < kDepth; ++i)
        at = at->addSubject(std::make_unique<HTMLHelpSubject>(QString::number(i), QStringLiteral("f.htm")));
    at->addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("leaf"), QStringLiteral("g.htm")));
    project->root.addSubject(std::make_unique<HTMLHelpSubject>(QStringLiteral("last"), QStringLiteral("h.htm")));
    const QString hhk = project->hhkText();
    // The three entries beyond the numbered ones are the root's own, the leaf and the root's
    // second child.
    EXPECT_EQ(hhk.count(QStringLiteral("<LI> <OBJECT")), kDepth + 3);
    // Depth first: the deepest entries come before the root's second child.
    EXPECT_LT(hhk.indexOf(QStringLiteral("value='299999'")), hhk.indexOf(QStringLiteral("value='leaf'")));
    EXPECT_LT(hhk.indexOf(QStringLiteral("value='leaf'")), hhk.indexOf(QStringLiteral("value='last'")));
    // Freed here by hand so that the destructor's work is visibly part of the case.
    project.reset();
}

TEST(HelpProjectFiles, UnwritableIndexIsShownTheContentsWrittenAndTheRunFails)
{
    QTemporaryDir dir;
    // Opening a directory for writing fails even for a user with full rights, which makes this a
    // dependable way to provoke the error. Errno 21 in the expected text is the system's "is a
    // directory".
    QDir(dir.path()).mkpath("P.hhk");  // a directory where the index should go
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    // The capture has to start before Generate, which reports the error itself and then still
    // throws.
    StreamCapture capturedErr(StreamCapture::Stderr);
    EXPECT_THROW(project.Generate(dir.path()), OSError);
    const std::string err = capturedErr.finish().toStdString();
    EXPECT_NE(err.find("[Error]"), std::string::npos) << err;
    EXPECT_NE(err.find("Exception occur at module import:\ntype : OSError\nvalue: [Errno 21]"), std::string::npos)
        << err;
    // A failed index does not stop the contents file from being written; the exception comes after
    // it.
    EXPECT_TRUE(QFile::exists(dir.path() + "/P.hhc"));
}

TEST(HelpProjectFiles, UnwritableProjectFileGoesToTheCaller)
{
    QTemporaryDir dir;
    // The same trick with a directory, now in the place of the project file. This failure reaches
    // the caller as an OSError too.
    QDir(dir.path()).mkpath("P.hhp");
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    EXPECT_THROW(project.Generate(dir.path()), OSError);
}

TEST(HelpProjectFiles, RewritingOverwritesTheFiles)
{
    QTemporaryDir dir;
    // The old file is longer than the new index, so any bytes left over from it would show up in
    // the comparison.
    writeFile(dir.path() + "/P.hhk", QByteArray(5000, 'x'));
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    project.Generate(dir.path());
    EXPECT_EQ(readFile(dir.path() + "/P.hhk"), kHhkHead + entry("'P'", "'test.html'") + kHhkTail);
}

} // namespace
