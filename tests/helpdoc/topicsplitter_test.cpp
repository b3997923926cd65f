// The topic splitter over small documents: pages written, the topic tree
// with its keywords, rewritten links and the warnings.
#include <helpdoc/htmltopicsplitter.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Pages of an ASCII (so UTF-8) document, and of an ISO-8859-1 one.
const QByteArray kStart = "<html>\n<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"
                          "<link rel='stylesheet' type='text/css' href='formate.css'>\n<body>";
// Differs from kStart only in the charset it names; the test picks one of the two by
// SplitCase::latin1. Both heads are compared as exact bytes, so a change to the head the splitter
// writes must be made in both.
const QByteArray kLatin1Start = "<html>\n<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>\n"
                                "<link rel='stylesheet' type='text/css' href='formate.css'>\n<body>";
// Ends a page even where the source left its heading open: "<h1>A" gives kStart, "<h1>A", kStop.
const QByteArray kStop = "</body></html>";

// Collects pages in containers that belong to the caller. The splitter takes over the sink as a
// unique_ptr, so the test could not read results kept inside it; through the references they stay
// readable after the run. Both containers must outlive the splitter.
class MemorySink : public PageSink
{
public:
    explicit MemorySink(QMap<QString, QByteArray> &pages, QStringList &order) : m_pages(pages), m_order(order) {}
    void open(const QString &name) override
    {
        // Later writes go by this name, so a page must be opened before its bytes arrive.
        m_current = name;
        m_order << name;
        // The subscript creates the entry, so a page that gets no bytes still exists. Clearing
        // makes a name opened a second time start from nothing, while the order list keeps both
        // openings.
        m_pages[name].clear();
    }
    // Appends, since a page may come in several pieces.
    void write(std::string_view bytes) override { m_pages[m_current].append(bytes.data(), int(bytes.size())); }
    // Without a current name, a write between two pages lands under the empty name and leaves the
    // finished page as it was.
    void close() override { m_current.clear(); }

private:
    QMap<QString, QByteArray> &m_pages;
    QStringList &m_order;
    QString m_current;
};

// "topic(file@anchor)[kw,kw]{children}" for every child of the subject.
QString tree(const HTMLHelpSubject &s)
{
    QStringList parts;
    // Goes down by recursion, one call per level, which suits the small documents here. The test
    // with 300000 levels walks its chain in a loop instead.
    for (const auto &c : s.subjects) {
        // Topic and file name are optional and print as nothing when absent, so an absent title
        // and an empty one look the same: both give "(file0.htm)[]" if there are no keywords.
        QString t = c->topic.value_or(QString()) + '(' + c->filename.value_or(QString())
            + (c->anchor.isEmpty() ? QString() : '@' + c->anchor) + ")["
            + c->keywords.join(',') + ']';
        // Braces appear only around existing children, so a leaf ends with its keywords, as in
        // "A(file0.htm)[A]{B(file1.htm)[B]}".
        if (!c->subjects.empty())
            t += '{' + tree(*c) + '}';
        parts << t;
    }
    return parts.join(' ');
}

// What one run left behind, held by value. The tree is kept as text, so it can be compared after
// the project it came from is gone.
struct Split
{
    QMap<QString, QByteArray> pages;
    QStringList order;
    QStringList warnings;
    QString tree;
};

// Runs a new splitter over the document and returns all it produced. A caller that passes its own
// project gets the topics in there; otherwise a local one is used and dropped at the end.
Split split(const QByteArray &html, HTMLHelpProject *reuse = nullptr)
{
    Split r;
    HTMLHelpProject local(QStringLiteral("P"), QStringLiteral("test.html"));
    HTMLHelpProject &project = reuse ? *reuse : local;
    // The sink writes straight into r, which is declared before the splitter and so outlives it.
    HTMLTopicSplitter s(project, html, std::make_unique<MemorySink>(r.pages, r.order));
    // Set before run() so that warnings given during the run are caught, in the order they come.
    s.warn = [&](const QString &w) { r.warnings << w; };
    s.run();
    // Taken while the project still exists, since the local one ends with this function.
    r.tree = tree(project.root);
    return r;
}

