// The files a help document links to beside it: taken into the project with
// their links working, the document's own name pointed at its pages.
#include <helpdoc/htmlhelpproject.h>
#include <helpdoc/splithelpdocument.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets up two folders: out/html with the writer's page and its neighbours, and project, where the
// document appears as test.html, a link to that page. The neighbours exist just in the writer's
// folder, so relative links have to be resolved from the link's target, while results go into the
// project. The cases run splitHelpDocument over this and then look at the file list, the written
// pages and the untouched originals.
class LinkedFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        html = dir.path() + "/out/html";
        project = dir.path() + "/project";
        QDir().mkpath(project);
        // The page holds one link of each kind: to a neighbour, to a subfolder, to a folder above,
        // to a site, to a missing file, and to itself with a known anchor, an unknown one and
        // none. Its two headings make two topic pages, and the section's anchor belongs to the
        // second.
        writeFile(html + "/page.html",
                  "<html><head><link rel=\"stylesheet\" href=\"style.css\"><link rel=\"icon\" href=\"fav.ico\">"
                  "<title>T</title></head><body>\n"
                  "<h1 id=\"install\">Install</h1><p>See <a href=\"other.html\">other</a>, "
                  "<a href=\"page.html#usage\">usage</a>, <a href=\"sub/deep.html#x\">deep</a>, "
                  "<a href=\"../secret.html\">secret</a>, <a href=\"http://example.org/\">site</a>, "
                  "<a href=\"page.html\">top</a>, <a href=\"page.html?q=1#nowhere\">lost</a>.</p>\n"
                  "<section id=\"usage\"><h2>Usage</h2><img src=\"img/pic%20one.png\"><a href=\"missing.html\">m</a>"
                  "</section></body></html>\n");
        writeFile(html + "/other.html", "<html><body><a href=\"page.html#usage\">back</a> <a href='page.html'>top</a>"
                                        "<img src=\"img/pic one.png\"><a href=\"#here\" id=\"here\">self</a></body></html>");
        writeFile(html + "/sub/deep.html", "<p id=\"x\"><a href=\"../page.html#install\">up</a>"
                                           "<link rel=\"stylesheet\" href=\"../style.css\"></p>");
        // The sheet leads to further files in two ways, by url() and by @import. The data URL
        // carries its content itself and names no file to copy.
        writeFile(html + "/style.css", "body { background: url('bg.png') } @import \"more.css\";\n"
                                       "h1 { background: url(data:image/png;base64,AAAA) }");
        writeFile(html + "/more.css", "p { }");
        writeFile(html + "/bg.png", "PNG bytes");
        // These bytes include line ends of both kinds and a byte outside ASCII, so a copy made as
        // text would differ. The length is given because the data is binary.
        writeFile(html + "/img/pic one.png", QByteArray("\x89PNG\r\n\x1a\n", 8));
        writeFile(html + "/fav.ico", "icon");
        // Lies one folder above the page, so it is reachable by a link but not beside the
        // document.
        writeFile(dir.path() + "/out/secret.html", "not beside it");
        // The build's document is a link to the writer's page.
        QFile::link(html + "/page.html", project + "/test.html");
    }

    QTemporaryDir dir;
    QString html;
    QString project;
};

TEST_F(LinkedFilesTest, FilesBesideTheDocumentAreTakenWithWorkingLinks)
{
    HTMLHelpProject help(QStringLiteral("P"), QStringLiteral("test.html"));
    splitHelpDocument(help, project + "/test.html", project);

    EXPECT_EQ(help.default_topic, QStringLiteral("file0.htm"));
    EXPECT_EQ(help.root.filename, QStringLiteral("file0.htm"));
    // Topic pages come first, then the files in the order they are met: those the document links
    // to, then those found inside the copied files, here bg.png and more.css. The image is linked
    // from two pages but listed once. The icon, the missing page and the one in the folder above
    // are left out.
    EXPECT_EQ(help.files, QStringList({"file0.htm", "file1.htm", "style.css", "other.html", "sub/deep.html",
                                       "img/pic one.png", "bg.png", "more.css"}));
    // The document's own sheet is linked after formate.css, so its rules win where both are
    // equally specific.
    const QByteArray first = readFile(project + "/file0.htm");
    EXPECT_TRUE(first.contains("<link rel='stylesheet' type='text/css' href='formate.css'>"
                               "\n<link rel='stylesheet' type='text/css' href='style.css'>\n<body>"))
        << first.toStdString();
    EXPECT_TRUE(first.contains("<a href=\"other.html\">other</a>")) << first.toStdString();
    // A link to the document's own name goes to the topic page that holds the anchor, here the
    // second. Without an anchor, or with one that no page has, it goes to the first page, and the
    // query is dropped.
    EXPECT_TRUE(first.contains("<a href=\"file1.htm#usage\">usage</a>"));
    EXPECT_TRUE(first.contains("<a href=\"sub/deep.html#x\">deep</a>"));
    EXPECT_TRUE(first.contains("<a href=\"../secret.html\">secret</a>"));
    EXPECT_TRUE(first.contains("<a href=\"file0.htm\">top</a>"));
    EXPECT_TRUE(first.contains("<a href=\"file0.htm\">lost</a>"));
    // The link keeps its percent code, while the file itself is stored under the decoded name with
    // a blank.
    EXPECT_TRUE(readFile(project + "/file1.htm").contains("<img src=\"img/pic%20one.png\">"));

    // Copied pages point at the topic pages; everything else is copied as it is.
    EXPECT_EQ(readFile(project + "/other.html"),
              "<html><body><a href=\"file1.htm#usage\">back</a> <a href=\"file0.htm\">top</a>"
              "<img src=\"img/pic one.png\"><a href=\"#here\" id=\"here\">self</a></body></html>");
    // The copy lies one folder down, so its link to a topic page needs the leading "../".
    EXPECT_EQ(readFile(project + "/sub/deep.html"),
              "<p id=\"x\"><a href=\"../file0.htm#install\">up</a><link rel=\"stylesheet\" href=\"../style.css\"></p>");
    EXPECT_EQ(readFile(project + "/img/pic one.png"), readFile(html + "/img/pic one.png"));
    EXPECT_EQ(readFile(project + "/bg.png"), "PNG bytes");
    EXPECT_FALSE(QFile::exists(project + "/secret.html"));
    EXPECT_FALSE(QFile::exists(project + "/fav.ico"));
    // The writer's own files stay as they were.
    EXPECT_TRUE(readFile(html + "/other.html").startsWith("<html><body><a href=\"page.html#usage\">"));
}