// One row of the table. The page names are not stated: they follow from the number of bodies.
struct SplitCase
{
    const char *name;
    // Passed on as raw bytes up to the terminating NUL, so a row can hold ISO-8859-1 text through
    // hex escapes.
    const char *html;
    // Read as UTF-8 whatever the document's own charset is, in the notation that tree() writes.
    const char *tree;
    QList<QByteArray> pageBodies;  // each page between the page head and tail
    // Compared as a whole list, so wording, order and number must all match.
    QStringList warnings;
    bool latin1 = false;  // pages headed as ISO-8859-1
};

// GoogleTest finds this by argument type and prints the row's name in a failure; otherwise it
// would dump the bytes of the struct.
void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.name;
}

class TopicSplitterTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(TopicSplitterTest, PagesTreeAndWarnings)
{
    const SplitCase &c = GetParam();
    const Split r = split(c.html);
    EXPECT_EQ(r.tree, QString::fromUtf8(c.tree));
    // Names count from zero in the order of the headings: three bodies expect file0.htm, file1.htm
    // and file2.htm. Comparing the full list also catches a missing or an extra page.
    QStringList expectedOrder;
    for (int i = 0; i < c.pageBodies.size(); ++i)
        expectedOrder << QStringLiteral("file%1.htm").arg(i);
    EXPECT_EQ(r.order, expectedOrder);
    // A failed EXPECT_EQ does not end the test, so the order list may be shorter than expected
    // here; the second bound keeps the index inside it.
    for (int i = 0; i < c.pageBodies.size() && i < r.order.size(); ++i)
        EXPECT_EQ(r.pages.value(r.order[i]), (c.latin1 ? kLatin1Start : kStart) + c.pageBodies[i] + kStop)
            << r.order[i].toStdString();
    EXPECT_EQ(r.warnings, c.warnings);
}

// A heading goes under the latest topic of the nearest shallower level that has one, even across a
// newer branch: after h1 A, h3 B and h1 C, an h4 D lands under B, the last topic of level 3. Text
// before the first heading is dropped, but its anchors return on the first page as empty a
// elements, so links to them still resolve. An anchor directly before a heading moves to that
// heading's page and becomes its "@anchor". The long ids of hex digits serve as link targets but
// not as keywords.
const SplitCase kSplitCases[] = {
    {"NoHeadingsNoPages", "<p>just text</p><a name=\"x\">x</a>", "", {}, {}},
    {"TextBeforeFirstHeadingIsOnNoPage", "intro<p>more</p><h1>A</h1>body", "A(file0.htm)[A]",
     {"<h1>A</h1>body"}, {}},
    {"TreeByLevels", "<h1>A</h1><h2>B</h2><h2>C</h2><h1>D</h1><h2>E</h2>",
     "A(file0.htm)[A]{B(file1.htm)[B] C(file2.htm)[C]} D(file3.htm)[D]{E(file4.htm)[E]}",
     {"<h1>A</h1>", "<h2>B</h2>", "<h2>C</h2>", "<h1>D</h1>", "<h2>E</h2>"}, {}},
    {"DocumentStartingBelowTheTopKeepsItsHeadingsSiblings", "<h2>A</h2><h2>B</h2><h3>C</h3><h1>D</h1><h2>E</h2>",
     "A(file0.htm)[A] B(file1.htm)[B]{C(file2.htm)[C]} D(file3.htm)[D]{E(file4.htm)[E]}",
     {"<h2>A</h2>", "<h2>B</h2>", "<h3>C</h3>", "<h1>D</h1>", "<h2>E</h2>"}, {}},
    {"DeeperLevelKeepsAnEarlierBranch", "<h1>A</h1><h3>B</h3><h1>C</h1><h4>D</h4>",
     "A(file0.htm)[A]{B(file1.htm)[B]{D(file3.htm)[D]}} C(file2.htm)[C]",
     {"<h1>A</h1>", "<h3>B</h3>", "<h1>C</h1>", "<h4>D</h4>"}, {}},
    {"HeadingWithAttributesOrUpperCase", "<H1 class=\"t\">A</H1><h2\tid=x>B</h2>",
     "A(file0.htm)[A]{B(file1.htm@x)[B,x]}", {"<H1 class=\"t\">A</H1>", "<h2\tid=x>B</h2>"}, {}},
    {"LinkToPlainAnchorIsPointedAtItsPage",
     "<h1>A</h1><a href=\"#far\">go</a><h2>B</h2><a name=\"far\"></a>here",
     "A(file0.htm)[A]{B(file1.htm)[B,far]}",
     {"<h1>A</h1><a href=\"file1.htm#far\">go</a>", "<h2>B</h2><a name=\"far\"></a>here"}, {}},
    {"AnchorWithNumberSignGivesKeywordWithout", "<h1>A</h1><a name=\"#x\"></a><a HREF=\"#x\">s</a>",
     "A(file0.htm)[A,x]", {"<h1>A</h1><a name=\"#x\"></a><a href=\"file0.htm#x\">s</a>"}, {}},
    {"LinkMatchesAnchorInAnyCaseAndKeepsItsTarget",
     "<h1>A</h1><A NAME=\"Setup\"></A><h1>B</h1><a href=\"#setup\">s</a><a href='#SETUP'>t</a>",
     "A(file0.htm)[A] B(file1.htm@Setup)[B,Setup]",
     {"<h1>A</h1>", "<A NAME=\"Setup\"></A><h1>B</h1><a href=\"file1.htm#setup\">s</a><a href=\"file1.htm#SETUP\">t</a>"},
     {}},
    {"AnchorWithMoreAttributesIsNamedByItsNameOnly",
     "<h1>A</h1><a name=\"n1\" class=\"c\"></a><a href=\"#n1\">s</a>", "A(file0.htm)[A,n1]",
     {"<h1>A</h1><a name=\"n1\" class=\"c\"></a><a href=\"file0.htm#n1\">s</a>"}, {}},
    {"UnresolvedLinkIsKeptWholeWithWarning", "<h1>A</h1><a href=\"http://example.org/\">site</a>.",
     "A(file0.htm)[A]", {"<h1>A</h1><a href=\"http://example.org/\">site</a>."},
     {"Warning, link 'http://example.org/' invalid or external."}},
    {"AnchorDeclaredTwiceWarnsAndMapsToTheSecond",
     "<h1>A</h1><a name=\"d\"></a><h1>B</h1><a name=\"d\"></a><a href=\"#d\">x</a>",
     "A(file0.htm)[A] B(file1.htm@d)[B,d]",
     {"<h1>A</h1>", "<a name=\"d\"></a><h1>B</h1><a name=\"d\"></a><a href=\"file1.htm#d\">x</a>"},
     {"Warning, link 'd' is used more than once."}},
    {"AnchorBeforeFirstHeadingBelongsToTheFirstPage",
     "<a name=\"top\"></a>pre<h1>A</h1><a href=\"#top\">up</a>", "A(file0.htm)[A,top]",
     {"<a id=\"top\"></a><h1>A</h1><a href=\"file0.htm#top\">up</a>"}, {}},
    {"UnresolvedLinkWithAttributeBeforeHrefIsKept", "<h1>A</h1><a class=\"c\" href=\"#q\">x</a><a>y</a><>",
     "A(file0.htm)[A]", {"<h1>A</h1><a class=\"c\" href=\"#q\">x</a><a>y</a><>"},
     {"Warning, link '#q' invalid or external."}},
    // Doxygen writes <a class="el" href=...> and <a id=...>; Sphinx <span id=...> and <h2 id=...>.
    {"HrefAfterOtherAttributesIsRewrittenInPlace",
     "<h1>A</h1><a class=\"el\" href=\"#k\" title='t'>x</a><h2 id=\"k\">B</h2><span id=k2></span>"
     "<a\nclass=\"el\"\nhref='#k2'>y</a>",
     "A(file0.htm)[A]{B(file1.htm@k)[B,k,k2]}",
     {"<h1>A</h1><a class=\"el\" href=\"file1.htm#k\" title='t'>x</a>",
      "<h2 id=\"k\">B</h2><span id=k2></span><a\nclass=\"el\"\nhref=\"file1.htm#k2\">y</a>"},
     {}},
    {"AnchorWithNameAndTheSameIdIsOneAnchor", "<h1>A</h1><a name=\"n\" id=\"n\"></a><a id=\"m\" href=\"#n\">x</a>",
     "A(file0.htm)[A,n,m]", {"<h1>A</h1><a name=\"n\" id=\"n\"></a><a id=\"m\" href=\"file0.htm#n\">x</a>"}, {}},
    {"HeadingsInCommentsScriptsAndStylesStartNoPage",
     "<h1>A</h1><!-- <h2>old</h2> a > b --><script>if (a<b && c>d) x = '<h2>no</h2>';</script>"
     "<STYLE>p > b { }</STYLE><h2>B<!-- x --></h2>",
     "A(file0.htm)[A]{B(file1.htm)[B]}",
     {"<h1>A</h1><!-- <h2>old</h2> a > b --><script>if (a<b && c>d) x = '<h2>no</h2>';</script>"
      "<STYLE>p > b { }</STYLE>",
      "<h2>B<!-- x --></h2>"},
     {}},
    {"AnchorsInCommentsAreNoAnchors", "<h1>A</h1><!-- <a name=\"c\"></a> --><a href=\"#c\">x</a>", "A(file0.htm)[A]",
     {"<h1>A</h1><!-- <a name=\"c\"></a> --><a href=\"#c\">x</a>"}, {"Warning, link '#c' invalid or external."}},
    {"KeywordIsThePlainTextOfTheHeading",
     "<h2>Constructor &amp; Destructor\n   Documentation&#160;&#9670;&#x41; <b>&lt;T&gt;</b> &bogus;</h2>",
     "Constructor & Destructor Documentation \u25c6A <T> &bogus;(file0.htm)[Constructor & Destructor Documentation "
     "\u25c6A <T> &bogus;]",
     {"<h2>Constructor &amp; Destructor\n   Documentation&#160;&#9670;&#x41; <b>&lt;T&gt;</b> &bogus;</h2>"}, {}},
    {"Utf8DocumentIsHeadedAsUtf8", "<h1>Gr\xc3\xbc\xc3\x9f""e</h1>", "Gr\u00fc\u00dfe(file0.htm)[Gr\u00fc\u00dfe]",
     {"<h1>Gr\xc3\xbc\xc3\x9f""e</h1>"}, {}},
    {"Latin1DocumentIsHeadedAsLatin1", "<h1>Gr\xfc\xdf""e</h1>", "Gr\u00fc\u00dfe(file0.htm)[Gr\u00fc\u00dfe]",
     {"<h1>Gr\xfc\xdf""e</h1>"}, {}, true},
    {"DeclaredCharsetWins",
     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\"><h1>\xc3\xbc</h1>",
     "\u00c3\u00bc(file0.htm)[\u00c3\u00bc]", {"<h1>\xc3\xbc</h1>"}, {}, true},
    {"ClosingHeadingBeforeFirstHeadingIsHarmless", "x</h2>y<h1>A</h1>", "A(file0.htm)[A]", {"<h1>A</h1>"}, {}},
    {"LevelsBelowOneAreTopLevelTopics", "<h0>Z</h0><h2>Y</h2><h-1>W</h-1><h+2>V</h+2>",
     "Z(file0.htm)[Z] Y(file1.htm)[Y] W(file2.htm)[W] V(file3.htm)[V]",
     {"<h0>Z</h0>", "<h2>Y</h2>", "<h-1>W</h-1>", "<h+2>V</h+2>"}, {}},
    {"HugeLevelNumberDoesNotHang", "<h1>A</h1><h99999999999999999999>B</h99999999999999999999>",
     "A(file0.htm)[A]{B(file1.htm)[B]}", {"<h1>A</h1>", "<h99999999999999999999>B</h99999999999999999999>"}, {}},
    {"HeadingTitleGathersAllItsText", "<h1>The <code>--doxygen</code> mode</h1>",
     "The --doxygen mode(file0.htm)[The --doxygen mode]", {"<h1>The <code>--doxygen</code> mode</h1>"}, {}},
    {"EmptyHeadingHasAnEmptyTitle", "<p>before</p>\n<h1></h1>\ntext", "(file0.htm)[]", {"<h1></h1>\ntext"}, {}},
    {"UnclosedHeadingKeepsItsPageName", "<h1>A", "file0.htm(file0.htm)[file0.htm]", {"<h1>A"}, {}},
    {"UnterminatedLastTagIsDropped", "<h1>A</h1>tail<b class=", "A(file0.htm)[A]", {"<h1>A</h1>tail"}, {}},
    {"AngleBracketsOutsideTags", "<h1>a > b</h1>> c<<i>d<span>> </span>", "a > b(file0.htm)[a > b]",
     {"<h1>a > b</h1>> c<i>d<span>> </span>"},
     {}},
    // What Doxygen, Sphinx and Node.js put beside their headings.
    {"PermalinkMarksAreNoPartOfTitles",
     "<h1>Install<a class=\"headerlink\" href=\"#install\" title=\"Link\">\xc2\xb6</a></h1>"
     "<h2 class=\"memtitle\"><span class=\"permalink\"><a href=\"#r\">&#9670;&#160;</a></span>resize()</h2>"
     "<h3>fs.open<span><a class=\"mark\" href=\"#fs_open\" id=\"fs_open\">#</a></span></h3>"
     "<h3>Sect <a href=\"#s\">&sect;</a> <a href=\"#c\">C#</a></h3>",
     "Install(file0.htm)[Install]{resize()(file1.htm)[resize()]{fs.open(file2.htm@fs_open)[fs.open,fs_open] "
     "Sect C#(file3.htm)[Sect C#]}}",
     {"<h1>Install<a class=\"headerlink\" href=\"#install\" title=\"Link\">\xc2\xb6</a></h1>",
      "<h2 class=\"memtitle\"><span class=\"permalink\"><a href=\"#r\">&#9670;&#160;</a></span>resize()</h2>",
      "<h3>fs.open<span><a class=\"mark\" href=\"file2.htm#fs_open\" id=\"fs_open\">#</a></span></h3>",
      "<h3>Sect <a href=\"#s\">&sect;</a> <a href=\"#c\">C#</a></h3>"},
     {"Warning, link '#install' invalid or external.", "Warning, link '#r' invalid or external.",
      "Warning, link '#s' invalid or external.", "Warning, link '#c' invalid or external."}},
    {"EveryNamedEntityIsDecodedInTitles", "<h1>&alpha; &hearts; &rArr; &NotEqualTilde; &nbsp;x</h1>",
     "\u03b1 \u2665 \u21d2 \u2242\u0338 x(file0.htm)[\u03b1 \u2665 \u21d2 \u2242\u0338 x]",
     {"<h1>&alpha; &hearts; &rArr; &NotEqualTilde; &nbsp;x</h1>"}, {}},
    // Doxygen's member anchor and Sphinx's section id stand before their heading.
    {"AnchorsBeforeAHeadingOpenItsPage",
     "<h1>A</h1><p>text</p></div>\n<a id=\"a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\" name=\"a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\"></a>\n"
     "<!-- c --><h2 class=\"memtitle\">deflate()</h2><a href=\"#a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\">self</a>"
     "</section><section id=\"usage\"><h2>Usage</h2><a href=\"#usage\">u</a>",
     "A(file0.htm)[A]{deflate()(file1.htm@a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d)[deflate()] Usage(file2.htm@usage)[Usage,usage]}",
     {"<h1>A</h1><p>text</p></div>\n",
      "<a id=\"a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\" name=\"a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\"></a>\n<!-- c --><h2 class=\"memtitle\">deflate()</h2>"
      "<a href=\"file1.htm#a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\">self</a></section>",
      "<section id=\"usage\"><h2>Usage</h2><a href=\"file2.htm#usage\">u</a>"},
     {}},
    {"LayoutIdsAndHashIdsAreNoIndexKeywords",
     "<div id=\"top\"><div id=\"titlearea\">T</div></div><h2><a id=\"func-members\" name=\"func-members\"></a>Functions</h2>"
     "<a id=\"a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\"></a>x<a href=\"#top\">up</a>",
     "Functions(file0.htm@func-members)[Functions,func-members]",
     {"<a id=\"top\"></a><a id=\"titlearea\"></a><h2><a id=\"func-members\" name=\"func-members\"></a>Functions</h2>"
      "<a id=\"a51dc6b56b3a9c7ebc2bc0f5ddbc7fa0d\"></a>x<a href=\"file0.htm#top\">up</a>"},
     {}},
    {"RewrittenLinkKeepsItsOtherAttributes", "<h1>A</h1><a href=\"#fn1\" id=\"ref1\">1</a><p id=\"fn1\">note</p>",
     "A(file0.htm)[A,ref1,fn1]", {"<h1>A</h1><a href=\"file0.htm#fn1\" id=\"ref1\">1</a><p id=\"fn1\">note</p>"}, {}},
    {"LinkTargetWithoutQuotes", "<h1>A</h1><a name=n></a><a href=#n>x</a>", "A(file0.htm)[A,n]",
     {"<h1>A</h1><a name=n></a><a href=\"file0.htm#n\">x</a>"}, {}},
};