// A page beside the document may carry the name the document has in the
// project; copying it there would write through the link into the
// writer's own document.
TEST_F(LinkedFilesTest, NothingIsWrittenThroughALinkIntoTheWritersFiles)
{
    writeFile(html + "/test.html", "<p><a href=\"page.html#usage\">runner</a></p>");
    writeFile(html + "/formate.css", "p { }");
    // The project already has a sheet of this name. The writer's sheet must therefore go in beside
    // it under another name.
    writeFile(project + "/formate.css", "the program's own");
    writeFile(html + "/page.html", "<h1>Install</h1><a href=\"test.html\">tests</a> <a href=\"sub/deep.html\">d</a>"
                                   "<a href=\"formate.css\">sheet</a>"
                                   "<h2 id=\"usage\">Usage</h2>");
    // Both originals are read before the run, so the later comparison would notice a write that
    // passed through either link.
    const QByteArray document = readFile(html + "/page.html");
    // A folder of the project that leads into the writer's folder.
    QFile::link(html + "/sub", project + "/sub");
    const QByteArray deep = readFile(html + "/sub/deep.html");
    HTMLHelpProject help(QStringLiteral("P"), QStringLiteral("test.html"));
    splitHelpDocument(help, project + "/test.html", project);
    // deep.html would land in the linked folder, that is, in the writer's own, so it is neither
    // written nor listed. It is still read for its links: style.css gets into the project through
    // it alone.
    EXPECT_EQ(readFile(html + "/page.html"), document);
    EXPECT_EQ(readFile(html + "/test.html"), "<p><a href=\"page.html#usage\">runner</a></p>");
    EXPECT_EQ(readFile(html + "/sub/deep.html"), deep);
    // The link must also still be a link, not a file that took its place.
    EXPECT_TRUE(QFileInfo(project + "/test.html").isSymLink());
    // The page goes in under another name, and the links to it follow.
    EXPECT_EQ(help.files, QStringList({"file0.htm", "file1.htm", "linked-test.html", "linked-formate.css", "style.css",
                                       "bg.png", "more.css", "formate.css"}));
    EXPECT_EQ(readFile(project + "/formate.css"), "the program's own");
    EXPECT_EQ(readFile(project + "/linked-formate.css"), "p { }");
    EXPECT_TRUE(readFile(project + "/file0.htm").contains("<a href=\"linked-test.html\">tests</a>"));
    EXPECT_EQ(readFile(project + "/linked-test.html"), "<p><a href=\"file1.htm#usage\">runner</a></p>");
}

// Without a heading there is nothing to split. No topic pages are made, the default topic keeps
// its name, and even the linked neighbour is not taken into the list.
TEST_F(LinkedFilesTest, DocumentWithoutHeadingsStaysTheDefaultTopic)
{
    writeFile(html + "/page.html", "<p>no headings <a href=\"other.html\">o</a></p>");
    HTMLHelpProject help(QStringLiteral("P"), QStringLiteral("test.html"));
    splitHelpDocument(help, project + "/test.html", project);
    EXPECT_EQ(help.default_topic, QStringLiteral("test.html"));
    EXPECT_TRUE(help.files.isEmpty()) << help.files.join(' ').toStdString();
}

} // namespace