// The row names become part of the test names, so they must be unique and keep to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TopicSplitterTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Three runs in one process, each with its own splitter, must not influence one another. A page
// counter that outlived a run would start the next one at file2.htm, and a remembered anchor would
// bring the warning about a name used more than once.
TEST(TopicSplitterRuns, SecondRunCarriesNothingOver)
{
    // The anchor stands directly before the h2, so it belongs to the second page and the link must
    // point at file1.htm.
    const QByteArray html = "<h1>A</h1><a name=\"x\"></a><h2>B</h2><a href=\"#x\">x</a>";
    const Split first = split(html);
    // Created before the run in between, so anything that run left in a shared place would show in
    // this project too.
    HTMLHelpProject second(QStringLiteral("P"), QStringLiteral("test.html"));
    split(html);  // a run in between, as a second build in one program run
    const Split again = split(html, &second);
    EXPECT_EQ(again.tree, first.tree);
    // The literal is needed beside the comparison above, which would also hold if both runs were
    // wrong in the same way.
    EXPECT_EQ(again.tree, QStringLiteral("A(file0.htm)[A]{B(file1.htm@x)[B,x]}"));
    EXPECT_EQ(again.pages, first.pages);
    EXPECT_TRUE(again.warnings.isEmpty()) << again.warnings.join('\n').toStdString();
}

// Here the splitter object itself is used again, so what it gathered in the first run must not
// count in the second. Anchor k kept from the first run could show up as a second keyword or as a
// warning about a repeated name.
TEST(TopicSplitterRuns, SameSplitterRunTwiceGivesTheSameKeywords)
{
    QMap<QString, QByteArray> pages;
    QStringList order;
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    HTMLTopicSplitter s(project, "<h1>A</h1><a name=\"k\"></a>", std::make_unique<MemorySink>(pages, order));
    QStringList warnings;
    s.warn = [&](const QString &w) { warnings << w; };
    s.run();
    // Empties the tree by hand, so that the comparison below sees the topics of the second run
    // alone.
    project.root.subjects.clear();
    s.run();
    // The name file0.htm also shows that the page count starts again with each run() of the same
    // object.
    EXPECT_EQ(tree(project.root), QStringLiteral("A(file0.htm)[A,k]"));
    EXPECT_TRUE(warnings.isEmpty());
}

// Takes the whole way from a file on disk to a page on disk. The letters keep their ISO-8859-1
// bytes, while CR LF, a lone CR and LF all arrive as LF.
TEST(TopicSplitterFiles, PagesAreWrittenByteForByteFromTheSource)
{
    QTemporaryDir dir;
    // ISO-8859-1 bytes and every kind of line end in the source.
    writeFile(dir.path() + "/test.html", "<h1>Gr\xfc\xdf" "e</h1>\r\na\rb\nc\r\n");
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    HTMLTopicSplitter s(project, HTMLTopicSplitter::readSource(dir.path() + "/test.html"),
                        makeFilePageSink(dir.path()));
    s.run();
    // The source names no charset and its bytes are not valid UTF-8, hence the ISO-8859-1 head.
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and \xdfe would be read as one number.
    EXPECT_EQ(readFile(dir.path() + "/file0.htm"), kLatin1Start + "<h1>Gr\xfc\xdf" "e</h1>\na\nb\nc\n" + kStop);
    // Must be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(project.root.subjects.size(), 1u);
    // The title is decoded to Unicode although the page keeps the source's bytes.
    EXPECT_EQ(project.root.subjects[0]->topic, QStringLiteral("Gr\u00fc\u00dfe"));
}

TEST(TopicSplitterFiles, MissingSourceIsAnOsError)
{
    QTemporaryDir dir;
    // Written out instead of EXPECT_THROW because the message is checked as well.
    try {
        HTMLTopicSplitter::readSource(dir.path() + "/none.html");
        // Reached only if readSource returned normally.
        FAIL() << "no error";
    } catch (const OSError &e) {
        // Error number 2 is ENOENT, no such file or directory. Only the start is compared, which
        // leaves the rest of the message free.
        EXPECT_TRUE(e.message().startsWith("[Errno 2] ")) << e.message().toStdString();
    }
}

TEST(TopicSplitterFiles, PageThatCannotBeWrittenIsAnOsError)
{
    QTemporaryDir dir;
    // A directory with the second page's name makes opening that page as a file fail, and does so
    // whatever rights the test runs with.
    QDir(dir.path()).mkpath("file1.htm");
    HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
    HTMLTopicSplitter s(project, "<h1>A</h1><h1>B</h1>", makeFilePageSink(dir.path()));
    EXPECT_THROW(s.run(), OSError);
    // The page before the failing one is complete, tail included. The splitter still exists at
    // this point, so finishing a page cannot be left to its destructor.
    EXPECT_EQ(readFile(dir.path() + "/file0.htm"), kStart + "<h1>A</h1>" + kStop);
}

// Counts the pages and drops their content, so the test with 300000 headings need not hold them
// all in memory. The counter belongs to the caller, as the splitter owns the sink.
class CountingSink : public PageSink
{
public:
    explicit CountingSink(int &pages) : m_pages(pages) {}
    void open(const QString &) override { ++m_pages; }
    void write(std::string_view) override {}
    void close() override {}

private:
    int &m_pages;
};

// Every heading is one level deeper than the one before, so the tree is a single chain. Splitting,
// writing the keyword index and destroying the project must all cope with that depth; one nested
// call per level would be likely to exhaust the stack.
TEST(TopicSplitterRuns, HeadingsNestedThreeHundredThousandDeep)
{
    constexpr int kLevels = 300000;
    QByteArray html;
    // Starts at 1 because lower levels count as top level. Step 12 adds "<h12>T12</h12>".
    for (int i = 1; i <= kLevels; ++i) {
        const QByteArray n = QByteArray::number(i);
        html += "<h" + n + ">T" + n + "</h" + n + ">";
    }
    int pages = 0;
    // On the heap so that the test can choose the moment of its destruction.
    auto project = std::make_unique<HTMLHelpProject>(QStringLiteral("P"), QStringLiteral("test.html"));
    HTMLTopicSplitter s(*project, html, std::make_unique<CountingSink>(pages));
    s.run();
    EXPECT_EQ(pages, kLevels);
    int depth = 0;
    const HTMLHelpSubject *at = &project->root;
    // Follows the only child down to the leaf, counting one step per level; the root itself is not
    // counted.
    while (!at->subjects.empty()) {
        ASSERT_EQ(at->subjects.size(), 1u);
        at = at->subjects.front().get();
        ++depth;
    }
    EXPECT_EQ(depth, kLevels);
    EXPECT_EQ(at->topic, QStringLiteral("T300000"));
    // The index text holds 300001 such entries, one more than there are topics.
    EXPECT_EQ(project->hhkText().count(QStringLiteral("<LI> <OBJECT")), kLevels + 1);
    // Takes the whole chain down inside the test, so a stack overflow there would be tied to this
    // test. The splitter was built on this project and must not run again afterwards.
    project.reset();
}

// The second run writes fewer pages than the first, and the surplus has to go: file1.htm and
// file2.htm disappear, file0.htm is written anew.
TEST(TopicSplitterFiles, ARunRemovesThePagesOfTheRunBeforeAndNothingElse)
{
    QTemporaryDir dir;
    // Project, splitter and sink are new in each call, so none of these objects can tell the
    // second run which pages the first one wrote.
    const auto splitInto = [&](const QByteArray &html) {
        HTMLHelpProject project(QStringLiteral("P"), QStringLiteral("test.html"));
        HTMLTopicSplitter s(project, html, makeFilePageSink(dir.path()));
        s.run();
    };
    // Named like a page but written by no run, so removing files by the pattern of their names
    // alone would fail this test.
    writeFile(dir.path() + "/file9.htm", "mine");
    writeFile(dir.path() + "/notes.txt", "mine");
    splitInto("<h1>A</h1><h1>B</h1><h1>C</h1>");
    // Proves that the first run did write the third page; without it, the checks for its absence
    // below would mean little.
    EXPECT_TRUE(QFile::exists(dir.path() + "/file2.htm"));
    splitInto("<h1>A</h1>");
    EXPECT_TRUE(QFile::exists(dir.path() + "/file0.htm"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/file1.htm"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/file2.htm"));
    // Compares the content, so overwriting the file would be noticed as well as deleting it.
    EXPECT_EQ(readFile(dir.path() + "/file9.htm"), "mine");
    EXPECT_EQ(readFile(dir.path() + "/notes.txt"), "mine");
}

} // namespace
